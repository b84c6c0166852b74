#include <gtest/gtest.h>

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
