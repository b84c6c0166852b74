#!/usr/bin/env bash
# Fuzzes the saved-game reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, the game's code instrumented for coverage,
# starting from a few saved games of seeded play and the format's words,
# then the puzzle code's reader from its dictionary, and prints the coverage
# each reached. Usage: fuzz.sh [SECONDS] (60 unless given, for each).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-packages.sh clang libclang-rt-14-dev cmake make

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSERPINA_SANITIZE=ON -DSERPINA_FUZZ=ON -DSERPINA_APP=OFF -DSERPINA_TESTS=OFF -DSERPINA_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target saved_game_fuzz saved_game_examples puzzle_code_fuzz

corpus="$build/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
longest="$("$build/tests/game/fuzz/saved_game_examples" "$corpus")"
# Inputs reach past the longest text the reader takes, and memory is bounded
# so that an allocation in proportion to a hostile input fails the run: the
# largest a sound game needs is about twice the longest text.
# fuzz NAME LOG ARGS...: runs the target, then prints the coverage it reached.
fuzz() {
  local name=$1 log=$2
  shift 2
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/game/fuzz/$name" -max_total_time="$seconds" -artifact_prefix="$build/" "$@" 2>&1 | tee "$log"
  local start reached
  start="$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$')"
  reached="$(grep -o 'DONE *cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')"
  echo "fuzz: $name: coverage ${start:-?} at start, ${reached:-?} after ${seconds} s"
}
fuzz saved_game_fuzz "$build/fuzz.log" -max_len="$((longest + 4096))" -rss_limit_mb=1024 -malloc_limit_mb=8 \
  -dict=tests/game/fuzz/saved_game.dict "$corpus"

# A code is never longer than 25 letters; inputs reach well past that.
codes="$build/codes"
rm -rf "$codes"
mkdir -p "$codes"
fuzz puzzle_code_fuzz "$build/codes.log" -max_len=64 -rss_limit_mb=1024 -malloc_limit_mb=8 \
  -dict=tests/game/fuzz/puzzle_code.dict "$codes"
