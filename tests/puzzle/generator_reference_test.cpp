// The program's generator against the reference search, the same search
// written plainly on the grid: for the same random source both must make the same calls and
// draws and find the same paths, and the generator's pruning must answer as
// the reference's tests do.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "tests/puzzle/path_generator_probe.h"
#include "tests/reference/grid_region_count.h"
#include "tests/reference/reference_search.h"

namespace {

using Probe = PathGeneratorProbe<ClockRandom>;

TEST(ReferenceSearch, PermDirsFirstAndLastRows)
{
    ClockRandom random(1);
    RowVector rows;
    ReferenceSearch ref(random, rows);
    ref.InitGenerator(5);
    const auto pair = [](const Move& m) { return std::pair{m.dx, m.dy}; };
    const std::pair<int32_t, int32_t> row0[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const std::pair<int32_t, int32_t> row23[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(pair(ref.PermDirs[0][j]), row0[j]);
        EXPECT_EQ(pair(ref.PermDirs[23][j]), row23[j]);
    }
}

struct Outcome {
    bool ok = false;
    std::vector<int32_t> grid;
    int64_t steps = 0;
    uint64_t calls = 0;
    uint64_t draws = 0;
    std::vector<std::string> rows;
};

// Leftover labels are free cells either way; only occupancy and path
// numbers are part of the result.
std::vector<int32_t> Occupancy(const GeneratorGrid& grid)
{
    std::vector<int32_t> cells;
    for (int32_t x = 0; x < grid.Side(); ++x) {
        for (int32_t y = 0; y < grid.Side(); ++y) {
            cells.push_back(std::max(grid[x][y], 0));
        }
    }
    return cells;
}

std::vector<std::string> Items(const RowVector& rows)
{
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(rows.Count()));
    for (int32_t i = 0; i < rows.Count(); ++i) {
        items.push_back(rows.Item(i));
    }
    return items;
}

void ExpectSame(const Outcome& gen, const Outcome& ref)
{
    EXPECT_EQ(gen.ok, ref.ok);
    EXPECT_EQ(gen.grid, ref.grid);
    EXPECT_EQ(gen.steps, ref.steps);
    EXPECT_EQ(gen.calls, ref.calls);
    EXPECT_EQ(gen.draws, ref.draws);
    EXPECT_EQ(gen.rows, ref.rows);
}

// One attempt from a random start.
Outcome FirstAttempt(int32_t n, uint64_t seed, bool reference)
{
    ClockRandom random(seed);
    RowVector rows;
    Outcome run;
    if (reference) {
        ReferenceSearch ref(random, rows);
        ref.InitGenerator(n);
        ref.Steps = 0;
        const auto [x, y] = ref.RandomStart();
        run.ok = ref.ExtendPath(1, x, y);
        run.grid = Occupancy(ref.Grid);
        run.steps = ref.Steps;
        run.calls = ref.Calls();
    } else {
        PathGenerator<ClockRandom> gen(random, rows);
        Probe probe(gen);
        probe.InitGenerator(n);
        probe.SetSteps(0);
        const auto [x, y] = probe.RandomStart();
        run.ok = probe.ExtendPath(1, x, y);
        run.grid = Occupancy(probe.Grid());
        run.steps = probe.Steps();
        run.calls = gen.Calls();
    }
    run.draws = random.Draws();
    return run;
}

// One attempt per seed keeps the reference side fast enough for every
// build; whole puzzles below cover the attempts that follow a failure.
TEST(GeneratorAgainstReference, FirstAttemptsMatch)
{
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ExpectSame(FirstAttempt(n, seed, false), FirstAttempt(n, seed, true));
        }
    }
}

// One generator and one reference, each made once and fed the same random
// sequence, run through a series of sides as the window's single generator
// is: whatever the generator keeps from one puzzle to the next (its tables,
// its remembered region counts) must not change the next puzzle.
TEST(GeneratorAgainstReference, OneGeneratorAcrossChangingSidesMatchesDrawForDraw)
{
    for (uint64_t seed : {1u, 20u}) {
        ClockRandom genRandom(seed);
        ClockRandom refRandom(seed);
        RowVector genRows;
        RowVector refRows;
        PathGenerator<ClockRandom> gen(genRandom, genRows);
        Probe probe(gen);
        ReferenceSearch ref(refRandom, refRows);
        const int32_t sides[] = {5, 8, 5, 7, 6, 8, 6, 5, 7};
        for (size_t i = 0; i < std::size(sides); ++i) {
            const int32_t n = sides[i];
            SCOPED_TRACE(::testing::Message() << "seed=" << seed << " puzzle " << i << " side " << n);
            Outcome g;
            g.ok = gen.MakePuzzle(n);
            g.grid = Occupancy(probe.Grid());
            g.steps = probe.Steps();
            g.calls = gen.Calls();
            g.draws = genRandom.Draws();
            g.rows = Items(genRows);
            Outcome r;
            ref.MakePuzzle(n);
            r.ok = true;
            r.grid = Occupancy(ref.Grid);
            r.steps = ref.Steps;
            r.calls = ref.Calls();
            r.draws = refRandom.Draws();
            r.rows = Items(refRows);
            ExpectSame(g, r);
            if (::testing::Test::HasFailure()) {
                return;  // the later puzzles follow from this one
            }
        }
    }
}

using Cells = std::vector<std::pair<int32_t, int32_t>>;

// Each interior cell of side n, taken with the given probability.
Cells RandomCells(std::mt19937& rng, int32_t n, double density)
{
    Cells cells;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (std::uniform_real_distribution<double>(0, 1)(rng) < density) {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

// The interior of side n with the cells numbered from 1 on and every other
// cell free: 0, or a stale label from 0 to -3 when a source for them is given.
struct Layout {
    Layout(int32_t n, const Cells& cells, std::mt19937* labels = nullptr) : n(n), values(static_cast<size_t>(n * n))
    {
        for (int32_t& v : values) {
            v = labels ? -std::uniform_int_distribution<int32_t>(0, 3)(*labels) : 0;
        }
        int32_t k = 1;
        for (const auto& [x, y] : cells) {
            At(x, y) = k++;
        }
    }
    int32_t& At(int32_t x, int32_t y) { return values[static_cast<size_t>((x - 1) * n + y - 1)]; }
    int32_t operator()(int32_t x, int32_t y) const { return values[static_cast<size_t>((x - 1) * n + y - 1)]; }

    int32_t n;
    std::vector<int32_t> values;
};

// A generator and a reference for side n, to be laid out alike.
struct BothSearches {
    explicit BothSearches(int32_t n) : gen(random, rows), probe(gen), ref(random, rows)
    {
        probe.InitGenerator(n);
        ref.InitGenerator(n);
    }
    void Lay(const Layout& layout)
    {
        probe.Fill(layout);
        for (int32_t x = 1; x <= layout.n; ++x) {
            for (int32_t y = 1; y <= layout.n; ++y) {
                ref.Grid[x][y] = layout(x, y);
            }
        }
    }
    ClockRandom random{1};
    RowVector rows;
    PathGenerator<ClockRandom> gen;
    Probe probe;
    ReferenceSearch ref;
};

TEST(GeneratorAgainstReference, WholePuzzlesMatch)
{
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ClockRandom genRandom(1000 + seed);
            ClockRandom refRandom(1000 + seed);
            RowVector genRows;
            RowVector refRows;
            PathGenerator<ClockRandom> gen(genRandom, genRows);
            ReferenceSearch ref(refRandom, refRows);
            EXPECT_TRUE(gen.MakePuzzle(n));
            ref.MakePuzzle(n);
            EXPECT_EQ(Occupancy(Probe(gen).Grid()), Occupancy(ref.Grid));
            EXPECT_EQ(gen.Calls(), ref.Calls());
            EXPECT_EQ(genRandom.Draws(), refRandom.Draws());
            EXPECT_EQ(Items(genRows), Items(refRows));
        }
    }
}

// The trap test on masks counts neighbours with shifts of the whole board;
// an edge mask off by one shows up on some side as a wrong answer here.
TEST(GeneratorAgainstReference, OpenMovesAgreeWithMoveAllowedOnRandomPatterns)
{
    std::mt19937 rng(777);
    for (int32_t n = 5; n <= 8; ++n) {
        BothSearches both(n);
        int refused = 0;
        int allowed = 0;
        for (int i = 0; i < 2000; ++i) {
            const int32_t x = std::uniform_int_distribution<int32_t>(1, n)(rng);
            const int32_t y = std::uniform_int_distribution<int32_t>(1, n)(rng);
            const int32_t k = std::uniform_int_distribution<int32_t>(1, n * n - 3)(rng);
            Layout layout(n, RandomCells(rng, n, (i % 9 + 1) / 10.0));
            layout.At(x, y) = k;
            both.Lay(layout);
            for (size_t m = 1; m <= 4; ++m) {
                const Move d = Dirs[m];
                if (both.ref.Grid[x + d.dx][y + d.dy] > 0) {
                    continue;
                }
                const bool want = both.ref.MoveAllowed(x, d.dx, y, d.dy, k);
                ASSERT_EQ(both.probe.MoveAllowed(x, d.dx, y, d.dy, k), want)
                    << "n=" << n << " from (" << x << "," << y << ") by move " << m;
                ++(want ? allowed : refused);
            }
        }
        EXPECT_GT(refused, 100) << n;
        EXPECT_GT(allowed, 100) << n;
    }
}

// The count the border test gets, asked twice so that the second answer
// comes from the cache, against a fresh count of the same occupancy. The
// last cell of each pattern is the target of the step.
TEST(GeneratorAgainstReference, RememberedRegionCountsAgreeWithAFreshCount)
{
    std::mt19937 rng(12345);
    for (int32_t n = 5; n <= 8; ++n) {
        BothSearches both(n);
        // The miscounting patterns first, then random ones of every density,
        // with stale labels sprinkled over the free cells.
        std::vector<Cells> patterns = {{{1, 3}}, {{1, 1}, {1, 2}, {1, 4}, {4, 1}, {4, 3}}, {{3, 3}}};
        for (int i = 0; i < 3000; ++i) {
            patterns.push_back(RandomCells(rng, n, (i % 10) / 10.0));
        }
        uint64_t asked = 0;
        for (Cells cells : patterns) {
            if (cells.empty()) {
                continue;
            }
            const auto [tx, ty] = cells.back();
            cells.pop_back();
            const int32_t k = static_cast<int32_t>(cells.size());
            both.Lay(Layout(n, cells, &rng));
            both.ref.Grid[tx][ty] = k + 1;
            const int32_t fresh = CountRegions(both.ref.Grid, n);
            ASSERT_EQ(both.probe.RegionsAfterStep(tx, ty), fresh) << "n=" << n;
            ASSERT_EQ(both.probe.RegionsAfterStep(tx, ty), fresh) << "n=" << n << " (remembered)";
            ASSERT_LE(both.probe.Grid()[tx][ty], 0) << "the target is free again";
            asked += 2;
        }
        EXPECT_EQ(both.gen.RegionCounts() + both.gen.CacheHits(), asked);
        EXPECT_GE(both.gen.CacheHits(), asked / 2);
    }
}

}  // namespace
