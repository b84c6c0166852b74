#!/usr/bin/env bash
# The page's figures: what a fresh visit transfers (gzip -9) and the time to
# the first painted board against a bare page of the same layout, median of
# ROUNDS fresh visits, in each engine the browser tests drive: Chromium,
# Firefox ESR and WebKitGTK (bench/web_figures.mjs says how).
# Usage: bench/web_figures.sh [ROUNDS]    (default 9)
#        SERPINA_WEB_ENGINES=firefox,webkit bench/web_figures.sh   (fewer engines)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh chromium firefox-esr webkit2gtk-driver xvfb
bash scripts/build-web.sh >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/web/module -j2 --target serpina_web_test >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
exec node bench/web_figures.mjs "${1:-9}"
