#!/bin/bash
# voxsplit benchmark: decode throughput on a large generated archive, then the whole
# program (join and extract-all) with its elapsed time and peak memory.
#   voxsplit/bench.sh [BUILD_BIN] [CLIPS]   (default build/linux/bin, 40 clips of 30 s)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/linux/bin}
clips=${2:-40}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin/voxsplit_bench" big.koe "$clips"
for mode in join extract; do
  if [ $mode = join ]; then args=(all.wav big.koe); else args=(big.koe); fi
  /usr/bin/time -v "$bin/voxsplit" "${args[@]}" >/dev/null 2>"time.$mode" || true
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "time.$mode")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "time.$mode")
  wav=$(cat *.wav | wc -c)
  awk -v m=$mode -v s="$secs" -v r="$rss" -v w="$wav" 'BEGIN {
    printf "voxsplit %s: %.2f s wall, %.1f MB of WAV written (%.1f MB/s), peak memory %.1f MB\n", m, s, w / 1e6, (s > 0 ? w / 1e6 / s : 0), r / 1024 }'
  rm -f ./*.wav
done
