#!/usr/bin/env bash
# The generator's cost per ExtendPath call natively and as WebAssembly under
# node, side by side, and the size of the page's module.
#
#   bash bench/wasm_bench.sh                      # 3 rounds of 200 puzzles per side
#   SERPINA_BENCH_PUZZLES=50 SERPINA_BENCH_ROUNDS=5 bash bench/wasm_bench.sh
#
# Both builds are Release: build/bench natively (generator_bench, Google
# Benchmark), build/wasm with emscripten (node_generator_bench, the page's
# module). Both time the same seeds the same way (bench/puzzle_timing.h), so
# they make the same calls, which the script checks. Each round runs a side
# natively and under node back to back; the figures are the medians over the
# rounds, the ratio the median of the rounds' ratios. They are taken from
# the processor time, which other work on the machine disturbs far less than
# the wall clock; the wall clock's ratio stands beside them.
#
# Node compiles the whole module with its optimising compiler before it
# runs. By default V8 starts on baseline code, compiles a function when it is
# first called and switches to the optimised code only at a function's next
# call; the program's main, into which the linker inlines the whole search,
# is called once.
set -euo pipefail
cd "$(dirname "$0")/.."
puzzles="${SERPINA_BENCH_PUZZLES:-200}"
rounds="${SERPINA_BENCH_ROUNDS:-3}"
jobs="$(nproc)"
bash scripts/install-deps.sh
# Emscripten's tools find their JavaScript modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs

echo "== building (Release): build/bench natively, build/wasm with emscripten"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSERPINA_APP=OFF -DSERPINA_TESTS=OFF >/dev/null
cmake --build build/bench -j"$jobs" --target generator_bench >/dev/null
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DSERPINA_BENCH=ON 2>&1 >/dev/null | sed '/^configure: /d' >&2
cmake --build build/wasm -j"$jobs" --target node_generator_bench serpina_web >/dev/null

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
echo "== timing: $rounds rounds of $puzzles puzzles per side"
for _ in $(seq "$rounds"); do
  for side in 5 6 7 8; do
    # Google Benchmark's line as JSON: calls per puzzle, wall and processor
    # time per call.
    SERPINA_BENCH_PUZZLES="$puzzles" build/bench/bench/generator_bench \
      --benchmark_filter="^Generator/$side/" --benchmark_format=json |
      python3 -c 'import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print("native", '"$side"', b["calls_per_puzzle"], 1e9 / b["calls_per_s"], b["cpu_ns_per_call"])' >>"$results"
    node --no-experimental-fetch --no-liftoff --no-wasm-lazy-compilation \
      build/wasm/bench/node_generator_bench.js "$puzzles" "$side" |
      sed -E 's/^Generator\/([0-9]+) .*calls_per_puzzle=([0-9.]+) ns_per_call=([0-9.]+) cpu_ns_per_call=([0-9.]+).*/wasm \1 \2 \3 \4/' >>"$results"
  done
done

python3 - "$results" <<'EOF'
import statistics, sys
runs = {}  # (target, side) -> [(calls per puzzle, wall ns, cpu ns)]
for line in open(sys.argv[1]):
    target, side, calls, wall, cpu = line.split()
    runs.setdefault((target, int(side)), []).append((float(calls), float(wall), float(cpu)))
print(f"{'side':>4}  {'calls/puzzle':>12}  {'native ns/call':>14}  {'wasm ns/call':>12}  {'wasm/native':>11}  {'(wall clock)':>12}")
ok = True
for side in sorted({s for _, s in runs}):
    native, wasm = runs[("native", side)], runs[("wasm", side)]
    if any(abs(n[0] - w[0]) > 0.05 for n, w in zip(native, wasm)):
        ok = False
        print(f"side {side}: calls per puzzle differ, native {native[0][0]}, wasm {wasm[0][0]}")
    cpu = statistics.median(w[2] / n[2] for n, w in zip(native, wasm))
    wall = statistics.median(w[1] / n[1] for n, w in zip(native, wasm))
    print(f"{side:>4}  {native[0][0]:>12.0f}  {statistics.median(n[2] for n in native):>14.1f}"
          f"  {statistics.median(w[2] for w in wasm):>12.1f}  {cpu:>11.2f}  {wall:>12.2f}")
sys.exit(0 if ok else 1)
EOF

echo
echo "page module (build/wasm/web)   bytes   gzip -9"
for file in serpina.wasm serpina.js; do
  path="build/wasm/web/$file"
  printf '%-28s %7d %9d\n' "$file" "$(stat -c %s "$path")" "$(gzip -9 -c "$path" | wc -c)"
done
