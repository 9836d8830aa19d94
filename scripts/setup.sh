#!/usr/bin/env bash
# Installs what Veltrom needs to build, test and run on Debian 12, then configures and
# builds it. Safe to run again: packages already present are skipped, the build is incremental.
#   scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev libgl-dev            # Qt 6 Widgets, PrintSupport and Test
  libxkbcommon-dev                  # wanted by Qt's CMake files for its Gui module
  qt6-translations-l10n             # Qt's own dialogs and buttons in Chinese
  qt6-base-private-dev              # the accessibility test turns Qt's screen-reader support on
  libx11-dev                        # the lock-key panes of the status bar read X11
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  fonts-wqy-microhei                # glyphs for the Chinese menus and about box
  clang libclang-rt-14-dev          # fuzzing and the leak sanitizer's runtime
  valgrind time                     # the end-to-end memory check; peak memory of the soak run
  xvfb xdotool imagemagick          # the real-window tests: an X server, keyboard and mouse, pictures
  dpkg-dev desktop-file-utils appstream groff-base   # the Debian package and its check
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$(nproc)"
