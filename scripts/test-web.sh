#!/usr/bin/env bash
# Builds the site and runs the browser tests (tests/web/) against it in the
# three engines Debian ships: Chromium (driven by playwright-core), Firefox
# ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver
# under Xvfb). SERPINA_WEB_ENGINES=chromium,firefox,webkit chooses. The
# tests' module and the native tool that prints a seed's games are built
# here too; screenshots of failures go to build/web/test-output/. Test files
# named as arguments (e.g. chord.test.mjs, orca_page.sh) run alone.
set -euo pipefail
cd "$(dirname "$0")/.."

# The browsers and WebKit's driver, with the X server WebKit's MiniBrowser
# needs; node with npm (Debian's npm package, unless a node that brings its
# own npm is installed already).
packages=(chromium firefox-esr webkit2gtk-driver xvfb cmake g++ make libgtest-dev)
# The printed page's PDF read back as text and as a picture.
packages+=(poppler-utils)
# The screen reader Orca with its speech, a window manager, the
# accessibility bus and the keys for orca_page.sh.
packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox xauth xdotool dbus at-spi2-core
  python3-pyatspi)
command -v npm >/dev/null || packages+=(nodejs npm)
bash scripts/install-packages.sh "${packages[@]}"

bash scripts/build-web.sh
NODE_PATH=/usr/share/nodejs cmake --build build/web/module -j2 --target serpina_web_test

# The native games of a seed, which the page's must equal. In the tests'
# native build when there is one, else a build of its own.
if [ -f build/test/CMakeCache.txt ]; then
  native=build/test
else
  native=build/web/native
  [ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSERPINA_APP=OFF -DSERPINA_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j2 --target seed_games

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
rm -rf build/web/test-output
cd tests/web
# One test file at a time, and out when they are done, where node knows
# how to be told (Debian 12's own node 18 does not; it decides itself).
flags=(--test)
for flag in --test-concurrency=1 --test-force-exit; do
  node "$flag" -e 0 >/dev/null 2>&1 && flags+=("$flag")
done
# The browser tests only: the page's unit tests in unit/ run under CTest.
# The page heard through the real screen reader Orca (orca_page.sh) runs
# here too, in the whole run or named, rather than under CTest: here the
# site it plays is the one just built from the sources.
[ $# -gt 0 ] || set -- *.test.mjs orca_page.sh
tests=()
orca=0
for name in "$@"; do
  if [ "$name" = orca_page.sh ]; then
    orca=1
  else
    tests+=("$name")
  fi
done
if [ ${#tests[@]} -gt 0 ]; then
  SERPINA_SEED_GAMES="$PWD/../../$native/tests/web/seed_games" \
    timeout 3600 node "${flags[@]}" "${tests[@]}"
fi
if [ "$orca" -eq 1 ]; then
  timeout 600 bash orca_page.sh ../../build/web/site
fi
