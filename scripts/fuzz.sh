#!/usr/bin/env bash
# Fuzzes the saved-game reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from a few saved games of seeded
# play, then the puzzle code's reader from its dictionary. Usage: fuzz.sh
# [SECONDS] (60 unless given, for each).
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
"$build/tests/game/fuzz/saved_game_examples" "$corpus"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/tests/game/fuzz/saved_game_fuzz" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$build/" "$corpus"

codes="$build/codes"
rm -rf "$codes"
mkdir -p "$codes"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/tests/game/fuzz/puzzle_code_fuzz" -max_total_time="$seconds" -max_len=64 \
  -dict=tests/game/fuzz/puzzle_code.dict -artifact_prefix="$build/" "$codes"
