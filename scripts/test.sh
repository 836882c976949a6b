#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds, runs every test, then
# the headless smoke run. Any failure fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/build.sh
JOBS=${JOBS:-$(nproc)}
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 300

echo "smoke: headless start-up"
smoke_dir=$(mktemp -d)
./build/spindle --headless --frames 120 --data-dir "$smoke_dir" --screenshot "$smoke_dir/smoke.png"
test -s "$smoke_dir/smoke.png"
echo "smoke: ok"

echo "bot: three levels"
bot_dir=$(mktemp -d)
./build/spindle --headless --autoplay 3 --seed 1 --data-dir "$bot_dir" --screenshot-dir "$bot_dir/shots" \
  > "$bot_dir/levels.jsonl"
python3 scripts/check-autoplay.py "$bot_dir/levels.jsonl" --levels 3 --data-dir "$bot_dir" \
  --check-kept ./build/check_kept
test -s "$bot_dir/shots/level01_1_turning.png"

echo "sanitize: tests and bot under AddressSanitizer and UBSan"
bash scripts/sanitize.sh

echo "fuzz: mesh reader"
FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash scripts/fuzz-smoke.sh
