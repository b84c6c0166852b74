// The generator's time per ExtendPath call as WebAssembly under node, the
// counterpart of generator_bench's Generator lines: Debian has no
// WebAssembly build of Google Benchmark, so this program times the same
// seeds the same way (bench/puzzle_timing.h) and prints one line per side.
// bench/wasm_bench.sh sets the two side by side.
//
// node --no-experimental-fetch --no-liftoff --no-wasm-lazy-compilation \
//     node_generator_bench.js [PUZZLES [SIDE...]]
// PUZZLES per side (default 200); sides 5 to 8 unless given. The two V8
// options, as the script uses them, time the optimised code from the start.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/puzzle_timing.h"
#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

// The process's processor time: emscripten's clocks under node are all
// wall clocks. The formatter would take the JavaScript for C++.
// clang-format off
EM_JS(double, CpuSeconds, (), {
    const used = process.cpuUsage();
    return (used.user + used.system) / 1e6;
});
// clang-format on

// NOLINTNEXTLINE(bugprone-exception-escape): built without catching (emscripten's default), a throw aborts anywhere
int main(int argc, char** argv)
{
    // NOLINTNEXTLINE(cert-err34-c): anything but a positive number means the default
    const int puzzles = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 200;
    std::vector<int> sides;
    for (int i = 2; i < argc; ++i) {
        // NOLINTNEXTLINE(cert-err34-c): anything but 5 to 8 is refused below
        sides.push_back(std::atoi(argv[i]));
    }
    if (sides.empty()) {
        sides = {5, 6, 7, 8};
    }
    for (const int side : sides) {
        if (side < 5 || side > 8) {
            std::fprintf(stderr, "side %d: the generator makes sides 5 to 8\n", side);
            return 2;
        }
        RowVector rows;
        ClockRandom random(0);
        PathGenerator<ClockRandom> search(random, rows);
        const PuzzleTimes times = TimePuzzles(search, random, side, puzzles, CpuSeconds);
        std::printf(
            "Generator/%d puzzles=%d calls_per_puzzle=%.1f ns_per_call=%.3f cpu_ns_per_call=%.3f mean_ms=%.3f\n", side,
            puzzles, static_cast<double>(times.calls) / puzzles, times.NsPerCall(), times.CpuNsPerCall(),
            times.seconds * 1000.0 / puzzles);
    }
    return 0;
}
