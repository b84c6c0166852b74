#!/usr/bin/env bash
# The Debian package round trip: build the .deb, install it with apt-get,
# start the installed serpina under Xvfb (its window "Serpina" must show a
# board and close on Esc), then remove the package again.
# Usage: package-test.sh BUILD_DIR   (needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/serpina_*.deb | head -n 1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$(realpath "$deb")" >/dev/null
[ -x /usr/bin/serpina ] || { echo "/usr/bin/serpina is missing after installing"; exit 1; }
[ -f /usr/share/applications/de.serpina.Serpina.desktop ] || { echo "desktop entry missing"; exit 1; }

status=0
tests/e2e_xvfb.sh /usr/bin/serpina || status=$?

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq serpina >/dev/null
if [ -e /usr/bin/serpina ] || dpkg -s serpina >/dev/null 2>&1; then
  echo "the package did not remove cleanly"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "the installed program failed its run"; exit 1; }
echo "package round trip passed"
