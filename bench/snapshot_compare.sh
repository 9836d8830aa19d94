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

measure() {  # prints "wall_seconds peak_KiB" of one run of the command
  local start=$EPOCHREALTIME end
  /usr/bin/time -f '%M' -o "$work/time" taskset -c "$cpu" "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$work/time")"
}

measure "${a[@]}" >/dev/null  # warm-up of both (page cache, font cache)
measure "${b[@]}" >/dev/null
if command -v compare >/dev/null; then
  echo "pixels that differ between the two pictures: $(compare -metric AE "$work/a.png" "$work/b.png" /dev/null 2>&1 || true)"
fi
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
    printf "snapshot (A) wall %.3f s, peak %.1f MiB; bare Qt, " rival " (B) wall %.3f s, peak %.1f MiB\n",
      median(wa, n), median(ma, n) / 1024, median(wb, n), median(mb, n) / 1024
    printf "A/B: wall %.2f, peak memory %.2f (medians of %d pairs)\n", median(rw, n), median(rm, n), n
  }' rival="$rival" "$work/pairs"
