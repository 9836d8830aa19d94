#!/usr/bin/env bash
# Runs the built program end to end under valgrind's memcheck: a --snapshot after a few
# hundred inputs (the same fixed sequence every time), under the offscreen platform, with
# drive A: in a temporary folder. Fails on any memory error or definite leak, or when the
# program fails. Only Qt's and the system's own reports may be suppressed (memcheck.supp).
#   scripts/memcheck.sh BUILD_DIR [INPUTS]     (INPUTS: 300 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: memcheck.sh BUILD_DIR [INPUTS]}
count=${2:-300}
program="$build/app/veltrom"
[ -x "$program" ] || { echo "memcheck: $program is not built" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed" >&2; exit 1; }

# A fixed mix of every input the command line takes: bash's generator with a fixed seed.
names=(click dblclick space tree insert delete enter)
RANDOM=5
events=""
for ((i = 0; i < count; i++)); do events+="${events:+,}${names[RANDOM % ${#names[@]}]}"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a"
export QT_QPA_PLATFORM=offscreen
export VELTROM_DRIVE_A="$work/a"
export XDG_RUNTIME_DIR="$work"

status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions="$root/scripts/memcheck.supp" --num-callers=30 --log-file="$work/valgrind.log" \
  "$program" --snapshot "$work/view.png" --size 1024x700 --events "$events" || status=$?

grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$work/valgrind.log" | sed 's/^==[0-9]*== *//'
if [ "$status" -ne 0 ] || [ ! -s "$work/view.png" ]; then
  cat "$work/valgrind.log" >&2
  echo "memcheck: failed (status $status) after $count inputs" >&2
  exit 1
fi
echo "memcheck: $count inputs, no errors, no definite leaks"
