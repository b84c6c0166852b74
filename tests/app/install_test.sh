#!/usr/bin/env bash
# Installs into a scratch prefix and checks that exactly the expected files
# arrive, that the desktop entry and the AppStream metadata validate, that
# both manual pages render without a warning, and that the copyright and the
# changelog are in Debian's formats.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null

expected=$(cat <<'LIST'
usr/bin/serpina
usr/share/applications/de.serpina.Serpina.desktop
usr/share/doc/serpina/changelog.gz
usr/share/doc/serpina/copyright
usr/share/icons/hicolor/128x128/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/16x16/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/24x24/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/256x256/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/32x32/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/48x48/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/64x64/apps/de.serpina.Serpina.png
usr/share/icons/hicolor/scalable/apps/de.serpina.Serpina.svg
usr/share/man/de/man6/serpina.6.gz
usr/share/man/man6/serpina.6.gz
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

# Debian wants gzip -9n: flags byte 0 (no stored name), time stamp 0, and the
# extra-flags byte 2 (most compression); then the same text gives the same bytes.
doc=$scratch/usr/share/doc/serpina
man=$scratch/usr/share/man
for gz in "$doc/changelog.gz" "$man/man6/serpina.6.gz" "$man/de/man6/serpina.6.gz"; do
  gzip -t "$gz"
  header=$(od -An -tx1 -N9 "$gz" | tr -d ' \n')
  [ "${header:6:12}" = "000000000002" ] \
    || { echo "${gz#"$scratch"/} is not compressed with gzip -9n (header $header)"; exit 1; }
done

# man as lintian runs it: anything it says on stderr is a fault of the page.
for page in "$man/man6/serpina.6.gz" "$man/de/man6/serpina.6.gz"; do
  name=${page#"$scratch"/}
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  # groff reads UTF-8 only through preconv (-k).
  warnings+=$(zcat "$page" | groff -k -ww -z -man 2>&1)
  [ -z "$warnings" ] || { echo "$name renders with warnings:"; echo "$warnings"; exit 1; }
  whatis=$(lexgrog "$page" | sed 's/^[^:]*: "\(.*\)"$/\1/')
  [[ "$whatis" == "serpina - "?* ]] || { echo "$name has no usable NAME line: $whatis"; exit 1; }
done

head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || { echo "the copyright file is not in Debian's machine-readable format"; exit 1; }
if ! grep -qx 'License: GPL-3+' "$doc/copyright" || ! grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright"; then
  echo "the copyright file does not name GPL-3+ and where its text is"
  exit 1
fi
zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version >/dev/null \
  || { echo "the changelog is not in Debian's format"; exit 1; }

echo "install layout and metadata are valid"
