#!/bin/bash
# Benchmark of a batch under Wine: 200 small HPG files converted by the converter
# stand-in through recaster's batch, beside the floor of starting the stand-in 200
# times in a row (the same conversions, nothing else). Prints images per second.
#   recaster/bench.sh [WINDOWS_BUILD_FOLDER]     (default build/windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
cmake --build "$build" --target recaster-bench gildcast -j2 >/dev/null
bin=$build/bin
# Upper-case 8.3 names: the short form of the folder is the folder itself, so Wine
# need not search /tmp for a generated short name on every file the converter opens.
work=/tmp/RCB$$; mkdir "$work"; trap 'rm -rf "$work"' EXIT
images=200
mkdir "$work/IMG"
run() { "$root/cmake/wine-run" "$bin/recaster-bench.exe" "$@"; }
export -f run
export root bin
"$root/tools/with-wine" bash -c "
  set -eu
  run make '$work/IMG' $images
  hyperfine --warmup 1 --runs 3 --export-json '$work/times.json' \
    -n batch \"'$root/cmake/wine-run' '$bin/recaster-bench.exe' batch '$work/IMG'\" \
    -n floor \"'$root/cmake/wine-run' '$bin/recaster-bench.exe' floor '$work/IMG'\"
"
python3 - "$work/times.json" "$images" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
n = int(sys.argv[2])
batch, floor = runs["batch"], runs["floor"]
print(f"batch: {n / batch:.1f} images/s ({batch:.2f} s for {n})")
print(f"floor: {n / floor:.1f} images/s ({floor:.2f} s for {n} converter starts)")
print(f"batch takes {batch / floor:.3f} x the floor")
PY
