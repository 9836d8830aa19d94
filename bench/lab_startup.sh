#!/usr/bin/env bash
# Start-up of veltrom-lab against a bare Qt Widgets program showing an empty QMainWindow
# (lab_startup_bare): each process runs until its first window has been painted and then
# exits, on an X server of the script's own (Xvfb), alternately (A B A B ...). Wall time from
# the shell's clock, peak resident memory from /usr/bin/time. Prints every pair, then the
# medians and the median of the pair-by-pair ratios A/B.
#   bench/lab_startup.sh BUILD_DIR [RUNS] [CPU]
# BUILD_DIR holds lab/app/veltrom-lab and bench/lab_startup_bare; CPU (default 10) is the core
# both are pinned to, or "none" to leave them unpinned (Qt's threads then run beside the main
# one). Needs Xvfb and /usr/bin/time (Debian packages xvfb and time).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: lab_startup.sh BUILD_DIR [RUNS] [CPU]}" && pwd)
runs=${2:-20}
cpu=${3:-10}
work=$(mktemp -d)
# shellcheck source=../scripts/lib/xvfb.sh
. "$here/../scripts/lib/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024

# Settings, data and runtime files of the script's own: the lab starts as on a first run.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
       XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/runtime" VELTROM_DRIVE_A="$work/drive" \
       VELTROM_LAB_EXIT_AFTER_PAINT=1

a=("$build/lab/app/veltrom-lab")
b=("$build/bench/lab_startup_bare")

# shellcheck source=pairs.sh
. "$here/pairs.sh"
measure "${a[@]}" >/dev/null  # warm-up of both (page cache, font cache)
measure "${b[@]}" >/dev/null
run_pairs "$runs" veltrom-lab "bare QMainWindow"
