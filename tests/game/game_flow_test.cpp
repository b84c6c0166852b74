#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "game/game_flow.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/path_check.h"
#include "tests/support/snake_game.h"

namespace {

std::unique_ptr<GameFlow> SeededFlow(uint64_t seed)
{
    return std::make_unique<GameFlow>(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
}

// The flow makes its games with the same draws as the new-game sequence
// run by hand on the same seed: first games and the ones after them.
TEST(GameFlow, GamesAreTheSequencesGamesForTheSameSeed)
{
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        RowVector rows;
        PathGenerator<ClockRandom> gen(random, rows);
        NewGameSequence<ClockRandom> sequence(gen, random, rows);
        auto flow = SeededFlow(seed);
        for (int game = 0; game < 3; ++game) {
            GameBoards expected;
            ASSERT_TRUE(sequence.Run(expected));
            ASSERT_TRUE(game == 0 ? flow->FirstGame() : flow->NewGame());
            const GameBoards& g = flow->Game();
            EXPECT_EQ(g.BoardSize, expected.BoardSize);
            EXPECT_EQ(g.Board, expected.Board);
            EXPECT_EQ(g.Solution, expected.Solution);
            EXPECT_EQ(g.Givens, g.Board);
            EXPECT_EQ(CompletePathError(g.Solution, g.BoardSize), "");
            EXPECT_FALSE(flow->Solved());
            EXPECT_FALSE(flow->Busy());
        }
    }
}

// Until the first game is loaded the board on show is an empty one of side
// 7; what runs at the event pump sees it, and a new game asked for there is
// ignored without a draw.
TEST(GameFlow, EventsDuringTheFirstGameSeeAnEmptyBoardOfSideSeven)
{
    int pumps = 0;
    for (uint64_t seed = 1; seed <= 40 && pumps == 0; ++seed) {
        auto flow = SeededFlow(seed);
        GameFlow& f = *flow;
        f.SetEventPump([&] {
            EXPECT_TRUE(f.Busy());
            EXPECT_EQ(f.Game().BoardSize, 7);
            if (++pumps > 1) {
                return;  // the board now holds the first pump's press
            }
            const BoardPicture picture = f.Picture(655, 663);
            EXPECT_EQ(picture.Cells.size(), 49u);
            EXPECT_EQ(picture.Geometry.CellSize, 85);
            for (const CellPicture& cell : picture.Cells) {
                EXPECT_TRUE(cell.Text.empty());
            }
            const uint64_t calls = f.Generator().Calls();
            EXPECT_FALSE(f.NewGame());
            EXPECT_EQ(f.Generator().Calls(), calls);
            f.Press(MouseButton::Left, 100, 100, 655, 663);  // acts on the empty board
            EXPECT_EQ(f.Game().Board[1][1], 1);
            f.Hint();  // no solution yet: nothing to fill
            EXPECT_FALSE(f.Solved());
        });
        ASSERT_TRUE(f.FirstGame());
        EXPECT_EQ(f.Game().Givens, f.Game().Board);
    }
    EXPECT_GT(pumps, 0) << "no first game reached the event pump";
}

// A press maps with the cell size of the last picture and the area's size
// at the press, so it lands where that picture put the cells. With no cell
// a given, a right press clears whatever it hits, so each case shows the
// cell it hit.
TEST(GameFlow, PressesMapWithTheLastPicture)
{
    struct Case {
        int32_t pictureW, pictureH;  // the last picture's area
        int32_t X, Y, W, H;          // the press and the area at the press
        int32_t x, y;                // the cell stepped, 0 when none
    };
    const Case cases[] = {
        {655, 663, 30, 29, 655, 663, 1, 1},
        {655, 663, 114, 29, 655, 663, 1, 1},
        {655, 663, 115, 29, 655, 663, 2, 1},
        {655, 663, 624, 623, 655, 663, 7, 7},
        {655, 663, 5, 10, 655, 663, 1, 1},  // in the margin: division truncates
        {655, 663, 625, 100, 655, 663, 0, 0},
        // A larger picture: cells of 134, left edge 31, top edge 26.
        {1000, 1000, 115, 29, 1000, 1000, 1, 1},
        {1000, 1000, 166, 161, 1000, 1000, 2, 2},
        // The area changed after the picture: the old cell size, the new
        // edges. In the last two the area at the press would give cells of
        // 134 and 85, and the press would land on (3, 3) and (3, 6).
        {655, 663, 150, 200, 855, 663, 1, 3},
        {655, 663, 300, 300, 1000, 1000, 2, 2},
        {1000, 1000, 200, 500, 655, 663, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "picture " << c.pictureW << "x" << c.pictureH << ", press at " << c.X << "," << c.Y);
        auto flow = SeededFlow(1);
        GameBoards& g = flow->Game();
        LoadSnake(g, 7);
        g.Board = g.Solution;  // every cell holds a number, so a clear shows where it landed
        g.Givens = {};
        flow->Picture(c.pictureH, c.pictureW + 300);  // an earlier picture of another size
        flow->Picture(c.pictureW, c.pictureH);
        flow->Press(MouseButton::Right, c.X, c.Y, c.W, c.H);
        for (int32_t x = 1; x <= 7; ++x) {
            for (int32_t y = 1; y <= 7; ++y) {
                EXPECT_EQ(g.Board[x][y] == 0, x == c.x && y == c.y) << "cell " << x << "," << y;
            }
        }
    }
}

// A new game of another side, pictured at the same area's size: a press
// maps with the new game's cells, in every cell of the board.
TEST(GameFlow, PressesAfterANewGameOfAnotherSideMapWithItsPicture)
{
    auto flow = SeededFlow(3);
    ASSERT_TRUE(flow->FirstGame());
    GameBoards& g = flow->Game();
    const int32_t before = g.BoardSize;
    flow->Picture(655, 663);
    for (int i = 0; i < 20 && g.BoardSize == before; ++i) {
        ASSERT_TRUE(flow->NewGame());
    }
    const int32_t n = g.BoardSize;
    ASSERT_NE(n, before) << "twenty new games of the same side";
    const BoardGeometry geo = flow->Picture(655, 663).Geometry;
    g.Board = g.Solution;  // every cell holds a number and none is a given, so a clear shows where it landed
    g.Givens = {};
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            SCOPED_TRACE(::testing::Message() << "side " << before << " then " << n << ", cell " << x << "," << y);
            flow->Press(MouseButton::Right, geo.Left + (x - 1) * geo.CellSize + geo.CellSize / 2,
                        geo.Top + (y - 1) * geo.CellSize + geo.CellSize / 2, 655, 663);
            EXPECT_EQ(g.Board[x][y], 0);
            g.Board[x][y] = g.Solution[x][y];
            EXPECT_EQ(g.Board, g.Solution) << "another cell was cleared";
        }
    }
}

// The check box's state reaches the next picture, not the one before; the
// right button clears and the middle one steps, as the left does.
TEST(GameFlow, CheckBoxAndButtonsReachTheBoard)
{
    auto flow = SeededFlow(1);
    LoadSnake(flow->Game(), 5);
    GameBoards& g = flow->Game();
    const BoardGeometry geo = ComputeGeometry(655, 663, 5);
    const auto centre = [&](int32_t x, int32_t y) {
        return std::pair{geo.Left + (x - 1) * geo.CellSize + geo.CellSize / 2,
                         geo.Top + (y - 1) * geo.CellSize + geo.CellSize / 2};
    };
    flow->Picture(655, 663);
    // (2, 4) holds 7 in the solution, the lowest free number.
    const auto [px, py] = centre(2, 4);
    flow->Press(MouseButton::Middle, px, py, 655, 663);
    EXPECT_EQ(g.Board[2][4], 7);

    const auto yellow = [](const BoardPicture& p, size_t index) {
        return p.Cells[index].SolidBox && p.Cells[index].BoxColour == Colours::Yellow;
    };
    const size_t index = (2 - 1) * 5 + (4 - 1);
    flow->ShowCorrect(true);
    EXPECT_FALSE(flow->View().ShowCorrect);
    EXPECT_TRUE(yellow(flow->Picture(655, 663), index));
    EXPECT_TRUE(flow->View().ShowCorrect);
    flow->ShowCorrect(false);
    EXPECT_FALSE(yellow(flow->Picture(655, 663), index));

    flow->ShowCorrect(true);
    flow->Press(MouseButton::Left, px, py, 655, 663);
    EXPECT_EQ(g.Board[2][4], 8);
    EXPECT_FALSE(yellow(flow->Picture(655, 663), index));  // a wrong entry

    flow->Press(MouseButton::Right, px, py, 655, 663);
    EXPECT_EQ(g.Board[2][4], 0);
    EXPECT_EQ(g.Used[8], 0);
}

// Hints fill all but the last empty cell; one press there completes the
// chain, and the board stays solved for every later question.
TEST(GameFlow, HintsAndALastPressSolveTheGame)
{
    for (uint64_t seed : {2u, 9u}) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        auto flow = SeededFlow(seed);
        ASSERT_TRUE(flow->FirstGame());
        GameBoards& g = flow->Game();
        const int32_t n = g.BoardSize;
        for (int i = 0; i < n * n; ++i) {
            flow->Hint();
        }
        std::vector<std::pair<int32_t, int32_t>> empty;
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                if (g.Board[x][y] == 0) {
                    empty.emplace_back(x, y);
                }
            }
        }
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_FALSE(flow->Solved());
        const BoardPicture picture = flow->Picture(655, 663);
        const auto [x, y] = empty.front();
        const int32_t s = picture.Geometry.CellSize;
        flow->Press(MouseButton::Left, picture.Geometry.Left + (x - 1) * s + 1, picture.Geometry.Top + (y - 1) * s + 1,
                    655, 663);
        EXPECT_EQ(g.Board[x][y], g.Solution[x][y]);
        EXPECT_TRUE(flow->Solved());
        flow->Hint();
        EXPECT_TRUE(flow->Solved());
        ASSERT_TRUE(flow->NewGame());
        EXPECT_FALSE(flow->Solved());
    }
}

// While "Neues Spiel" makes the next game, presses, typed numbers and hints
// act on the game on show and are kept in its history; the new game comes
// without any of them and with nothing to undo.
TEST(GameFlow, EverythingDoneWhileAGameIsMadeStaysWithTheGameOnShow)
{
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        auto flow = SeededFlow(seed);
        GameFlow& f = *flow;
        ASSERT_TRUE(f.FirstGame());
        const GameBoards shown = f.Game();
        const int32_t n = shown.BoardSize;
        int pumps = 0;
        f.SetEventPump([&] {
            if (++pumps > 1) {
                return;
            }
            ASSERT_TRUE(f.Busy());
            const GameBoards& g = f.Game();
            f.PressCell(MouseButton::Left, 2, 2);
            EXPECT_NE(g.Board[2][2], 0);
            EXPECT_EQ(f.EnterNumber(3, 2, shown.Solution[3][2]), EntryResult::Placed);
            const GameBoards beforeHint = g;
            EXPECT_TRUE(f.Hint());
            int32_t filled = 0;
            for (int32_t x = 1; x <= n; ++x) {
                for (int32_t y = 1; y <= n; ++y) {
                    if (g.Board[x][y] != beforeHint.Board[x][y]) {
                        ++filled;
                        EXPECT_EQ(beforeHint.Board[x][y], 0) << "the hint's cell " << x << "," << y;
                        EXPECT_EQ(g.Board[x][y], shown.Solution[x][y]) << "the hint's cell " << x << "," << y;
                    }
                }
            }
            EXPECT_EQ(filled, 1) << "the hint fills one cell of the game on show";
            EXPECT_EQ(g.BoardSize, n);
            EXPECT_EQ(g.Givens, shown.Givens);
            EXPECT_EQ(g.Solution, shown.Solution);
            EXPECT_TRUE(f.CanUndo());
            EXPECT_EQ(f.Cursor().X, 3);
            EXPECT_EQ(f.Cursor().Y, 2);
        });
        ASSERT_TRUE(f.NewGame());
        if (pumps == 0) {
            continue;
        }
        EXPECT_EQ(f.Game().Board, f.Game().Givens) << "seed " << seed << ": something went into the new game";
        EXPECT_FALSE(f.CanUndo());
        EXPECT_FALSE(f.CanRedo());
        return;
    }
    FAIL() << "no new game reached the event pump";
}

// A change after an undo ends redo, whatever the change: the undone change
// (a press on another cell, which a redo would bring back) stays undone.
TEST(GameFlow, AnyChangeAfterAnUndoEndsRedo)
{
    struct Case {
        const char* what;
        void (*change)(GameFlow&);
    };
    const Case cases[] = {
        {"a press", [](GameFlow& f) { f.Press(MouseButton::Left, 30 + 85 * 2 + 40, 29 + 85 * 3 + 40, 655, 663); }},
        {"a press by keys", [](GameFlow& f) { f.PressCell(MouseButton::Left, 3, 4); }},
        {"a typed number", [](GameFlow& f) { f.EnterNumber(3, 4, f.Game().Solution[3][4]); }},
        {"a hint", [](GameFlow& f) { f.Hint(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto flow = SeededFlow(1);
        GameFlow& f = *flow;
        LoadSnake(f.Game(), 7);
        f.Picture(655, 663);  // cells of 85 from (30, 29)
        const GameBoards loaded = f.Game();
        f.PressCell(MouseButton::Left, 2, 2);
        ASSERT_NE(f.Game().Board[2][2], 0);
        ASSERT_TRUE(f.Undo());
        ASSERT_TRUE(f.CanRedo());
        c.change(f);
        const GameBoards changed = f.Game();
        ASSERT_NE(changed.Board, loaded.Board) << "the change changed nothing";
        EXPECT_FALSE(f.CanRedo());
        EXPECT_FALSE(f.Redo());
        EXPECT_EQ(f.Game().Board, changed.Board);
        EXPECT_EQ(f.Game().Used, changed.Used);
        ASSERT_TRUE(f.Undo());
        EXPECT_EQ(f.Game().Board, loaded.Board);
        EXPECT_EQ(f.Game().Used, loaded.Used);
        EXPECT_FALSE(f.CanUndo());
    }
}

// The keys' cursor goes to the cell a press or a typed number reached, in
// every column and row, the last ones too, and never with column and row
// swapped.
TEST(GameFlow, TheCursorIsTheCellLastPressedOrTyped)
{
    struct Case {
        const char* what;
        int32_t x, y;  // the cell reached
        void (*act)(GameFlow&, int32_t x, int32_t y);
    };
    // The middle of a cell of 7 x 7 cells of 85 from (30, 29).
    const auto press = [](GameFlow& f, int32_t x, int32_t y) {
        f.Press(MouseButton::Right, 30 + 85 * (x - 1) + 42, 29 + 85 * (y - 1) + 42, 655, 663);
    };
    const Case cases[] = {
        {"a press by keys", 7, 7, [](GameFlow& f, int32_t x, int32_t y) { f.PressCell(MouseButton::Right, x, y); }},
        {"a press by keys", 7, 2, [](GameFlow& f, int32_t x, int32_t y) { f.PressCell(MouseButton::Right, x, y); }},
        {"a press by keys", 2, 7, [](GameFlow& f, int32_t x, int32_t y) { f.PressCell(MouseButton::Right, x, y); }},
        {"a press", 2, 5, press},
        {"a press", 7, 6, press},
        {"a typed number", 3, 5, [](GameFlow& f, int32_t x, int32_t y) { f.EnterNumber(x, y, 1); }},
        {"a typed number", 7, 4, [](GameFlow& f, int32_t x, int32_t y) { f.EnterNumber(x, y, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << " on " << c.x << "," << c.y);
        auto flow = SeededFlow(1);
        GameFlow& f = *flow;
        GameBoards& g = f.Game();
        LoadSnake(g, 7);
        // Every cell filled, 1 free: a right press clears the cell it hits
        // and the 1 typed takes the place of the number there.
        g.Board = g.Solution;
        g.Givens = {};
        g.Used = {};
        for (int32_t x = 1; x <= 7; ++x) {
            for (int32_t y = 1; y <= 7; ++y) {
                g.Used[g.Board[x][y]] = 1;
            }
        }
        g.Board[1][1] = 0;
        g.Used[1] = 0;
        f.Picture(655, 663);
        f.MoveCursor(CursorMove::FirstCell);
        const BoardArray before = g.Board;
        c.act(f, c.x, c.y);
        EXPECT_EQ(f.Cursor().X, c.x);
        EXPECT_EQ(f.Cursor().Y, c.y);
        for (int32_t x = 1; x <= 7; ++x) {
            for (int32_t y = 1; y <= 7; ++y) {
                EXPECT_EQ(g.Board[x][y] != before[x][y], x == c.x && y == c.y) << "cell " << x << "," << y;
            }
        }
    }
}

// A restored game keeps the cursor where it was, on its own board: a
// smaller board brings it to its edge.
TEST(GameFlow, ARestoredGameKeepsTheCursorOnItsBoard)
{
    // A saved first game of each side.
    std::map<int32_t, std::string> saved;
    for (uint64_t seed = 1; seed <= 60 && saved.size() < 4; ++seed) {
        auto flow = SeededFlow(seed);
        ASSERT_TRUE(flow->FirstGame());
        saved.emplace(flow->Game().BoardSize, flow->Save());
    }
    ASSERT_EQ(saved.size(), 4u) << "no first game of some side";
    auto flow = SeededFlow(1);
    GameFlow& f = *flow;
    ASSERT_EQ(f.Restore(saved.at(8)), "");
    f.MoveCursor(CursorMove::LastCell);
    f.MoveCursor(CursorMove::Up);  // (8, 7)
    struct Step {
        int32_t side;
        CursorMove move;  // made after the restore
        BoardCursor cursor;
    };
    const Step steps[] = {
        {7, CursorMove::Left, {7, 7}},   // to (6, 7)
        {8, CursorMove::Up, {6, 7}},     // to (6, 6)
        {5, CursorMove::Right, {5, 5}},  // stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "side " << s.side);
        ASSERT_EQ(f.Restore(saved.at(s.side)), "");
        EXPECT_EQ(f.Cursor().X, s.cursor.X);
        EXPECT_EQ(f.Cursor().Y, s.cursor.Y);
        f.MoveCursor(s.move);
    }
}

// Closing while a search runs: the search gives up at its next pause and
// the game on show stays.
TEST(GameFlow, CancelDuringASearchKeepsTheGameOnShow)
{
    auto flow = SeededFlow(4);
    ASSERT_TRUE(flow->FirstGame());
    bool cancelled = false;
    flow->SetAttemptPause([&] {
        flow->Cancel();
        cancelled = true;
    });
    for (int i = 0; i < 30 && !cancelled; ++i) {
        const GameBoards shown = flow->Game();
        const bool loaded = flow->NewGame();
        EXPECT_NE(loaded, cancelled);
        if (cancelled) {
            EXPECT_EQ(flow->Game().Board, shown.Board);
            EXPECT_EQ(flow->Game().BoardSize, shown.BoardSize);
        }
    }
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(flow->Busy());
    flow->Cancel();  // nothing running: the next game is made as usual
    flow->SetAttemptPause({});
    EXPECT_TRUE(flow->NewGame());
}

}  // namespace
