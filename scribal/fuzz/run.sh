#!/bin/bash
# Builds the package reader's libFuzzer target with clang and runs it.
#   scribal/fuzz/run.sh [SECONDS]   (default 600; corpus and crashes in build/fuzz/scribal-pkg)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build/fuzz/scribal-pkg
mkdir -p "$out/corpus" "$out/crashes"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$here/.." -I"$root/common" "$here/duv_reader_fuzz.cc" "$here/../duv_reader.cc" "$here/../unit_names.cc" \
  "$root/common/md5.cc" -lz -o "$out/duv_reader_fuzz"

# Seeds: small sound packages (one unit, two units, a unit inside a folder).
python3 - "$out/corpus" <<'PY'
import hashlib, os, struct, sys, zlib
def package(units):
    body = b''
    for i, unit in enumerate(units):
        data = zlib.compress(unit, 6)
        body += b'DDEB\xbb\xbb\xba\xbd' + struct.pack('<III', 32 + len(data), len(data), 0)
        body += hashlib.md5(data).digest() + struct.pack('<II', len(unit), i) + data
    body += b'END\0\xba\xb1\xbb\xff\0\0\0\0'
    return b'Uniform Corl File Format 1.00\0\0\0' + struct.pack('<I', len(body)) + body
seeds = {
    'one': package([b'a.dde\0int a;\r\n\0']),
    'two': package([b'main.dde\0#include "lib\\x.dde"\r\n\0', b'lib\\x.dde\0\0']),
    'japanese': package(['表\\テスト.dde'.encode('cp932') + b'\0' + 'こんにちは'.encode('cp932') + b'\0']),
}
for name, data in seeds.items():
    open(os.path.join(sys.argv[1], name), 'wb').write(data)
PY

cd "$out"
./duv_reader_fuzz -max_total_time="${1:-600}" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=crashes/ corpus
