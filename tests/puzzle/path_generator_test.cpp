/*
 * Checks the path search at two levels. The Search fixture drives single ExtendPath calls through
 * a probe, with hand-placed cells, a chosen step count and scripted draws, so that the budget, the
 * event pump, cancelling and the reuse of an ordering can each be seen alone. The later tests run
 * seeded generators, mostly through MakePuzzle, and compare the finished grid with the rows
 * written from it. A script needs one draw for each level that goes on to try moves, since a level
 * draws its ordering once on entry.
 */
#include <gtest/gtest.h>

#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "tests/puzzle/path_generator_probe.h"
#include "tests/support/path_check.h"
#include "tests/support/scripted_random.h"

namespace {

// Arrays compare element by element, so strict growth from row to row also rules out duplicates.
// Row 6 is the first to start with 2, because 3! = 6 orderings start with 1.
TEST(MoveTables, PermsAreTheOrderingsInLexicographicOrder)
{
    EXPECT_EQ(Perms[0], (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Perms[6], (std::array<int32_t, 4>{2, 1, 3, 4}));
    EXPECT_EQ(Perms[23], (std::array<int32_t, 4>{4, 3, 2, 1}));
    for (size_t r = 1; r < Perms.size(); ++r) {
        EXPECT_LT(Perms[r - 1], Perms[r]);
    }
}

// Members are built in declaration order: gen is given random and rows, and probe is given gen, so
// each must come after what it uses. Side 5 makes (3, 3) the centre, with no ring cell beside it.
struct Search : ::testing::Test {
    Search() { probe.InitGenerator(5); }
    ScriptedRandom random;
    RowVector rows;
    PathGenerator<ScriptedRandom> gen{random, rows};
    PathGeneratorProbe<ScriptedRandom> probe{gen};
};

TEST_F(Search, InitGeneratorReseedsAndMakesARingOfHundred)
{
    EXPECT_EQ(random.Journal, std::vector<std::string>{"Randomize()"});
    EXPECT_EQ(probe.CellCount(), 25);
    ASSERT_EQ(probe.Grid().Side(), 7);
    int ring = 0, interior = 0;
    for (int32_t x = 0; x < 7; ++x) {
        for (int32_t y = 0; y < 7; ++y) {
            // The ring's 100 is positive and so reads as occupied, which stops a path at the edge
            // like any used cell. The 7 by 7 grid has 49 cells; less the 25 inside, 24 remain for
            // the ring.
            const bool isRing = x == 0 || y == 0 || x == 6 || y == 6;
            EXPECT_EQ(probe.Grid()[x][y], isRing ? 100 : 0);
            (isRing ? ring : interior) += 1;
        }
    }
    EXPECT_EQ(ring, 24);
    EXPECT_EQ(interior, 25);
}

// The call is counted before the budget is compared, so starting from MaxSteps it becomes call
// MaxSteps + 1 and gives up before it places a number or draws an ordering.
TEST_F(Search, CallBeyondTheBudgetPlacesNothing)
{
    probe.SetSteps(MaxSteps);
    EXPECT_FALSE(probe.ExtendPath(1, 3, 3));
    EXPECT_EQ(probe.Grid()[3][3], 0);
    EXPECT_EQ(probe.Steps(), MaxSteps + 1);
    EXPECT_TRUE(random.Bounds.empty());

    // The last call within the budget still works.
    probe.SetSteps(MaxSteps - 1);
    // With k = 25 this one cell completes the path, so the call succeeds without trying a move
    // while the count reaches exactly MaxSteps.
    EXPECT_TRUE(probe.ExtendPath(probe.CellCount(), 3, 3));
    EXPECT_EQ(probe.Grid()[3][3], probe.CellCount());
}

TEST_F(Search, EventsArePumpedAtTheCall65536BeforePlacing)
{
    std::vector<int32_t> seen;
    gen.ProcessMessages = [&] { seen.push_back(probe.Grid()[3][3]); };
    probe.SetSteps(65534);
    ASSERT_TRUE(probe.ExtendPath(probe.CellCount(), 3, 3));  // call 65535
    EXPECT_TRUE(seen.empty());
    // The cell is emptied so that the value seen by the pump tells the order: 0 if the pump runs
    // before placing, 25 if it ran after.
    probe.Set(3, 3, 0);
    ASSERT_TRUE(probe.ExtendPath(probe.CellCount(), 3, 3));  // call 65536
    EXPECT_EQ(seen, std::vector<int32_t>{0});
    EXPECT_EQ(probe.Grid()[3][3], probe.CellCount());
    // A full path ends without drawing an ordering.
    EXPECT_TRUE(random.Bounds.empty());
}

// Starting at 65535 makes this call number 65536, the one that pumps. The cancel has to be noticed
// between the pump and the placing, or (3, 3) would keep 25.
TEST_F(Search, CancelFromThePumpUnwindsWithoutPlacing)
{
    gen.ProcessMessages = [&] { gen.Cancel(); };
    probe.SetSteps(65535);
    EXPECT_FALSE(probe.ExtendPath(probe.CellCount(), 3, 3));
    EXPECT_EQ(probe.Grid()[3][3], 0);
    EXPECT_TRUE(gen.Cancelled());
    EXPECT_FALSE(probe.ExtendPath(1, 2, 2));  // every later call gives up too
    EXPECT_EQ(probe.Grid()[2][2], 0);
}

TEST_F(Search, LevelTriesAMoveAgainAfterADeeperDraw)
{
    // (3, 2) above (3, 3) is a dead end; every other neighbour of (3, 3) is
    // occupied. The level at (3, 3) draws row 0 (up first); the dead end
    // draws row 6 (2 1 3 4), so the level's second try is "up" again. The
    // second visit draws row 5 (1 4 3 2), whose last two moves are occupied.
    int32_t k = 20;
    for (const auto& [x, y] : {std::pair{3, 1}, {2, 2}, {4, 2}, {4, 3}, {3, 4}, {2, 3}}) {
        probe.Set(x, y, k++);
    }
    // The drawn row is shared by all levels. Back at (3, 3) the second try reads the second entry
    // of row 6, which is 1 (up), where the second entry of its own row 0 would have been 2. One
    // draw per call uses up the script.
    random.Ints = {0, 6, 5};
    EXPECT_FALSE(probe.ExtendPath(10, 3, 3));
    EXPECT_EQ(probe.Steps(), 3);  // (3, 3), then (3, 2) twice
    EXPECT_TRUE(random.Ints.empty());
    EXPECT_EQ(probe.Grid()[3][3], 0);
    EXPECT_EQ(probe.Grid()[3][2], 0);
}

// Counting regions leaves negative labels in free cells, so a cell is free at 0 or below. A test
// for exactly 0 would refuse the last move here.
TEST_F(Search, LabelledCellIsAFreeTarget)
{
    // (3, 3) holds 24 of 25 and its only free neighbour carries a label.
    probe.Fill([](int32_t x, int32_t y) { return x == 3 && y == 2 ? -2 : 1; });
    probe.Set(3, 3, 24);
    random.Ints = {0};
    EXPECT_TRUE(probe.ExtendPath(24, 3, 3));
    EXPECT_EQ(probe.Grid()[3][2], 25);
}

// A path alternates between cells with even and odd x + y. On side 5 there are 13 even and 12 odd
// cells, so a complete path must start on an even one; (1, 2) has the odd sum 3. The search
// therefore fails, by exhausting its moves or its budget, and each level clears its cell on the
// way out.
TEST(PathGenerator, OddSideNeverCompletesFromAnOddStart)
{
    for (int32_t n : {5, 7}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            ClockRandom random(seed);
            RowVector rows;
            PathGenerator<ClockRandom> gen(random, rows);
            PathGeneratorProbe<ClockRandom> probe(gen);
            probe.InitGenerator(n);
            probe.SetSteps(0);
            EXPECT_FALSE(probe.ExtendPath(1, 1, 2)) << n << " seed " << seed;
            for (int32_t x = 1; x <= n; ++x) {
                for (int32_t y = 1; y <= n; ++y) {
                    // Not compared with 0, because free cells may still hold region labels.
                    ASSERT_LE(probe.Grid()[x][y], 0);
                }
            }
        }
    }
}

// Items 0 to n - 1 hold the givens and items n to 2n - 1 the solution, one item per x. For n = 5
// and x = 2 these are items 1 and 6. The givens show only the outermost cells of the board and
// have 0 elsewhere.
TEST(PathGenerator, GeneratedPathsAreCompleteAndRowsCarryTheirRing)
{
    for (int32_t n = 5; n <= 8; ++n) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " seed=" << seed);
            ClockRandom random(seed * 7919 + static_cast<uint64_t>(n));
            RowVector rows;
            PathGenerator<ClockRandom> gen(random, rows);
            // Bound before the path exists and read after MakePuzzle, so this has to refer to the
            // generator's own grid and not to a copy.
            const GeneratorGrid& grid = PathGeneratorProbe<ClockRandom>(gen).Grid();
            ASSERT_TRUE(gen.MakePuzzle(n));
            ASSERT_EQ(CompletePathError(grid, n), "");
            if (n % 2 == 1) {
                for (int32_t x = 1; x <= n; ++x) {
                    for (int32_t y = 1; y <= n; ++y) {
                        if (grid[x][y] == 1) {
                            EXPECT_EQ((x + y) % 2, 0) << "odd start";
                        }
                    }
                }
            }
            ASSERT_EQ(rows.Count(), 2 * n);
            for (int32_t i = 1; i <= n; ++i) {
                std::array<int32_t, BoardCapacity> givens{}, solution{};
                ReadPuzzleRow(rows.Item(i - 1), n, givens);
                ReadPuzzleRow(rows.Item(n + i - 1), n, solution);
                for (int32_t j = 1; j <= n; ++j) {
                    const bool ring = i == 1 || i == n || j == 1 || j == n;
                    EXPECT_EQ(solution[j], grid[i][j]);
                    EXPECT_EQ(givens[j], ring ? grid[i][j] : 0);
                }
            }
        }
    }
}

// The pause between attempts comes exactly once between two attempts, never
// before the first, and changes nothing the search does: the same seed
// makes the same path with the same calls with and without it, and a
// cancel there keeps the rows of no path.
TEST(PathGenerator, PauseBetweenAttemptsOnlyAtAttemptBoundaries)
{
    // Counted over all seeds and sides, so the test can't pass merely because every first attempt
    // succeeded.
    int boundaries = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        for (int32_t n = 5; n <= 8; ++n) {
            ClockRandom plainRandom(seed);
            RowVector plainRows;
            PathGenerator<ClockRandom> plain(plainRandom, plainRows);
            ASSERT_TRUE(plain.MakePuzzle(n));

            ClockRandom random(seed);
            RowVector rows;
            PathGenerator<ClockRandom> gen(random, rows);
            PathGeneratorProbe<ClockRandom> probe(gen);
            int64_t stepsBefore = 0;
            gen.BetweenAttempts = [&] {
                EXPECT_GT(probe.Steps(), 0) << "a pause before any attempt ran";
                // Steps starts again with each attempt while Calls runs on. The pause sees the
                // total of the attempt just ended, so these totals plus the steps of the last
                // attempt must add up to Calls.
                stepsBefore += probe.Steps();
                ++boundaries;
            };
            ASSERT_TRUE(gen.MakePuzzle(n));
            EXPECT_EQ(static_cast<uint64_t>(stepsBefore + probe.Steps()), gen.Calls());
            EXPECT_EQ(gen.Calls(), plain.Calls());
            EXPECT_EQ(random.Draws(), plainRandom.Draws());
            for (int32_t i = 0; i < 2 * n; ++i) {
                EXPECT_EQ(rows.Item(i), plainRows.Item(i));
            }
        }
    }
    EXPECT_GT(boundaries, 0) << "no generation needed a second attempt";

    ClockRandom random(3);
    RowVector rows;
    PathGenerator<ClockRandom> gen(random, rows);
    gen.BetweenAttempts = [&] { gen.Cancel(); };
    bool cancelled = false;
    // The cancel happens only if a puzzle needs a second attempt, so puzzles are made until one
    // does. Puzzles finished earlier in the loop leave rows behind, which the cancelled run must
    // have removed.
    for (int i = 0; i < 20 && !cancelled; ++i) {
        cancelled = !gen.MakePuzzle(8);
    }
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(rows.Count(), 0);
}

}  // namespace
