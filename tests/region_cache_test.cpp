/*
 * Runs the generator with cached and with literal region counting and requires the same results.
 * RunWith performs one search and records what can be observed of it, and ExpectSame compares two
 * such records. Both runs start from the same seed, so a single differing count that changes a
 * move tends to show in the grid, the steps or the draws. The last test skips the search and
 * compares the counts directly on prepared grids.
 */
#include <gtest/gtest.h>

#include <random>

#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

namespace {

using Counting = PathGenerator::RegionCounting;

// What two equivalent searches must share. Equal steps and draws show that they took the same way,
// not just that they ended on the same grid.
struct Run {
    bool ok = false;
    std::vector<int32_t> grid;
    int64_t steps = 0;
    uint64_t draws = 0;
};

// Each run has its own random source and rows, so nothing carries over between the two modes.
// GenSize is set before body runs, because body prepares the grid from it.
template <typename Body>
Run RunWith(Counting counting, int32_t n, uint64_t seed, Body body)
{
    ClockRandom random(seed);
    RowVector rows;
    PathGenerator gen(random, rows, counting);
    gen.GenSize = n;
    Run run;
    run.ok = body(gen);
    // The ring is included, n + 2 cells a side, so a write to it would be noticed too.
    for (int32_t x = 0; x < n + 2; ++x) {
        for (int32_t y = 0; y < n + 2; ++y) {
            // Leftover labels are free cells either way; only occupancy and
            // path numbers are part of the result.
            run.grid.push_back(std::max(gen.Grid[x][y], 0));
        }
    }
    run.steps = gen.Steps;
    run.draws = random.Draws();
    return run;
}

void ExpectSame(const Run& fast, const Run& literal)
{
    EXPECT_EQ(fast.ok, literal.ok);
    EXPECT_EQ(fast.grid, literal.grid);
    EXPECT_EQ(fast.steps, literal.steps);
    EXPECT_EQ(fast.draws, literal.draws);
}

// One attempt per seed keeps the literal side fast enough for every build;
// a few whole puzzles per side cover the attempts that follow a failure.
TEST(RegionCache, FirstAttemptsMatchTheLiteralSearch)
{
    const auto attempt = [](PathGenerator& gen) {
        // The steps MakePuzzle would take for one attempt are made by hand here, so a failed
        // attempt is compared as well and not repeated.
        gen.InitGenerator();
        gen.Steps = 0;
        const auto [x, y] = gen.RandomStart();
        return gen.ExtendPath(1, x, y);
    };
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ExpectSame(RunWith(Counting::Cached, n, seed, attempt),
                       RunWith(Counting::Literal, n, seed, attempt));
        }
    }
}

TEST(RegionCache, WholePuzzlesMatchTheLiteralSearch)
{
    const auto puzzle = [](PathGenerator& gen) { return gen.MakePuzzle(); };
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            // The offset gives seeds 1001 to 1005, apart from the 1 to 200 of the single attempts.
            ExpectSame(RunWith(Counting::Cached, n, 1000 + seed, puzzle),
                       RunWith(Counting::Literal, n, 1000 + seed, puzzle));
        }
    }
}

// Both generators get the same occupied cells but separately drawn labels, so the counts can agree
// only if stale labels have no influence.
TEST(RegionCache, AgreesWithAFreshCountOnRandomPatterns)
{
    std::mt19937 rng(12345);
    ClockRandom random(1);
    RowVector rows;
    for (int32_t n = 5; n <= 8; ++n) {
        PathGenerator cached(random, rows, Counting::Cached);
        PathGenerator literal(random, rows, Counting::Literal);
        cached.GenSize = literal.GenSize = n;
        cached.InitGenerator();
        literal.InitGenerator();
        // The miscounting patterns first, then random ones of every density,
        // with stale labels sprinkled over the free cells.
        std::vector<std::vector<std::pair<int32_t, int32_t>>> patterns = {
            {{1, 3}}, {{1, 1}, {1, 2}, {1, 4}, {4, 1}, {4, 3}}, {}};
        for (int i = 0; i < 3000; ++i) {
            std::vector<std::pair<int32_t, int32_t>> cells;
            // Densities run from 0 to 0.9 in steps of 0.1, 300 patterns of each; at 0 no cell is
            // occupied.
            const double density = (i % 10) / 10.0;
            for (int32_t x = 1; x <= n; ++x) {
                for (int32_t y = 1; y <= n; ++y) {
                    if (std::uniform_real_distribution<double>(0, 1)(rng) < density) {
                        cells.emplace_back(x, y);
                    }
                }
            }
            patterns.push_back(cells);
        }
        for (const auto& cells : patterns) {
            for (PathGenerator* gen : {&cached, &literal}) {
                for (int32_t x = 1; x <= n; ++x) {
                    for (int32_t y = 1; y <= n; ++y) {
                        // Values from 0 to -3 all mean a free cell. The pattern's cells are
                        // written over them afterwards with positive numbers.
                        gen->Grid[x][y] = -std::uniform_int_distribution<int32_t>(0, 3)(rng);
                    }
                }
                int32_t k = 1;
                for (const auto& [x, y] : cells) {
                    gen->Grid[x][y] = k++;
                }
            }
            const int32_t fresh = literal.CountRegions();
            ASSERT_EQ(cached.BorderRegionCount(), fresh) << "n=" << n;
            // Asked again on an unchanged grid, so that the answer from memory is compared as well
            // as the first one.
            ASSERT_EQ(cached.BorderRegionCount(), fresh) << "n=" << n << " (remembered)";
        }
        // There are 3003 patterns per side and each is asked for twice, so if every second
        // question is answered from memory there are at least 3003 hits.
        EXPECT_GT(cached.CacheHits(), 3000u);
    }
}

}  // namespace
