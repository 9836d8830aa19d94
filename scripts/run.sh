#!/usr/bin/env bash
# Installs what building and running Veltrom needs (no test tools), builds the program and
# starts it. Arguments go to the program; `--snapshot FILE.png` draws into a picture instead
# of opening a window and needs no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"

program="$root/build/app/veltrom"
if [ ! -x "$program" ]; then
  echo "veltrom: the build did not make the program" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] && [ $# -eq 0 ]; then
  echo "veltrom: no display here; draw the window into a picture instead: $program --snapshot tree.png --events click" >&2
  exit 1
fi
exec "$program" "$@"
