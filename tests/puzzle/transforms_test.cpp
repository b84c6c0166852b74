/*
 * Checks the three board transforms one by one, in all eight combinations and applied twice.
 * Boards whose cells all differ are transformed, and each cell is compared with the original cell
 * that should have moved there. The combinations apply Transpose first, then FlipVertical, then
 * FlipHorizontal, and the expected sources hold for that order only.
 */
#include <gtest/gtest.h>

#include <functional>

#include "puzzle/transforms.h"

namespace {

// Every cell gets its own number, so any misplaced cell shows.
GameBoards Numbered(int32_t n)
{
    GameBoards g;
    g.BoardSize = n;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            // Cell (3, 4) gets 34 on the board and 134 in the solution. Up to side 8 the board
            // ends at 88 and the solution starts at 111, so a mix-up of the two boards shows as
            // well.
            g.Board[x][y] = 10 * x + y;
            g.Solution[x][y] = 100 + 10 * x + y;
        }
    }
    // Marks in the two fields that the transforms must leave alone.
    g.Givens[2][2] = 5;
    g.Used[3] = 1;
    return g;
}

TEST(Transforms, LeftColumnExamples)
{
    GameBoards g;
    g.BoardSize = 5;
    for (int32_t y = 1; y <= 5; ++y) {
        g.Board[1][y] = y;
    }
    // Each transform works in place, so each gets its own copy and the results don't build on one
    // another.
    GameBoards v = g, h = g, t = g;
    FlipVertical(v);
    FlipHorizontal(h);
    Transpose(t);
    for (int32_t i = 1; i <= 5; ++i) {
        // The column 1 2 3 4 5 turns into 5 4 3 2 1 in the same place, moves unchanged to x = 5,
        // or becomes the top row.
        EXPECT_EQ(v.Board[1][i], 6 - i);
        EXPECT_EQ(h.Board[5][i], i);
        EXPECT_EQ(t.Board[i][1], i);
    }
}

TEST(Transforms, EightOutcomesAreTheSymmetriesOfTheSquare)
{
    using Source = std::function<std::pair<int32_t, int32_t>(int32_t, int32_t, int32_t)>;
    struct Case {
        bool t, v, h;
        const char* name;
        Source source;  // which original cell ends up at (x, y)
    };
    // With n = 5, transposing and then flipping top and bottom fills (1, 1) from (5, 1), the top
    // right corner. The flip done first would fill it from (1, 5), the bottom left, and so turn
    // the board the other way.
    const Case cases[] = {
        {false, false, false, "unchanged",
         [](int32_t x, int32_t y, int32_t) {
             return std::pair{x, y};
         }},
        {true, false, false, "main diagonal",
         [](int32_t x, int32_t y, int32_t) {
             return std::pair{y, x};
         }},
        {false, true, false, "top and bottom",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{x, n + 1 - y};
         }},
        {false, false, true, "left and right",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{n + 1 - x, y};
         }},
        // A quarter turn anticlockwise brings the top right corner to the top left.
        {true, true, false, "quarter anticlockwise",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{n + 1 - y, x};
         }},
        // A quarter turn clockwise brings the bottom left corner to the top left.
        {true, false, true, "quarter clockwise",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{y, n + 1 - x};
         }},
        {false, true, true, "half turn",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{n + 1 - x, n + 1 - y};
         }},
        {true, true, true, "other diagonal",
         [](int32_t x, int32_t y, int32_t n) {
             return std::pair{n + 1 - y, n + 1 - x};
         }},
    };
    for (int32_t n = 5; n <= 8; ++n) {
        const GameBoards original = Numbered(n);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " n=" << n);
            GameBoards g = original;
            if (c.t)
                Transpose(g);
            if (c.v)
                FlipVertical(g);
            if (c.h)
                FlipHorizontal(g);
            // The whole array is scanned, not just the board, so that a number written outside 1
            // to n is found. Those cells have no source and must be 0.
            for (int32_t x = 0; x < BoardCapacity; ++x) {
                for (int32_t y = 0; y < BoardCapacity; ++y) {
                    if (x < 1 || x > n || y < 1 || y > n) {
                        ASSERT_EQ(g.Board[x][y], 0);
                        ASSERT_EQ(g.Solution[x][y], 0);
                        continue;
                    }
                    const auto [sx, sy] = c.source(x, y, n);
                    ASSERT_EQ(g.Board[x][y], original.Board[sx][sy]) << x << "," << y;
                    ASSERT_EQ(g.Solution[x][y], original.Solution[sx][sy]) << x << "," << y;
                }
            }
            // Transforms move Board and Solution only. Whoever needs Givens to match a turned
            // board has to set it afterwards.
            EXPECT_EQ(g.Givens, original.Givens);
            EXPECT_EQ(g.Used, original.Used);
        }
    }
}

// A transform that did nothing would also restore the board after two calls, so the first call
// must be seen to change it.
TEST(Transforms, EachIsItsOwnInverse)
{
    for (auto transform : {Transpose, FlipVertical, FlipHorizontal}) {
        GameBoards g = Numbered(7);
        transform(g);
        EXPECT_NE(g.Board, Numbered(7).Board);
        transform(g);
        EXPECT_EQ(g.Board, Numbered(7).Board);
        EXPECT_EQ(g.Solution, Numbered(7).Solution);
    }
}

}  // namespace
