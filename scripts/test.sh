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

echo "fuzz: mesh reader"
FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash scripts/fuzz-smoke.sh
