#pragma once

#include <QObject>
#include <QTimer>

// Decides when a solved board may raise the congratulation. Never two boxes
// at once; the paints the box itself causes (while it is open, and the
// repaint when it closes and uncovers the board) raise none; every other
// cause of a paint raises it again.
//
//   Idle     --platform paint of a solved board-->  Pending
//   Pending  --the paint is over-->                 (box)
//   any but Open --box opens-->                     Open
//   Open     --box closes-->                        Settling
//   Settling --SettleTime later-->                  Idle
//
// A platform paint is one the window did not ask for itself (the window
// uncovered or resized); the window's own paints test the board directly.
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
    // A platform paint showed a solved board. True when the congratulation
    // is to follow once the paint is over (a modal box never opens inside a
    // paint); the guard then waits in Pending.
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
