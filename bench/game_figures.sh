#!/usr/bin/env bash
# The game's own figures from one bot run: ten levels at 540 x 960 (headless,
# fixed step), one line per level, then the summary:
#   frame wall p99      the whole frame, presenting included (worst level)
#   process CPU mean    CPU of every thread per frame (the rasteriser's too)
#   RSS                 resident memory after level 1, and its growth over the run
#   heap                bytes the allocator holds for the process (the driver's too), same points
#   play rss / heap     the same in the play scene once the results are up, away from any scene's loading
#   live textures       textures alive at the end of each level
# Usage: bench/game_figures.sh [build dir] [levels]   (LP_NUM_THREADS=1 for steadier figures)
set -euo pipefail
build=${1:-build}
levels=${2:-10}
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
"$build/spindle" --headless --autoplay "$levels" --seed 1 --width 540 --height 960 --ads reward=1,inter=1 \
    --data-dir "$d" > "$d/levels.jsonl"
jq -r '"level \(.level): frames \(.frames) wall median \(.frame_wall_ms.median) p99 \(.frame_wall_ms.p99) ms, process cpu mean \(.frame_process_cpu_ms.mean) p99 \(.frame_process_cpu_ms.p99) ms, rss \(.rss_kb / 1024 | floor) MB, heap \(.heap_kb / 1024 | floor) MB, play rss \(.play_rss_kb / 1024 | floor) MB, play heap \(.play_heap_kb / 1024 | floor) MB, live textures \(.live_textures)"' \
    "$d/levels.jsonl"
jq -s -r '"summary: wall p99 worst \(map(.frame_wall_ms.p99) | max) ms, process cpu mean \((map(.frame_process_cpu_ms.mean * .frames) | add) / (map(.frames) | add) | . * 100 | round / 100) ms, rss after level 1 \(.[0].rss_kb / 1024 | floor) MB, growth \(((map(.rss_kb) | max) - .[0].rss_kb) / 1024 | floor) MB, heap after level 1 \(.[0].heap_kb / 1024 | floor) MB, growth \(((map(.heap_kb) | max) - .[0].heap_kb) / 1024 | floor) MB, play-scene rss at level 1 \(.[0].play_rss_kb / 1024 | floor) MB, growth \(((map(.play_rss_kb) | max) - .[0].play_rss_kb) / 1024 | floor) MB, live textures \(map(.live_textures) | min) to \(map(.live_textures) | max)"' \
    "$d/levels.jsonl"
