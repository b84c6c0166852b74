#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/player_input.h"
#include "game/game_flow.h"
#include "game/undo_history.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/scripted_random.h"
#include "tests/support/snake_game.h"

namespace {

struct State {
    BoardArray Board;
    std::array<uint8_t, FlagCount> Used;
    bool operator==(const State& o) const { return Board == o.Board && Used == o.Used; }
    bool operator!=(const State& o) const { return !(*this == o); }
};

State Of(const GameBoards& g)
{
    return {g.Board, g.Used};
}

// Some cell's flag disagrees with the board: a number flagged that stands
// nowhere, or one standing that is not flagged.
bool FlagsDisagree(const GameBoards& g)
{
    std::array<uint8_t, FlagCount> shown{};
    for (int32_t x = 1; x <= g.BoardSize; ++x) {
        for (int32_t y = 1; y <= g.BoardSize; ++y) {
            shown[g.Board[x][y]] = 1;
        }
    }
    for (int32_t v = 1; v <= g.BoardSize * g.BoardSize; ++v) {
        if (shown[v] != g.Used[v]) {
            return true;
        }
    }
    return false;
}

// Undoes every change, checking each state on the way back, then redoes
// them all, checking each state on the way forward.
void ExpectRetraced(UndoHistory& history, GameBoards& g, const std::vector<State>& states)
{
    ASSERT_EQ(history.Done() + 1, states.size());
    for (size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(history.Undo(g));
        ASSERT_EQ(Of(g), states[i]) << "undone to state " << i;
    }
    EXPECT_FALSE(history.Undo(g));
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo(g));
        ASSERT_EQ(Of(g), states[i]) << "redone to state " << i;
    }
    EXPECT_FALSE(history.Redo(g));
}

}  // namespace

// The states the rules allow where flags and board disagree, each undone and
// redone exactly: a hint placing a number the player entered elsewhere, a
// right press on one of the two (its flag cleared, the other still shows
// it), a left press that then takes the number a third time, a right press
// on a given.
TEST(UndoHistory, FlagDisagreementsAreUndoneAndRedoneExactly)
{
    GameBoards g;
    LoadSnake(g, 5);
    const int32_t hinted = g.Solution[2][2];
    ScriptedRandom hintAt22{1, 1};
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"type (2,2)'s number into (3,3)", [&] { EXPECT_EQ(EnterNumber(g, 3, 3, hinted), EntryResult::Placed); }},
        {"a hint on (2,2) places it again", [&] { EXPECT_TRUE(GiveHint(g, hintAt22)); }},
        {"right press on (3,3) clears the flag", [&] { ClearCell(g, 3, 3); }},
        {"left press on (4,4) takes it a third time", [&] { StepCell(g, 4, 4); }},
        {"right press on a given does nothing", [&] { ClearCell(g, 1, 1); }},
        {"left press on a given does nothing", [&] { StepCell(g, 1, 1); }},
        {"left press on (2,2)", [&] { StepCell(g, 2, 2); }},
    };
    UndoHistory history;
    std::vector<State> states{Of(g)};
    bool disagreed = false;
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        const GameBoards before = g;
        step();
        history.Record(before, g);
        if (!(Of(g) == states.back())) {
            states.push_back(Of(g));
        }
        disagreed = disagreed || FlagsDisagree(g);
    }
    ASSERT_TRUE(disagreed) << "the steps never reached a state where flags and board disagree";
    EXPECT_EQ(history.Changes().size(), steps.size() - 2) << "a step that changed nothing is not kept";
    ExpectRetraced(history, g, states);
}

// Long random play on every side: presses of each button on any cell,
// typed numbers and hints, undone to the start and redone to the end.
TEST(UndoHistory, RandomPlayIsRetracedStateByState)
{
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        GameBoards g;
        const int32_t n = 5 + static_cast<int32_t>(seed % 4);
        LoadSnake(g, n);
        UndoHistory history;
        std::vector<State> states{Of(g)};
        for (int step = 0; step < 150; ++step) {
            const GameBoards before = g;
            const int32_t x = random.Random(n) + 1;
            const int32_t y = random.Random(n) + 1;
            switch (random.Random(4)) {
            case 0: StepCell(g, x, y); break;
            case 1: ClearCell(g, x, y); break;
            case 2: EnterNumber(g, x, y, random.Random(n * n + 2)); break;
            default: GiveHint(g, random); break;
            }
            history.Record(before, g);
            if (!(Of(g) == states.back())) {
                states.push_back(Of(g));
            }
        }
        ExpectRetraced(history, g, states);
    }
}

// A change after an undo drops what could have been redone.
TEST(UndoHistory, AChangeAfterUndoEndsRedo)
{
    GameBoards g;
    LoadSnake(g, 6);
    UndoHistory history;
    for (int32_t y : {2, 3, 4}) {
        const GameBoards before = g;
        StepCell(g, 2, y);
        history.Record(before, g);
    }
    ASSERT_TRUE(history.Undo(g));
    ASSERT_TRUE(history.Undo(g));
    const State afterUndo = Of(g);
    const GameBoards before = g;
    StepCell(g, 5, 5);
    history.Record(before, g);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(g));
    ASSERT_TRUE(history.Undo(g));
    EXPECT_EQ(Of(g), afterUndo);
}

// However many changes are made, the history holds no more cells and flags
// than its bound: the oldest changes go, and those it keeps are retraced
// exactly.
TEST(UndoHistory, KeepsTheLatestChangesWithinItsBound)
{
    GameBoards g;
    LoadSnake(g, 6);
    ClockRandom random(5);
    const size_t bound = 10;
    UndoHistory history(bound);
    std::vector<State> states{Of(g)};
    for (int step = 0; step < 40; ++step) {
        const GameBoards before = g;
        StepCell(g, random.Random(4) + 2, random.Random(4) + 2);
        history.Record(before, g);
        if (Of(g) != states.back()) {
            states.push_back(Of(g));
        }
        ASSERT_LE(history.EntryCount(), bound);
    }
    ASSERT_GE(history.Changes().size(), 3u);
    ASSERT_LT(history.Changes().size(), states.size() - 1);
    const std::vector<State> kept(states.end() - static_cast<std::ptrdiff_t>(history.Done()) - 1, states.end());
    ExpectRetraced(history, g, kept);
}

// Changes read back: the oldest in effect make room, an undone one that
// finds none is dropped with every one after it.
TEST(UndoHistory, ChangesReadBackKeepTheLatestThatReachTheBoard)
{
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, bool>> changes;  // entries, in effect
        std::vector<size_t> kept;
        size_t done;
    };
    const std::vector<Case> cases{
        {"all in effect", {{3, true}, {3, true}, {3, true}, {3, true}}, {1, 2, 3}, 3},
        {"undone ones push out the oldest", {{3, true}, {3, true}, {3, false}, {3, false}}, {1, 2, 3}, 1},
        {"undone ones beyond the bound", {{2, true}, {5, false}, {5, false}, {1, false}}, {1, 2}, 0},
        {"a short history whole", {{4, true}, {4, false}}, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoHistory history(10);
        std::vector<BoardChange> changes;
        for (const auto& [entries, inEffect] : c.changes) {
            BoardChange change;
            for (size_t i = 0; i < entries; ++i) {
                change.Cells.push_back({static_cast<int32_t>(i) + 1, static_cast<int32_t>(changes.size()) + 1, 0, 1});
            }
            changes.push_back(change);
            history.Append(change, inEffect);
        }
        std::vector<BoardChange> expected;
        for (size_t i : c.kept) {
            expected.push_back(changes[i]);
        }
        EXPECT_EQ(std::vector<BoardChange>(history.Changes().begin(), history.Changes().end()), expected);
        EXPECT_EQ(history.Done(), c.done);
    }
}

namespace {

std::unique_ptr<GameFlow> SeededFlow(uint64_t seed)
{
    return std::make_unique<GameFlow>(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
}

}  // namespace

// Through the flow: pointer presses, key presses, typed numbers and hints
// are undone back to the game as loaded, and "Neues Spiel" starts a new
// history.
TEST(UndoHistory, TheFlowKeepsEveryChangeOfTheGameInPlay)
{
    auto flow = SeededFlow(4);
    GameFlow& f = *flow;
    ASSERT_TRUE(f.FirstGame());
    const State loaded = Of(f.Game());
    EXPECT_FALSE(f.CanUndo());
    const BoardPicture picture = f.Picture(700, 600);
    const CellPicture& cell22 = picture.Cells[static_cast<size_t>(f.Game().BoardSize) + 1];
    f.Press(MouseButton::Left, cell22.X1 + 2, cell22.Y1 + 2, 700, 600);
    f.PressCell(MouseButton::Left, 3, 2);
    EXPECT_EQ(f.EnterNumber(3, 3, f.Game().Solution[3][3]), EntryResult::Placed);
    EXPECT_TRUE(f.Hint());
    f.PressCell(MouseButton::Right, 3, 3);
    int undone = 0;
    while (f.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, 5);
    EXPECT_EQ(Of(f.Game()), loaded);
    EXPECT_TRUE(f.Redo());
    EXPECT_NE(Of(f.Game()), loaded);
    ASSERT_TRUE(f.NewGame());
    EXPECT_FALSE(f.CanUndo());
    EXPECT_FALSE(f.CanRedo());
}

// A typed number is exactly what the left presses that first bring it do;
// where none would, nothing changes. Tried for every number on boards whose
// flags disagree with what stands.
TEST(NumberEntry, TypingIsTheLeftPressesThatBringTheNumber)
{
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        GameBoards g;
        const int32_t n = 5 + static_cast<int32_t>(seed % 4);
        LoadSnake(g, n);
        for (int i = 0; i < 3 * n; ++i) {
            const int32_t x = random.Random(n) + 1, y = random.Random(n) + 1;
            switch (random.Random(3)) {
            case 0: StepCell(g, x, y); break;
            case 1: ClearCell(g, x, y); break;
            default: GiveHint(g, random); break;
            }
        }
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                for (int32_t number = -1; number <= n * n + 1; ++number) {
                    GameBoards typed = g;
                    const EntryResult result = EnterNumber(typed, x, y, number);
                    // The oracle: left presses until the number shows or
                    // the cell has been round every number twice.
                    GameBoards pressed = g;
                    bool reached = g.Board[x][y] == number;
                    for (int32_t press = 0; press < 2 * (n * n + 1) && !reached; ++press) {
                        StepCell(pressed, x, y);
                        reached = pressed.Board[x][y] == number;
                    }
                    const bool inRange = number >= 1 && number <= n * n;
                    const bool given = g.Givens[x][y] != 0;
                    if (!inRange) {
                        EXPECT_EQ(result, EntryResult::OutOfRange);
                    } else if (given) {
                        EXPECT_EQ(result, EntryResult::Given);
                    } else if (g.Board[x][y] == number) {
                        EXPECT_EQ(result, EntryResult::Unchanged);
                    } else if (reached) {
                        EXPECT_EQ(result, EntryResult::Placed);
                    } else {
                        EXPECT_EQ(result, EntryResult::Taken);
                    }
                    const GameBoards& expected = result == EntryResult::Placed ? pressed : g;
                    ASSERT_EQ(Of(typed), Of(expected)) << "cell (" << x << ", " << y << "), number " << number;
                }
            }
        }
    }
}

// Arrows stop at the edges, Home and End go to the row's ends, the corners
// are one move away, and a smaller board keeps the cursor on it.
TEST(BoardCursor, MovesStayOnTheBoard)
{
    struct Case {
        BoardCursor from;
        CursorMove move;
        int32_t n;
        BoardCursor to;
    };
    const std::vector<Case> cases{
        {{1, 1}, CursorMove::Left, 5, {1, 1}},      {{1, 1}, CursorMove::Up, 5, {1, 1}},
        {{5, 5}, CursorMove::Right, 5, {5, 5}},     {{5, 5}, CursorMove::Down, 5, {5, 5}},
        {{3, 4}, CursorMove::Left, 6, {2, 4}},      {{3, 4}, CursorMove::Right, 6, {4, 4}},
        {{3, 4}, CursorMove::Up, 6, {3, 3}},        {{3, 4}, CursorMove::Down, 6, {3, 5}},
        {{3, 4}, CursorMove::RowStart, 7, {1, 4}},  {{3, 4}, CursorMove::RowEnd, 7, {7, 4}},
        {{3, 4}, CursorMove::FirstCell, 8, {1, 1}}, {{3, 4}, CursorMove::LastCell, 8, {8, 8}},
        {{8, 7}, CursorMove::Left, 5, {5, 5}},
    };
    for (const Case& c : cases) {
        const BoardCursor to = MovedCursor(c.from, c.move, c.n);
        EXPECT_EQ(to.X, c.to.X) << c.from.X << "," << c.from.Y << " move " << static_cast<int>(c.move);
        EXPECT_EQ(to.Y, c.to.Y) << c.from.X << "," << c.from.Y << " move " << static_cast<int>(c.move);
    }
}
