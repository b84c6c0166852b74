// Long random play against the engine: presses of every button anywhere
// (far outside and at negative coordinates included), presses aimed at
// cells, hints, highlight toggles and new games, in drawing areas of every
// size down to nothing. After every event the game's invariants are checked,
// and on boards where no number stands twice the solved test must agree
// with an independent check of the chain.
//
// SERPINA_SOAK_EVENTS sets the number of events (default 120000).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "board/board_picture.h"
#include "board/is_solved.h"
#include "board/player_input.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/game_invariants.h"

namespace {

uint64_t EventCount()
{
    const char* text = std::getenv("SERPINA_SOAK_EVENTS");
    // NOLINTNEXTLINE(cert-err34-c): anything but a positive number means the default
    const long long n = text != nullptr ? std::atoll(text) : 0;
    return n > 0 ? static_cast<uint64_t>(n) : 120000;
}

struct Figures {
    uint64_t events = 0, games = 0, checks = 0, solvedChecks = 0, solved = 0;
};

class Session {
public:
    explicit Session(uint64_t seed) : random_(seed), gen_(random_, rows_), events_(seed ^ 0x5EED)
    {
        g_.BoardSize = 7;
        NewGame();
    }

    void Step()
    {
        const int kind = Pick(1000);
        if (kind < 2) {
            NewGame();
        } else if (kind < 10) {
            Finish();
        } else if (kind < 80) {
            GiveHint(g_, random_);
            Paint();
        } else if (kind < 110) {
            showCorrect_ = !showCorrect_;
            Paint();
        } else if (kind < 140) {
            ResizeArea();
            Paint();
        } else if (kind < 600) {
            PressAnywhere();
        } else {
            PressCell();
        }
        ++figures.events;
    }

    void Check()
    {
        ++figures.checks;
        const std::string error = InvariantError(g_, loaded_);
        ASSERT_EQ(error, "") << "after event " << figures.events;
        if (NumbersDistinct(g_)) {
            ++figures.solvedChecks;
            const bool chain = CompletePathError(g_.Board, g_.BoardSize).empty();
            ASSERT_EQ(IsSolved(g_.Board, g_.BoardSize), chain) << "after event " << figures.events;
            figures.solved += chain ? 1 : 0;
        }
    }

    Figures figures;

private:
    int32_t Pick(int32_t m) { return std::uniform_int_distribution<int32_t>(0, m - 1)(events_); }

    void NewGame()
    {
        ASSERT_TRUE(newGame_.Run(g_));
        loaded_ = g_;
        ++figures.games;
        Paint();
    }

    // What a paint does to the state: geometry, the picture and the solved test.
    void Paint()
    {
        const BoardPicture picture = DescribeBoard(g_, showCorrect_, w_, h_);
        cellSize_ = picture.Geometry.CellSize;
        ASSERT_EQ(picture.Cells.size(), static_cast<size_t>(g_.BoardSize * g_.BoardSize));
        (void)IsSolved(g_.Board, g_.BoardSize);
    }

    void ResizeArea()
    {
        static const int32_t sizes[] = {0, 1, 30, 59, 60, 61, 65, 100, 655, 663, 1407, 4000};
        w_ = Pick(4) == 0 ? sizes[Pick(12)] : 655 + Pick(1000);
        h_ = Pick(4) == 0 ? sizes[Pick(12)] : 663 + Pick(400);
    }

    MouseButton Button()
    {
        const int b = Pick(3);
        return b == 0 ? MouseButton::Left : b == 1 ? MouseButton::Right : MouseButton::Middle;
    }

    void PressAnywhere()
    {
        const int range = Pick(3) == 0 ? 100000 : 800;
        PressBoard(g_, Button(), Pick(2 * range) - range / 2, Pick(2 * range) - range / 2, w_, h_, cellSize_);
        Paint();
    }

    // Mostly left presses, so that boards fill up.
    void PressCell()
    {
        const MouseButton button = Pick(10) == 0 ? MouseButton::Right : MouseButton::Left;
        PressAt(button, Pick(g_.BoardSize) + 1, Pick(g_.BoardSize) + 1);
    }

    void PressAt(MouseButton button, int32_t x, int32_t y)
    {
        const int32_t n = g_.BoardSize;
        const int32_t s = cellSize_;
        PressBoard(g_, button, LeftEdge(w_, n, s) + (x - 1) * s + Pick(s), TopEdge(h_, n, s) + (y - 1) * s + Pick(s),
                   w_, h_, s);
        Paint();
    }

    // A player finishing the game: clear the wrong entries, take hints until
    // none is given, then step the last empty cells to their numbers.
    void Finish()
    {
        const int32_t n = g_.BoardSize;
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                if (g_.Board[x][y] != g_.Solution[x][y] && g_.Board[x][y] != 0) {
                    PressAt(MouseButton::Right, x, y);
                }
            }
        }
        while (GiveHint(g_, random_)) {
            Paint();
        }
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                for (int32_t i = 0; i <= n * n && g_.Board[x][y] != g_.Solution[x][y]; ++i) {
                    PressAt(MouseButton::Left, x, y);
                }
            }
        }
    }

    ClockRandom random_;
    RowVector rows_;
    PathGenerator<ClockRandom> gen_;
    NewGameSequence<ClockRandom> newGame_{gen_, random_, rows_};
    std::mt19937_64 events_;
    GameBoards g_;
    GameBoards loaded_;
    int32_t w_ = 655, h_ = 663;
    bool showCorrect_ = false;
    int32_t cellSize_ = 0;  // of the most recent paint, which presses map with
};

TEST(RandomPlay, InvariantsHoldThroughoutLongPlay)
{
    const uint64_t total = EventCount();
    Figures all;
    const uint64_t sessions = 8;
    for (uint64_t s = 1; s <= sessions; ++s) {
        Session session(s * 104729);
        for (uint64_t i = 0; i < total / sessions; ++i) {
            session.Step();
            session.Check();
            if (HasFatalFailure()) {
                return;
            }
        }
        all.events += session.figures.events;
        all.games += session.figures.games;
        all.checks += session.figures.checks;
        all.solvedChecks += session.figures.solvedChecks;
        all.solved += session.figures.solved;
    }
    std::printf("events %llu, games %llu, invariant checks %llu, solved-test comparisons %llu, "
                "solved boards %llu\n",
                static_cast<unsigned long long>(all.events), static_cast<unsigned long long>(all.games),
                static_cast<unsigned long long>(all.checks), static_cast<unsigned long long>(all.solvedChecks),
                static_cast<unsigned long long>(all.solved));
    EXPECT_GT(all.games, 100u);
    EXPECT_GT(all.solved, 0u) << "random play never reached a solved board";
}

}  // namespace
