#!/bin/bash
# fetmaker /2 against md5sum over a generated tree of about 2000 files and 500 MB.
#   fetmaker/bench.sh [BUILD_BIN]   (default: build/linux/bin, built by ./kit build linux)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/linux/bin}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
tree=$work/tree

# 2000 files in 40 folders, sizes spread from a few bytes to about 1 MB (500 MB in all).
python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(1)
total = 0
for d in range(40):
    folder = os.path.join(root, f"d{d:02}", "inner" if d % 3 == 0 else "")
    os.makedirs(folder, exist_ok=True)
    for f in range(50):
        size = int(random.expovariate(1 / 250_000)) + 1
        total += size
        with open(os.path.join(folder, f"f{f:03}.bin"), "wb") as out:
            out.write(os.urandom(size))
print(f"tree: 2000 files, {total / 1e6:.0f} MB", file=sys.stderr)
PY
find "$tree" -type f | sort >"$work/list"
hyperfine --warmup 1 --runs 5 --export-json "$work/h.json" \
  -n fetmaker "$bin/fetmaker $tree /2" \
  -n md5sum "xargs -a $work/list -d '\n' md5sum >/dev/null"
python3 - "$work/h.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
f, m = r["fetmaker"]["median"], r["md5sum"]["median"]
print(f"fetmaker /2: {f:.3f} s  md5sum: {m:.3f} s  ratio: {f / m:.3f}")
PY
/usr/bin/time -f "fetmaker peak memory: %M KB" "$bin/fetmaker" "$tree" /2
