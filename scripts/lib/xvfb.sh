# An X server of the caller's own, and the wait for its screen to settle: the one copy of
# both, for every script and test that drives a real window.
#
# Sourced by a script:
#   start_xvfb WORK_DIR [WIDTHxHEIGHT]   starts Xvfb on a free display and exports DISPLAY
#   stop_xvfb                            stops it again (safe to call twice)
#   settle PICTURE [WINDOW]              waits until three captures in a row agree (the
#                                        program has caught up with its inputs) and leaves the
#                                        last in PICTURE: of WINDOW with ImageMagick's import,
#                                        as a PPM (no time stamps), or of the whole screen as
#                                        XWD without WINDOW (no ImageMagick needed)
#   need_window_tools NAME PROGRAM       fails unless the program is built and xdotool and
#                                        ImageMagick's import are installed
#   start_program WORK_DIR PROGRAM DRIVE_A NAME
#                                        starts the program on that server with its settings,
#                                        data and drive A: under WORK_DIR; sets pid and window
#   other_window PID WINDOW [NAME]       the id of a shown window of PID other than WINDOW
#                                        whose title matches NAME (a dialog), waiting for it
#   gone PID WINDOW                      waits until that window of PID is no longer shown
#   end_session WORK_DIR                 stops the program and the server, removes WORK_DIR
# Run, for programs that are not shell scripts (the real-window tests):
#   bash xvfb.sh serve WORK_DIR [WIDTHxHEIGHT]     starts the server, prints its display
#                                                  (":5") on a line of its own and keeps it
#                                                  until it is sent SIGTERM
#   bash xvfb.sh settle PICTURE WINDOW             as the function; status 1 when the window
#                                                  never settled
# Xvfb picks the display number itself (-displayfd), so that several servers of other
# scripts and developers can run side by side. Windows are found by process and by the ASCII
# part of their titles only: without a locale (a fresh container sets none) xdotool matches
# no title with Chinese in it.

xvfb_pid=""
xvfb_screen=""

start_xvfb() {
  local work=$1 screen=${2:-1280x1024} fifo=$1/xvfb-display display
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh --tests)" >&2; return 1; }
  rm -f "$fifo"
  mkfifo "$fifo"
  # -fbdir: the screen is also a file (XWD), for settle without a window.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -fbdir "$work" -nolisten tcp -noreset 3>"$fifo" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r display <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$display" ]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    xvfb_pid=""
    return 1
  fi
  xvfb_screen=$work/Xvfb_screen0
  export DISPLAY=:$display
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# At most about 20 seconds; a loaded machine or a sanitizer build is slow to repaint.
settle() {
  local picture=$1 window=${2:-} previous="" current same=0 try
  for ((try = 0; try < 150; try++)); do
    if [ -n "$window" ]; then
      import -window "$window" "ppm:$picture" 2>/dev/null || rm -f "$picture"
    else
      cp "${xvfb_screen:?settle without a window needs start_xvfb}" "$picture" 2>/dev/null || rm -f "$picture"
    fi
    current=$( [ -s "$picture" ] && md5sum <"$picture" || echo none)
    if [ "$current" != none ] && [ "$current" = "$previous" ]; then
      same=$((same + 1))
      [ $same -ge 2 ] && return 0
    else
      same=0
    fi
    previous=$current
    sleep 0.1
  done
  return 1
}

# main_window PID: the id of the program's main window (the visible one named Veltrom),
# waiting until it is mapped (a minute at most).
main_window() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --pid "$1" --name Veltrom 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

other_window() {
  local id try
  for ((try = 0; try < 200; try++)); do
    id=$(xdotool search --onlyvisible --pid "$1" --name "${3:-.}" 2>/dev/null | grep -vx "$2" | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

gone() {
  local try
  for ((try = 0; try < 200; try++)); do
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -qx "$2" || return 0
    sleep 0.05
  done
  return 1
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

# Run rather than sourced: the commands above for programs that are not shell scripts.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case ${1:-} in
    serve)
      trap 'stop_xvfb; exit 0' TERM INT
      trap stop_xvfb EXIT
      start_xvfb "$2" "${3:-1280x1024}" || exit 1
      echo "$DISPLAY"
      wait "$xvfb_pid"
      ;;
    settle)
      settle "$2" "${3:?settle needs a window when run}"
      ;;
    *)
      echo "usage: bash xvfb.sh serve WORK_DIR [WIDTHxHEIGHT] | settle PICTURE [WINDOW]" >&2
      exit 2
      ;;
  esac
fi
