#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer (and LeakSanitizer): builds
# with clang into build-san (ASAN_BUILD_DIR), the same build the mesh reader
# fuzzer then runs from, and runs the whole test suite and two bot levels
# (SANITIZE_LEVELS); then a ThreadSanitizer build (TSAN_BUILD_DIR) runs the
# services tests. Any report fails the run. ASSETS_FROM names a built asset
# folder to use instead of building the assets again.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-san}
JOBS=${JOBS:-$(nproc)}
assets=()
if [ -n "${ASSETS_FROM:-}" ]; then
  assets=(-DSPINDLE_ASSETS_FROM="$(cd "$ASSETS_FROM" && pwd)")
fi
CC=clang CXX=clang++ BUILD_DIR=$BUILD_DIR BUILD_TYPE=RelWithDebInfo bash scripts/build.sh -DSPINDLE_SANITIZE=ON -DSPINDLE_FUZZ=ON \
  -DSPINDLE_PCH=ON -DSPINDLE_BUILD_TESTS=ON -DSPINDLE_BUILD_BENCH=OFF "${assets[@]}"
bash scripts/with-sanitizers.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 900
levels=${SANITIZE_LEVELS:-2}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A small window and one-second adverts: the same game, less to draw and wait for.
bash scripts/with-sanitizers.sh "$BUILD_DIR"/spindle --headless --autoplay "$levels" --seed 1 --width 360 --height 640 \
  --ads reward=1,inter=1 \
  --data-dir "$data" > "$data/levels.jsonl"
"$BUILD_DIR"/check_autoplay "$data/levels.jsonl" --levels "$levels" --min-good 0 --data-dir "$data"
echo "sanitize: tests and $levels bot levels clean"

# ThreadSanitizer: the services talk to the advertising network's thread and
# the other stand-ins' workers; their test program runs with no data race.
TSAN_BUILD_DIR=${TSAN_BUILD_DIR:-build-tsan}
CC=clang CXX=clang++ cmake -S . -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDLE_TSAN=ON -DSPINDLE_PCH=ON \
  -DSPINDLE_BUILD_TESTS=ON -DSPINDLE_BUILD_BENCH=OFF "${assets[@]}" >/dev/null
cmake --build "$TSAN_BUILD_DIR" -j "$JOBS" --target services_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}" SPINDLE_TEST=1 \
  "$TSAN_BUILD_DIR"/services_tests --gtest_brief=1
echo "sanitize: services tests clean under ThreadSanitizer"
