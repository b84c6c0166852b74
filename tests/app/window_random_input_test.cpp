// Random input through the real window: clicks of all three buttons on the
// board and the side panel, the check box, "Hilfe geben", "Neues Spiel",
// keys other than Esc, maximise and restore. Congratulations that appear are
// closed. The window must stay open, never show two boxes at once, and the
// game's invariants must hold after every event.

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <random>

#include "app/paint_box.h"
#include "app/serpina_window.h"
#include "board/geometry.h"
#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "tests/support/game_invariants.h"

class WindowRandomInputTest : public QObject {
    Q_OBJECT
private slots:
    void randomEvents();
    void tinyDrawingAreas();
    void closeDuringGeneration();
};

namespace {

int VisibleBoxes()
{
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) {
            ++boxes;
        }
    }
    return boxes;
}

Qt::MouseButton RandomButton(std::mt19937& rng)
{
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return buttons[rng() % 3];
}

}  // namespace

void WindowRandomInputTest::randomEvents()
{
    Tfserpina w(std::make_unique<ClockRandom>(77));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    int maxBoxes = 0;
    int boxesClosed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &w, [&] {
        maxBoxes = std::max(maxBoxes, VisibleBoxes());
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("closing").toBool()) {
            return;
        }
        box->setProperty("closing", true);
        // The platform may repaint the board while the box is open.
        w.PBox1->repaint();
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the slot object after the call
        QTimer::singleShot(10, box, [box, &boxesClosed] {
            box->done(QMessageBox::Ok);
            ++boxesClosed;
        });
    });
    closer.start(1);

    std::mt19937 rng(2024);
    GameBoards loaded = w.Game();
    uint64_t calls = w.Generator().Calls();
    const int events = 4000;
    for (int i = 0; i < events; ++i) {
        const int kind = static_cast<int>(rng() % 1000);
        if (kind < 15) {
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        } else if (kind < 120) {
            QTest::mouseClick(w.D1, Qt::LeftButton);
        } else if (kind < 170) {
            QTest::mouseClick(w.CB1, Qt::LeftButton);
        } else if (kind < 180) {
            // The player has nearly finished: everything right but one cell.
            GameBoards& g = w.Game();
            for (int32_t x = 1; x <= g.BoardSize; ++x) {
                for (int32_t y = 1; y <= g.BoardSize; ++y) {
                    g.Board[x][y] = g.Solution[x][y];
                    g.Used[g.Board[x][y]] = 1;
                }
            }
            const int32_t x = 2 + static_cast<int32_t>(rng() % (g.BoardSize - 2));
            g.Used[g.Board[x][x]] = 0;
            g.Board[x][x] = 0;
        } else if (kind < 200) {
            const Qt::Key keys[] = {Qt::Key_A,     Qt::Key_7,    Qt::Key_Return,    Qt::Key_Enter, Qt::Key_Tab,
                                    Qt::Key_Space, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_F1};
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QTest::keyClick(focus, keys[rng() % 9]);
        } else if (kind < 203) {
            if (w.isMaximized()) {
                w.showNormal();
            } else {
                w.showMaximized();
            }
            QTest::qWait(5);
        } else if (kind < 300) {
            const QPoint p(static_cast<int>(rng() % 193), static_cast<int>(rng() % 663));
            QWidget* target = w.Panel3->childAt(p);
            if (target == nullptr) {
                QTest::mouseClick(w.Panel3, RandomButton(rng), {}, p);
            } else if (target != w.Button2 || rng() % 10 == 0) {
                QTest::mouseClick(target, RandomButton(rng), {}, target->mapFrom(w.Panel3, p));
            }
        } else {
            // On the board, around it and far outside, negative included.
            const int spread = rng() % 5 == 0 ? 5000 : 900;
            const auto range = static_cast<unsigned>(2 * spread);
            const QPoint p(static_cast<int>(rng() % range) - spread / 3, static_cast<int>(rng() % range) - spread / 3);
            QTest::mouseClick(w.PBox1, RandomButton(rng), {}, p);
        }
        if (w.Generator().Calls() != calls) {  // a new game was made
            calls = w.Generator().Calls();
            loaded = w.Game();
        }
        const std::string error = InvariantError(w.Game(), loaded);
        QVERIFY2(error.empty(), qPrintable(QStringLiteral("event %1: %2").arg(i).arg(QString::fromStdString(error))));
        QVERIFY2(w.isVisible(), qPrintable(QStringLiteral("window closed at event %1").arg(i)));
    }
    QTest::qWait(50);
    qInfo("%d events, %d congratulations, at most %d box(es) at once", events, boxesClosed, maxBoxes);
    QVERIFY(boxesClosed > 0);
    QCOMPARE(maxBoxes, 1);
}

// Window managers may force any size on the window; nothing divides by zero
// and presses outside the shrunken board do nothing.
void WindowRandomInputTest::tinyDrawingAreas()
{
    Tfserpina w(std::make_unique<ClockRandom>(3));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setMinimumSize(0, 0);
    for (const QSize size : {QSize(193, 663), QSize(194, 1), QSize(200, 40), QSize(260, 70), QSize(1, 1)}) {
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        w.PBox1->repaint();
        const BoardArray before = w.Game().Board;
        for (const QPoint p : {QPoint(0, 0), QPoint(-5, -5), QPoint(3, 3), QPoint(500, 500)}) {
            for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                w.PBox1MouseDown(button, p.x(), p.y());
            }
        }
        w.D1Click();
        QVERIFY(w.View().CellSize >= 1);
        if (size.width() - 193 < 60 + w.Game().BoardSize) {
            // Cells of one pixel: the press at (500, 500) is far off the board.
            QVERIFY(w.Game().Board[8][8] == before[8][8]);
        }
    }
}

// Closing the window while a game is being made: the search stops at once,
// the old game stays, and the application's message loop ends with 0.
void WindowRandomInputTest::closeDuringGeneration()
{
    Tfserpina w(std::make_unique<ClockRandom>(12));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    bool closedDuringSearch = false;
    uint64_t callsAtClose = 0;
    auto pump = w.Generator().ProcessMessages;
    w.Generator().ProcessMessages = [&] {
        pump();
        if (!closedDuringSearch) {
            closedDuringSearch = true;
            callsAtClose = w.Generator().Calls();
            QTest::keyClick(&w, Qt::Key_Escape);
        }
    };
    // As in the program: "Neues Spiel" clicked inside the message loop, which
    // ends when the last window closes.
    QApplication::setQuitOnLastWindowClosed(true);
    bool checked = false;
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the slot object after the call
    QTimer::singleShot(0, &w, [&] {
        for (int i = 0; i < 200 && !closedDuringSearch; ++i) {
            const GameBoards before = w.Game();
            QTest::mouseClick(w.Button2, Qt::LeftButton);
            if (closedDuringSearch) {
                checked = !w.isVisible() && w.Generator().Cancelled() && !w.Busy() && w.Game().Board == before.Board &&
                          w.Game().BoardSize == before.BoardSize &&
                          // the search only unwound: at most three more tries on
                          // each of the at most 64 pending levels
                          w.Generator().Calls() - callsAtClose <= uint64_t{3} * 64;
            }
        }
        if (!closedDuringSearch) {
            QApplication::exit(3);
        }
    });
    const int status = QApplication::exec();
    QVERIFY(closedDuringSearch);
    QVERIFY(checked);
    QCOMPARE(status, 0);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only the test that closes during generation wants the program's quit.
    app.setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    WindowRandomInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_random_input_test.moc"
