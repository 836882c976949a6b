#!/usr/bin/env bash
# Installs the build (build/ or $BUILD_DIR) into a temporary prefix, validates
# the desktop entry and the AppStream metainfo, moves the build folder away and
# runs the installed game headless from another folder: it must find its assets
# beside itself, with nothing from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
prefix=$(mktemp -d)
data=$(mktemp -d)
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
for size in 48 64 128 256 512; do test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.spindle.Spindle.png"; done
away="$BUILD_DIR.away.$$"
mv "$BUILD_DIR" "$away"
trap 'mv "$away" "$BUILD_DIR"; rm -rf "$prefix" "$data"' EXIT
(cd / && env -u SPINDLE_ASSET_DIR "$prefix/bin/spindle" --headless --frames 120 --data-dir "$data" \
  --screenshot "$data/installed.png")
test -s "$data/installed.png"
echo "install: the installed game runs from $prefix"
