#include "game/puzzle_code.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/daily_puzzle.h"
#include "game/game_flow.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/snake_game.h"

namespace {

std::unique_ptr<GameFlow> SeededFlow(uint64_t seed)
{
    return std::make_unique<GameFlow>(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
}

// The body with the last letter the reader takes as its check letter: the
// reader itself tells, so that a case reaches the checks behind it.
std::string WithCheck(const std::string& body)
{
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_")) {
        GameBoards g;
        if (ReadPuzzleCode(body + c, g) != "falsches Prüfzeichen") {
            return body + c;
        }
    }
    return body + '?';
}

// Every puzzle the generator makes, of every side, writes a code of the
// promised length that reads back to the same solution, givens and flags
// as the new game left them.
TEST(PuzzleCode, GeneratedPuzzlesGoThereAndBack)
{
    bool sides[9] = {};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        auto flow = SeededFlow(seed);
        ASSERT_TRUE(flow->FirstGame());
        const GameBoards& made = flow->Game();
        const int32_t n = made.BoardSize;
        sides[n] = true;
        const std::string code = flow->PuzzleCode();
        EXPECT_EQ(code.size(), static_cast<size_t>(n == 8 ? 25 : n == 7 ? 20 : n == 6 ? 16 : 12)) << code;
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        GameBoards read;
        ASSERT_EQ(ReadPuzzleCode(code, read), "") << code;
        EXPECT_EQ(read.BoardSize, n);
        EXPECT_EQ(read.Solution, made.Solution);
        EXPECT_EQ(read.Givens, made.Givens);
        EXPECT_EQ(read.Board, made.Board);
        EXPECT_EQ(read.Used, made.Used);
        EXPECT_EQ(WritePuzzleCode(read), code);
    }
    for (int32_t n = 5; n <= 8; ++n) {
        EXPECT_TRUE(sides[n]) << "no puzzle of side " << n;
    }
}

TEST(PuzzleCode, RefusesAllButAWholeSoundCode)
{
    GameBoards snake;
    LoadSnake(snake, 5);
    const std::string good = WritePuzzleCode(snake);
    ASSERT_EQ(good.size(), 12u);
    // The snake of side 5 goes down column 1, then up column 2, and so on:
    // its steps are down (1) four times, right (0), up (3) four times, ...
    struct Case {
        const char* what;
        std::string code;
        const char* reason;
    };
    std::string badCheck = good;
    badCheck.back() = badCheck.back() == 'A' ? 'B' : 'A';
    std::string swapped = good;
    std::swap(swapped[4], swapped[5]);
    const Case cases[] = {
        {"empty", "", "falsche Länge"},
        {"far too long", std::string(100000, 'A'), "falsche Länge"},
        {"one letter short", good.substr(0, good.size() - 1), "falsche Länge"},
        {"another version", WithCheck("B" + good.substr(1, good.size() - 2)), "unbekannte Version"},
        {"side 4", WithCheck("A4" + good.substr(2, good.size() - 3)), "keine Seitenlänge von 5 bis 8"},
        {"side 9", WithCheck("A9" + good.substr(2, good.size() - 3)), "keine Seitenlänge von 5 bis 8"},
        {"the length of another side", WithCheck("A6" + good.substr(2, good.size() - 3)), "falsche Länge"},
        {"a letter outside base64", WithCheck(good.substr(0, 4) + "+" + good.substr(5, good.size() - 6)),
         "unerlaubtes Zeichen"},
        {"a changed check letter", badCheck, "falsches Prüfzeichen"},
        {"two letters swapped", swapped, "falsches Prüfzeichen"},
        {"a start beyond 25 cells", WithCheck("A5Z" + good.substr(3, good.size() - 4)),
         "das Startfeld liegt nicht auf dem Brett"},
        // Start at (1, 1), then left at once.
        {"a path off the board", WithCheck("A5A" + std::string(8, 'g')), "der Weg verlässt das Brett"},
        // Right, left: back to (1, 1).
        {"a path back to a cell", WithCheck("A5A" + std::string("I") + std::string(7, 'A')),
         "der Weg kommt auf ein Feld zurück"},
        // Side 5 has 24 steps in 8 letters: no bit is spare. Side 7 has 48
        // in 16, side 6 35 steps in 12 letters: the last letter's last step
        // is spare and must be 0.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameBoards g;
        LoadSnake(g, 6);
        const GameBoards before = g;
        EXPECT_EQ(ReadPuzzleCode(c.code, g), c.reason) << c.code;
        EXPECT_EQ(g.Board, before.Board);
        EXPECT_EQ(g.Solution, before.Solution);
        EXPECT_EQ(g.BoardSize, before.BoardSize);
    }
}

// A side whose steps do not fill the last letter: its unused steps must be
// zero, so that a puzzle has exactly one code.
TEST(PuzzleCode, SpareStepsMustBeZero)
{
    GameBoards snake;
    LoadSnake(snake, 6);
    const std::string code = WritePuzzleCode(snake);
    ASSERT_EQ(code.size(), 16u);  // 35 steps in 12 letters: one spare step
    GameBoards g;
    ASSERT_EQ(ReadPuzzleCode(code, g), "");
    const std::string body = code.substr(0, code.size() - 1);
    const char last = body.back();
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const size_t value = letters.find(last);
    for (size_t spare = 1; spare <= 3; ++spare) {
        const std::string changed = body.substr(0, body.size() - 1) + letters[(value & ~size_t{3}) | spare];
        EXPECT_EQ(ReadPuzzleCode(WithCheck(changed), g), "überzählige Schritte") << spare;
    }
}

// The flow loads a code as the game on show, with nothing to undo, and
// writes it back; a refused code and any code while a game is made leave
// the game as it was.
TEST(PuzzleCode, TheFlowLoadsACodeAsItsGame)
{
    auto source = SeededFlow(5);
    ASSERT_TRUE(source->FirstGame());
    const std::string code = source->PuzzleCode();

    auto flow = SeededFlow(9);
    ASSERT_TRUE(flow->FirstGame());
    flow->PressCell(MouseButton::Left, 2, 2);
    ASSERT_TRUE(flow->CanUndo());
    const GameBoards before = flow->Game();
    EXPECT_EQ(flow->LoadPuzzle(code.substr(1)), "unbekannte Version");
    EXPECT_EQ(flow->Game().Board, before.Board);
    EXPECT_TRUE(flow->CanUndo());

    int pumps = 0;
    flow->SetEventPump([&] {
        if (pumps++ == 0) {
            EXPECT_EQ(flow->LoadPuzzle(code), "ein Spiel wird gerade gemacht");
        }
    });
    for (int i = 0; i < 30 && pumps == 0; ++i) {
        ASSERT_TRUE(flow->NewGame());
    }
    ASSERT_GT(pumps, 0) << "no new game reached the event pump";
    flow->SetEventPump({});

    flow->PressCell(MouseButton::Left, 2, 2);
    EXPECT_EQ(flow->LoadPuzzle(code), "");
    EXPECT_EQ(flow->Game().Solution, source->Game().Solution);
    EXPECT_EQ(flow->Game().Board, source->Game().Board);
    EXPECT_FALSE(flow->CanUndo());
    EXPECT_FALSE(flow->Solved());
    EXPECT_EQ(flow->PuzzleCode(), code);
}

TEST(DailyPuzzle, CalendarDates)
{
    struct Case {
        int32_t year, month, day;
        bool date;
    };
    const Case cases[] = {
        {2026, 12, 17, true}, {2026, 2, 29, false}, {2028, 2, 29, true},  {2100, 2, 29, false},
        {2000, 2, 29, true},  {2026, 4, 31, false}, {2026, 13, 1, false}, {2026, 0, 1, false},
        {2026, 1, 0, false},  {0, 1, 1, false},     {9999, 12, 31, true}, {10000, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCalendarDate(c.year, c.month, c.day), c.date) << c.year << "-" << c.month << "-" << c.day;
    }
}

// The day's puzzle is the same however the game got there: pinned here for
// a few dates, so that any change to the generator or its draws shows at
// once (the page's module runs this test too). A hint while it is made acts
// on the game on show and leaves the day's puzzle as it is.
TEST(DailyPuzzle, TheSamePuzzleForEveryoneOnADate)
{
    struct Case {
        int32_t year, month, day;
        const char* code;
    };
    const Case cases[] = {
        {2026, 12, 17, "A6OFBqs7wFP6qVU0"},
        {2026, 12, 18, "A5AAGm5UxPFb"},
        {2027, 1, 1, "A7M_AOqlVDExPqsA_qq2"},
        {2028, 2, 29, "A8PvDMQ7rlm87AEwZFVvlvluu"},
    };
    int hints = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        for (uint64_t seed : {1u, 2u}) {
            auto flow = SeededFlow(seed);
            ASSERT_TRUE(flow->FirstGame());
            flow->SetEventPump([&] { hints += flow->Hint() ? 1 : 0; });
            flow->PressCell(MouseButton::Left, 2, 2);
            ASSERT_TRUE(flow->DailyGame(c.year, c.month, c.day));
            EXPECT_EQ(flow->PuzzleCode(), c.code);
            EXPECT_FALSE(flow->CanUndo());
            EXPECT_FALSE(flow->Busy());
        }
    }
    EXPECT_GT(hints, 0) << "no search reached the event pump: nothing showed that hints leave the puzzle alone";
    auto flow = SeededFlow(1);
    EXPECT_FALSE(flow->DailyGame(2026, 2, 29));
}

}  // namespace
