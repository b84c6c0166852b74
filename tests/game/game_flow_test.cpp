#include <gtest/gtest.h>

#include <memory>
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
