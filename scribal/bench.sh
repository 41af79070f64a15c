#!/bin/bash
# scribal on a generated ~50 MB script tree against single-threaded zlib level 6
# (pigz -z -6 -p 1, one zlib stream per file) on exactly the bytes of the units it
# stores, taken back out of its package; prints both times, their ratio and
# scribal's peak memory.
#   scribal/bench.sh [BUILD_BIN] [MEGABYTES]   (default: build/linux/bin, 50)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/linux/bin}" && pwd)
mb=${2:-50}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
python3 "$here/bench_tree.py" "$work/tree" "$mb"
cd "$work/tree"
"$bin/scribal" main.dde "-o$work/out.duv" 2>/dev/null

# Each unit's bytes in a file of its own, in unit order.
mkdir "$work/units"
python3 - "$here" "$work/out.duv" "$work/units" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from duv_units import units
data = open(sys.argv[2], 'rb').read()
total = 0
for index, plain, _ in units(data):
    open(os.path.join(sys.argv[3], '%06d' % index), 'wb').write(plain)
    total += len(plain)
print('tree: %d units, %d unit bytes; package %d bytes' % (index + 1, total, len(data)))
PY

hyperfine --warmup 1 --runs 5 --export-json "$work/h.json" \
  -n scribal "$bin/scribal main.dde -o$work/out.duv" \
  -n zlib6 "pigz -z -6 -p 1 -c $work/units/* >/dev/null"
python3 - "$work/h.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
s, z = r["scribal"]["median"], r["zlib6"]["median"]
print(f"scribal: {s:.3f} s  zlib -6 alone on the unit bytes: {z:.3f} s  ratio: {s / z:.3f}")
PY
/usr/bin/time -f "scribal peak memory: %M KB" "$bin/scribal" main.dde "-o$work/out.duv" 2>&1 >/dev/null | tail -1
