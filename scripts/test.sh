#!/usr/bin/env bash
# Builds everything and runs every test: once plain, the engine's again as
# WebAssembly under node, and all once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"

echo "== plain build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== WebAssembly build, the engine's tests under node"
# Emscripten's tools find their JavaScript modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/wasm -j"$jobs"
ctest --test-dir build/wasm --output-on-failure -j"$jobs"

echo "== Debian package round trip"
bash scripts/package-test.sh build/test

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSERPINA_SANITIZE=ON -DSERPINA_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

echo "== the saved-game reader under libFuzzer"
bash scripts/fuzz.sh "${SERPINA_FUZZ_SECONDS:-60}"

echo "== the page in Chromium, Firefox ESR and WebKitGTK"
bash scripts/test-web.sh

echo "== all tests passed"
