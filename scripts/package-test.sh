#!/usr/bin/env bash
# The Debian package round trip: build the .deb, hold it to lintian (any
# error or warning fails), check that the game lies in /usr/games, install it
# with apt-get, start the installed serpina under Xvfb (its window "Serpina"
# must show a board and close on Esc), then remove the package again.
# Usage: package-test.sh BUILD_DIR   (needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

(cd "$build" && cpack -G DEB >/dev/null)
# shellcheck disable=SC2012  # cpack names it serpina_VERSION_ARCH.deb; only a newline in BUILD_DIR could break the line
deb=$(ls -t "$build"/serpina_*.deb | head -n 1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Section Depends

# Informational tags are shown too, but only errors and warnings fail.
lintian --display-info --fail-on error,warning "$deb" \
  || { echo "lintian finds errors or warnings in the package"; exit 1; }
echo "lintian: no errors or warnings"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
grep -qx './usr/games/serpina' <<<"$contents" || { echo "the package has no /usr/games/serpina"; exit 1; }
if grep -q '^\./usr/bin/' <<<"$contents"; then
  echo "the package still has /usr/bin"
  exit 1
fi

DEBIAN_FRONTEND=noninteractive $sudo bash scripts/apt-get-waiting.sh install -y -qq "$(realpath "$deb")" >/dev/null
[ -x /usr/games/serpina ] || { echo "/usr/games/serpina is missing after installing"; exit 1; }
desktop=/usr/share/applications/de.serpina.Serpina.desktop
[ -f "$desktop" ] || { echo "desktop entry missing"; exit 1; }
# The desktop entry starts the game by name, so a user's PATH must find it.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
found=$(PATH=$user_path command -v "$exec_name" || true)
[ "$found" = /usr/games/serpina ] \
  || { echo "Exec=$exec_name finds '$found' on a user's PATH $user_path, not /usr/games/serpina"; exit 1; }

status=0
tests/app/e2e_xvfb.sh /usr/games/serpina || status=$?

DEBIAN_FRONTEND=noninteractive $sudo bash scripts/apt-get-waiting.sh remove -y -qq serpina >/dev/null
if [ -e /usr/games/serpina ] || dpkg -s serpina >/dev/null 2>&1; then
  echo "the package did not remove cleanly"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "the installed program failed its run"; exit 1; }
echo "package round trip passed"
