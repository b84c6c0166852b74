/*
 * Drives a path generator's pruning checks directly on hand-made grids, without running a search.
 * CountRegions writes negative labels into the same Grid that holds the path's positive numbers,
 * so a free cell is zero or negative. MoveAllowed takes x, dx, y, dy and the step number k, and
 * RegionCounts tells whether a verdict involved a region count.
 */
#include <gtest/gtest.h>

#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "scripted_random.h"

namespace {

// A generator of side n with an empty interior; cells are then occupied by
// hand. Counting runs in full so every border test reaches CountRegions.
struct Pruning {
    explicit Pruning(int32_t n, PathGenerator::SearchForm form =
                                    PathGenerator::SearchForm::Literal)
        : gen(random, rows, form)
    {
        gen.GenSize = n;
        gen.InitGenerator();
    }
    // Numbers the cells from 1 in list order; each call starts at 1 again and leaves earlier cells
    // and labels in place.
    void Occupy(std::initializer_list<std::pair<int32_t, int32_t>> cells)
    {
        int32_t k = 1;
        for (const auto& [x, y] : cells) {
            gen.Grid[x][y] = k++;
        }
        gen.ReadOccupancy();
    }
    // Members initialise in declaration order and gen is constructed from the two above it, so it
    // must stay last.
    ScriptedRandom random;
    RowVector rows;
    PathGenerator gen;
};

using Labels = std::array<std::array<int32_t, 5>, 5>;  // [y - 1][x - 1], as printed

// Zero and negative entries must match exactly, while a positive one only asks for an occupied
// cell, whatever its number.
void ExpectLabels(const PathGenerator& gen, const Labels& expected)
{
    for (int32_t y = 1; y <= 5; ++y) {
        for (int32_t x = 1; x <= 5; ++x) {
            const int32_t want = expected[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
            if (want > 0) {
                EXPECT_GT(gen.Grid[x][y], 0) << x << "," << y;
            } else {
                EXPECT_EQ(gen.Grid[x][y], want) << x << "," << y;
            }
        }
    }
}

// The count is not one of true areas: (2,4) labelled -2 touches (3,4) labelled -1, so the free
// cells are connected, yet the result is 2.
TEST(CountRegions, OneOccupiedBorderCellCountsTwo)
{
    Pruning p(5);
    p.Occupy({{1, 3}});
    EXPECT_EQ(p.gen.CountRegions(), 2);
    constexpr int32_t O = 1;  // occupied
    ExpectLabels(p.gen, {{{-1, -1, -1, -1, -1},
                          {-1, -1, -1, -1, -1},
                          {O, -1, -1, -1, -1},
                          {-2, -2, -1, -1, -1},
                          {-2, -2, -2, -1, -1}}});
}

// Every free cell ends up as -1 while the count is 2, so the result cannot be recovered from the
// labels left in Grid.
TEST(CountRegions, ReusedLabelCountsTwo)
{
    Pruning p(5);
    p.Occupy({{1, 1}, {1, 2}, {1, 4}, {4, 1}, {4, 3}});
    EXPECT_EQ(p.gen.CountRegions(), 2);
    constexpr int32_t O = 1;
    ExpectLabels(p.gen, {{{O, -1, -1, O, -1},
                          {O, -1, -1, -1, -1},
                          {-1, -1, -1, O, -1},
                          {O, -1, -1, -1, -1},
                          {-1, -1, -1, -1, -1}}});
}

TEST(CountRegions, EmptyBoardAndLeftoverLabels)
{
    Pruning p(5);
    EXPECT_EQ(p.gen.CountRegions(), 1);
    // The labels left by a count are cleared by the next one.
    p.Occupy({{1, 3}});
    EXPECT_EQ(p.gen.CountRegions(), 2);
    p.gen.Grid[1][3] = 0;
    EXPECT_EQ(p.gen.CountRegions(), 1);
    // Two real areas: a wall down column 3.
    p.Occupy({{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
    EXPECT_EQ(p.gen.CountRegions(), 2);
}

constexpr PathGenerator::SearchForm BothForms[] = {PathGenerator::SearchForm::Literal,
                                                      PathGenerator::SearchForm::Fast};

// Stepping from (2,3) to (1,3) is refused although the free cells stay linked through column 3;
// from (2,2) to (1,2) is allowed.
TEST(MoveAllowed, BorderTestRefusesSplittingStepOnEverySide)
{
    for (int32_t n = 5; n <= 8; ++n) {
      for (const auto form : BothForms) {
        Pruning refused(n, form);
        refused.Occupy({{2, 3}});
        EXPECT_FALSE(refused.gen.MoveAllowed(2, -1, 3, 0, 1)) << n;
        EXPECT_EQ(refused.gen.Grid[1][3], 0) << "the target is free again";

        Pruning allowed(n, form);
        allowed.Occupy({{2, 2}});
        EXPECT_TRUE(allowed.gen.MoveAllowed(2, -1, 2, 0, 1)) << n;
        EXPECT_EQ(allowed.gen.Grid[1][2], 0);
        EXPECT_EQ(allowed.gen.Grid[2][2], 1);
      }
    }
}

TEST(MoveAllowed, TrapTestAndTheLastTwoSteps)
{
    for (const auto form : BothForms) {
        Pruning p(5, form);
        p.Occupy({{2, 1}, {2, 2}});
        EXPECT_FALSE(p.gen.MoveAllowed(2, -1, 2, 0, 2));  // (1, 1) would be cut off
        // No region was counted, so the veto came from the trap test alone.
        EXPECT_EQ(p.gen.RegionCounts(), 0u);
        // From k = CellCount - 2 on nothing is tested.
        EXPECT_FALSE(p.gen.MoveAllowed(2, -1, 2, 0, 22));
        // Side 5 has 25 cells, so CellCount - 2 is 23 and 22 is still refused.
        EXPECT_TRUE(p.gen.MoveAllowed(2, -1, 2, 0, 23));
        EXPECT_TRUE(p.gen.MoveAllowed(2, -1, 2, 0, 24));
        // Freeing the corner's other neighbour lifts the veto.
        p.gen.Grid[2][1] = 0;
        p.gen.ReadOccupancy();
        EXPECT_TRUE(p.gen.MoveAllowed(2, -1, 2, 0, 2));
    }
}

// The border test runs when the coordinate that changes reaches 1 or 5, as in (1,4) to (1,5).
// Sliding from (1,3) to (1,4) stays on the border but runs none. A fresh generator per step keeps
// the counts separate.
TEST(MoveAllowed, WhichStepsRunTheBorderTest)
{
    struct Step {
        int32_t x, y, dx, dy;
        bool border;
    };
    const Step steps[] = {
        {1, 3, 0, 1, false}, {1, 3, 1, 0, false}, {2, 3, 0, 1, false},
        {1, 4, 0, 1, true},  {3, 2, 0, -1, true}, {4, 3, 1, 0, true},
    };
    for (const auto& s : steps) {
        Pruning p(5);
        p.Occupy({{s.x, s.y}});
        p.gen.MoveAllowed(s.x, s.dx, s.y, s.dy, 1);
        EXPECT_EQ(p.gen.RegionCounts(), s.border ? 1u : 0u)
            << "(" << s.x << "," << s.y << ") by (" << s.dx << "," << s.dy << ")";
    }
}

// If the label -4 counted as occupied, (3,1) would give 2 instead of 1.
TEST(OccupiedNeighbours, LabelledCellIsFreeAndRingIsOccupied)
{
    Pruning p(5);
    p.Occupy({{3, 3}});
    p.gen.Grid[3][2] = -4;
    EXPECT_EQ(p.gen.OccupiedNeighbours(3, 1), 1);  // only the ring above
    EXPECT_EQ(p.gen.OccupiedNeighbours(1, 1), 2);  // two ring cells
    EXPECT_EQ(p.gen.OccupiedNeighbours(3, 2), 1);  // only (3, 3)
}

}  // namespace
