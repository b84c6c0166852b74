#!/usr/bin/env bash
# Installs into a scratch prefix and checks that exactly the expected files
# arrive, and that the desktop entry and the AppStream metadata validate.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null

expected=$(cat <<'LIST'
usr/bin/serpina
usr/share/applications/de.serpina.Serpina.desktop
usr/share/icons/hicolor/128x128/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/16x16/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/24x24/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/256x256/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/32x32/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/48x48/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/64x64/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/scalable/apps/de.serpina.Serpina.svg
usr/share/metainfo/de.serpina.Serpina.metainfo.xml
LIST
)
actual=$(cd "$scratch" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
  echo "installed files differ from the expected list:"
  diff <(printf '%s\n' "$expected" | LC_ALL=C sort) <(printf '%s\n' "$actual") || true
  exit 1
fi

for size in 16 24 32 48 64 128 256; do
  file "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/de.serpina.Serpina.png" | grep -q "$size x $size" \
    || { echo "icon of size $size has the wrong size"; exit 1; }
done
[ -x "$scratch/usr/bin/serpina" ] || { echo "serpina is not executable"; exit 1; }

desktop-file-validate "$scratch/usr/share/applications/de.serpina.Serpina.desktop"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/de.serpina.Serpina.metainfo.xml"
echo "install layout and metadata are valid"
