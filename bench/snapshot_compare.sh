#!/usr/bin/env bash
# Start-up comparison: the program's --snapshot of a 256-key tree after one click against the
# bare Qt program (snapshot_bare) that draws and saves the same picture, as whole processes,
# alternately (A B A B ...): wall time from the shell's clock, peak resident memory from
# /usr/bin/time.
# Prints every pair, then the medians and the medians of the pair-by-pair ratios A/B.
#   bench/snapshot_compare.sh BUILD_DIR [RUNS] [CPU] [RIVAL]
# BUILD_DIR holds app/veltrom and bench/RIVAL; CPU (default 10) is the core both are pinned to;
# RIVAL is snapshot_bare (default, a QGuiApplication) or snapshot_bare_widgets (a QApplication). Needs /usr/bin/time (Debian package time) and ImageMagick's compare, if present,
# to check that the two pictures are the same.
set -euo pipefail

build=$(cd "${1:?usage: snapshot_compare.sh BUILD_DIR [RUNS] [CPU] [RIVAL]}" && pwd)
runs=${2:-10}
cpu=${3:-10}
rival=${4:-snapshot_bare}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fixed key file on drive A:, settings and runtime files in the scratch folder.
mkdir -p "$work/drive" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
for ((i = 0; i < 256; i++)); do echo $(( (i * 2654435761) % 4294967296 - 2147483648 )); done >"$work/drive/avl.txt"
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
       XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/runtime" VELTROM_DRIVE_A="$work/drive"

a=("$build/app/veltrom" --snapshot "$work/a.png" --size 1280x1024 --events click)
b=("$build/bench/$rival" "$work/drive/avl.txt" "$work/b.png" 1280x1024)

# shellcheck source=pairs.sh
. "$(dirname "$0")/pairs.sh"

measure "${a[@]}" >/dev/null  # warm-up of both (page cache, font cache)
measure "${b[@]}" >/dev/null
if command -v compare >/dev/null; then
  echo "pixels that differ between the two pictures: $(compare -metric AE "$work/a.png" "$work/b.png" /dev/null 2>&1 || true)"
fi
run_pairs "$runs" snapshot "bare Qt, $rival"
