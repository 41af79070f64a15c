#!/bin/bash
# Benchmark of sprigwell-scan: a generated project of 2000 script files (20 MB),
# scanned as a whole; Universal Ctags over the same files (as C) for reference.
# Prints files per second, MB per second, the ratio to ctags and peak memory.
#   sprigwell/scan_bench.sh [BIN_DIR]     (default build/linux/bin)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/linux/bin}
scan=$bin/sprigwell-scan
[ -x "$scan" ] || { echo "no $scan; build first: cmake --preset linux && cmake --build --preset linux" >&2; exit 1; }
command -v ctags >/dev/null || { echo "ctags (universal-ctags) is missing" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

python3 - "$work/project" <<'PY'
import os, random, sys
out = sys.argv[1]
rnd = random.Random(6)
jp = "選択肢を表示します".encode("cp932")
for d in range(20):
    os.makedirs(f"{out}/scene{d:02}", exist_ok=True)
    for f in range(100):
        lines = [b"// generated scene script", b'#include "defs.dde"']
        n = 0
        while sum(len(l) + 2 for l in lines) < 10240:
            n += 1
            k = rnd.randrange(4)
            if k == 0:
                lines.append(b"int g_v%d = %d;" % (n, rnd.randrange(1000)))
            elif k == 1:
                lines += [b"function f%d(int a, string b) {" % n,
                          b'  if (a > 0) { Print("' + jp + b'"); }', b"  /* keep */ return;", b"}"]
            elif k == 2:
                lines += [b"action act%d@(m_x>%d)=m_y<%d {" % (n, n, n * 2),
                          b"  string s = \"a\\\"b\"; int t = (a + (b * 2));", b"}"]
            else:
                lines += [b"string Name%d(int n) {" % n, b"  return IntToStr(n);", b"}"]
        with open(f"{out}/scene{d:02}/s{f:03}.dde", "wb") as fh:
            fh.write(b"\r\n".join(lines) + b"\r\n")
PY

cd "$work/project"
files=(scene*/*.dde)
bytes=$(cat "${files[@]}" | wc -c)
mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
echo "project: ${#files[@]} files, $mb MB"

# best of three: wall seconds and peak resident kB
measure() {
  local best_t= best_m=
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || true
    read -r t m <"$work/time"
    if [ -z "$best_t" ] || awk -v a="$t" -v b="$best_t" 'BEGIN { exit !(a < b) }'; then best_t=$t; best_m=$m; fi
  done
  echo "$best_t $best_m"
}

report() {
  local name=$1 t=$2 m=$3
  awk -v n="$name" -v t="$t" -v m="$m" -v f="${#files[@]}" -v b="$bytes" 'BEGIN {
    if (t <= 0) t = 0.005
    printf "%-26s %7.2f s %9.0f files/s %7.1f MB/s  peak %6.1f MB\n", n, t, f / t, b / 1048576 / t, m / 1024 }'
}

read -r scan_t scan_m < <(measure "$scan" "${files[@]}")
read -r tags_t tags_m < <(measure "$scan" --ctags "${files[@]}")
read -r ctags_t ctags_m < <(measure ctags -R --langmap=C:+.dde -f - .)
report "sprigwell-scan" "$scan_t" "$scan_m"
report "sprigwell-scan --ctags" "$tags_t" "$tags_m"
report "ctags -R (as C)" "$ctags_t" "$ctags_m"
awk -v a="$scan_t" -v c="$ctags_t" 'BEGIN { if (a <= 0) a = 0.005; printf "sprigwell-scan is %.1fx the speed of ctags -R\n", c / a }'
