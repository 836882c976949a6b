#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the mesh reader fuzzer for a
# short while (FUZZ_SECONDS, default 30). Fails on any crash or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
SECONDS_TO_RUN=${FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPINDLE_FUZZ=ON -DSPINDLE_BUILD_TESTS=OFF -DSPINDLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target MeshReaderFuzz

# Work on a copy so the checked-in seeds stay as they are.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/mesh_reader/* "$corpus"/
"$BUILD_DIR"/MeshReaderFuzz -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/mesh_reader.dict -artifact_prefix="$BUILD_DIR"/ "$corpus"
echo "fuzz: mesh reader ran ${SECONDS_TO_RUN}s clean"
