#include <gtest/gtest.h>

#include <random>

#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

namespace {

using Form = PathGenerator::SearchForm;

struct Run {
    bool ok = false;
    std::vector<int32_t> grid;
    int64_t steps = 0;
    uint64_t draws = 0;
};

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

// Lays out the interior of a generator's grid: the cells numbered from 1 on,
// every other cell free, with a stale label from 0 to -3 when a source for
// them is given.
void Lay(PathGenerator& gen, const Cells& cells, std::mt19937* labels = nullptr)
{
    for (int32_t x = 1; x <= gen.GenSize; ++x) {
        for (int32_t y = 1; y <= gen.GenSize; ++y) {
            gen.Grid[x][y] = labels ? -std::uniform_int_distribution<int32_t>(0, 3)(*labels) : 0;
        }
    }
    int32_t k = 1;
    for (const auto& [x, y] : cells) {
        gen.Grid[x][y] = k++;
    }
    gen.ReadOccupancy();
}

// A generator of each form for side n, with an empty interior.
struct BothForms {
    explicit BothForms(int32_t n) : fast(random, rows, Form::Fast), literal(random, rows, Form::Literal)
    {
        fast.GenSize = literal.GenSize = n;
        fast.InitGenerator();
        literal.InitGenerator();
    }
    ClockRandom random{1};
    RowVector rows;
    PathGenerator fast;
    PathGenerator literal;
};

template <typename Body>
Run RunWith(Form form, int32_t n, uint64_t seed, Body body)
{
    ClockRandom random(seed);
    RowVector rows;
    PathGenerator gen(random, rows, form);
    gen.GenSize = n;
    Run run;
    run.ok = body(gen);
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
TEST(FastSearch, FirstAttemptsMatchTheLiteralSearch)
{
    const auto attempt = [](PathGenerator& gen) {
        gen.InitGenerator();
        gen.Steps = 0;
        const auto [x, y] = gen.RandomStart();
        return gen.ExtendPath(1, x, y);
    };
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ExpectSame(RunWith(Form::Fast, n, seed, attempt),
                       RunWith(Form::Literal, n, seed, attempt));
        }
    }
}

TEST(FastSearch, WholePuzzlesMatchTheLiteralSearch)
{
    const auto puzzle = [](PathGenerator& gen) { return gen.MakePuzzle(); };
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ExpectSame(RunWith(Form::Fast, n, 1000 + seed, puzzle),
                       RunWith(Form::Literal, n, 1000 + seed, puzzle));
        }
    }
}

// The trap test on masks counts neighbours with shifts of the whole board;
// an edge mask off by one shows up on some side as a wrong answer here.
TEST(FastSearch, MoveAllowedAgreesWithTheLiteralTestsOnRandomPatterns)
{
    std::mt19937 rng(777);
    for (int32_t n = 5; n <= 8; ++n) {
        BothForms forms(n);
        int refused = 0;
        int allowed = 0;
        for (int i = 0; i < 2000; ++i) {
            const Cells cells = RandomCells(rng, n, (i % 9 + 1) / 10.0);
            const int32_t x = std::uniform_int_distribution<int32_t>(1, n)(rng);
            const int32_t y = std::uniform_int_distribution<int32_t>(1, n)(rng);
            const int32_t k = std::uniform_int_distribution<int32_t>(1, n * n - 3)(rng);
            for (PathGenerator* gen : {&forms.fast, &forms.literal}) {
                Lay(*gen, cells);
                gen->Grid[x][y] = k;
                gen->ReadOccupancy();
            }
            for (size_t m = 1; m <= 4; ++m) {
                const Move d = Dirs[m];
                if (forms.literal.Grid[x + d.dx][y + d.dy] > 0) {
                    continue;
                }
                const bool want = forms.literal.MoveAllowed(x, d.dx, y, d.dy, k);
                ASSERT_EQ(forms.fast.MoveAllowed(x, d.dx, y, d.dy, k), want)
                    << "n=" << n << " from (" << x << "," << y << ") by move " << m;
                ++(want ? allowed : refused);
            }
        }
        EXPECT_GT(refused, 100) << n;
        EXPECT_GT(allowed, 100) << n;
    }
}

TEST(RegionCache, AgreesWithAFreshCountOnRandomPatterns)
{
    std::mt19937 rng(12345);
    for (int32_t n = 5; n <= 8; ++n) {
        BothForms forms(n);
        // The miscounting patterns first, then random ones of every density,
        // with stale labels sprinkled over the free cells.
        std::vector<Cells> patterns = {{{1, 3}}, {{1, 1}, {1, 2}, {1, 4}, {4, 1}, {4, 3}}, {}};
        for (int i = 0; i < 3000; ++i) {
            patterns.push_back(RandomCells(rng, n, (i % 10) / 10.0));
        }
        for (const auto& cells : patterns) {
            for (PathGenerator* gen : {&forms.fast, &forms.literal}) {
                Lay(*gen, cells, &rng);
            }
            const int32_t fresh = forms.literal.CountRegions();
            ASSERT_EQ(forms.fast.BorderRegionCount(), fresh) << "n=" << n;
            ASSERT_EQ(forms.fast.BorderRegionCount(), fresh) << "n=" << n << " (remembered)";
        }
        EXPECT_GT(forms.fast.CacheHits(), 3000u);
    }
}

}  // namespace
