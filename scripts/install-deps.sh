#!/usr/bin/env bash
# Installs what building, playing and testing need on Debian 12, and only
# what is missing. Needs root (or sudo) when something has to be installed.
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  desktop-file-utils appstream dpkg-dev file lintian
  qt6-translations-l10n xclip libxcb-damage0-dev
  dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
  emscripten googletest
)
# The WebAssembly tests run under node; emscripten brings Debian's when
# there is none.
command -v node >/dev/null || packages+=(nodejs)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
