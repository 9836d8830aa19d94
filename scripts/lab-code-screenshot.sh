#!/usr/bin/env bash
# Takes the picture of Veltrom Lab's Code dock: the real program on an X server of its own,
# 1280 by 760, with a lesson that asks for the library's C source beside the picture
# (`code c`) and inserts 10 30 20, stopped at the first half of the RL rotation at 10 (the
# middle tree, rotated right at 30), the line of tree_rotate.c that did it lit. The history
# dock is hidden, so that the code has the window's height. Captured with ImageMagick's import
# once the window has settled.
#   scripts/lab-code-screenshot.sh [PROGRAM] [PICTURE] [pseudo]
# Defaults: build/lab/app/veltrom-lab and packaging/lab-code.png; with "pseudo", the
# pseudo-code tab instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/lab/app/veltrom-lab"}
picture=${2:-"$root/packaging/lab-code.png"}
tab=${3:-c}
width=1280
height=760
. "$root/scripts/lib/xvfb.sh"
need_window_tools lab-code-screenshot "$program" || exit 1

work=$(mktemp -d)
pid=""
trap 'end_session "$work"' EXIT

mkdir -p "$work/config/Veltrom"
printf '[playback]\ninstant=true\n' >"$work/config/Veltrom/Veltrom Lab.conf"
printf 'title An RL rotation\ncode %s\ninsert 10 30 20\n' "$tab" >"$work/rl.lesson"
# The program opens the lesson given to it; the wrapper keeps its process id.
printf '#!/bin/sh\nexec "%s" "%s"\n' "$program" "$work/rl.lesson" >"$work/lab"
chmod +x "$work/lab"
start_xvfb "$work" 1400x900
start_program "$work" "$work/lab" "$work/no-drive-a" lab-code-screenshot || exit 1
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" "$width" "$height"
xdotool mousemove --window "$window" 4 $((height - 4))
xdotool windowfocus --sync "$window"
# F9 hides the history. The lesson stands at its first step: to the third insertion (20), to
# its last step, and two steps back: the first half of the RL rotation.
xdotool key F9 alt+Next alt+Next alt+End alt+Left alt+Left
settle "$work/shot.ppm" "$window" || { echo "lab-code-screenshot: the window never settled" >&2; exit 1; }
kill -0 "$pid" || { cat "$work/program.log" >&2; echo "lab-code-screenshot: the program ended" >&2; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.ppm")
[ "$size" = "${width}x${height}" ] || { echo "lab-code-screenshot: the window is $size, not ${width}x${height}" >&2; exit 1; }
convert "$work/shot.ppm" -strip "$picture"
echo "lab-code-screenshot: $picture ($size)"
