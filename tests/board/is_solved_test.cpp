#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "board/is_solved.h"

namespace {

// A snake down column 1, up column 2, ... of side n.
BoardArray Snake(int32_t n)
{
    BoardArray b{};
    int32_t k = 1;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t i = 1; i <= n; ++i) {
            b[x][x % 2 == 1 ? i : n + 1 - i] = k++;
        }
    }
    return b;
}

TEST(SolvedTest, CompleteChainsOfEverySideAreSolved)
{
    for (int32_t n = 5; n <= 8; ++n) {
        EXPECT_TRUE(IsSolved(Snake(n), n)) << n;
    }
}

TEST(SolvedTest, ChainThatMovesInAllFourDirectionsIsSolved)
{
    // A spiral, so the walk takes right, down, left and up steps; it is not
    // any generated solution, and it still counts.
    const int32_t n = 5;
    BoardArray b{};
    int32_t x = 1, y = 1, dx = 1, dy = 0;
    for (int32_t k = 1; k <= n * n; ++k) {
        b[x][y] = k;
        const int32_t nx = x + dx, ny = y + dy;
        if (nx < 1 || nx > n || ny < 1 || ny > n || b[nx][ny] != 0) {
            const int32_t t = dx;
            dx = -dy;
            dy = t;
        }
        x += dx;
        y += dy;
    }
    EXPECT_TRUE(IsSolved(b, n));
}

TEST(SolvedTest, BrokenChainsAreNotSolved)
{
    const int32_t n = 6;
    for (int32_t missing = 1; missing <= n * n; ++missing) {
        BoardArray b = Snake(n);
        for (auto& column : b) {
            for (auto& v : column) {
                if (v == missing) {
                    v = 0;
                }
            }
        }
        EXPECT_FALSE(IsSolved(b, n)) << "without " << missing;
    }
    BoardArray swapped = Snake(n);
    std::swap(swapped[3][3], swapped[3][4]);  // 15 and 16 stay adjacent, 14 breaks
    EXPECT_FALSE(IsSolved(swapped, n));
}

// A loop through all 25 cells of side 5 whose steps are orthogonal except
// (1, 1) -> (2, 2); (1, 2) closes it back to (1, 1).
constexpr std::pair<int32_t, int32_t> DiagonalLoop[] = {
    {1, 1}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {4, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 4},
    {5, 5}, {4, 5}, {4, 4}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {1, 4}, {2, 4}, {2, 3}, {1, 3}, {1, 2},
};

TEST(SolvedTest, ChainBrokenByOneDiagonalStepIsNotSolved)
{
    // Numbered from the loop's 13th cell on, 14 -> 15 is the diagonal step:
    // every number from 1 to 25 stands once and every other step is
    // orthogonal, so only a walk that also follows that diagonal finds the
    // chain. Mirroring the board turns the step into each diagonal.
    const int32_t n = 5;
    const int32_t length = static_cast<int32_t>(std::size(DiagonalLoop));
    ASSERT_EQ(length, n * n);
    struct Case {
        const char* step;
        bool mirrorX, mirrorY;
    };
    for (const Case c : {Case{"down right", false, false}, Case{"down left", true, false},
                         Case{"up right", false, true}, Case{"up left", true, true}}) {
        BoardArray b{};
        for (int32_t k = 1; k <= length; ++k) {
            const auto [x, y] = DiagonalLoop[static_cast<size_t>((k + 11) % length)];
            int32_t& cell = b[c.mirrorX ? n + 1 - x : x][c.mirrorY ? n + 1 - y : y];
            ASSERT_EQ(cell, 0) << "the loop visits a cell twice";
            cell = k;
        }
        EXPECT_FALSE(IsSolved(b, n)) << c.step;
    }
}

TEST(SolvedTest, SecondOneIsNotSolved)
{
    // A second 1 necessarily displaces another number; whichever 1 the walk
    // starts from, the chain cannot be complete.
    for (const auto& [x, y] : {std::pair{2, 3}, {5, 5}, {1, 2}}) {
        BoardArray b = Snake(5);
        b[x][y] = 1;
        EXPECT_FALSE(IsSolved(b, 5)) << x << "," << y;
    }
}

TEST(SolvedTest, NoOneMeansNotSolved)
{
    BoardArray b = Snake(5);
    b[1][1] = 0;
    EXPECT_FALSE(IsSolved(b, 5));
    EXPECT_FALSE(IsSolved(BoardArray{}, 7));
}

}  // namespace
