#!/bin/bash
# Benchmark of lintel-check: a generated clean 20 MB script (so all three passes
# run), checked three times; prints MB per second and peak memory.
#   lintel/lintel_bench.sh [BIN_FOLDER]     (default build/linux/bin)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/linux/bin}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - <<'PY'
import random
random.seed(7)
text = "\u30c6\u30ad\u30b9\u30c8\u8868\u793a\u30fc".encode("cp932")  # trail bytes 0x5C, 0x5B
lines = [
    b'// comment line with ( [ { and "quotes"',
    b'function f%d(a, b) {',
    b'  if ((a[%d] + b) > 0) { x = "' + text + b'\\"q\\""; } /* note */',
    b'  m_x = call(arr[i][j], "http://example/path"); // trailing',
    b'  /* block ( comment',
    b'     still in it ] */ y = [1, 2, (3)];',
    b'}',
]
out = bytearray()
n = 0
while len(out) < 20 * 1024 * 1024:
    for l in lines:
        out += (l % n if b"%d" in l else l) + b"\r\n"
    n += 1
open("big.dde", "wb").write(out)
PY
size=$(stat -c %s big.dde)
echo "input: big.dde, $size bytes, $(grep -c $'\r' big.dde) lines"
"$bin/lintel-check" big.dde
best=
for i in 1 2 3; do
  /usr/bin/time -f "%e %U %S %M" -o time.txt "$bin/lintel-check" big.dde >/dev/null
  read -r secs user sys kb <time.txt
  echo "run $i: $secs s wall, $user s user, $sys s system, peak $kb KB"
  if [ -z "$best" ] || awk "BEGIN{exit !($secs < $best)}"; then best=$secs; cpu=$(awk "BEGIN{print $user + $sys}"); peak=$kb; fi
done
awk -v s="$size" -v t="$best" -v c="$cpu" -v kb="$peak" \
  'BEGIN{printf "best: %.1f MB/s wall (%.2f s for %.1f MB), %.1f MB/s of CPU time, peak memory %.1f MB\n",
         s/1048576/t, t, s/1048576, s/1048576/c, kb/1024}'
