# An X server of the caller's own, for scripts that drive the real window: sourced, not run.
#   start_xvfb WORK_DIR [WIDTHxHEIGHT]   starts Xvfb on a free display and exports DISPLAY
#   stop_xvfb                            stops it again (safe to call twice)
# Xvfb picks the display number itself (-displayfd), so that several servers of other
# scripts and developers can run side by side.

xvfb_pid=""

start_xvfb() {
  local work=$1 screen=${2:-1280x1024} fifo=$1/xvfb-display display
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh --tests)" >&2; return 1; }
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r display <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$display" ]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$display
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# main_window PID: the id of the program's main window (the visible one named Veltrom),
# waiting until it is mapped (a minute at most).
main_window() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --pid "$1" --name Veltrom 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}
