#pragma once

#include <QObject>
#include <QTimer>

// Decides when a solved board may raise the congratulation. Never two boxes
// at once; the paints the box itself may cause (while it is open, and as it
// closes and gives the board back) raise none; every other paint raises it
// again.
//
//   Idle     --a paint shows a solved board-->  Pending
//   Pending  --the paint is over-->             (box)
//   any but Open --box opens-->                 Open
//   Open     --box closes-->                    Settling
//   Settling --SettleTime later-->              Idle
//
// Every paint of the board reports here. A press, a hint, the check box or a
// new game test the board themselves and open the box at once, so their own
// paint finds it Open; the paints left over are the ones the platform asked
// for, and those congratulate once the paint is over, since a modal box
// never opens inside a paint.
//
// The platform asks for a paint when the window is resized (maximised
// included), shown again after it was hidden, or moved to a screen of
// another scale. Uncovering it is not among them: on X11 Qt answers the
// server's expose from the window's back buffer and calls no paint event,
// and a compositing desktop keeps the window's picture and asks for nothing,
// so an uncovered solved board comes back without a congratulation. For the
// same reasons the box's opening, moving and closing paint nothing of the
// board on X11 with the Fusion style, whose palette does not change when the
// window loses the focus to the box; Settling covers platforms and styles
// that do repaint then.
class CongratulationGuard : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Pending, Open, Settling };

    // How long after the box closed the board's repaints still count as
    // caused by the box.
    static constexpr int SettleTime = 300;  // ms

    CongratulationGuard();

    State state() const { return state_; }

    // A press, a hint, the check box or a new game: the box may open unless
    // one is open already.
    bool mayOpen() const { return state_ != State::Open; }
    // A paint showed a solved board. True when the congratulation is to
    // follow once the paint is over; the guard then waits in Pending.
    bool deferAfterPaint();
    // The deferred congratulation is due: true when nothing has happened
    // since that makes it superfluous.
    bool takeDeferred();

    void opened();
    void closed();

private:
    State state_ = State::Idle;
    QTimer settle_;
};
