#!/bin/bash
# Frames per second of the picture while a layer is dragged over 50 layers of
# 640x480 (every move recomposes and repaints), under Wine.
#   spotsmith/bench.sh [BUILD_FOLDER]     (default build/windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
for run in 1 2 3; do
  "$root/tools/with-wine" bash -c '"$KIT_WINE" "$0/bin/spotsmith_drag_bench.exe" 200' "$build"
done
