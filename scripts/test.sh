#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds, runs every test, the
# headless smoke run and three levels of the player bot; then the sanitizer
# build (clang) runs the tests and two bot levels with no report, and the
# fuzz targets (mesh reader, remote configuration, pattern assets) from that
# same build. Any failure fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says when it began, so a slow run shows where its time went.
stage() { echo "$1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }
bash scripts/install-deps.sh
bash scripts/check-format.sh
stage "build"
bash scripts/build.sh
stage "tests"
JOBS=${JOBS:-$(nproc)}
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 300

stage "smoke: headless start-up"
smoke_dir=$(mktemp -d)
./build/spindle --headless --frames 120 --data-dir "$smoke_dir" --screenshot "$smoke_dir/smoke.png"
test -s "$smoke_dir/smoke.png"
echo "smoke: ok"

stage "install: the installed tree runs on its own"
bash scripts/check-install.sh
(cd build && cpack -G DEB >/dev/null)
dpkg-deb --field build/spindle_*.deb Depends | grep -q libsdl2
echo "package: $(ls build/spindle_*.deb)"

stage "bot: three levels"
bot_dir=$(mktemp -d)
# A small window and one-second adverts: the same game, less to draw and wait for. Each frame
# drawn only where it changed is drawn whole too and must be the same picture.
./build/spindle --headless --autoplay 3 --seed 1 --width 360 --height 640 --ads reward=1,inter=1 --data-dir "$bot_dir" \
  --screenshot-dir "$bot_dir/shots" --check-partial-frames > "$bot_dir/levels.jsonl"
./build/check_autoplay "$bot_dir/levels.jsonl" --levels 3 --min-good 2 --data-dir "$bot_dir"
ls "$bot_dir"/shots/level01_*_turning.png > /dev/null

stage "sanitize: tests and bot under AddressSanitizer and UBSan"
# The same sources' assets: taken from the build above, not rasterised again.
ASSETS_FROM=build/assets ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-san} bash scripts/sanitize.sh

stage "fuzz: mesh reader, remote configuration, pattern assets"
BUILD_DIR=${ASAN_BUILD_DIR:-build-san} FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash scripts/fuzz-smoke.sh
stage "done"
