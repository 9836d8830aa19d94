#!/usr/bin/env bash
# Installs what building and running Veltrom needs (no test tools), builds the program and
# starts it. Arguments go to the program; `--snapshot PICTURE` draws into a picture instead
# of opening a window and needs no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"

program="$root/build/app/veltrom"
if [ ! -x "$program" ]; then
  echo "veltrom: the build did not make the program" >&2
  exit 1
fi
# Without a display the program says so itself, and how to draw a picture instead.
exec "$program" "$@"
