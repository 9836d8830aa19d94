#!/usr/bin/env bash
# Installs what Veltrom needs on Debian 12 (with apt-get, as root or through sudo), then
# configures and builds it. Safe to run again: packages already present are skipped, the
# build is incremental.
#   scripts/setup.sh [--tests] [BUILD_DIR] [extra cmake arguments...]
# Without --tests: only what building and running the program needs, and a build of the
# program alone. With --tests: also the test frameworks, the fuzzing and memory-checking
# tools, the benchmark libraries and the package tools, and a build of everything.
# JOBS (default: the number of processors) limits the parallel compile jobs.
set -euo pipefail

with_tests=no
if [ "${1:-}" = --tests ]; then
  with_tests=yes
  shift
fi

# Building and running the program.
packages=(
  cmake g++ make pkgconf
  qt6-base-dev libgl-dev            # Qt 6 Widgets and PrintSupport
  libxkbcommon-dev                  # wanted by Qt's CMake files for its Gui module
  qt6-translations-l10n             # Qt's own dialogs and buttons in Chinese
  libx11-dev                        # the lock-key panes of the status bar read X11
  fonts-wqy-microhei                # glyphs for the Chinese menus and about box
  fonts-dejavu-core fonts-dejavu-extra  # the Lab's pictures: DejaVu Sans and its condensed face for keys
  qt6-svg-dev                       # the lab's SVG export
  qt6-tools-dev qt6-l10n-tools      # the lab's translations (lupdate, lrelease, CMake's qt_add_translations)
)
# Testing, fuzzing, measuring and packaging.
test_packages=(
  libgtest-dev libgmock-dev         # the unit and end-to-end tests
  libbenchmark-dev libboost-dev     # the benchmark and its contender
  clang libclang-rt-14-dev          # fuzzing and the leak sanitizer's runtime
  valgrind time                     # the end-to-end memory check; peak memory of the soak run
  dpkg-dev file lintian             # making the Debian package and checking it
  desktop-file-utils appstream groff-base   # checking its desktop entry, metadata, manual page
  xvfb xdotool imagemagick          # a real window on an X server of its own: screenshot, soak
  openbox x11-utils                 # a window manager on it, and xprop to read the frame it adds
  qt6-base-private-dev              # the accessibility test turns Qt's screen-reader support on
  poppler-utils                     # the lab's handout test reads its PDF (pdfinfo, pdftotext)
  chromium                          # the lab's web page test opens the page in headless Chromium
)
[ $with_tests = yes ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true
if [ $with_tests = yes ]; then
  parts=(-DVELTROM_BUILD_TESTS=ON -DVELTROM_BUILD_BENCH=ON)
else
  parts=(-DVELTROM_BUILD_TESTS=OFF -DVELTROM_BUILD_BENCH=OFF)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${parts[@]}" "$@"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
