#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "board/is_solved.h"
#include "board/player_input.h"
#include "puzzle/clock_random.h"
#include "puzzle/move_tables.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator_impl.h"  // instantiated here for ScriptedRandom
#include "puzzle/puzzle_rows.h"
#include "tests/support/path_check.h"
#include "tests/support/scripted_random.h"

namespace {

bool OnRing(int32_t x, int32_t y, int32_t n)
{
    return x == 1 || y == 1 || x == n || y == n;
}

// Side 5, the path from (1, 5) up screen column 1, down column 2, up
// column 3 and so on: the solution before any transform.
int32_t Serpentine(int32_t x, int32_t y)
{
    return (x - 1) * 5 + (x % 2 == 1 ? 6 - y : y);
}

// The draws that lead the generator straight along the serpentine: each
// level's ordering row puts the step to the next number first.
std::vector<int32_t> SerpentineRows()
{
    std::vector<int32_t> rows;
    for (int32_t k = 1; k < 25; ++k) {
        std::pair<int32_t, int32_t> from, to;
        for (int32_t x = 1; x <= 5; ++x) {
            for (int32_t y = 1; y <= 5; ++y) {
                if (Serpentine(x, y) == k) {
                    from = {x, y};
                } else if (Serpentine(x, y) == k + 1) {
                    to = {x, y};
                }
            }
        }
        size_t m = 1;
        while (Dirs[m].dx != to.first - from.first || Dirs[m].dy != to.second - from.second) {
            ++m;
        }
        rows.push_back(static_cast<int32_t>(m - 1) * 6);  // rows 0, 6, 12, 18 begin with moves 1..4
    }
    return rows;
}

// The side is drawn before the generator reseeds, the start cell draws x
// before y, and each of the three real draws decides its own transform:
// the first the transpose, the second the vertical flip, the third the
// horizontal flip, applied in that order.
TEST(NewGame, DrawOrderAndTheTransformOfEachDraw)
{
    struct Case {
        std::initializer_list<double> reals;
        std::pair<int32_t, int32_t> (*source)(int32_t x, int32_t y);  // where cell (x, y) comes from
    };
    const Case cases[] = {
        {{0.9, 0.9, 0.9},
         [](int32_t x, int32_t y) {
             return std::pair{x, y};
         }},
        {{0.1, 0.9, 0.9},
         [](int32_t x, int32_t y) {
             return std::pair{y, x};
         }},
        {{0.9, 0.1, 0.9},
         [](int32_t x, int32_t y) {
             return std::pair{x, 6 - y};
         }},
        {{0.9, 0.9, 0.1},
         [](int32_t x, int32_t y) {
             return std::pair{6 - x, y};
         }},
        {{0.1, 0.1, 0.1},
         [](int32_t x, int32_t y) {
             return std::pair{6 - y, 6 - x};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "reals " << c.reals.begin()[0] << " " << c.reals.begin()[1] << " " << c.reals.begin()[2]);
        // Side 5 (draw 0), start (1, 5) (draws 0 and 4), then the ordering rows.
        ScriptedRandom random({0, 0, 4}, c.reals);
        for (int32_t row : SerpentineRows()) {
            random.Ints.push_back(row);
        }
        RowVector rows;
        PathGenerator<ScriptedRandom> gen(random, rows);
        NewGameSequence<ScriptedRandom> newGame(gen, random, rows);
        GameBoards g;
        ASSERT_TRUE(newGame.Run(g));

        std::vector<std::string> journal = {"Random(4)", "Randomize()", "Random(5)", "Random(5)"};
        journal.insert(journal.end(), 24, "Random(24)");
        journal.insert(journal.end(), 3, "RandomReal()");
        EXPECT_EQ(random.Journal, journal);
        EXPECT_EQ(g.BoardSize, 5);
        BoardArray solution{};
        BoardArray board{};
        for (int32_t x = 1; x <= 5; ++x) {
            for (int32_t y = 1; y <= 5; ++y) {
                const auto [sx, sy] = c.source(x, y);
                solution[x][y] = Serpentine(sx, sy);
                board[x][y] = OnRing(x, y, 5) ? solution[x][y] : 0;
            }
        }
        EXPECT_EQ(g.Solution, solution);
        EXPECT_EQ(g.Board, board);
        EXPECT_EQ(g.Givens, board);
    }
}

TEST(NewGame, LoadsAConsistentGameForManySeeds)
{
    std::set<int32_t> sides;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        RowVector rows;
        PathGenerator<ClockRandom> gen(random, rows);
        NewGameSequence<ClockRandom> newGame(gen, random, rows);
        GameBoards g;
        g.BoardSize = 7;
        ASSERT_TRUE(newGame.Run(g));
        const int32_t n = g.BoardSize;
        sides.insert(n);
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 8);
        EXPECT_FALSE(newGame.Busy());
        EXPECT_EQ(g.Givens, g.Board);
        ASSERT_EQ(CompletePathError(g.Solution, n), "");
        std::set<int32_t> ringNumbers;
        for (int32_t x = 0; x < BoardCapacity; ++x) {
            for (int32_t y = 0; y < BoardCapacity; ++y) {
                const bool inside = x >= 1 && x <= n && y >= 1 && y <= n;
                if (!inside) {
                    ASSERT_EQ(g.Board[x][y], 0);
                    ASSERT_EQ(g.Solution[x][y], 0);
                } else if (OnRing(x, y, n)) {
                    ASSERT_EQ(g.Board[x][y], g.Solution[x][y]);
                    ringNumbers.insert(g.Board[x][y]);
                } else {
                    ASSERT_EQ(g.Board[x][y], 0);
                }
            }
        }
        EXPECT_EQ(ringNumbers.size(), static_cast<size_t>(4 * n - 4));
        for (int32_t v = 0; v < FlagCount; ++v) {
            EXPECT_EQ(g.Used[static_cast<size_t>(v)] != 0, ringNumbers.count(v) == 1) << v;
        }
        EXPECT_FALSE(IsSolved(g.Board, n));
        EXPECT_TRUE(IsSolved(g.Solution, n));
    }
    EXPECT_EQ(sides.size(), 4u) << "all four sides appear";
}

// Through the generator's event pump: what runs there sees the old game, a
// second request is ignored, and the game loaded is the first request's.
TEST(NewGame, EventsDuringGenerationActOnTheGameOnShow)
{
    // Every seed's generation, however often it pumps: at each pump the game
    // on show is the old one, as the events before left it.
    int pumps = 0;
    int mostPumps = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        RowVector rows;
        PathGenerator<ClockRandom> gen(random, rows);
        NewGameSequence<ClockRandom> newGame(gen, random, rows);
        GameBoards g;
        ASSERT_TRUE(newGame.Run(g));
        const GameBoards loaded = g;
        int seedPumps = 0;
        gen.ProcessMessages = [&] {
            ++seedPumps;
            EXPECT_TRUE(newGame.Busy());
            const GameBoards now = g;
            EXPECT_EQ(now.BoardSize, loaded.BoardSize);
            EXPECT_EQ(now.Givens, loaded.Givens);
            EXPECT_EQ(now.Solution, loaded.Solution);
            // A second request is ignored: no draw, no new generation.
            const uint64_t draws = random.Draws();
            const uint64_t calls = gen.Calls();
            EXPECT_FALSE(newGame.Run(g));
            EXPECT_EQ(random.Draws(), draws);
            EXPECT_EQ(gen.Calls(), calls);
            EXPECT_TRUE(newGame.Busy());
            EXPECT_EQ(g.Board, now.Board);
            EXPECT_EQ(g.BoardSize, now.BoardSize);
            // A hint meanwhile fills a cell of the old game while two are empty.
            int empty = 0;
            for (int32_t x = 1; x <= now.BoardSize; ++x) {
                for (int32_t y = 1; y <= now.BoardSize; ++y) {
                    empty += now.Board[x][y] == 0 ? 1 : 0;
                }
            }
            ClockRandom hintRandom(seed * 31 + static_cast<uint64_t>(seedPumps));
            EXPECT_EQ(GiveHint(g, hintRandom), empty >= 2);
        };
        ASSERT_TRUE(newGame.Run(g));
        EXPECT_FALSE(newGame.Busy());
        EXPECT_EQ(g.Givens, g.Board);  // the hints' cells were replaced with the new game
        EXPECT_EQ(CompletePathError(g.Solution, g.BoardSize), "");
        pumps += seedPumps;
        mostPumps = std::max(mostPumps, seedPumps);
    }
    EXPECT_GT(pumps, 0) << "no generation reached the event pump";
    EXPECT_GT(mostPumps, 1) << "no generation pumped more than once";
}

TEST(NewGame, CancelledGenerationKeepsTheOldGame)
{
    ClockRandom random(11);
    RowVector rows;
    PathGenerator<ClockRandom> gen(random, rows);
    NewGameSequence<ClockRandom> newGame(gen, random, rows);
    GameBoards g;
    ASSERT_TRUE(newGame.Run(g));
    const GameBoards before = g;
    bool cancelled = false;
    gen.ProcessMessages = [&] {
        gen.Cancel();
        cancelled = true;
    };
    for (int i = 0; i < 50 && !cancelled; ++i) {
        const bool loaded = newGame.Run(g);
        EXPECT_NE(loaded, cancelled);
        if (cancelled) {
            EXPECT_EQ(g.Board, before.Board);
            EXPECT_EQ(g.BoardSize, before.BoardSize);
            EXPECT_FALSE(newGame.Busy());
        }
    }
    EXPECT_TRUE(cancelled);
}

}  // namespace
