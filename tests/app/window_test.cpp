#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>

#include "app/rules_text.h"
#include "puzzle/path_generator.h"
#include "window_fixture.h"

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlTree();
    void rulesText();
    void tabOrder();
    void tabLeavesTheRulesText();
    void escapeClosesFromEveryFocus_data();
    void escapeClosesFromEveryFocus();
    void shiftEscapeDoesNotClose();
    void enterDoesNothing_data();
    void enterDoesNothing();
    void spacePressesFocusedButton();
    void firstFrameShowsAGame();
    void pressesReachTheRightCells();
    void boardPixels_data();
    void boardPixels();
    void checkBoxRepaintsAtOnce();
    void congratulationAfterCompletingPress();
    void congratulationAgainAfterHintAndCheckBox();
    void escapeAndEnterOnlyCloseTheBox();
    void congratulationCentredOnTheScreen();
    void eventsDuringGeneration();
    void maximiseScalesTheBoard();
};

void WindowTest::controlTree()
{
    auto w = ShownWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Serpina"));
    QCOMPARE(w->size(), QSize(848, 663));
    QCOMPARE(w->Panel2->geometry(), QRect(0, 0, 848, 663));
    QCOMPARE(w->Panel1->geometry(), QRect(0, 0, 848, 663));
    QCOMPARE(w->Panel3->geometry(), QRect(0, 0, 193, 663));
    QCOMPARE(w->PBox1->geometry(), QRect(193, 0, 655, 663));
    QCOMPARE(w->Button2->geometry(), QRect(40, 24, 113, 25));
    QCOMPARE(w->Memo1->geometry(), QRect(8, 64, 177, 449));
    QCOMPARE(w->ListBox2->geometry(), QRect(56, 368, 121, 97));
    QCOMPARE(w->D1->geometry(), QRect(40, 516, 113, 25));
    QCOMPARE(w->CB1->geometry(), QRect(24, 552, 137, 17));
    QCOMPARE(w->Button2->text(), QStringLiteral("Neues Spiel"));
    QCOMPARE(w->D1->text(), QStringLiteral("Hilfe geben"));
    QCOMPARE(w->CB1->text(), QStringLiteral("korrekte Einträge"));
    QVERIFY(!w->CB1->isChecked());
    QVERIFY(!w->ListBox2->isVisible());
    QVERIFY(w->MM1 != nullptr);
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): QVERIFY above returns when it is null
    QVERIFY(!w->MM1->isVisible());
    QVERIFY(w->Memo1->isVisible());
    QCOMPARE(w->Panel3->palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(w->Panel1->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(w->Memo1->palette().color(QPalette::Base), QColor(240, 240, 240));
    QCOMPARE(w->Memo1->frameShape(), QFrame::NoFrame);
    QVERIFY(!w->Memo1->isReadOnly());
    QCOMPARE(w->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    for (QWidget* control : {static_cast<QWidget*>(w->Button2), static_cast<QWidget*>(w->Memo1),
                             static_cast<QWidget*>(w->D1), static_cast<QWidget*>(w->CB1)}) {
        QCOMPARE(control->font().pixelSize(), 12);
        QCOMPARE(control->font().family(), QStringLiteral("Verdana"));
    }
    // The hidden list carries the rows of the game on show.
    QCOMPARE(w->ListBox2->count(), 2 * w->Game().BoardSize);
    QVERIFY(!w->windowIcon().isNull());
    // What a screen reader announces.
    const std::pair<QWidget*, const char*> names[] = {
        {w->PBox1, "Spielfeld"}, {w->Button2, "Neues Spiel"},   {w->Memo1, "Spielregeln"},
        {w->D1, "Hilfe geben"},  {w->CB1, "korrekte Einträge"},
    };
    for (const auto& [control, name] : names) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

void WindowTest::rulesText()
{
    auto w = ShownWindow();
    const QStringList expected = RulesText();
    QCOMPARE(expected.size(), 33);
    QTextDocument* doc = w->Memo1->document();
    QCOMPARE(doc->blockCount(), 33);
    for (int i = 0; i < 33; ++i) {
        QCOMPARE(doc->findBlockByNumber(i).text(), expected[i]);
    }
    QCOMPARE(expected[4], QStringLiteral("n\u00B2 genau einmal "));
    QCOMPARE(expected[32], QStringLiteral(" "));
}

void WindowTest::tabOrder()
{
    auto w = ShownWindow();
    w->CB1->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->CB1);
    const QList<QWidget*> cycle = {w->D1, w->Button2, w->CB1, w->D1};
    for (QWidget* next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(w->Memo1->focusPolicy(), Qt::ClickFocus);
}

// Tab inside the rules text moves the focus on, Shift+Tab back; no tab
// character is typed.
void WindowTest::tabLeavesTheRulesText()
{
    auto w = ShownWindow();
    const QString text = w->Memo1->toPlainText();
    for (const auto modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        w->Memo1->setFocus();
        QCOMPARE(QApplication::focusWidget(), w->Memo1);
        QTest::keyClick(w->Memo1, modifier == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifier);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == w->CB1 || focus == w->D1 || focus == w->Button2);
        QCOMPARE(w->Memo1->toPlainText(), text);
    }
}

void WindowTest::escapeClosesFromEveryFocus_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"CB1", "D1", "Button2", "Memo1"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

static QWidget* Control(Tfserpina& w, const QString& name)
{
    if (name == QLatin1String("CB1"))
        return w.CB1;
    if (name == QLatin1String("D1"))
        return w.D1;
    if (name == QLatin1String("Button2"))
        return w.Button2;
    return w.Memo1;
}

void WindowTest::escapeClosesFromEveryFocus()
{
    QFETCH(QString, control);
    auto w = ShownWindow();
    QWidget* focus = Control(*w, control);
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
}

void WindowTest::shiftEscapeDoesNotClose()
{
    auto w = ShownWindow();
    for (QWidget* focus : {static_cast<QWidget*>(w->CB1), static_cast<QWidget*>(w->Memo1)}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::qWait(20);
        QVERIFY(w->isVisible());
    }
}

void WindowTest::enterDoesNothing_data()
{
    escapeClosesFromEveryFocus_data();
}

void WindowTest::enterDoesNothing()
{
    QFETCH(QString, control);
    auto w = ShownWindow();
    QWidget* focus = Control(*w, control);
    focus->setFocus();
    const BoardArray board = w->Game().Board;
    const uint64_t calls = w->Generator().Calls();
    const QString text = w->Memo1->toPlainText();
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(focus, key, modifiers);
    }
    QTest::qWait(20);
    QVERIFY(w->isVisible());
    QCOMPARE(w->Generator().Calls(), calls);  // no new game
    QVERIFY(w->Game().Board == board);        // no hint
    QCOMPARE(w->Memo1->toPlainText(), text);  // no new line
    // Other keys still type into the rules text.
    if (focus == w->Memo1) {
        QTest::keyClicks(w->Memo1, QStringLiteral("xy"));
        QVERIFY(w->Memo1->toPlainText() != text);
        QVERIFY(w->Game().Board == board);
    }
}

void WindowTest::spacePressesFocusedButton()
{
    auto w = ShownWindow();
    w->D1->setFocus();
    const BoardArray board = w->Game().Board;
    QTest::keyClick(w->D1, Qt::Key_Space);
    QVERIFY(w->Game().Board != board);  // a hint filled a cell
}

void WindowTest::firstFrameShowsAGame()
{
    Tfserpina w(std::make_unique<ClockRandom>(9));
    QCOMPARE(w.Game().BoardSize, 0);
    w.show();
    // The game was made in the show handler, before the first paint.
    const int n = w.Game().BoardSize;
    QVERIFY(n >= 5 && n <= 8);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage image = w.PBox1->grab().toImage();
    const BoardGeometry g = ComputeGeometry(655, 663, n);
    QCOMPARE(QColor(image.pixel(g.Left - 1, g.Top - 1)), QColor(0, 0, 128));
    QCOMPARE(QColor(image.pixel(g.Left + 3, g.Top + 3)), QColor(240, 240, 240));
    // A later show event (a restore) makes no new game.
    const uint64_t calls = w.Generator().Calls();
    w.showMinimized();
    w.showNormal();
    QTest::qWait(20);
    QCOMPARE(w.Generator().Calls(), calls);
}

void WindowTest::pressesReachTheRightCells()
{
    auto w = ShownWindow();
    GameBoards& g = w->Game();
    g = GameBoards{};
    g.BoardSize = 7;
    w->PBox1Paint();
    QCOMPARE(w->View().CellSize, 85);
    struct Press {
        QPoint at;
        int32_t x, y;
    };
    // Each press steps its cell to the next free number.
    const Press presses[] = {
        {{30, 29}, 1, 1}, {{114, 29}, 1, 1}, {{115, 29}, 2, 1}, {{624, 623}, 7, 7}, {{5, 10}, 1, 1}};
    int32_t expectedFirst = 0;
    for (const auto& p : presses) {
        const int32_t before = g.Board[p.x][p.y];
        QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, p.at);
        QVERIFY2(g.Board[p.x][p.y] != before, qPrintable(QStringLiteral("press at %1,%2").arg(p.at.x()).arg(p.at.y())));
        if (p.x == 1 && p.y == 1) {
            expectedFirst = g.Board[1][1];
        }
    }
    QCOMPARE(g.Board[1][1], expectedFirst);
    const BoardArray before = g.Board;
    QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, QPoint(625, 100));
    QTest::mouseClick(w->PBox1, Qt::RightButton, {}, QPoint(640, 650));
    QVERIFY(g.Board == before);
    QTest::mouseClick(w->PBox1, Qt::RightButton, {}, QPoint(30, 29));
    QCOMPARE(g.Board[1][1], 0);
    QTest::mouseClick(w->PBox1, Qt::MiddleButton, {}, QPoint(30, 29));
    QVERIFY(g.Board[1][1] != 0);
    // The second press of a double click acts like any press.
    const int32_t single = g.Board[3][3];
    QTest::mouseDClick(w->PBox1, Qt::LeftButton, {}, CellCentre(*w, 3, 3));
    QVERIFY(g.Board[3][3] != single);
}

void WindowTest::boardPixels_data()
{
    // The drawing area, and the pixel size of the cell's font there: 48, 40,
    // 34 and 30 points at the layout's size, 50 points (66 2/3 pixels at 96
    // dots per inch) in a larger area.
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("pixelSize");
    const int pixelSizes[] = {64, 53, 45, 40};
    for (int n = 5; n <= 8; ++n) {
        QTest::newRow(qPrintable(QString::number(n))) << n << QSize(655, 663) << pixelSizes[n - 5];
    }
    QTest::newRow("5 at 807x685") << 5 << QSize(807, 685) << 67;
}

static bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(image.pixel(x, y)) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The smallest rectangle around the pixels of the colour in the area.
static QRect Bounds(const QImage& image, const QRect& area, const QColor& colour)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(image.pixel(x, y)) == colour) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

void WindowTest::boardPixels()
{
    QFETCH(int, n);
    QFETCH(QSize, area);
    QFETCH(int, pixelSize);
    auto w = ShownWindow();
    w->resize(Tfserpina::SidePanelWidth + area.width(), area.height());
    QTRY_COMPARE(w->PBox1->size(), area);
    LoadSnake(*w, n);
    GameBoards& g = w->Game();
    g.Board[2][2] = g.Solution[2][2];      // correct
    g.Board[3][3] = g.Solution[3][3] + 1;  // wrong
    w->CB1->setChecked(true);
    w->PBox1Paint();
    const QImage image = w->PBox1->grab().toImage();
    QCOMPARE(image.size(), area);

    const BoardGeometry geo = ComputeGeometry(area.width(), area.height(), n);
    const FrameCorners frame = FrameFor(geo, n);
    const int s = geo.CellSize;
    const auto cellRect = [&](int x, int y) {
        return QRect(geo.Left + (x - 1) * s, geo.Top + (y - 1) * s, s + 1, s + 1);
    };
    const QColor navy(0, 0, 128), grey(128, 128, 128), white(Qt::white), shade(240, 240, 240), yellow(255, 255, 0);
    // The frame's corners, both sides of its outline, and the white margin.
    QCOMPARE(QColor(image.pixel(frame.X1, frame.Y1)), navy);
    QCOMPARE(QColor(image.pixel(frame.X1 - 1, frame.Y1 - 1)), navy);
    QCOMPARE(QColor(image.pixel(frame.X2 - 1, frame.Y2 - 1)), navy);
    QCOMPARE(QColor(image.pixel(frame.X2, frame.Y2)), navy);
    QCOMPARE(QColor(image.pixel(frame.X1 - 2, frame.Y1 - 2)), white);
    QCOMPARE(QColor(image.pixel(frame.X2 + 1, frame.Y2 + 1)), white);
    // An inner border line shared by (2, 2) and (3, 2), and the backgrounds.
    const QRect inner = cellRect(2, 2);
    QCOMPARE(QColor(image.pixel(inner.right(), inner.top() + 3)), grey);
    QCOMPARE(QColor(image.pixel(cellRect(3, 2).left(), inner.top() + 3)), grey);
    QCOMPARE(QColor(image.pixel(inner.left() + 2, inner.top() + 2)), white);
    const QRect given = cellRect(1, 2);
    QCOMPARE(QColor(image.pixel(given.left() + 3, given.top() + 3)), shade);
    QVERIFY(HasColour(image, given, QColor(0, 0, 255)));  // a blue number
    // Yellow behind the correct entry only, and only behind its digits.
    QVERIFY(HasColour(image, inner, yellow));
    QCOMPARE(QColor(image.pixel(inner.left() + 2, inner.top() + 2)), white);
    QVERIFY(!HasColour(image, cellRect(3, 3), yellow));  // wrong entry
    QVERIFY(!HasColour(image, given, yellow));           // given
    QVERIFY(!HasColour(image, cellRect(2, 3), yellow));  // empty
    QVERIFY(HasColour(image, cellRect(3, 3), QColor(Qt::black)));

    // The yellow box is the number's box: as large as the digits in the
    // cell's font and centred on the cell's middle.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const QString digits = QString::number(g.Solution[2][2]);
    const int tw = metrics.horizontalAdvance(digits);
    const int th = metrics.height();
    QCOMPARE(Bounds(image, inner, yellow), QRect(inner.left() + s / 2 - tw / 2, inner.top() + s / 2 - th / 2, tw, th));
}

void WindowTest::checkBoxRepaintsAtOnce()
{
    auto w = ShownWindow();
    LoadSnake(*w, 6);
    w->Game().Board[2][2] = w->Game().Solution[2][2];
    w->PBox1Paint();
    const QRect cell(ComputeGeometry(655, 663, 6).Left + 99, ComputeGeometry(655, 663, 6).Top + 99, 100, 100);
    QVERIFY(!HasColour(w->PBox1->grab().toImage(), cell, QColor(255, 255, 0)));
    QTest::mouseClick(w->CB1, Qt::LeftButton);
    QVERIFY(w->CB1->isChecked());
    QVERIFY(HasColour(w->PBox1->grab().toImage(), cell, QColor(255, 255, 0)));
    QTest::mouseClick(w->CB1, Qt::LeftButton);
    QVERIFY(!HasColour(w->PBox1->grab().toImage(), cell, QColor(255, 255, 0)));
}

void WindowTest::congratulationAfterCompletingPress()
{
    auto w = ShownWindow();
    LoadSnake(*w, 5);
    FillAllBut(*w, 3, 3);
    BoxWatcher watcher(*w, [&w](QMessageBox* box) {
        // A repaint while the box is open (it was moved, say) raises no other.
        w->PBox1->repaint();
        QCOMPARE(QApplication::activeModalWidget(), box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Serpina"));
        QCOMPARE(box->text(), QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
        QVERIFY(box->isModal());
    });
    w->PBox1Paint();
    QCOMPARE(watcher.shown, 0);
    QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, CellCentre(*w, 3, 3));
    // The box was shown and closed before the press returned.
    QCOMPARE(watcher.shown, 1);
    QCOMPARE(w->Game().Board[3][3], w->Game().Solution[3][3]);
    // The paints its closing causes raise no second box.
    w->PBox1->update();
    QTest::qWait(100);
    w->PBox1->repaint();
    QTest::qWait(CongratulationGuard::SettleTime + 200);
    QCOMPARE(watcher.shown, 1);
    QCOMPARE(watcher.mostOpen, 1);
    QVERIFY(OpenBox() == nullptr);
}

void WindowTest::congratulationAgainAfterHintAndCheckBox()
{
    auto w = ShownWindow();
    LoadSnake(*w, 6);
    FillAllBut(*w, 0, 0);
    BoxWatcher watcher(*w);
    // Every direct cause of a paint shows the box again on a solved board.
    const std::pair<const char*, std::function<void()>> causes[] = {
        {"paint", [&] { w->PBox1Paint(); }},
        {"hint", [&] { QTest::mouseClick(w->D1, Qt::LeftButton); }},
        {"check box", [&] { QTest::mouseClick(w->CB1, Qt::LeftButton); }},
        {"press beside the board", [&] { QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, QPoint(3, 3)); }},
    };
    int expected = 0;
    for (const auto& [name, cause] : causes) {
        cause();
        QVERIFY2(watcher.shown == ++expected, name);
    }
    // A platform repaint well after the box (the window resized or shown
    // again) shows it again, after the paint and not inside it.
    QTest::qWait(CongratulationGuard::SettleTime + 100);
    w->PBox1->repaint();
    QCOMPARE(watcher.shown, expected);
    QTRY_COMPARE(watcher.shown, expected + 1);
    QTest::qWait(CongratulationGuard::SettleTime + 100);
    QCOMPARE(watcher.shown, expected + 1);
    QCOMPARE(watcher.mostOpen, 1);
    QVERIFY(OpenBox() == nullptr);
}

void WindowTest::escapeAndEnterOnlyCloseTheBox()
{
    auto w = ShownWindow();
    LoadSnake(*w, 5);
    FillAllBut(*w, 0, 0);
    Qt::Key key = Qt::Key_Escape;
    bool forced = false;  // the key did not close the box
    BoxWatcher watcher(*w, [&](QMessageBox* box) {
        QTest::keyClick(box, key);
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the slot object after the call
        QTimer::singleShot(3000, w.get(), [&forced] {
            if (QMessageBox* open = OpenBox()) {
                forced = true;
                open->done(QMessageBox::Ok);
            }
        });
    });
    watcher.closeBoxes = false;
    for (auto k : {Qt::Key_Escape, Qt::Key_Return}) {
        key = k;
        w->PBox1Paint();  // returns once the box is closed
        QVERIFY(!forced);
        QVERIFY(OpenBox() == nullptr);
        QVERIFY(w->isVisible());  // Esc closed the box, not the window
    }
    QCOMPARE(watcher.shown, 2);
}

// The box stands in the middle of the screen, not of the window.
void WindowTest::congratulationCentredOnTheScreen()
{
    auto w = ShownWindow();
    const QRect screen = w->screen()->availableGeometry();
    w->move(screen.topLeft());
    QTRY_COMPARE(w->pos(), screen.topLeft());
    LoadSnake(*w, 5);
    FillAllBut(*w, 0, 0);
    QPoint centre;
    BoxWatcher watcher(*w, [&centre](QMessageBox* box) { centre = box->frameGeometry().center(); });
    w->PBox1Paint();
    QCOMPARE(watcher.shown, 1);
    QVERIFY2((centre - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screen.center().x())
                            .arg(screen.center().y())));
}

void WindowTest::eventsDuringGeneration()
{
    // Find a seed whose next game reaches the event pump; whatever runs at
    // every pump acts on the game on show.
    for (uint64_t seed = 1; seed < 100; ++seed) {
        auto w = ShownWindow(seed);
        const GameBoards before = w->Game();
        const BoardView view = w->View();
        const uint64_t callsBefore = w->Generator().Calls();
        int pumps = 0;
        auto pump = w->Generator().ProcessMessages;
        w->Generator().ProcessMessages = [&] {
            ++pumps;
            QVERIFY(w->Busy());
            // A second "Neues Spiel" is ignored; a press, a hint and a
            // repaint act on the game on show.
            const uint64_t calls = w->Generator().Calls();
            QTest::mouseClick(w->Button2, Qt::LeftButton);
            QCOMPARE(w->Generator().Calls(), calls);
            QCOMPARE(w->Game().BoardSize, before.BoardSize);
            QVERIFY(w->Game().Givens == before.Givens);
            // A right press on the old game's corner leaves that given; one
            // on (2, 2) empties it, whatever an earlier hint put there.
            QTest::mouseClick(w->PBox1, Qt::RightButton, {}, CellCentre(*w, 1, 1));
            QCOMPARE(w->Game().Board[1][1], before.Board[1][1]);
            QTest::mouseClick(w->PBox1, Qt::RightButton, {}, CellCentre(*w, 2, 2));
            QCOMPARE(w->Game().Board[2][2], 0);
            // The hint fills a cell while two or more are empty.
            const BoardArray board = w->Game().Board;
            int empty = 0;
            for (int32_t x = 1; x <= before.BoardSize; ++x) {
                for (int32_t y = 1; y <= before.BoardSize; ++y) {
                    empty += board[x][y] == 0 ? 1 : 0;
                }
            }
            QTest::mouseClick(w->D1, Qt::LeftButton);
            QCOMPARE(w->Game().Board != board, empty >= 2);
            // The check box repaints the old game at its old size.
            QTest::mouseClick(w->CB1, Qt::LeftButton);
            QCOMPARE(w->View().ShowCorrect, w->CB1->isChecked());
            QCOMPARE(w->View().CellSize, view.CellSize);
            QCOMPARE(w->Game().BoardSize, before.BoardSize);
            const QImage shown = w->PBox1->grab().toImage();
            const BoardGeometry old = ComputeGeometry(655, 663, before.BoardSize);
            const FrameCorners frame = FrameFor(old, before.BoardSize);
            QCOMPARE(QColor(shown.pixel(frame.X2, frame.Y2)), QColor(0, 0, 128));
            const QPoint firstLine(old.Left + old.CellSize, old.Top + old.CellSize / 2);
            QCOMPARE(QColor(shown.pixel(firstLine)), QColor(128, 128, 128));
            pump();
        };
        w->Button2Click();
        if (pumps == 0) {
            continue;
        }
        QVERIFY(!w->Busy());
        QVERIFY(w->Game().Givens == w->Game().Board);  // the new game, loaded once
        QVERIFY(w->Generator().Calls() > callsBefore);
        QCOMPARE(w->ListBox2->count(), 2 * w->Game().BoardSize);
        return;
    }
    QFAIL("no generation reached the event pump");
}

void WindowTest::maximiseScalesTheBoard()
{
    auto w = ShownWindow();
    const int32_t n = w->Game().BoardSize;
    const int32_t cell = w->View().CellSize;
    // The board on screen and the cell size presses map with follow the area.
    const auto frameShown = [&w, n](int width, int height) {
        const FrameCorners frame = FrameFor(ComputeGeometry(width, height, n), n);
        const QImage image = w->PBox1->grab().toImage();
        return QColor(image.pixel(frame.X1, frame.Y1)) == QColor(0, 0, 128) &&
               QColor(image.pixel(frame.X2, frame.Y2)) == QColor(0, 0, 128);
    };
    w->resize(1600, 1000);
    QTRY_COMPARE(w->PBox1->size(), QSize(1600 - 193, 1000));
    QCOMPARE(w->Panel3->width(), 193);
    QCOMPARE(w->View().CellSize, ComputeGeometry(1600 - 193, 1000, n).CellSize);
    QVERIFY(w->View().CellSize > cell);
    QVERIFY(frameShown(1600 - 193, 1000));
    w->resize(848, 663);
    QTRY_COMPARE(w->PBox1->size(), QSize(655, 663));
    QCOMPARE(w->View().CellSize, cell);
    QVERIFY(frameShown(655, 663));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
