#!/bin/bash
# Benchmark: scribal on a generated ~50 MB script tree against zlib level 6 alone
# (pigz -z -6 -p 1) on the same source bytes; prints times, their ratio and
# scribal's peak memory. Usage: scribal_bench.sh [BUILD_BIN] [MEGABYTES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/linux/bin}
mb=${2:-50}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
python3 "$here/bench_tree.py" "$work/tree" "$mb"
find "$work/tree" -name '*.dde' | sort | xargs cat >"$work/all.dde"
files=$(find "$work/tree" -name '*.dde' | wc -l)
echo "tree: $files files, $(stat -c %s "$work/all.dde") bytes"

# best of three wall-clock runs, in seconds
best() {
  local best=
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    best=$(python3 -c "import sys; t=$t1-$t0; b='$best'; print(t if not b or t<float(b) else b)")
  done
  echo "$best"
}
cd "$work/tree"
s=$(best "$bin/scribal" main.dde "-o$work/out.duv")
z=$(best sh -c "pigz -z -6 -p 1 -c '$work/all.dde' >'$work/all.zz'")
/usr/bin/time -v "$bin/scribal" main.dde "-o$work/out.duv" 2>"$work/time" >/dev/null
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
echo "package: $(stat -c %s "$work/out.duv") bytes; zlib alone: $(stat -c %s "$work/all.zz") bytes"
python3 - "$s" "$z" "$peak" <<'PY'
import sys
s, z, peak = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
print("scribal: %.3f s   zlib -6 alone: %.3f s   ratio: %.2f   scribal peak memory: %.1f MB" % (s, z, s / z, peak / 1024))
PY
