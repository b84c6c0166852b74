#include <gtest/gtest.h>

#include "board/player_input.h"
#include "tests/support/scripted_random.h"

namespace {

TEST(CellAt, PixelExamplesOnTheLayoutArea)
{
    // 655 x 663, n = 7, CellSize 85: left edge 30, top edge 29.
    struct Case {
        int32_t X, Y;
        bool onBoard;
        int32_t x, y;
    };
    const Case cases[] = {
        {30, 29, true, 1, 1},
        {114, 29, true, 1, 1},
        {115, 29, true, 2, 1},
        {624, 623, true, 7, 7},
        {5, 10, true, 1, 1},
        {625, 100, false, 0, 0},
        // Less than a cell to the left or above still truncates to 0.
        {-54, 29, true, 1, 1},
        {30, -55, true, 1, 1},
        // A whole cell or more outside is column or row 0.
        {-55, 29, false, 0, 0},
        {30, -56, false, 0, 0},
        {30, 624, false, 0, 0},
        {-100000, -100000, false, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        const bool on = CellAt(c.X, c.Y, 655, 663, 7, 85, x, y);
        EXPECT_EQ(on, c.onBoard) << c.X << "," << c.Y;
        if (c.onBoard) {
            EXPECT_EQ(x, c.x) << c.X << "," << c.Y;
            EXPECT_EQ(y, c.y) << c.X << "," << c.Y;
        }
    }
}

TEST(CellAt, NoCellSizeMeansNoCell)
{
    int32_t x = 0, y = 0;
    EXPECT_FALSE(CellAt(10, 10, 655, 663, 7, 0, x, y));
}

// A 5 x 5 game whose solution is the snake down column 1, up column 2, ...
// with only the outer ring given.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.BoardSize = 5;
        int32_t k = 1;
        for (int32_t x = 1; x <= 5; ++x) {
            for (int32_t i = 1; i <= 5; ++i) {
                g.Solution[x][x % 2 == 1 ? i : 6 - i] = k++;
            }
        }
        for (int32_t x = 1; x <= 5; ++x) {
            for (int32_t y = 1; y <= 5; ++y) {
                if (x == 1 || y == 1 || x == 5 || y == 5) {
                    g.Board[x][y] = g.Solution[x][y];
                    g.Used[g.Board[x][y]] = 1;
                }
            }
        }
        g.Givens = g.Board;
    }
    void SetFlags(std::initializer_list<int32_t> numbers)
    {
        g.Used.fill(0);
        for (int32_t v : numbers) {
            g.Used[v] = 1;
        }
    }
    GameBoards g;
};

TEST_F(InputFixture, LeftPressStepsThroughFreeNumbers)
{
    SetFlags({1, 2, 4});
    StepCell(g, 3, 3);
    EXPECT_EQ(g.Board[3][3], 3);
    EXPECT_EQ(g.Used[3], 1);
    StepCell(g, 3, 3);
    EXPECT_EQ(g.Board[3][3], 5);  // 4 stands elsewhere
    EXPECT_EQ(g.Used[3], 0);
    EXPECT_EQ(g.Used[5], 1);
}

TEST_F(InputFixture, LeftPressPastTheLastFreeNumberEmptiesTheCell)
{
    g.Board[3][3] = 25;
    SetFlags({25});
    StepCell(g, 3, 3);
    EXPECT_EQ(g.Board[3][3], 0);
    EXPECT_EQ(g.Used[25], 0);

    // Every number stands somewhere: an empty cell stays empty.
    g.Used.fill(0);
    for (int32_t v = 1; v <= 25; ++v) {
        g.Used[v] = 1;
    }
    StepCell(g, 3, 3);
    EXPECT_EQ(g.Board[3][3], 0);
    for (int32_t v = 1; v <= 25; ++v) {
        EXPECT_EQ(g.Used[v], 1) << v;
    }
}

TEST_F(InputFixture, GivenRefusesEveryPress)
{
    const GameBoards loaded = g;
    const int32_t s = 119;  // 655 x 663, n = 5: (1, 1) starts at (30, 29)
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
        EXPECT_TRUE(PressBoard(g, button, 35, 35, 655, 663, s));
    }
    StepCell(g, 1, 1);
    ClearCell(g, 1, 1);
    EXPECT_EQ(g.Board, loaded.Board);
    EXPECT_EQ(g.Used, loaded.Used);
    EXPECT_EQ(g.Givens, loaded.Givens);
}

// A game kept before givens were safe from the right button may hold an
// emptied one: it still refuses presses, and a hint may fill it again.
TEST_F(InputFixture, EmptiedGivenFromAnOldGame)
{
    g.Board[1][1] = 0;
    g.Used[1] = 0;
    StepCell(g, 1, 1);
    EXPECT_EQ(g.Board[1][1], 0);
    EXPECT_EQ(g.Used[1], 0);
    EXPECT_EQ(EnterNumber(g, 1, 1, 1), EntryResult::Given);
}

TEST_F(InputFixture, FlagDriftAfterClearingOneOfTwoCopies)
{
    // v = 8 stands in A = (3, 3) and B = (3, 4); clearing B clears flag 8.
    g.Board[3][3] = 8;
    g.Board[3][4] = 8;
    g.Used[8] = 1;
    ClearCell(g, 3, 4);
    EXPECT_EQ(g.Used[8], 0);
    // A left press on A searches from 8, finds its flag clear and keeps 8.
    StepCell(g, 3, 3);
    EXPECT_EQ(g.Board[3][3], 8);
    EXPECT_EQ(g.Used[8], 1);
}

TEST_F(InputFixture, PressDispatchesByButton)
{
    const int32_t s = 119;                                     // 655 x 663, n = 5: left edge 30, top edge 29
    const int32_t X = 30 + 2 * 119 + 5, Y = 29 + 2 * 119 + 5;  // cell (3, 3)
    EXPECT_TRUE(PressBoard(g, MouseButton::Middle, X, Y, 655, 663, s));
    EXPECT_EQ(g.Board[3][3], 7);  // 1 to 6 are givens
    EXPECT_TRUE(PressBoard(g, MouseButton::Right, X, Y, 655, 663, s));
    EXPECT_EQ(g.Board[3][3], 0);
    EXPECT_FALSE(PressBoard(g, MouseButton::Left, 640, Y, 655, 663, s));
}

TEST_F(InputFixture, HintFillsAnEmptyCellDrawingColumnThenRow)
{
    // (1, 1) holds a given, (3, 3) is empty: the first pair is redrawn.
    ScriptedRandom random{{0, 0, 2, 2}};
    ASSERT_TRUE(GiveHint(g, random));
    EXPECT_EQ(g.Board[3][3], g.Solution[3][3]);
    EXPECT_EQ(g.Used[g.Solution[3][3]], 1);
    EXPECT_TRUE(random.Ints.empty());
    EXPECT_EQ(random.Bounds, (std::vector<int32_t>{5, 5, 5, 5}));

    // Column first: (x, y) = (2, 4), not (4, 2).
    ScriptedRandom second{{1, 3}};
    ASSERT_TRUE(GiveHint(g, second));
    EXPECT_EQ(g.Board[2][4], g.Solution[2][4]);
    EXPECT_EQ(g.Board[4][2], 0);
}

TEST_F(InputFixture, HintLeavesTheLastEmptyCellAndWrongEntries)
{
    for (int32_t x = 2; x <= 4; ++x) {
        for (int32_t y = 2; y <= 4; ++y) {
            g.Board[x][y] = 1;  // wrong entries
        }
    }
    g.Board[2][2] = 0;
    g.Board[4][4] = 0;
    ScriptedRandom random{{2, 2, 3, 3}};  // (3, 3) holds a wrong entry: redrawn
    ASSERT_TRUE(GiveHint(g, random));
    EXPECT_EQ(g.Board[3][3], 1);
    EXPECT_EQ(g.Board[4][4], g.Solution[4][4]);

    ScriptedRandom none;  // one empty cell left: no draw at all
    EXPECT_FALSE(GiveHint(g, none));
    EXPECT_EQ(g.Board[2][2], 0);
}

TEST_F(InputFixture, HintCanPutANumberTwice)
{
    const int32_t v = g.Solution[3][3];
    g.Board[2][2] = v;  // the player put it in the wrong place
    g.Used[v] = 1;
    ScriptedRandom random{{2, 2}};
    ASSERT_TRUE(GiveHint(g, random));
    EXPECT_EQ(g.Board[3][3], v);
    EXPECT_EQ(g.Board[2][2], v);
    EXPECT_EQ(g.Used[v], 1);
}

TEST_F(InputFixture, HintRefillsAnEmptiedGiven)
{
    g.Used[g.Board[5][5]] = 0;
    g.Board[5][5] = 0;
    // All interior cells are empty too, so more than two cells are empty.
    ScriptedRandom random{{4, 4}};
    ASSERT_TRUE(GiveHint(g, random));
    EXPECT_EQ(g.Board[5][5], g.Givens[5][5]);
}

}  // namespace
