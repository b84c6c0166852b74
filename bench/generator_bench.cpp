// Time per puzzle and ExtendPath calls per second for every side, for the
// program's generator (Generator: bit masks and the remembered region count)
// and for the reference search written straightforwardly on the grid, with
// the region count run in full at every border step (Reference). Both see
// the same seeds, so they make the same calls and the same puzzles;
// "speedup" on a Generator line is the Reference time per call divided by
// the Generator one for that side.
//
// SERPINA_BENCH_PUZZLES sets the puzzles per side and form (default 200).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <type_traits>
#include <vector>

#include "bench/puzzle_timing.h"
#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"
#include "tests/reference/reference_search.h"

namespace {

int PuzzlesPerSide()
{
    const char* text = std::getenv("SERPINA_BENCH_PUZZLES");
    // NOLINTNEXTLINE(cert-err34-c): anything but a positive number means the default
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

std::map<int, double> referenceNsPerCall;  // by side

// The process's processor time.
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The generator reports its region counts and cache hits; the reference
// counts in full at every border step and remembers nothing.
uint64_t CacheHits(const PathGenerator<ClockRandom>& search)
{
    return search.CacheHits();
}
uint64_t CacheHits(const ReferenceSearch&)
{
    return 0;
}

template <typename Search>
void MakePuzzles(benchmark::State& state)
{
    constexpr bool isReference = std::is_same_v<Search, ReferenceSearch>;
    const int side = static_cast<int>(state.range(0));
    const int puzzles = PuzzlesPerSide();
    PuzzleTimes times;
    uint64_t fullCounts = 0;
    uint64_t hits = 0;
    for (auto _ : state) {
        RowVector rows;
        ClockRandom random(0);
        Search search(random, rows);
        times = TimePuzzles(search, random, side, puzzles, CpuSeconds);
        fullCounts = search.RegionCounts();
        hits = CacheHits(search);
    }
    std::vector<double>& millis = times.millis;
    const uint64_t calls = times.calls;
    const double seconds = times.seconds;
    std::sort(millis.begin(), millis.end());
    const size_t p99 = std::min(millis.size() - 1, (millis.size() * 99 + 99) / 100 - 1);
    state.counters["puzzles"] = puzzles;
    state.counters["full_counts_per_call"] = static_cast<double>(fullCounts) / static_cast<double>(calls);
    if (!isReference) {
        state.counters["cache_hits_per_call"] = static_cast<double>(hits) / static_cast<double>(calls);
    }
    state.counters["mean_ms"] = seconds * 1000.0 / puzzles;
    state.counters["p99_ms"] = millis[p99];
    state.counters["max_ms"] = millis.back();
    state.counters["calls_per_puzzle"] = static_cast<double>(calls) / puzzles;
    state.counters["calls_per_s"] = static_cast<double>(calls) / seconds;
    state.counters["cpu_ns_per_call"] = times.CpuNsPerCall();
    const double nsPerCall = times.NsPerCall();
    if (isReference) {
        referenceNsPerCall[side] = nsPerCall;
    } else if (referenceNsPerCall.count(side) != 0) {
        state.counters["speedup"] = referenceNsPerCall[side] / nsPerCall;
    }
}

// Reference before Generator for each side, so the Generator line can quote
// the ratio.
void Register()
{
    for (int side = 5; side <= 8; ++side) {
        benchmark::RegisterBenchmark(("Reference/" + std::to_string(side)).c_str(), MakePuzzles<ReferenceSearch>)
            ->Arg(side)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Generator/" + std::to_string(side)).c_str(),
                                     MakePuzzles<PathGenerator<ClockRandom>>)
            ->Arg(side)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
