#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer: builds into build-asan, runs
# the whole test suite and two bot levels. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=$BUILD_DIR bash scripts/build.sh -DSPINDLE_SANITIZE=ON -DSPINDLE_BUILD_BENCH=OFF
# Leak checking stays off: Mesa and SDL keep allocations for the life of the
# process, and the full unwinding needed to suppress them is far too slow here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 900
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$BUILD_DIR"/spindle --headless --autoplay "${SANITIZE_LEVELS:-2}" --seed 1 --data-dir "$data" > "$data/levels.jsonl"
python3 scripts/check-autoplay.py "$data/levels.jsonl" --levels "${SANITIZE_LEVELS:-2}" --min-good 0
echo "sanitize: tests and ${SANITIZE_LEVELS:-2} bot levels clean"
