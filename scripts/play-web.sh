#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1; open the
# address it prints. A port may be given (default 8000, 0 for any free one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
exec python3 scripts/serve-web.py build/web/site "${1:-8000}"
