#!/usr/bin/env bash
# Installs everything building and testing Veltrom needs, then runs every check CI runs:
#   1. all tests in a normal build;
#   2. the fuzz targets over their corpora and for a bounded time (FUZZ_SECONDS each);
#   3. the soak run of the view's input handlers under the leak sanitizer (SOAK_INPUTS);
#   4. the program end to end under valgrind's memcheck;
#   5. all tests again in a build with the address and undefined-behaviour sanitizers.
# Fails as soon as one of them fails. JOBS (default: the number of processors) limits the
# parallel compile and test jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

"$root/scripts/setup.sh" --tests "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

"$root/scripts/fuzz.sh" "$root/build-fuzz"
"$root/scripts/soak.sh" "$root/build-fuzz"
"$root/scripts/memcheck.sh" "$root/build"

"$root/scripts/setup.sh" --tests "$root/build-sanitize" -DVELTROM_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs")
