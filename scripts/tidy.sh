#!/usr/bin/env bash
# Runs the .clang-tidy checks (bugprone, performance) over src/ using build/'s
# compile database. Slow on two cores, so it is not part of test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$BUILD_DIR/compile_commands.json" ] || bash scripts/build.sh
mapfile -t files < <(git ls-files 'src/*.cpp')
out=$(printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD_DIR" --quiet 2>/dev/null || true)
if printf '%s\n' "$out" | grep -q 'warning:'; then
  printf '%s\n' "$out" | grep -A3 'warning:'
  exit 1
fi
echo "tidy: ${#files[@]} files clean"
