#!/bin/bash
# Builds the decoder's libFuzzer target with clang and runs it.
#   voxsplit/fuzz/run.sh [SECONDS]   (default 600; corpus and crashes in build/fuzz/voxsplit)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build/fuzz/voxsplit
mkdir -p "$out/corpus" "$out/crashes"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$here/.." "$here/koe_fuzz.cc" "$here/../koe_decoder.cc" "$here/../koe_tables.cc" -o "$out/koe_fuzz"

# Seeds: a small archive of each block coding.
python3 - "$out/corpus" <<'PY'
import struct, sys, os
def archive(clips):
    head = bytearray(16) + struct.pack('<IIII', len(clips), 0, 22050, 0)
    table = bytearray(); body = bytearray()
    base = 32 + 8 * len(clips)
    for blocks in clips:
        table += struct.pack('<HHI', 0, len(blocks), base + len(body))
        body += b''.join(struct.pack('<H', len(b)) for b in blocks) + b''.join(blocks)
    return bytes(head + table + body)
seeds = {
    'silence': archive([[b'']]),
    'levels': archive([[bytes(range(256)) * 4]]),
    'delta': archive([[b'\x21', b'\x0f\xf8\x12' * 100], [b'']]),
    'mixed': archive([[b'', bytes(1024), b'\x21'], [], [b'\xff' * 700]]),
}
for name, data in seeds.items():
    open(os.path.join(sys.argv[1], name), 'wb').write(data)
PY

cd "$out"
./koe_fuzz -max_total_time="${1:-600}" -max_len=8192 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=crashes/ corpus
