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

measure() {  # prints "wall_seconds peak_KiB" of one run of the command
  local start=$EPOCHREALTIME end
  local pin=(taskset -c "$cpu")
  [ "$cpu" = none ] && pin=()
  /usr/bin/time -f '%M' -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$work/time")"
}

measure "${a[@]}" >/dev/null  # warm-up of both (page cache, font cache)
measure "${b[@]}" >/dev/null
: >"$work/pairs"
for ((r = 0; r < runs; r++)); do
  read -r wa ma < <(measure "${a[@]}")
  read -r wb mb < <(measure "${b[@]}")
  echo "$wa $ma $wb $mb" | tee -a "$work/pairs"
done
awk '
  function median(v, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { n++; wa[n] = $1; ma[n] = $2; wb[n] = $3; mb[n] = $4; rw[n] = $1 / $3; rm[n] = $2 / $4 }
  END {
    printf "veltrom-lab (A) wall %.3f s, peak %.1f MiB; bare QMainWindow (B) wall %.3f s, peak %.1f MiB\n",
      median(wa, n), median(ma, n) / 1024, median(wb, n), median(mb, n) / 1024
    printf "A/B: wall %.2f, peak memory %.2f (medians of %d pairs)\n", median(rw, n), median(rm, n), n
  }' "$work/pairs"
