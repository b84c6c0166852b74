#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_flow.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/snake_game.h"

namespace {

std::unique_ptr<GameFlow> SeededFlow(uint64_t seed)
{
    return std::make_unique<GameFlow>(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
}

// A game in play: a few presses that leave numbers, a hint, a given
// emptied as an older version let a right press do (with its flag), an
// undone press and the box ticked.
std::unique_ptr<GameFlow> GameInPlay(uint64_t seed)
{
    auto flow = SeededFlow(seed);
    EXPECT_TRUE(flow->FirstGame());
    GameFlow& f = *flow;
    for (int i = 0; i < 3; ++i) {
        f.PressCell(MouseButton::Left, 2, 2);
    }
    f.PressCell(MouseButton::Middle, 3, 2);
    f.Hint();
    f.Game().Used[f.Game().Board[1][1]] = 0;
    f.Game().Board[1][1] = 0;
    f.PressCell(MouseButton::Left, 2, 3);
    f.Undo();
    f.ShowCorrect(true);
    return flow;
}

void ExpectSameGame(const GameFlow& a, const GameFlow& b)
{
    EXPECT_EQ(a.Game().BoardSize, b.Game().BoardSize);
    EXPECT_EQ(a.Game().Board, b.Game().Board);
    EXPECT_EQ(a.Game().Givens, b.Game().Givens);
    EXPECT_EQ(a.Game().Solution, b.Game().Solution);
    EXPECT_EQ(a.Game().Used, b.Game().Used);
    EXPECT_EQ(a.ShowsCorrect(), b.ShowsCorrect());
    EXPECT_EQ(a.CanUndo(), b.CanUndo());
    EXPECT_EQ(a.CanRedo(), b.CanRedo());
}

// What a player may do next, to be done to the saved game and to the one
// taken back alike.
const std::vector<std::pair<const char*, std::function<void(GameFlow&)>>>& Actions()
{
    static const std::vector<std::pair<const char*, std::function<void(GameFlow&)>>> actions{
        {"redo", [](GameFlow& f) { f.Redo(); }},
        {"hint", [](GameFlow& f) { f.Hint(); }},
        {"left press", [](GameFlow& f) { f.PressCell(MouseButton::Left, 3, 3); }},
        {"undo", [](GameFlow& f) { f.Undo(); }},
        {"undo", [](GameFlow& f) { f.Undo(); }},
        {"hint", [](GameFlow& f) { f.Hint(); }},
        {"typed 5", [](GameFlow& f) { f.EnterNumber(4, 3, 5); }},
        {"right press", [](GameFlow& f) { f.PressCell(MouseButton::Right, 2, 2); }},
        {"hint", [](GameFlow& f) { f.Hint(); }},
        {"new game", [](GameFlow& f) { f.NewGame(); }},
        {"hint", [](GameFlow& f) { f.Hint(); }},
        {"new game", [](GameFlow& f) { f.NewGame(); }},
    };
    return actions;
}

}  // namespace

// Saved and taken back into another flow, the game goes on press for press,
// hint for hint and game for game as the uninterrupted one.
TEST(SavedGame, RestoredGameGoesOnAsTheUninterruptedOne)
{
    for (uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        auto original = GameInPlay(seed);
        const std::string text = original->Save();
        EXPECT_LT(text.size(), 800u) << text;
        auto restored = SeededFlow(seed + 1000);
        ASSERT_TRUE(restored->FirstGame());
        ASSERT_EQ(restored->Restore(text), "");
        ExpectSameGame(*original, *restored);
        EXPECT_EQ(restored->Save(), text);
        for (const auto& [what, action] : Actions()) {
            SCOPED_TRACE(what);
            action(*original);
            action(*restored);
            ExpectSameGame(*original, *restored);
        }
    }
}

// A game saved while the next one is being made goes on with that next one.
TEST(SavedGame, SavedDuringANewGameGoesOnWithThatGame)
{
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        auto flow = SeededFlow(seed);
        ASSERT_TRUE(flow->FirstGame());
        flow->Hint();
        std::string duringSearch;
        flow->SetEventPump([&] {
            if (duringSearch.empty()) {
                duringSearch = flow->Save();
            }
        });
        const std::string before = flow->Save();
        ASSERT_TRUE(flow->NewGame());
        if (duringSearch.empty()) {
            continue;  // this game took too few steps to reach the pump
        }
        EXPECT_EQ(duringSearch, before);
        auto restored = SeededFlow(0);
        ASSERT_EQ(restored->Restore(duringSearch), "");
        ASSERT_TRUE(restored->NewGame());
        EXPECT_EQ(restored->Game().Solution, flow->Game().Solution);
        EXPECT_EQ(restored->Game().Board, flow->Game().Board);
        return;
    }
    FAIL() << "no seed made a game long enough to reach the event pump";
}

namespace {

// Replaces the first occurrence of `from` (which must occur) by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Line(const std::string& text, const std::string& key)
{
    const size_t start = text.find("\n" + key + " ") + 1;
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

// Anything but a whole, sound game is refused with a reason, and the game on
// show stays as it was.
TEST(SavedGame, BadTextsAreRefusedAsAWhole)
{
    auto source = GameInPlay(5);
    const std::string good = source->Save();
    const GameBoards& g = source->Game();
    const int32_t n = g.BoardSize;
    const std::string solution = Line(good, "solution");
    const std::string board = Line(good, "board");
    const std::string used = Line(good, "used");
    const std::string history = Line(good, "history");

    // Two neighbouring numbers of the solution swapped: still 1..n² once
    // each, but no path any more (unless the swap is between neighbours
    // whose other neighbours agree, which the first two cells never are).
    std::string swapped = "solution ";
    {
        BoardArray s = g.Solution;
        std::swap(s[2][2], s[n - 1][n - 1]);
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                swapped += std::to_string(s[x][y]) + (x == n && y == n ? "" : ",");
            }
        }
    }
    const std::string firstGiven = std::to_string(g.Givens[1][1]);

    const std::vector<std::pair<const char*, std::string>> bad{
        {"empty", ""},
        {"another program's text", "hello"},
        {"unknown version", Edited(good, "serpina 1", "serpina 2")},
        {"version with a leading zero", Edited(good, "serpina 1", "serpina 01")},
        {"truncated in the history", good.substr(0, good.size() - 3)},
        {"truncated after the board", good.substr(0, good.find("\nused"))},
        {"a line break more", good + "\n"},
        {"a line more", good + "\nchange 2.2.0.1/"},
        {"side 4", Edited(good, "side " + std::to_string(n), "side 4")},
        {"side 9", Edited(good, "side " + std::to_string(n), "side 9")},
        {"side with a sign", Edited(good, "side " + std::to_string(n), "side +" + std::to_string(n))},
        {"a number above n²",
         Edited(good, board, "board " + std::to_string(n * n + 1) + board.substr(board.find(',')))},
        {"a negative number", Edited(good, board, "board -1" + board.substr(board.find(',')))},
        {"a number with a leading zero", Edited(good, board, "board 0" + board.substr(6))},
        {"a board one number short", Edited(good, board, board.substr(0, board.rfind(',')))},
        {"a solution that is no path", Edited(good, solution, swapped)},
        {"a given that disagrees with the solution",
         Edited(good, "givens " + firstGiven + ",", "givens " + std::to_string(g.Givens[1][1] % (n * n) + 1) + ",")},
        {"a given left out", Edited(good, "givens " + firstGiven + ",", "givens 0,")},
        {"another number on a given cell",
         Edited(good, "board " + std::to_string(g.Board[1][1]) + ",", "board " + std::to_string(g.Givens[1][2]) + ",")},
        {"a flag of 2", Edited(good, used, "used 2" + used.substr(6))},
        {"a flag missing", Edited(good, used, used.substr(0, used.size() - 1))},
        {"the check box as 2", Edited(good, "correct 1", "correct 2")},
        {"a random state of zeros",
         Edited(good, Line(good, "random"),
                "random 0000000000000000,0000000000000000,0000000000000000,0000000000000000")},
        {"a random word in capitals",
         Edited(good, Line(good, "random"), "random " + std::string(16, 'A') + Line(good, "random").substr(23))},
        {"a random word short", Edited(good, Line(good, "random"), Line(good, "random").substr(0, 22))},
        {"more changes done than there are",
         Edited(good, history,
                history.substr(0, history.rfind(' ')) + " " +
                    std::to_string(std::stoi(history.substr(history.rfind(' '))) + 2))},
        {"a change left out of the count", Edited(good, history, "history 9 0")},
        {"lines out of order", Edited(Edited(good, "\ncorrect 1", ""), "\nused", "\ncorrect 1\nused")},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        auto flow = SeededFlow(1);
        ASSERT_TRUE(flow->FirstGame());
        const std::string before = flow->Save();
        EXPECT_NE(flow->Restore(text), "") << text;
        EXPECT_EQ(flow->Save(), before);
    }
}

// The history must lead exactly to the board and only through states the
// game can be in.
TEST(SavedGame, HistoriesThatDoNotFitTheBoardAreRefused)
{
    // A small game by hand: two changes done, one undone.
    auto flow = SeededFlow(8);
    ASSERT_TRUE(flow->FirstGame());
    flow->PressCell(MouseButton::Left, 2, 2);  // 0 -> lowest free number
    flow->PressCell(MouseButton::Left, 2, 3);
    flow->PressCell(MouseButton::Left, 3, 3);
    flow->Undo();
    const std::string good = flow->Save();
    const GameBoards& g = flow->Game();
    const std::string first = "change 2.2.0." + std::to_string(g.Board[2][2]);
    ASSERT_NE(good.find(first), std::string::npos) << good;
    const std::string ring = std::to_string(g.Givens[2][1]);

    const std::vector<std::pair<const char*, std::string>> bad{
        {"an undo that does not match the board",
         Edited(good, first, "change 2.2.0." + std::to_string(g.Board[2][2] + 1))},
        {"a change that changes nothing", Edited(good, first, "change 2.2.0.0")},
        {"an empty change", Edited(good, Line(good, "change"), "change /")},
        {"cells out of order", Edited(good, first + "/", first + ",1.2.0.1/")},
        {"a flag change of 2", Edited(good, first + "/", first + "/0.0.2,")},
        {"an undo that puts another number on a given",
         Edited(good, first,
                "change 2.1." + std::to_string(g.Givens[2][1] % 9 + 1) + "." + ring + "," + first.substr(7))},
        {"a cell off the board", Edited(good, first + "/", first + ",9.9.0.1/")},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        auto other = SeededFlow(2);
        ASSERT_TRUE(other->FirstGame());
        const std::string before = other->Save();
        EXPECT_NE(other->Restore(text), "") << text;
        EXPECT_EQ(other->Save(), before);
    }
    auto again = SeededFlow(2);
    EXPECT_EQ(again->Restore(good), "");
}

// Sides outside 5..8 are refused even when everything else about the game is
// sound: the snake game written out at each side.
TEST(SavedGame, OnlySidesFiveToEightAreRead)
{
    for (int32_t n = 3; n <= 10; ++n) {
        SCOPED_TRACE(::testing::Message() << "side " << n);
        SavedGame snake;
        LoadSnake(snake.Game, n);
        snake.Random = {1, 2, 3, 4};
        const std::string text = WriteSavedGame(snake);
        SavedGame read;
        const std::string refused = ReadSavedGame(text, read);
        if (n >= 5 && n <= 8) {
            EXPECT_EQ(refused, "");
            EXPECT_EQ(read.Game.Board, snake.Game.Board);
            EXPECT_EQ(WriteSavedGame(read), text);
        } else {
            EXPECT_NE(refused, "");
            EXPECT_EQ(read.Game.BoardSize, 0) << "a refused text leaves the game as it was";
        }
    }
}
