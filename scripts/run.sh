#!/usr/bin/env bash
# Installs what building and running Veltrom needs (no test tools), builds both programs and
# starts one of them:
#   scripts/run.sh [ARGUMENTS...]       the classic program, build/app/veltrom
#   scripts/run.sh lab [ARGUMENTS...]   Veltrom Lab, build/lab/app/veltrom-lab
# The arguments go to the program started. `--snapshot PICTURE` (veltrom) and `--render LESSON`
# (veltrom-lab) draw into files instead of opening a window and need no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = lab ]; then
  shift
  name=veltrom-lab
  program="$root/build/lab/app/veltrom-lab"
else
  name=veltrom
  program="$root/build/app/veltrom"
fi
"$root/scripts/setup.sh" "$root/build"

if [ ! -x "$program" ]; then
  echo "$name: the build did not make the program" >&2
  exit 1
fi
# Without a display the program says so itself, and how to draw a picture instead.
exec "$program" "$@"
