#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/is_solved.h"
#include "game/game_flow.h"
#include "game/saved_game.h"
#include "game/undo_history.h"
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
        {"a version that only begins as the known one", Edited(good, "serpina 1", "serpina 10")},
        {"the version with a space after it", Edited(good, "serpina 1", "serpina 1 ")},
        {"the version with a carriage return", Edited(good, "serpina 1", "serpina 1\r")},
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
    const int32_t undone = flow->Game().Board[3][3];
    flow->Undo();
    const std::string good = flow->Save();
    const GameBoards& g = flow->Game();
    const int32_t n = g.BoardSize;
    const std::string first = "change 2.2.0." + std::to_string(g.Board[2][2]);
    ASSERT_NE(good.find(first), std::string::npos) << good;
    const std::string ring = std::to_string(g.Givens[2][1]);
    // The redo part: the press on (3, 3), its number's flag set.
    const std::string redo = "change 3.3.0." + std::to_string(undone) + "/";
    const std::string redoFlag = "/" + std::to_string(undone) + ".0.1";
    ASSERT_NE(good.find(redo), std::string::npos) << good;
    ASSERT_NE(good.find(redoFlag, good.find(redo)), std::string::npos) << good;
    const std::string corner = std::to_string(n) + "." + std::to_string(n) + "." + std::to_string(g.Givens[n][n]);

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
        {"a redo that does not follow from the board",
         Edited(good, redo, "change 3.3." + std::to_string(undone % (n * n) + 1) + "." + std::to_string(undone) + "/")},
        {"a redo of a flag that does not follow from the flags",
         Edited(good, redoFlag, "/" + std::to_string(undone) + ".1.0")},
        {"a redo that puts another number on a given", Edited(good, redo,
                                                              redo.substr(0, redo.size() - 1) + "," + corner + "." +
                                                                  std::to_string(g.Givens[n][n] % (n * n) + 1) + "/")},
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
        const std::string text = WriteSavedGame(snake, UndoHistory());
        SavedGame read;
        UndoHistory history;
        const std::string refused = ReadSavedGame(text, read, history);
        if (n >= 5 && n <= 8) {
            EXPECT_EQ(refused, "");
            EXPECT_EQ(read.Game.Board, snake.Game.Board);
            EXPECT_EQ(WriteSavedGame(read, history), text);
        } else {
            EXPECT_NE(refused, "");
            EXPECT_EQ(read.Game.BoardSize, 0) << "a refused text leaves the game as it was";
        }
    }
}

namespace {

std::string Kept(const char* name)
{
    std::ifstream file(std::string(SERPINA_SAVED_GAMES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Texts the first version wrote (seeded play with presses of every button,
// typed numbers, hints and undos, some undone at the end); every later
// version must read them and write them back byte for byte.
const std::vector<const char*> VersionOneTexts{
    "side5-seed6.txt", "side6-seed9.txt", "side7-seed3.txt", "side7-seed17.txt", "side7-seed29.txt", "side8-seed41.txt",
};

}  // namespace

TEST(SavedGame, TextsOfVersionOneAreReadAndWrittenBackByteForByte)
{
    for (const char* name : VersionOneTexts) {
        SCOPED_TRACE(name);
        const std::string text = Kept(name);
        ASSERT_FALSE(text.empty());
        SavedGame saved;
        UndoHistory history;
        ASSERT_EQ(ReadSavedGame(text, saved, history), "");
        EXPECT_FALSE(history.Changes().empty());
        EXPECT_EQ(WriteSavedGame(saved, history), text);
        auto flow = SeededFlow(1);
        ASSERT_EQ(flow->Restore(text), "");
        EXPECT_EQ(flow->Save(), text);
    }
}

// Version 1 read histories of up to 20 000 changes of any size; one longer
// than the history keeps now loses its oldest changes, the undone ones last,
// and keeps what reaches the board on show.
TEST(SavedGame, AHistoryLongerThanTheBoundKeepsItsLatestChanges)
{
    const std::string golden = Kept("side7-seed17.txt");
    const size_t historyAt = golden.find("\nhistory ");
    const std::string head = golden.substr(0, historyAt);
    std::vector<std::string> changes;
    for (size_t at = golden.find("\nchange ", historyAt); at != std::string::npos;) {
        const size_t end = golden.find("\nchange ", at + 1);
        changes.push_back(golden.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    ASSERT_EQ("\nhistory " + std::to_string(changes.size()) + " " + std::to_string(changes.size()),
              golden.substr(historyAt, golden.find('\n', historyAt + 1) - historyAt))
        << "a history all in effect";
    // An empty inner cell filled and emptied again, three flags with it:
    // each change four entries, none matching the board on show.
    SavedGame game;
    UndoHistory unused;
    ASSERT_EQ(ReadSavedGame(golden, game, unused), "");
    int32_t x = 0, y = 0;
    for (int32_t cx = 2; cx < game.Game.BoardSize && x == 0; ++cx) {
        for (int32_t cy = 2; cy < game.Game.BoardSize && x == 0; ++cy) {
            if (game.Game.Board[cx][cy] == 0) {
                x = cx, y = cy;
            }
        }
    }
    ASSERT_NE(x, 0);
    const std::string cell = "\nchange " + std::to_string(x) + "." + std::to_string(y) + ".";
    const std::string flags = std::string(game.Game.Used[47] != 0 ? "47.1.0" : "47.0.1") +
                              (game.Game.Used[48] != 0 ? ",48.1.0" : ",48.0.1") +
                              (game.Game.Used[49] != 0 ? ",49.1.0" : ",49.0.1");
    const std::string back = std::string(game.Game.Used[47] != 0 ? "47.0.1" : "47.1.0") +
                             (game.Game.Used[48] != 0 ? ",48.0.1" : ",48.1.0") +
                             (game.Game.Used[49] != 0 ? ",49.0.1" : ",49.1.0");
    const size_t pairs = 9990;
    for (size_t i = 0; i < pairs; ++i) {
        changes.push_back(cell);
        changes.back().append("0.12/").append(flags);
        changes.push_back(cell);
        changes.back().append("12.0/").append(back);
    }
    const size_t count = changes.size();
    const size_t kept = MaxHistoryEntries / 4;
    ASSERT_LE(count, 20000u) << "as version 1 read";

    struct Case {
        const char* what;
        size_t done, firstKept, doneKept;
    };
    // The golden's 15 changes in effect, then the pairs in effect or undone.
    const std::vector<Case> cases{
        {"all in effect", count, count - kept, kept},
        {"the latest undone", count - 4000, count - kept, kept - 4000},
        {"more undone than are kept", 15, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = head + "\nhistory " + std::to_string(count) + " " + std::to_string(c.done);
        for (const std::string& change : changes) {
            text += change;
        }
        ASSERT_LE(text.size(), size_t{1} << 20) << "as version 1 read";
        std::string expected = head + "\nhistory " + std::to_string(kept) + " " + std::to_string(c.doneKept);
        for (size_t i = c.firstKept; i < c.firstKept + kept; ++i) {
            expected += changes[i];
        }
        SavedGame saved;
        UndoHistory history;
        ASSERT_EQ(ReadSavedGame(text, saved, history), "");
        EXPECT_EQ(history.EntryCount(), MaxHistoryEntries);
        EXPECT_EQ(WriteSavedGame(saved, history), expected);
        EXPECT_EQ(saved.Game.Board, game.Game.Board);
    }
}

namespace {

// A game of side 8 whose every list is as long as it can be: 1 to 36 fill
// the inside, so that the ring holds two-digit numbers only, and the board
// shows two digits everywhere.
SavedGame LongestGame()
{
    SavedGame saved;
    GameBoards& g = saved.Game;
    const int32_t n = 8;
    g.BoardSize = n;
    int32_t k = 1;
    for (int32_t x = 2; x < n; ++x) {
        for (int32_t i = 2; i < n; ++i) {
            g.Solution[x][x % 2 == 0 ? i : n + 1 - i] = k++;
        }
    }
    // From (7, 2), beside (8, 2), once round the ring.
    for (int32_t y = 2; y <= n; ++y) {
        g.Solution[n][y] = k++;
    }
    for (int32_t x = n - 1; x >= 1; --x) {
        g.Solution[x][n] = k++;
    }
    for (int32_t y = n - 1; y >= 1; --y) {
        g.Solution[1][y] = k++;
    }
    for (int32_t x = 2; x <= n; ++x) {
        g.Solution[x][1] = k++;
    }
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            const bool ring = x == 1 || y == 1 || x == n || y == n;
            g.Givens[x][y] = ring ? g.Solution[x][y] : 0;
            g.Board[x][y] = ring ? g.Solution[x][y] : 10;
        }
    }
    g.Used[10] = 1;
    saved.ShowCorrect = true;
    saved.Random = {~0ull, 1, 2, 3};
    return saved;
}

}  // namespace

// The longest text the writer can write, a full history of changes of one
// cell each, is read; a byte more is refused before anything is read.
TEST(SavedGame, TheLongestTextIsRead)
{
    // One game at a time, as in the page's memory.
    std::string text;
    {
        const SavedGame saved = LongestGame();
        ASSERT_TRUE(IsSolved(saved.Game.Solution, 8));
        UndoHistory history;
        for (size_t i = 0; i < MaxHistoryEntries; ++i) {
            const bool up = i % 2 == 0;
            history.Append({{{2, 2, up ? 10 : 11, up ? 11 : 10}}, {}}, true);
        }
        ASSERT_EQ(history.Changes().size(), MaxHistoryEntries);
        text = WriteSavedGame(saved, history);
    }
    EXPECT_EQ(text.size(), MaxSavedText);
    {
        SavedGame read;
        UndoHistory history;
        ASSERT_EQ(ReadSavedGame(text, read, history), "");
        EXPECT_EQ(WriteSavedGame(read, history), text);
    }
    {
        auto flow = SeededFlow(1);
        ASSERT_EQ(flow->Restore(text), "");
        EXPECT_EQ(flow->Save(), text);
    }
    SavedGame read;
    UndoHistory history;
    text += "0";
    EXPECT_EQ(ReadSavedGame(text, read, history), "too long");
}

// Texts that once cost the page's module all its memory: each is refused
// at a cost that does not grow with it.
TEST(SavedGame, HugeTextsAreRefused)
{
    const std::string longest = WriteSavedGame(LongestGame(), UndoHistory());
    const size_t historyAt = longest.find("\nhistory ");
    // Each made when it is tried, so that the tests' own copies stay small.
    const std::vector<std::pair<const char*, std::function<std::string()>>> huge{
        {"260 000 empty lines", [] { return "serpina 1" + std::string(260000, '\n'); }},
        {"a solution of 400 000 commas", [] { return "serpina 1\nside 7\nsolution " + std::string(400000, ','); }},
        {"5 million characters", [] { return std::string(5000000, 'x'); }},
        {"a board line half as long as the longest text",
         [&] { return longest.substr(0, longest.find("\nboard ")) + "\nboard " + std::string(MaxSavedText / 2, '1'); }},
        {"as many empty change lines as the longest text has bytes",
         [&] {
             return longest.substr(0, historyAt) + "\nhistory 5 0" + std::string(MaxSavedText - historyAt - 12, '\n');
         }},
    };
    auto flow = SeededFlow(1);
    ASSERT_TRUE(flow->FirstGame());
    const std::string before = flow->Save();
    for (const auto& [what, make] : huge) {
        SCOPED_TRACE(what);
        EXPECT_NE(flow->Restore(make()), "");
        EXPECT_EQ(flow->Save(), before);
    }
}

// However long a game, every state of it is kept and taken back: the
// history keeps its latest changes and the text stays within the bound.
TEST(SavedGame, ALongGameIsKeptWhole)
{
    auto flow = SeededFlow(12);
    ASSERT_TRUE(flow->FirstGame());
    GameFlow& f = *flow;
    ClockRandom pick(77);
    const int32_t n = f.Game().BoardSize;
    const int presses = 100000;
    for (int i = 1; i <= presses; ++i) {
        // Mostly left presses inside the ring, each of which changes the board.
        const int32_t x = pick.Random(n - 2) + 2, y = pick.Random(n - 2) + 2;
        switch (pick.Random(20)) {
        case 0: f.Undo(); break;
        case 1: f.Redo(); break;
        case 2: f.Hint(); break;
        case 3: f.PressCell(MouseButton::Right, pick.Random(n) + 1, pick.Random(n) + 1); break;
        case 4: f.EnterNumber(x, y, pick.Random(n * n) + 1); break;
        default: f.PressCell(MouseButton::Left, x, y); break;
        }
        if (i % 25000 == 0) {
            SCOPED_TRACE(::testing::Message() << "after " << i << " presses");
            const std::string text = f.Save();
            EXPECT_LE(text.size(), MaxSavedText);
            auto restored = SeededFlow(1);
            ASSERT_EQ(restored->Restore(text), "");
            ExpectSameGame(f, *restored);
            EXPECT_EQ(restored->Save(), text);
        }
    }
    // Undone to the oldest change kept, both ways the same.
    const std::string text = f.Save();
    auto restored = SeededFlow(1);
    ASSERT_EQ(restored->Restore(text), "");
    int undone = 0;
    while (f.Undo()) {
        ASSERT_TRUE(restored->Undo());
        ++undone;
    }
    EXPECT_FALSE(restored->Undo());
    ExpectSameGame(f, *restored);
    EXPECT_GT(undone, 10000);
    EXPECT_LE(static_cast<size_t>(undone), MaxHistoryEntries);
}
