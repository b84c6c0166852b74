#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "puzzle/generator_grid.h"
#include "puzzle/mask_board.h"
#include "puzzle/puzzle_rows.h"
#include "puzzle/region_cache.h"
#include "puzzle/region_count.h"
#include "tests/puzzle/path_generator_probe.h"
#include "tests/reference/grid_region_count.h"
#include "tests/reference/reference_search.h"
#include "tests/support/scripted_random.h"

namespace {

using Cells = std::initializer_list<std::pair<int32_t, int32_t>>;

// An empty grid of side n with the listed cells numbered from 1 on.
GeneratorGrid Occupied(int32_t n, Cells cells)
{
    GeneratorGrid grid;
    grid.Reset(n);
    int32_t k = 1;
    for (const auto& [x, y] : cells) {
        grid[x][y] = k++;
    }
    return grid;
}

using Labels = std::array<std::array<int32_t, 5>, 5>;  // [y - 1][x - 1], as printed

void ExpectLabels(const GeneratorGrid& grid, const Labels& expected)
{
    for (int32_t y = 1; y <= 5; ++y) {
        for (int32_t x = 1; x <= 5; ++x) {
            const int32_t want = expected[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
            if (want > 0) {
                EXPECT_GT(grid[x][y], 0) << x << "," << y;
            } else {
                EXPECT_EQ(grid[x][y], want) << x << "," << y;
            }
        }
    }
}

// The program's count on the grid's occupancy, as bit masks.
int32_t MaskCount(const GeneratorGrid& grid, int32_t n)
{
    MaskBoard board;
    board.Reset(n, grid);
    return CountRegions(board, board.Mask());
}

TEST(CountRegions, OneOccupiedBorderCellCountsTwo)
{
    GeneratorGrid grid = Occupied(5, {{1, 3}});
    EXPECT_EQ(MaskCount(grid, 5), 2);
    EXPECT_EQ(CountRegions(grid, 5), 2);
    constexpr int32_t O = 1;  // occupied
    ExpectLabels(grid, {{{-1, -1, -1, -1, -1},
                         {-1, -1, -1, -1, -1},
                         {O, -1, -1, -1, -1},
                         {-2, -2, -1, -1, -1},
                         {-2, -2, -2, -1, -1}}});
}

TEST(CountRegions, ReusedLabelCountsTwo)
{
    GeneratorGrid grid = Occupied(5, {{1, 1}, {1, 2}, {1, 4}, {4, 1}, {4, 3}});
    EXPECT_EQ(MaskCount(grid, 5), 2);
    EXPECT_EQ(CountRegions(grid, 5), 2);
    constexpr int32_t O = 1;
    ExpectLabels(
        grid,
        {{{O, -1, -1, O, -1}, {O, -1, -1, -1, -1}, {-1, -1, -1, O, -1}, {O, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}});
}

TEST(CountRegions, EmptyBoardAndLeftoverLabels)
{
    GeneratorGrid grid = Occupied(5, {});
    EXPECT_EQ(CountRegions(grid, 5), 1);
    // The labels left by a count are cleared by the next one.
    grid[1][3] = 1;
    EXPECT_EQ(CountRegions(grid, 5), 2);
    grid[1][3] = 0;
    EXPECT_EQ(CountRegions(grid, 5), 1);
    // Two real areas: a wall down column 3.
    for (int32_t y = 1; y <= 5; ++y) {
        grid[3][y] = y;
    }
    EXPECT_EQ(CountRegions(grid, 5), 2);
    EXPECT_EQ(MaskCount(grid, 5), 2);
}

// The count on masks against the count on the grid, on random boards of
// every density and side. Full boards count 0; sparse ones meet reused
// labels, dense ones many small areas and merges.
TEST(CountRegions, MasksCountAsTheGridDoes)
{
    std::mt19937 rng(4242);
    for (int32_t n = 5; n <= 8; ++n) {
        int above = 0;  // counts of more than one area, where merges and reuse show
        for (int i = 0; i < 20000; ++i) {
            const double density = (i % 21) / 20.0;
            GeneratorGrid grid;
            grid.Reset(n);
            for (int32_t x = 1; x <= n; ++x) {
                for (int32_t y = 1; y <= n; ++y) {
                    grid[x][y] = std::bernoulli_distribution(density)(rng) ? 1 : 0;
                }
            }
            const int32_t want = CountRegions(grid, n);
            ASSERT_EQ(MaskCount(grid, n), want) << "n=" << n << " board " << i;
            above += want > 1 ? 1 : 0;
        }
        EXPECT_GT(above, 5000) << n;
    }
}

// Each question is put to the generator's pruning (through the set of open
// moves its search takes) and to the reference's MoveAllowed; both must
// give the expected answer.
struct Pruning {
    explicit Pruning(int32_t n) : gen(random, rows), probe(gen), ref(random, rows)
    {
        probe.InitGenerator(n);
        ref.InitGenerator(n);
    }
    void Occupy(Cells cells)
    {
        int32_t k = 1;
        for (const auto& [x, y] : cells) {
            probe.Set(x, y, k);
            ref.Grid[x][y] = k++;
        }
    }
    void Free(int32_t x, int32_t y)
    {
        probe.Set(x, y, 0);
        ref.Grid[x][y] = 0;
    }
    void ExpectAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k, bool want)
    {
        EXPECT_EQ(probe.MoveAllowed(x, dx, y, dy, k), want) << "generator";
        EXPECT_EQ(ref.MoveAllowed(x, dx, y, dy, k), want) << "reference";
        EXPECT_EQ(probe.Grid()[x + dx][y + dy], 0) << "the target is free again";
        EXPECT_EQ(ref.Grid[x + dx][y + dy], 0) << "the target is free again";
    }
    ScriptedRandom random;
    RowVector rows;
    PathGenerator<ScriptedRandom> gen;
    PathGeneratorProbe<ScriptedRandom> probe;
    ReferenceSearch ref;
};

TEST(MoveAllowed, BorderTestRefusesSplittingStepOnEverySide)
{
    for (int32_t n = 5; n <= 8; ++n) {
        SCOPED_TRACE(::testing::Message() << "n=" << n);
        Pruning refused(n);
        refused.Occupy({{2, 3}});
        refused.ExpectAllowed(2, -1, 3, 0, 1, false);

        Pruning allowed(n);
        allowed.Occupy({{2, 2}});
        allowed.ExpectAllowed(2, -1, 2, 0, 1, true);
        EXPECT_EQ(allowed.probe.Grid()[2][2], 1);
    }
}

TEST(MoveAllowed, TrapTestAndTheLastTwoSteps)
{
    Pruning p(5);
    p.Occupy({{2, 1}, {2, 2}});
    p.ExpectAllowed(2, -1, 2, 0, 2, false);  // (1, 1) would be cut off
    EXPECT_EQ(p.ref.RegionCounts(), 0u);
    // From k = CellCount - 2 on nothing is tested.
    p.ExpectAllowed(2, -1, 2, 0, 22, false);
    p.ExpectAllowed(2, -1, 2, 0, 23, true);
    p.ExpectAllowed(2, -1, 2, 0, 24, true);
    // Freeing the corner's other neighbour lifts the veto.
    p.Free(2, 1);
    p.ExpectAllowed(2, -1, 2, 0, 2, true);
}

// On the generator a border test is a region count or a cache hit.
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
        SCOPED_TRACE(::testing::Message() << "(" << s.x << "," << s.y << ") by (" << s.dx << "," << s.dy << ")");
        Pruning p(5);
        p.Occupy({{s.x, s.y}});
        p.ref.MoveAllowed(s.x, s.dx, s.y, s.dy, 1);
        EXPECT_EQ(p.ref.RegionCounts(), s.border ? 1u : 0u);
        // Occupying every other neighbour leaves the step the only open move.
        for (size_t m = 1; m <= 4; ++m) {
            const int32_t nx = s.x + Dirs[m].dx;
            const int32_t ny = s.y + Dirs[m].dy;
            if ((nx != s.x + s.dx || ny != s.y + s.dy) && p.probe.Grid()[nx][ny] <= 0) {
                p.probe.Set(nx, ny, 2);
            }
        }
        p.probe.MoveAllowed(s.x, s.dx, s.y, s.dy, 1);
        EXPECT_EQ(p.gen.RegionCounts() + p.gen.CacheHits(), s.border ? 1u : 0u);
    }
}

// A slot keeps only part of the mixed mask, the slot's number the rest, and
// the count in the low bits. Every count must come back for its own mask
// and none for another: masks one cell apart, masks stored over each other,
// and the empty table.
TEST(RegionMemory, FindsOnlyWhatWasStored)
{
    std::mt19937_64 rng(99);
    RegionCache cache;
    cache.Reset(8);
    int32_t count = -1;
    for (uint64_t mask : {uint64_t{0}, ~uint64_t{0}, uint64_t{1}, uint64_t{1} << 63}) {
        EXPECT_FALSE(cache.Find(mask, count)) << mask;
    }
    std::vector<std::pair<uint64_t, int32_t>> stored;
    for (int i = 0; i < 4000; ++i) {
        stored.emplace_back(rng(), i % 33);
        cache.Store(stored.back().first, stored.back().second);
    }
    int found = 0;
    for (const auto& [mask, want] : stored) {
        if (cache.Find(mask, count)) {
            EXPECT_EQ(count, want) << mask;
            ++found;
        }
        for (int bit = 0; bit < 64; ++bit) {
            const uint64_t other = mask ^ uint64_t { 1 } << bit;
            int32_t seen = -1;
            if (cache.Find(other, seen)) {
                // Only a mask that was stored itself may answer.
                const auto same = std::find_if(stored.begin(), stored.end(),
                                               [other](const auto& entry) { return entry.first == other; });
                EXPECT_NE(same, stored.end()) << other;
            }
        }
    }
    EXPECT_GT(found, 3000) << "most of 4000 masks keep their slot in a table of 16384";
    // A later count for the same mask replaces the earlier one.
    cache.Store(stored.front().first, 7);
    ASSERT_TRUE(cache.Find(stored.front().first, count));
    EXPECT_EQ(count, 7);
}

// The cache is keyed by the occupied cells' bits, numbered (x - 1) * n +
// (y - 1), so one key names other cells on another side: bits 10 to 14 are
// a wall down column 3 on side 5, but a broken stub of column 2 on side 8.
// One generator runs games of every side, so a count remembered on one side
// must not answer on the next.
TEST(RegionMemory, CountsOfOneSideDoNotAnswerOnAnother)
{
    ScriptedRandom random;
    RowVector rows;
    PathGenerator<ScriptedRandom> gen(random, rows);
    PathGeneratorProbe<ScriptedRandom> probe(gen);
    std::vector<int32_t> answers;
    for (int32_t n : {8, 5, 8}) {
        SCOPED_TRACE(::testing::Message() << "n=" << n);
        const auto cellOf = [n](int32_t bit) { return std::pair{bit / n + 1, bit % n + 1}; };
        GeneratorGrid fresh;
        fresh.Reset(n);
        probe.InitGenerator(n);
        for (int32_t bit = 10; bit <= 13; ++bit) {
            const auto [x, y] = cellOf(bit);
            probe.Set(x, y, bit);
            fresh[x][y] = bit;
        }
        const auto [tx, ty] = cellOf(14);
        fresh[tx][ty] = 14;
        const int32_t want = CountRegions(fresh, n);
        answers.push_back(probe.RegionsAfterStep(tx, ty));
        EXPECT_EQ(answers.back(), want);
    }
    EXPECT_NE(answers[0], answers[1]) << "the pattern counts alike on both sides and shows nothing";
}

TEST(OccupiedNeighbours, LabelledCellIsFreeAndRingIsOccupied)
{
    Pruning p(5);
    p.Occupy({{3, 3}});
    p.ref.Grid[3][2] = -4;
    EXPECT_EQ(p.ref.OccupiedNeighbours(3, 1), 1);  // only the ring above
    EXPECT_EQ(p.ref.OccupiedNeighbours(1, 1), 2);  // two ring cells
    EXPECT_EQ(p.ref.OccupiedNeighbours(3, 2), 1);  // only (3, 3)
}

}  // namespace
