# Run inside the fresh root by check-package.sh --fresh-root: starts the installed veltrom on
# an Xvfb of its own, waits until its window has settled and copies the screen (XWD) to FILE.
#   bash show-window.sh FILE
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

xvfb=""
app=""
stop() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -fbdir "$work" -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r display <"$work/display"
export DISPLAY=:$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
veltrom >"$work/veltrom.log" 2>&1 &
app=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" --name Veltrom | head -n 1)
[ -n "$window" ] || { cat "$work/veltrom.log"; echo "no main window" >&2; exit 1; }
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 640 480
xdotool mousemove 639 479
# The screen once three looks in a row agree.
same=0
previous=""
for _ in $(seq 100); do
  current=$(md5sum <"$work/Xvfb_screen0")
  if [ "$current" = "$previous" ]; then same=$((same + 1)); else same=0; fi
  [ $same -ge 2 ] && break
  previous=$current
  sleep 0.2
done
cp "$work/Xvfb_screen0" "$out"
cat "$work/veltrom.log"
