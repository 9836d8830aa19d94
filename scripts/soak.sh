#!/usr/bin/env bash
# The soak run: SOAK_INPUTS (one million by default) random inputs through the view's
# handlers under the address and leak sanitizers, ending with the view's destruction. Fails
# on any fault, any leak, or a live heap beyond the current tree; prints the peak memory.
#   scripts/soak.sh [BUILD_DIR]        (default: build-fuzz, shared with scripts/fuzz.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-fuzz"}
inputs=${SOAK_INPUTS:-1000000}
seed=${SOAK_SEED:-1}
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

command -v clang++ >/dev/null || { echo "soak: clang is not installed (scripts/setup.sh)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTROM_FUZZ=ON -DVELTROM_BUILD_APP=OFF -DVELTROM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target view_soak

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -x /usr/bin/time ]; then
  /usr/bin/time -v -o "$build/soak.time" "$build/fuzz/view_soak" "$inputs" "$seed"
  grep -E 'Maximum resident set size|Elapsed' "$build/soak.time"
else
  "$build/fuzz/view_soak" "$inputs" "$seed"
fi
