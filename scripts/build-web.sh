#!/usr/bin/env bash
# Builds the game for the browser: the WebAssembly module (build/web/module)
# and the static site around it (build/web/site, index.html at its root), its
# scripts bundled into one module.
# Installs what is missing first, as install-deps.sh does. Run again, it
# rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten librsvg2-bin python3)
bash scripts/install-packages.sh "${packages[@]}"

# Emscripten's tools run on node and need Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs

module=build/web/module
if [ ! -f "$module/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$module" -DCMAKE_BUILD_TYPE=Release -DSERPINA_TESTS=OFF >/dev/null
fi
cmake --build "$module" -j2 --target serpina_web

# The installable page's icons, made from the game's picture.
icons=build/web/icons
mkdir -p "$icons"
for size in 192 512; do
  png="$icons/serpina-$size.png"
  if [ ! "$png" -nt app/icons/serpina.svg ]; then
    rsvg-convert -w "$size" -h "$size" app/icons/serpina.svg -o "$png"
  fi
done

bash scripts/install-bundler.sh

python3 scripts/assemble-web-site.py "$module/web" "$icons" build/web/site
