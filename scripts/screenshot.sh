#!/usr/bin/env bash
# Takes the picture of the whole main window (menu bar, toolbar, tree, status bar) that the
# README and the AppStream metadata show: the real program on an X server of its own, resized
# to 800 by 600, after 41 presses of INSERT, captured with ImageMagick's import.
#   scripts/screenshot.sh [PROGRAM] [PICTURE]
# Defaults: build/app/veltrom and packaging/screenshot.png. The program's random keys are
# never seeded, so the picture is the same on every run; nothing is written outside a
# temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/app/veltrom"}
picture=${2:-"$root/packaging/screenshot.png"}
width=800
height=600
. "$root/scripts/lib/xvfb.sh"
need_window_tools screenshot "$program" || exit 1

work=$(mktemp -d)
pid=""
trap 'end_session "$work"' EXIT

start_xvfb "$work" 1024x768
start_program "$work" "$program" "$work/no-drive-a" screenshot || exit 1
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" "$width" "$height"
# The keyboard demonstration, whose keys (0 to 63) are short enough to read: 20 insertions,
# each announced by one press of INSERT and carried out by the next, then one more
# announcement, which names its key and frames the node it will hang under. The pointer
# rests over the view's bottom-left corner, away from the toolbar's tooltips.
xdotool mousemove --window "$window" 4 $((height - 40))
xdotool windowfocus --sync "$window"
xdotool key --delay 20 $(printf 'Insert %.0s' $(seq 41))

# The picture, once the window has settled (the repaints after the presses are done).
settle "$work/shot.ppm" "$window" || { echo "screenshot: the window did not settle" >&2; exit 1; }
kill -0 "$pid" || { cat "$work/program.log" >&2; echo "screenshot: the program ended" >&2; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.ppm")
[ "$size" = "${width}x${height}" ] || { echo "screenshot: the window is $size, not ${width}x${height}" >&2; exit 1; }
# Without the time stamps of the capture, so that an unchanged window gives the same file.
convert "$work/shot.ppm" -strip "$picture"
echo "screenshot: $picture ($size)"
