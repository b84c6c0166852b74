#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing, with apt-get
# (through sudo when not root). Usage: install-packages.sh PACKAGE...
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
apt_get="$(dirname "$0")/apt-get-waiting.sh"
$sudo bash "$apt_get" update -qq
DEBIAN_FRONTEND=noninteractive $sudo bash "$apt_get" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
