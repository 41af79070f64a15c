#!/bin/bash
# Builds the message reader's fuzz target with clang (libFuzzer, ASan, UBSan)
# in build/fuzz-lsp and runs it.   mirel-lsp/fuzz.sh [SECONDS]   (default 600)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build=$root/build/fuzz-lsp
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIT_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target mirel_lsp_fuzz -j "$(nproc)"
corpus=$build/corpus
mkdir -p "$corpus"
# Seeds: the messages of the recorded exchanges.
python3 - "$root/mirel-lsp/exchanges.json" "$corpus" <<'PY'
import json, sys
table = json.load(open(sys.argv[1], encoding='utf-8'))
n = 0
for session in table['sessions']:
    for step in session['steps']:
        if 'send' in step:
            body = json.dumps(step['send'], ensure_ascii=False).encode('utf-8')
            raw = b'Content-Length: %d\r\n\r\n' % len(body) + body
        elif 'raw' in step:
            raw = step['raw'].encode('utf-8')
        else:
            continue
        open('%s/seed%03d' % (sys.argv[2], n), 'wb').write(raw)
        n += 1
PY
cd "$build"
"$build/bin/mirel_lsp_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$corpus"
