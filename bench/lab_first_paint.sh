#!/usr/bin/env bash
# Start-up of veltrom-lab to its first painted window against a bare Qt Widgets program
# showing an empty QMainWindow of the same size (lab_first_paint_bare), both watched from
# outside by first_pixels: from the fork until three of the window's pixels are on the X
# server. Alternately (A B A B ...), the program pinned to one core and the watcher to
# another, on an X server of the script's own with no window manager, a fresh HOME for every
# run (a first run: no settings, no lesson). Prints every pair, then the medians and the
# median of the pair-by-pair ratios A/B.
#   bench/lab_first_paint.sh BUILD_DIR [PAIRS] [CPU] [PROGRAM_A] [RIVAL]
# BUILD_DIR holds lab/app/veltrom-lab and bench/{first_pixels,lab_first_paint_bare}; PAIRS
# defaults to 20, CPU (the program's core) to 10, or "none" to leave both unpinned; the
# watcher's core is the next one; PROGRAM_A
# (default the lab of BUILD_DIR) is what is timed against the bare program, e.g. another
# build's lab; RIVAL is lab_first_paint_bare (default, the empty window) or
# lab_first_paint_bare_text (the same with one line of text). Needs Xvfb (Debian package xvfb).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: lab_first_paint.sh BUILD_DIR [PAIRS] [CPU] [PROGRAM_A]}" && pwd)
pairs=${2:-20}
cpu=${3:-10}
program_a=${4:-$build/lab/app/veltrom-lab}
rival=${5:-lab_first_paint_bare}
pin_watcher=() pin_program=()
if [ "$cpu" != none ]; then
  pin_watcher=(taskset -c $(( (cpu + 1) % $(nproc) )))
  pin_program=(-c "$cpu")
fi
work=$(mktemp -d)
# shellcheck source=../scripts/lib/xvfb.sh
. "$here/../scripts/lib/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024
unset VELTROM_LAB_EXIT_AFTER_PAINT
export QT_QPA_PLATFORM=xcb

# One watched run of a program with a fresh HOME: prints its seconds to the first picture, or
# says why there is none and fails.
watch() {
  local home status=0
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/drive"
  chmod 700 "$home/runtime"
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
    VELTROM_DRIVE_A="$home/drive" "${pin_watcher[@]}" "$build/bench/first_pixels" "${pin_program[@]}" "$@" \
    >"$work/watch.out" 2>"$work/watch.log" || status=$?
  rm -rf "$home"
  if [ $status -ne 0 ]; then
    echo "lab_first_paint.sh: $1: no painted window" >&2
    cat "$work/watch.log" >&2
    return 1
  fi
  cut -d' ' -f1 "$work/watch.out"
}

a=("$program_a")
b=("$build/bench/$rival")
watch "${a[@]}" >/dev/null  # warm-up of both (page cache, font cache)
watch "${b[@]}" >/dev/null
: >"$work/pairs"
for ((r = 0; r < pairs; r++)); do
  ta=$(watch "${a[@]}")
  tb=$(watch "${b[@]}")
  echo "$ta $tb" | tee -a "$work/pairs"
done
awk -v rival="$rival" -v name="$(basename "$program_a")" '
  function median(v, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { n++; a[n] = $1; b[n] = $2; r[n] = $1 / $2 }
  END {
    printf "to the first painted window: %s (A) %.1f ms, %s (B) %.1f ms (medians)\n", name, median(a, n) * 1000, rival, median(b, n) * 1000
    printf "A/B: %.2f (median of %d pairs)\n", median(r, n), n
  }' "$work/pairs"
