#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSERPINA_APP=ON -DSERPINA_TESTS=OFF -DSERPINA_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target serpina
exec build/release/app/serpina "$@"
