#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (headless when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; running headless (600 frames, screenshot at out.png)"
  args=(--headless --frames 600 --screenshot out.png "$@")
fi
exec ./build/spindle "${args[@]}"
