#!/usr/bin/env bash
# The soak of the real window: the built program on an X server of its own, driven through
# xdotool by SOAK_INPUTS (10,000) random inputs: clicks and double clicks on the view, space,
# INSERT, DELETE and Enter, the four menus opened and closed, the about box opened and closed,
# the window resized, the toolbar and the status bar hidden and shown. After SOAK_WARMUP
# (1,000) inputs of the same mix, and then every 1,000 inputs, it waits until the window has
# settled and samples the program's resident memory. At the end the program must be alive,
# answer a click (a double click starts over, the next click removes a key: the window
# changes) and have grown since the warm-up by less than SOAK_GROWTH_KB (5 MB).
# Not part of CI; it takes a few minutes.
#   scripts/window-soak.sh [PROGRAM]      (default: build/app/veltrom)
# SOAK_SEED (1) fixes the sequence. Drive A: and the settings are in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/app/veltrom"}
inputs=${SOAK_INPUTS:-10000}
warmup=${SOAK_WARMUP:-1000}
limit_kb=${SOAK_GROWTH_KB:-5120}
RANDOM=${SOAK_SEED:-1}
. "$root/scripts/lib/xvfb.sh"
need_window_tools window-soak "$program" || exit 1

work=$(mktemp -d)
pid=""
trap 'end_session "$work"' EXIT

start_xvfb "$work" 1280x1024
mkdir -p "$work/a"
start_program "$work" "$program" "$work/a" window-soak || exit 1
width=800
height=600
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" $width $height

alive() { kill -0 "$pid" 2>/dev/null; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
# The window once it has caught up with the inputs sent so far, in $work/settled.ppm.
settled() { settle "$work/settled.ppm" "$window"; }
focus() { xdotool windowfocus "$window" 2>/dev/null || true; }
# A point in the view, whatever bars are shown: below the menu bar and toolbar, above the
# status bar.
view_point() {
  x=$((10 + RANDOM % (width - 20)))
  y=$((60 + RANDOM % (height - 100)))
}
about_box() {
  local dialog
  xdotool key alt+h a
  dialog=$(other_window "$pid" "$window" Veltrom) || { echo "window-soak: the about box did not open" >&2; return 1; }
  xdotool windowfocus "$dialog" 2>/dev/null || true
  if ((RANDOM % 2)); then xdotool key Escape; else xdotool key Return; fi
  gone "$pid" "$dialog" || { echo "window-soak: the about box did not close" >&2; return 1; }
  focus
}

declare -A count=()
one_input() {
  local r=$((RANDOM % 100)) x y
  if ((r < 30)); then
    view_point
    xdotool mousemove --window "$window" "$x" "$y" click 1; count[click]=$((${count[click]:-0} + 1))
  elif ((r < 35)); then
    view_point
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 40 1
    count[dblclick]=$((${count[dblclick]:-0} + 1))
  elif ((r < 50)); then xdotool key space; count[space]=$((${count[space]:-0} + 1))
  elif ((r < 65)); then xdotool key Insert; count[insert]=$((${count[insert]:-0} + 1))
  elif ((r < 80)); then xdotool key Delete; count[delete]=$((${count[delete]:-0} + 1))
  elif ((r < 85)); then xdotool key Return; count[enter]=$((${count[enter]:-0} + 1))
  elif ((r < 89)); then
    # One of the four menus, opened by its mnemonic, closed again.
    local menus=(alt+f alt+e alt+v alt+h)
    xdotool key "${menus[RANDOM % 4]}" Escape Escape; focus; count[menu]=$((${count[menu]:-0} + 1))
  elif ((r < 91)); then about_box; count[about]=$((${count[about]:-0} + 1))
  elif ((r < 95)); then
    width=$((300 + RANDOM % 700))
    height=$((200 + RANDOM % 500))
    xdotool windowsize "$window" "$width" "$height"; count[resize]=$((${count[resize]:-0} + 1))
  elif ((r < 98)); then xdotool key alt+v t; focus; count[toolbar]=$((${count[toolbar]:-0} + 1))
  else xdotool key alt+v s; focus; count[statusbar]=$((${count[statusbar]:-0} + 1))
  fi
}

focus
settled || { echo "window-soak: the window did not settle at the start" >&2; exit 1; }
launch_kb=$(rss_kb)
# A warm-up of the same mix first: the first tree, the first menus, the about box and the
# glyphs of their texts fill caches once; growth is measured from after it.
for ((i = 1; i <= warmup; i++)); do one_input; done
count=()
settled || { echo "window-soak: the window did not settle after the warm-up" >&2; exit 1; }
alive || { cat "$work/program.log" >&2; echo "window-soak: the program ended in the warm-up" >&2; exit 1; }
start_kb=$(rss_kb)
samples=("0: $start_kb")
echo "window-soak: resident memory at launch $launch_kb kB, after $warmup warm-up inputs $start_kb kB"
echo "window-soak: $inputs inputs, seed ${SOAK_SEED:-1}"
started=$SECONDS
for ((i = 1; i <= inputs; i++)); do
  one_input
  if ((i % 1000 == 0)); then
    alive || { cat "$work/program.log" >&2; echo "window-soak: the program ended after $i inputs" >&2; exit 1; }
    settled || { echo "window-soak: the window did not settle after $i inputs" >&2; exit 1; }
    kb=$(rss_kb)
    samples+=("$i: $kb")
    printf '  after %d inputs: %d kB (%+d kB since the warm-up)\n' "$i" "$kb" $((kb - start_kb))
  fi
done

# Does it answer a click? A double click starts the step demonstration over with a full tree;
# the next click removes one of its keys, so the window must change.
xdotool windowsize --sync "$window" 800 600
width=800
height=600
xdotool key alt+v Escape Escape
focus
xdotool mousemove --window "$window" 400 300 click --repeat 2 --delay 40 1
settled || { echo "window-soak: no settled window before the last click" >&2; exit 1; }
cp "$work/settled.ppm" "$work/before.ppm"
xdotool click 1
settled || { echo "window-soak: no settled window after the last click" >&2; exit 1; }
answered=no
cmp -s "$work/before.ppm" "$work/settled.ppm" || answered=yes

end_kb=$(rss_kb)
growth=$((end_kb - start_kb))
printf 'window-soak: inputs by kind:'
for kind in click dblclick space insert delete enter menu about resize toolbar statusbar; do
  printf ' %s %d' "$kind" "${count[$kind]:-0}"
done
echo
echo "window-soak: resident memory samples (kB): ${samples[*]}"
echo "window-soak: $inputs inputs in $((SECONDS - started)) s; after the warm-up $start_kb kB, at the end $end_kb kB: growth $growth kB (limit $limit_kb kB; $((end_kb - launch_kb)) kB since launch)"
status=0
alive || { echo "FAIL: the program is not alive"; status=1; }
[ $answered = yes ] || { echo "FAIL: the program did not answer the last click"; status=1; }
((growth < limit_kb)) || { echo "FAIL: it grew by $growth kB"; status=1; }
[ $status -eq 0 ] && echo "window-soak: alive, answered a click, grew by less than $limit_kb kB"
exit $status
