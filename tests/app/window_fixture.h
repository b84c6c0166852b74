#pragma once

// What the window tests share: a shown window with a repeatable random
// source, hand-made games, the cell under a point, and a watcher of the
// congratulation box.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/paint_box.h"
#include "app/rules_edit.h"
#include "app/serpina_window.h"
#include "board/geometry.h"
#include "puzzle/clock_random.h"
#include "tests/support/snake_game.h"

// A window with a repeatable random source, shown, done with the part of
// its start that follows the first frame (the hidden menu, the icon) and,
// where the platform hands out the focus, active (a bare X server without a
// window manager does not).
inline std::unique_ptr<Tfserpina> ShownWindow(uint64_t seed = 5)
{
    auto window = std::make_unique<Tfserpina>(std::make_unique<ClockRandom>(seed));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qWarning("window was not exposed");
    }
    if (!QTest::qWaitFor([&window] { return !window->windowIcon().isNull(); })) {
        qWarning("window did not finish its start");
    }
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get(), 1000);
    return window;
}

// The snake game of side n (snake_game.h) on show in the window.
inline void LoadSnake(Tfserpina& w, int32_t n)
{
    LoadSnake(w.Game(), n);
}

// Fills every cell with its solution number except (x, y).
inline void FillAllBut(Tfserpina& w, int32_t ex, int32_t ey)
{
    GameBoards& g = w.Game();
    for (int32_t x = 1; x <= g.BoardSize; ++x) {
        for (int32_t y = 1; y <= g.BoardSize; ++y) {
            if (x != ex || y != ey) {
                g.Board[x][y] = g.Solution[x][y];
                g.Used[g.Board[x][y]] = 1;
            }
        }
    }
}

inline QPoint CellCentre(Tfserpina& w, int32_t x, int32_t y)
{
    const GameBoards& g = w.Game();
    const int s = w.View().CellSize;
    return {LeftEdge(w.PBox1->width(), g.BoardSize, s) + (x - 1) * s + s / 2,
            TopEdge(w.PBox1->height(), g.BoardSize, s) + (y - 1) * s + s / 2};
}

// Counts the congratulations and closes each once it is open, after running
// check on it. A broken guard that lets the box's own paints raise another
// box would open boxes without end; past the limit the watcher empties the
// board, which ends the chain, so the test fails on its count instead of
// running into the time limit.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(Tfserpina& w, std::function<void(QMessageBox*)> check = {}) : w_(w), check_(std::move(check))
    {
        qApp->installEventFilter(this);
    }
    ~BoxWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;
    int open = 0;
    int mostOpen = 0;  // boxes open at the same time
    bool closeBoxes = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr || (event->type() != QEvent::Show && event->type() != QEvent::Hide)) {
            return false;
        }
        if (event->type() == QEvent::Hide) {
            --open;
            return false;
        }
        ++shown;
        mostOpen = std::max(mostOpen, ++open);
        if (shown > Limit) {
            w_.Game().Board = BoardArray{};
        }
        QPointer<QMessageBox> guarded(box);
        QTimer::singleShot(0, box, [this, guarded] {
            if (guarded && check_) {
                check_(guarded);
            }
            if (guarded && closeBoxes) {
                guarded->button(QMessageBox::Ok)->click();
            }
        });
        return false;
    }

private:
    static constexpr int Limit = 20;
    Tfserpina& w_;
    std::function<void(QMessageBox*)> check_;
};

inline QMessageBox* OpenBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}
