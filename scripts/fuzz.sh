#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour
# sanitizers, runs each over its seed corpus, then fuzzes each for FUZZ_SECONDS (60 by
# default). Fails on any finding; the input that shows it is kept in BUILD_DIR/findings.
#   scripts/fuzz.sh [BUILD_DIR]        (default: build-fuzz)
# To replay a finding: BUILD_DIR/fuzz/view_fuzz BUILD_DIR/findings/view-crash-...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-fuzz"}
seconds=${FUZZ_SECONDS:-60}
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

command -v clang++ >/dev/null || { echo "fuzz: clang is not installed (scripts/setup.sh)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTROM_FUZZ=ON -DVELTROM_BUILD_APP=OFF -DVELTROM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tree_fuzz key_file_fuzz view_fuzz lesson_fuzz

# The view target makes its drive A: under TMPDIR; memory is quicker than a disk that syncs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

findings="$build/findings"
mkdir -p "$findings"
failed=()
summary=()
for target in tree_fuzz key_file_fuzz view_fuzz lesson_fuzz; do
  name=${target%_fuzz}
  seeds="$root/fuzz/corpus/$name"
  options=(-timeout=30 -rss_limit_mb=2048 "-artifact_prefix=$findings/$name-")
  # Key files longer than what the reader looks at, so that its limit is tried too. The view
  # target's time goes to painting whole trees: short sequences, many of them; the seeds hold
  # the long ones (every step up to the last), run in full first, and the soak runs a million.
  [ "$name" = key_file ] && options+=(-max_len=40000)
  # Lessons with lines past the length limit, and a shipped lesson or two whole.
  [ "$name" = lesson ] && options+=(-max_len=8192)
  [ "$name" = view ] && fuzz_options=(-max_len=64) || fuzz_options=()
  log="$build/$name.log"

  echo "== $target: seed corpus"
  if ! "$build/fuzz/$target" "${options[@]}" -runs=0 "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"; failed+=("$target (corpus)"); continue
  fi

  echo "== $target: $seconds s"
  work=$(mktemp -d)
  if ! "$build/fuzz/$target" "${options[@]}" "${fuzz_options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        "$work" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"; failed+=("$target")
  fi
  rm -rf "$work"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$target: ${runs:-?} executions in $seconds s, $(( ${runs:-0} / seconds )) per second")
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
echo "fuzzing: no findings"
