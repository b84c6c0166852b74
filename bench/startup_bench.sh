#!/usr/bin/env bash
# Start-up benchmark: launches the game and a bare Qt window of the game's
# size in turn on a virtual X display and prints the median time from
# launch to the first painted frame of each, the peak resident memory of
# each, and the game's ratios to the bare window. first_paint (bench/)
# measures both the same way; see docs/benchmarks.md.
#
# Usage: bench/startup_bench.sh [ROUNDS]        (default 15 of each)
#   SERPINA_STARTUP_SETTLE_MS  how long each program runs on after its first
#                              paint before it is ended (default 500); the
#                              second memory column covers that time too
#   SERPINA_STARTUP_BUILD      build folder (default build/startup)
#   SERPINA_STARTUP_GENERATION=1  also times the game's puzzle generation in
#                              each start, from outside with uprobes on
#                              PathGenerator::MakePuzzle (needs root and perf)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-15}
settle=${SERPINA_STARTUP_SETTLE_MS:-500}
build=${SERPINA_STARTUP_BUILD:-build/startup}
case $rounds in '' | *[!0-9]* | 0) echo "ROUNDS must be a positive number"; exit 1 ;; esac

if [ -z "${SERPINA_XVFB_INNER:-}" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSERPINA_APP=ON -DSERPINA_TESTS=OFF -DSERPINA_BENCH=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target serpina bare_window first_paint >/dev/null
  # The rest on a virtual X display of its own, as the X11 tests run.
  exec tests/app/on_xvfb.sh "$0" "$@"
fi

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT

game="$build/app/serpina"
bare="$build/bench/bare_window"

# The generation is timed in a copy of the game, so that no probe is left on
# the build's program; perf records the probes' hits for the whole loop.
generation=${SERPINA_STARTUP_GENERATION:-}
if [ -n "$generation" ]; then
  if [ "$(id -u)" -ne 0 ] || ! command -v perf >/dev/null; then
    echo "SERPINA_STARTUP_GENERATION needs root and perf (Debian: linux-perf)"
    exit 1
  fi
  cp "$game" "$work/serpina"
  game="$work/serpina"
  address=$(nm "$game" | awk '/MakePuzzle/ && !found { print $1; found = 1 }')
  perf probe -q -x "$game" -a "serpina_startup:generate=0x$address" -a "serpina_startup:generated=0x$address%return"
  trap 'perf probe -q -d "serpina_startup:*" || true; rm -rf "$work"' EXIT
fi
measure() {  # PROGRAM OUTPUT: appends "ms peak-at-paint-KiB peak-KiB"
  "$build/bench/first_paint" --settle "$settle" -- "$1" >>"$2"
}

# One untimed start of each: the files they read are in the page cache
# for every timed round alike.
measure "$game" /dev/null
measure "$bare" /dev/null
if [ -n "$generation" ]; then
  perf record -q -a -e serpina_startup:generate -e serpina_startup:generated__return -o "$work/perf.data" 2>/dev/null &
  recorder=$!
  sleep 1  # time for perf to start recording
fi
# The order alternates, so neither program always follows the other.
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    measure "$game" "$work/game"
    measure "$bare" "$work/bare"
  else
    measure "$bare" "$work/bare"
    measure "$game" "$work/game"
  fi
done

if [ -n "$generation" ]; then
  kill -INT "$recorder"
  wait "$recorder" || true
  # One start, one generation: the milliseconds from entry to return, in order.
  perf script -i "$work/perf.data" -F time,event 2>/dev/null | tr -d ':' |
    awk '$2 ~ /generated__return/ { printf "%.2f\n", ($1 - entry) * 1000; next } { entry = $1 }' >"$work/generation"
  [ "$(wc -l <"$work/generation")" -eq "$rounds" ] || { echo "perf saw $(wc -l <"$work/generation") generations in $rounds starts"; exit 1; }
  # Each start's first paint less its generation.
  paste -d' ' "$work/game" "$work/generation" | awk '{ printf "%.2f\n", $1 - $4 }' >"$work/game_less_generation"
fi

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
summary() {  # FILE: the three medians
  echo "$(median "$1" 1) $(median "$1" 2) $(median "$1" 3)"
}
read -r game_ms game_hwm game_peak <<<"$(summary "$work/game")"
read -r bare_ms bare_hwm bare_peak <<<"$(summary "$work/bare")"

echo "start-up, median of $rounds rounds each on Xvfb 1280x1024x24 (first paint: first drawn"
echo "content of the window; peak RSS at that moment, and over the run ended $settle ms later)"
awk -v gm="$game_ms" -v gh="$game_hwm" -v gp="$game_peak" \
    -v bm="$bare_ms" -v bh="$bare_hwm" -v bp="$bare_peak" -v settle="$settle" 'BEGIN {
  printf "%-14s %14s %20s %20s\n", "", "first paint", "peak RSS at paint", "peak RSS +" settle " ms"
  printf "%-14s %11.1f ms %16.1f MiB %16.1f MiB\n", "game", gm, gh / 1024, gp / 1024
  printf "%-14s %11.1f ms %16.1f MiB %16.1f MiB\n", "bare window", bm, bh / 1024, bp / 1024
  printf "%-14s %14.2f %20.2f %20.2f\n", "game / bare", gm / bm, gh / bh, gp / bp
}'
if [ -n "$generation" ]; then
  generation_ms=$(median "$work/generation" 1)
  rest_ms=$(median "$work/game_less_generation" 1)
  awk -v g="$generation_ms" -v r="$rest_ms" -v bm="$bare_ms" 'BEGIN {
    printf "generation in the game (MakePuzzle): median %.1f ms; first paint less generation: median %.1f ms, %.2f x bare\n", g, r, r / bm
  }'
  awk '{ s += $1; if ($1 > m) m = $1 } END { printf "generation: mean %.1f ms, longest %.1f ms\n", s / NR, m }' "$work/generation"
fi
