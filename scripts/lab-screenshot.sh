#!/usr/bin/env bash
# Takes the picture of Veltrom Lab that the README shows: the real program on an X server of
# its own, 1000 by 660, in the middle of the LR double rotation that inserting 25 into the
# tree of 50 20 60 10 30 needs at 50, its nodes half-way to their new places; captured with
# ImageMagick's import.
#   scripts/lab-screenshot.sh [PROGRAM] [PICTURE]
# Defaults: build/lab/app/veltrom-lab and packaging/lab-screenshot.png. The capture is taken
# while the nodes move, so two runs may catch them a few pixels apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/lab/app/veltrom-lab"}
picture=${2:-"$root/packaging/lab-screenshot.png"}
width=1000
height=660
. "$root/scripts/lib/xvfb.sh"
need_window_tools lab-screenshot "$program" || exit 1

work=$(mktemp -d)
pid=""
trap 'end_session "$work"' EXIT

# Instant playback to build the tree; the rotation is then replayed at a quarter of the speed.
mkdir -p "$work/config/Veltrom"
printf '[playback]\ninstant=true\n' >"$work/config/Veltrom/Veltrom Lab.conf"
start_xvfb "$work" 1280x1024
start_program "$work" "$program" "$work/no-drive-a" lab-screenshot || exit 1
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" "$width" "$height"
xdotool mousemove --window "$window" 4 $((height - 4))
xdotool windowfocus --sync "$window"
# The key field has the focus: five keys, then 25, whose insertion ends on its last step.
xdotool type --delay 30 "50 20 60 10 30"
xdotool key Return ctrl+a
xdotool type --delay 30 "25"
xdotool key Return
sleep 0.5
# Two steps back: the rotation named, its nodes highlighted. Then 0.25x, and one step forward:
# the nodes move to their new places for 1.8 s; the picture is taken half-way.
xdotool key alt+Left alt+Left
sleep 0.5
xdotool key alt+1 alt+Right
sleep 0.8
import -window "$window" "$work/shot.png"
kill -0 "$pid" || { cat "$work/program.log" >&2; echo "lab-screenshot: the program ended" >&2; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "${width}x${height}" ] || { echo "lab-screenshot: the window is $size, not ${width}x${height}" >&2; exit 1; }
convert "$work/shot.png" -strip "$picture"
echo "lab-screenshot: $picture ($size)"
