/*
 * Runs the new game sequence with seeded randomness and checks the boards it loads, then what
 * holds while a generation is still under way. A loaded game shows the solution's outer ring as
 * givens and leaves the interior empty. The generator calls ProcessMessages only in some runs, so
 * the later tests repeat runs until the callback has fired, and fail if it never does.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/player_input.h"
#include "board/is_solved.h"
#include "path_check.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

namespace {

// Expects a cell on the board: (1, 0) would also pass, so callers check the range first.
bool OnRing(int32_t x, int32_t y, int32_t n)
{
    return x == 1 || y == 1 || x == n || y == n;
}

TEST(NewGame, LoadsAConsistentGameForManySeeds)
{
    std::set<int32_t> sides;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed=" << seed);
        ClockRandom random(seed);
        RowVector rows;
        PathGenerator gen(random, rows);
        NewGameSequence newGame(gen, random, rows);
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
        // Walks the full capacity, not just the side, so numbers left outside a smaller board
        // would be caught.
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
        // A set drops duplicates, so this size also proves the ring numbers distinct: 16 for side
        // 5, 28 for side 8.
        EXPECT_EQ(ringNumbers.size(), static_cast<size_t>(4 * n - 4));
        // Covers index 0 and the numbers beyond n * n too, whose flags must be clear since no ring
        // cell holds them.
        for (int32_t v = 0; v < FlagCount; ++v) {
            EXPECT_EQ(g.Used[static_cast<size_t>(v)] != 0, ringNumbers.count(v) == 1) << v;
        }
        EXPECT_FALSE(IsSolved(g.Board, n));
        EXPECT_TRUE(IsSolved(g.Solution, n));
    }
    // Each side was asserted to lie in 5 to 8, so four distinct values mean each one occurred.
    EXPECT_EQ(sides.size(), 4u) << "all four sides appear";
}

// Through the generator's event pump: what runs there sees the old game, a
// second request is ignored, and the game loaded is the first request's.
TEST(NewGame, EventsDuringGenerationActOnTheGameOnShow)
{
    int pumps = 0;
    // Tries further seeds until one generation reaches the pump.
    for (uint64_t seed = 1; pumps == 0 && seed < 200; ++seed) {
        ClockRandom random(seed);
        RowVector rows;
        PathGenerator gen(random, rows);
        NewGameSequence newGame(gen, random, rows);
        GameBoards g;
        // This first run comes before the callback is installed, so there is an old game to
        // compare with.
        ASSERT_TRUE(newGame.Run(g));
        const GameBoards before = g;
        gen.ProcessMessages = [&] {
            ++pumps;
            EXPECT_TRUE(newGame.Busy());
            EXPECT_EQ(g.BoardSize, before.BoardSize);
            EXPECT_EQ(g.Board, before.Board);
            // A second request is ignored: no draw, no new generation.
            const uint64_t draws = random.Draws();
            // Unchanged draw and call counters show that the refused request did not disturb the
            // generation in progress.
            const uint64_t calls = gen.Calls();
            EXPECT_FALSE(newGame.Run(g));
            EXPECT_EQ(random.Draws(), draws);
            EXPECT_EQ(gen.Calls(), calls);
            EXPECT_TRUE(newGame.Busy());
            EXPECT_EQ(g.BoardSize, before.BoardSize);
            EXPECT_EQ(g.Board, before.Board);
            // A hint meanwhile fills a cell of the old game.
            ClockRandom hintRandom(seed);
            // The hint has its own random source, so it takes no draws from the one the generator
            // is using.
            EXPECT_TRUE(GiveHint(g, hintRandom));
        };
        ASSERT_TRUE(newGame.Run(g));
        EXPECT_FALSE(newGame.Busy());
        EXPECT_EQ(g.Givens, g.Board);  // the hint's cell was replaced with the new game
        EXPECT_EQ(CompletePathError(g.Solution, g.BoardSize), "");
    }
    EXPECT_GT(pumps, 0) << "no generation reached the event pump";
}

TEST(NewGame, CancelledGenerationKeepsTheOldGame)
{
    ClockRandom random(11);
    RowVector rows;
    PathGenerator gen(random, rows);
    NewGameSequence newGame(gen, random, rows);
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
        // Run must return false exactly when the pump cancelled it, and true when the generation
        // finished without a pump.
        EXPECT_NE(loaded, cancelled);
        if (cancelled) {
            EXPECT_EQ(g.Board, before.Board);
            EXPECT_EQ(g.BoardSize, before.BoardSize);
            // The busy state must end on cancellation too, or later requests would be ignored.
            EXPECT_FALSE(newGame.Busy());
        }
    }
    EXPECT_TRUE(cancelled);
}

}  // namespace
