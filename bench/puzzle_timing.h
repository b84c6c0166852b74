#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "puzzle/clock_random.h"

// Times a search's MakePuzzle over `puzzles` seeds of one side: the seed of
// puzzle i on side n is n * 100000 + i, so every search, on every target,
// makes the same draws, the same ExtendPath calls and the same puzzles. The
// benchmark natively and its counterpart under node time the work this
// one way, so that their figures per call compare.
//
// Each puzzle's time is taken on the wall clock, which is what a player
// waits. The process's processor time over all puzzles, read from
// `cpuSeconds`, is what the work itself costs; on a machine shared with
// other work it varies far less than the wall clock.
struct PuzzleTimes {
    std::vector<double> millis;  // per puzzle, in order
    uint64_t calls = 0;          // ExtendPath calls over all puzzles
    double seconds = 0;
    double cpuSeconds = 0;

    double NsPerCall() const { return seconds * 1e9 / static_cast<double>(calls); }
    double CpuNsPerCall() const { return cpuSeconds * 1e9 / static_cast<double>(calls); }
};

template <typename Search, typename CpuClock>
PuzzleTimes TimePuzzles(Search& search, ClockRandom& random, int side, int puzzles, CpuClock cpuSeconds)
{
    PuzzleTimes times;
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < puzzles; ++i) {
        random = ClockRandom(static_cast<uint64_t>(side * 100000 + i));
        const uint64_t before = search.Calls();
        const auto start = std::chrono::steady_clock::now();
        search.MakePuzzle(side);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        times.calls += search.Calls() - before;
        times.seconds += took.count();
        times.millis.push_back(took.count() * 1000.0);
    }
    times.cpuSeconds = cpuSeconds() - cpuStart;
    return times;
}
