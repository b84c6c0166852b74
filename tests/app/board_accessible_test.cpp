// The board as assistive technology sees it through Qt: the table
// "Spielfeld", its cells' names on a known game, and the events that tell a
// screen reader which names changed.

#include <QAccessible>
#include <QCheckBox>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "window_fixture.h"

namespace {

// The events Qt would hand the platform's bridge, as they arrive.
struct Heard {
    QAccessible::Event type;
    QString name;  // of the object the event is about, as it reads then
    int modelChange = -1;
};
std::vector<Heard> heard;

void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    Heard h{event->type(), about != nullptr ? about->text(QAccessible::Name) : QString()};
    if (event->type() == QAccessible::TableModelChanged) {
        h.modelChange = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
    }
    heard.push_back(h);
}

QAccessibleInterface* Board(Tfserpina& w)
{
    return QAccessible::queryAccessibleInterface(w.PBox1);
}

// Every cell's name, row by row, read through the table.
QStringList Names(Tfserpina& w)
{
    QAccessibleTableInterface* table = Board(w)->tableInterface();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            names << table->cellAt(row, column)->text(QAccessible::Name);
        }
    }
    return names;
}

// The names announced as changed, of cells only.
std::set<QString> Renamed()
{
    std::set<QString> names;
    for (const Heard& h : heard) {
        if (h.type == QAccessible::NameChanged && h.name.startsWith(QStringLiteral("Spalte"))) {
            names.insert(h.name);
        }
    }
    return names;
}

}  // namespace

class BoardAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void table();
    void cellNames_data();
    void cellNames();
    void changesAreAnnounced();
    void anotherSideMakesTheCellsAnew();
};

void BoardAccessibleTest::init()
{
    heard.clear();
    QAccessible::installUpdateHandler(Record);
}

void BoardAccessibleTest::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
}

void BoardAccessibleTest::table()
{
    auto w = ShownWindow();
    LoadSnake(*w, 5);
    w->PBox1Paint();
    QAccessibleInterface* board = Board(*w);
    QCOMPARE(board->role(), QAccessible::Table);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Spielfeld"));
    QVERIFY(!board->state().focusable);
    QAccessibleTableInterface* table = board->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(board->childCount(), 25);
    QVERIFY(table->cellAt(5, 0) == nullptr);
    QVERIFY(table->cellAt(0, 5) == nullptr);
    QVERIFY(board->child(25) == nullptr);
    // Children run row by row; each cell knows its place and lies where
    // its cell is drawn.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            QCOMPARE(board->child(row * 5 + column), cell);
            QCOMPARE(board->indexOfChild(cell), row * 5 + column);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), board);
            QVERIFY(!cell->state().focusable);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
            const QPoint centre = w->PBox1->mapToGlobal(CellCentre(*w, column + 1, row + 1));
            QVERIFY(cell->rect().contains(centre));
            QCOMPARE(board->childAt(centre.x(), centre.y()), cell);
        }
    }
    QCOMPARE(w->PBox1->focusPolicy(), Qt::NoFocus);
}

// The snake of side 5: columns 1 and 5 run 1..5 and 21..25, row 1 reads
// 1 10 11 20 21, the inside holds 9 8 7 down column 2 and 12 13 14 down
// column 3. Column 2 row 3 and column 3 row 2 tell a transposed table.
void BoardAccessibleTest::cellNames_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("name");
    const struct {
        const char* tag;
        bool ticked;
        int x, y;
        const char* name;
    } cases[] = {
        {"given", false, 5, 2, "Spalte 5, Zeile 2: 22, vorgegeben"},
        {"given in row 1", false, 2, 1, "Spalte 2, Zeile 1: 10, vorgegeben"},
        {"given emptied", false, 1, 1, "Spalte 1, Zeile 1: leer, vorgegeben"},
        {"empty", false, 4, 4, "Spalte 4, Zeile 4: leer"},
        {"right entry", false, 2, 3, "Spalte 2, Zeile 3: 8"},
        {"wrong entry", false, 3, 2, "Spalte 3, Zeile 2: 13"},
        {"ticked: given", true, 5, 2, "Spalte 5, Zeile 2: 22, vorgegeben"},
        {"ticked: given emptied", true, 1, 1, "Spalte 1, Zeile 1: leer, vorgegeben"},
        {"ticked: empty", true, 4, 4, "Spalte 4, Zeile 4: leer"},
        {"ticked: right entry", true, 2, 3, "Spalte 2, Zeile 3: 8, korrekt"},
        {"ticked: wrong entry", true, 3, 2, "Spalte 3, Zeile 2: 13"},
    };
    for (const auto& c : cases) {
        QTest::newRow(c.tag) << c.ticked << c.x << c.y << QString::fromUtf8(c.name);
    }
}

void BoardAccessibleTest::cellNames()
{
    QFETCH(bool, ticked);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, name);
    auto w = ShownWindow();
    LoadSnake(*w, 5);
    GameBoards& g = w->Game();
    g.Board[2][3] = 8;
    g.Board[3][2] = 13;
    g.Board[1][1] = 0;
    w->PBox1Paint();
    if (ticked) {
        w->CB1->click();
    }
    QAccessibleInterface* cell = Board(*w)->tableInterface()->cellAt(y - 1, x - 1);
    QCOMPARE(cell->text(QAccessible::Name), name);
}

// After every change the cells whose names changed, and only those, are
// announced with their new names; a new side makes the table anew. Qt hands
// out events only while a platform bridge is active.
void BoardAccessibleTest::changesAreAnnounced()
{
    auto w = ShownWindow();
    QTRY_VERIFY2(QAccessible::isActive(),
                 "no accessibility bridge: run on X11 under tests/app/on_accessibility_bus.sh");
    LoadSnake(*w, 5);
    w->PBox1Paint();
    QStringList names = Names(*w);  // the cells exist from here on
    struct Change {
        const char* what;
        std::function<void()> act;
        const char* oneOfThem;  // a name the change must bring, if known
    };
    const Change changes[] = {
        // The lowest number not on the board.
        {"a left press", [&] { QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, CellCentre(*w, 2, 3)); },
         "Spalte 2, Zeile 3: 7"},
        {"a hint", [&] { w->D1->click(); }, nullptr},
        {"the box ticked", [&] { w->CB1->click(); }, nullptr},
        {"a right press", [&] { QTest::mouseClick(w->PBox1, Qt::RightButton, {}, CellCentre(*w, 2, 3)); },
         "Spalte 2, Zeile 3: leer"},
        {"the box unticked", [&] { w->CB1->click(); }, nullptr},
        // The window system resizes a shown window when it gets to it.
        {"a larger window",
         [&] {
             w->resize(1000, 800);
             QTRY_COMPARE(w->PBox1->width(), 1000 - Tfserpina::SidePanelWidth);
         },
         nullptr},
        {"a new game of the same side",
         [&] {
             LoadSnake(*w, 5);
             std::swap(w->Game().Board[1][1], w->Game().Board[5][5]);
             w->PBox1Paint();
         },
         "Spalte 1, Zeile 1: 25, vorgegeben"},
    };
    for (const Change& change : changes) {
        heard.clear();
        change.act();
        QCoreApplication::processEvents();
        const QStringList now = Names(*w);
        std::set<QString> changed;
        for (int i = 0; i < now.size(); ++i) {
            if (now[i] != names[i]) {
                changed.insert(now[i]);
            }
        }
        QVERIFY2(Renamed() == changed, change.what);
        QVERIFY2(change.oneOfThem == nullptr || changed.count(QString::fromUtf8(change.oneOfThem)) == 1, change.what);
        names = now;
    }

    heard.clear();
    LoadSnake(*w, 6);
    w->PBox1Paint();
    const auto told = [](QAccessible::Event type, int modelChange) {
        return std::any_of(heard.begin(), heard.end(), [&](const Heard& h) {
            return h.type == type && h.name == QStringLiteral("Spielfeld") && h.modelChange == modelChange;
        });
    };
    QVERIFY(told(QAccessible::TableModelChanged, QAccessibleTableModelChangeEvent::ModelReset));
    QVERIFY(told(QAccessible::ObjectReorder, -1));
    QVERIFY(Renamed().empty());
}

// Cells of the side left behind are gone, whether a client listens or not;
// those of the new side read the new game.
void BoardAccessibleTest::anotherSideMakesTheCellsAnew()
{
    auto w = ShownWindow();
    LoadSnake(*w, 5);
    w->PBox1Paint();
    const QAccessible::Id oldCorner = QAccessible::uniqueId(Board(*w)->tableInterface()->cellAt(4, 4));
    LoadSnake(*w, 6);
    w->PBox1Paint();
    QAccessibleInterface* board = Board(*w);
    QCOMPARE(board->tableInterface()->rowCount(), 6);
    QCOMPARE(board->childCount(), 36);
    QVERIFY(QAccessible::accessibleInterface(oldCorner) == nullptr);
    QCOMPARE(board->tableInterface()->cellAt(4, 4)->text(QAccessible::Name), QStringLiteral("Spalte 5, Zeile 5: leer"));
    QCOMPARE(board->tableInterface()->cellAt(5, 4)->text(QAccessible::Name),
             QStringLiteral("Spalte 5, Zeile 6: 30, vorgegeben"));
    const QAccessible::Id newCorner = QAccessible::uniqueId(board->tableInterface()->cellAt(5, 5));
    LoadSnake(*w, 5);
    w->PBox1Paint();
    QVERIFY(QAccessible::accessibleInterface(newCorner) == nullptr);
    QCOMPARE(Names(*w).size(), 25);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    BoardAccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_accessible_test.moc"
