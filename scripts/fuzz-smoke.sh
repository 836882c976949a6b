#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while: the
# mesh reader for FUZZ_SECONDS (default 30), the JSON readers (remote
# configuration, pattern assets) for JSON_FUZZ_SECONDS (default 10). Fails on
# any crash or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
SECONDS_TO_RUN=${FUZZ_SECONDS:-30}
JSON_SECONDS=${JSON_FUZZ_SECONDS:-10}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPINDLE_FUZZ=ON -DSPINDLE_BUILD_TESTS=OFF -DSPINDLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target MeshReaderFuzz RemoteConfigFuzz PatternAssetFuzz

# name, seeds folder, seconds, max input length, extra flags
run() {
  local target=$1 seeds=$2 secs=$3 maxlen=$4
  shift 4
  # Work on a copy so the checked-in seeds stay as they are.
  local corpus
  corpus=$(mktemp -d)
  cp "fuzz/corpus/$seeds"/* "$corpus"/
  "$BUILD_DIR/$target" -max_total_time="$secs" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD_DIR/$target-" "$@" "$corpus"
  rm -rf "$corpus"
  echo "fuzz: $target ran ${secs}s clean"
}
run MeshReaderFuzz mesh_reader "$SECONDS_TO_RUN" 4096 -dict=fuzz/mesh_reader.dict
run RemoteConfigFuzz remote_config "$JSON_SECONDS" 8192 -dict=fuzz/json.dict
run PatternAssetFuzz pattern_asset "$JSON_SECONDS" 40000 -dict=fuzz/json.dict
