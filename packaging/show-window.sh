# Run inside the fresh root by check-package.sh --fresh-root: starts the installed veltrom on
# an Xvfb of its own, waits until its window has settled and copies the screen (XWD) to FILE.
#   bash show-window.sh FILE
# xvfb.sh (scripts/lib/xvfb.sh, copied beside this script) starts the server and waits.
# Also writes /tmp/fonts-without-chinese.conf: fontconfig with every font folder of the root
# except those of the Chinese fonts, for a run that shows what the window looks like without.
set -eu
out=$1
work=$(mktemp -d)
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  for dir in /usr/share/fonts/*/*; do
    case $dir in *noto* | *wqy* | *cjk*) ;; *) echo "  <dir>$dir</dir>" ;; esac
  done
  echo "  <cachedir>/tmp/fontconfig-without-chinese</cachedir>"
  echo '</fontconfig>'
} >/tmp/fonts-without-chinese.conf

. "$(dirname "$0")/xvfb.sh"
pid=""
trap 'end_session "$work"' EXIT

start_xvfb "$work" 640x480
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
veltrom >"$work/veltrom.log" 2>&1 &
pid=$!
window=$(main_window "$pid") || { cat "$work/veltrom.log"; echo "no main window" >&2; exit 1; }
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 640 480
xdotool mousemove 639 479
settle "$out" || { echo "the screen did not settle" >&2; exit 1; }
cat "$work/veltrom.log"
