// The program's command line, and a window started with a puzzle's code.
#include <QTest>

#include "app/start_arguments.h"
#include "game/puzzle_code.h"
#include "tests/app/window_fixture.h"

// Checks how the argument list is turned into a start request, and how a window takes up a game
// given as a code. The table rows run through ReadStartArguments alone, with no window, and
// compare outcome, daily flag, code and part of the message. The window test passes the same kind
// of code to StartWith and compares the boards with a snake loaded separately. Both draw their
// code from SnakeCode, so the accepted, damaged and surplus-argument rows all derive from one
// valid text.
class StartArgumentsTest : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void windowStartsWithTheCodesPuzzle();
};

namespace {

// The snake of side 5, which the reader takes.
std::string SnakeCode()
{
    GameBoards g;
    LoadSnake(g, 5);
    return WritePuzzleCode(g);
}

}  // namespace

void StartArgumentsTest::arguments_data()
{
    using Outcome = StartArguments::Outcome;
    QTest::addColumn<QStringList>("arguments");
    // The enum travels as an int, so each row casts its Outcome and the test casts What before
    // comparing; a QFETCH must name the type its column was declared with.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("said");  // a part of the message
    const QString snake = QString::fromStdString(SnakeCode());
    QString damaged = snake;
    // The replacement must differ from the old last character: an A becomes B, anything else
    // becomes A. The length stays the same, so the row reaches the check character instead of
    // failing on length.
    damaged[damaged.size() - 1] = damaged.back() == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QTest::newRow("none") << QStringList{} << int(Outcome::Play) << false << ""
                          << "";
    QTest::newRow("a code") << QStringList{snake} << int(Outcome::Play) << false << snake << "";
    QTest::newRow("today") << QStringList{"--tagesraetsel"} << int(Outcome::Play) << true << ""
                           << "";
    QTest::newRow("help") << QStringList{"--help"} << int(Outcome::Help) << false << ""
                          << "RÄTSELCODE";
    QTest::newRow("a damaged code") << QStringList{damaged} << int(Outcome::Refused) << false << ""
                                    << "kein gültiger Rätselcode: falsches Prüfzeichen";
    QTest::newRow("a code far too long") << QStringList{QString(100000, QLatin1Char('A'))} << int(Outcome::Refused)
                                         << false << ""
                                         << "falsche Länge";
    QTest::newRow("an unknown option") << QStringList{"--tagesrätsel"} << int(Outcome::Refused) << false << ""
                                       << "unbekannte Option --tagesrätsel";
    QTest::newRow("two arguments") << QStringList{snake, "--tagesraetsel"} << int(Outcome::Refused) << false << ""
                                   << "zu viele Argumente";
}

void StartArgumentsTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(bool, daily);
    QFETCH(QString, code);
    QFETCH(QString, said);
    const StartArguments start = ReadStartArguments(arguments);
    QCOMPARE(int(start.What), outcome);
    QCOMPARE(start.Daily, daily);
    QCOMPARE(QString::fromStdString(start.Code), code);
    // Every string contains the empty one, so rows with an empty text put no demand on the
    // message.
    QVERIFY2(start.Message.contains(said), qPrintable(start.Message));
}

void StartArgumentsTest::windowStartsWithTheCodesPuzzle()
{
    auto w = std::make_unique<Tfserpina>(std::make_unique<ClockRandom>(5));
    w->StartWith(SnakeCode(), false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    GameBoards snake;
    LoadSnake(snake, 5);
    QCOMPARE(w->Game().BoardSize, 5);
    QVERIFY(w->Game().Solution == snake.Solution);
    // The board equals the givens alone: the game starts with no entries of the player's.
    QVERIFY(w->Game().Board == snake.Givens);
    QVERIFY(!w->Busy());
    // "Neues Spiel" makes random games as always.
    w->Button2Click();
    // Compared as soon as the click handler returns, so the new game must be in place by then.
    QVERIFY(w->Game().Solution != snake.Solution);
}

QTEST_MAIN(StartArgumentsTest)
#include "start_arguments_test.moc"
