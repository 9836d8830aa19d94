#!/usr/bin/env bash
# Takes the picture of Veltrom Lab that the README shows: the real program in presentation
# mode on a 1024x768 screen of its own (as a classroom projector's), with openbox as its
# window manager, showing the perfect tree of the keys 1 to 31; captured with ImageMagick's
# import, the whole screen.
#   scripts/lab-screenshot.sh [PROGRAM] [PICTURE]
# Defaults: build/lab/app/veltrom-lab and packaging/lab-screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/lab/app/veltrom-lab"}
picture=${2:-"$root/packaging/lab-screenshot.png"}
screen=1024x768
. "$root/scripts/lib/xvfb.sh"
need_window_tools lab-screenshot "$program" || exit 1
command -v openbox >/dev/null || { echo "lab-screenshot: openbox is not installed (scripts/setup.sh --tests)" >&2; exit 1; }

work=$(mktemp -d)
pid=""
manager=""
trap '[ -n "$manager" ] && kill "$manager" 2>/dev/null; end_session "$work"' EXIT

# Instant playback: each operation shows its last step at once.
mkdir -p "$work/config/Veltrom"
printf '[playback]\ninstant=true\n' >"$work/config/Veltrom/Veltrom Lab.conf"
start_xvfb "$work" "$screen"
# openbox runs its start-up command once it manages the screen.
HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
manager=$!
for ((try = 0; try < 200; try++)); do [ -e "$work/wm-ready" ] && break; sleep 0.05; done
[ -e "$work/wm-ready" ] || { cat "$work/openbox.log" >&2; echo "lab-screenshot: openbox did not start" >&2; exit 1; }
start_program "$work" "$program" "$work/no-drive-a" lab-screenshot || exit 1
# The pointer off the tree before presenting: a move would bring the bar of controls.
xdotool mousemove 1023 767
xdotool windowfocus --sync "$window"
# The key field has the focus: 1 to 31, one insertion each, then F5.
xdotool type --delay 2 "$(seq -s ' ' 1 31)"
xdotool key Return
sleep 0.5
xdotool key F5
sleep 0.5
settle "$work/shot.ppm" "$window" || { echo "lab-screenshot: the window never settled" >&2; exit 1; }
import -window root "$work/shot.png"
kill -0 "$pid" || { cat "$work/program.log" >&2; echo "lab-screenshot: the program ended" >&2; exit 1; }
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "$screen" ] || { echo "lab-screenshot: the screen is $size, not $screen" >&2; exit 1; }
window_size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$window_size" = "$screen" ] || { echo "lab-screenshot: the window is $window_size, not full screen" >&2; exit 1; }
convert "$work/shot.png" -strip "$picture"
echo "lab-screenshot: $picture ($size)"
