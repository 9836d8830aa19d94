# An X server of the caller's own, for scripts that drive the real window: sourced, not run.
#   start_xvfb WORK_DIR [WIDTHxHEIGHT]   starts Xvfb on a free display and exports DISPLAY
#   stop_xvfb                            stops it again (safe to call twice)
#   need_window_tools NAME PROGRAM       fails unless the program is built and xdotool and
#                                        ImageMagick's import are installed
#   start_program WORK_DIR PROGRAM DRIVE_A NAME
#                                        starts the program on that server with its settings,
#                                        data and drive A: under WORK_DIR; sets pid and window
#   end_session WORK_DIR                 stops the program and the server, removes WORK_DIR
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

need_window_tools() {
  local name=$1 program=$2 tool
  [ -x "$program" ] || { echo "$name: $program is not built" >&2; return 1; }
  for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is not installed (scripts/setup.sh --tests)" >&2; return 1; }
  done
}

# The program on the caller's X server, with nothing of the user's: settings, data and the
# runtime folder under the work folder, drive A: where the caller says. Sets pid and window
# (the main window's id); NAME prefixes the message when no window appears.
start_program() {
  local work=$1 program=$2 drive_a=$3 name=$4
  mkdir -p "$work/config" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb VELTROM_DRIVE_A="$drive_a" \
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/program.log" 2>&1 &
  pid=$!
  window=$(main_window "$pid") || { cat "$work/program.log" >&2; echo "$name: no main window" >&2; return 1; }
}

# Ends what start_xvfb and start_program started and removes the work folder; for a trap.
end_session() {
  if [ -n "${pid:-}" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$1"
}
