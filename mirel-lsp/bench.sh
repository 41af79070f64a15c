#!/bin/bash
# Benchmark of mirel-lsp: indexing 2000 files (20 MB) at initialize, and the
# latency from a didChange of a 5000-line file to its diagnostics.
#   mirel-lsp/bench.sh [BIN_DIR]     (default build/linux/bin)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/linux/bin}
[ -x "$bin/mirel-lsp" ] || { echo "no $bin/mirel-lsp; build first: cmake --preset linux && cmake --build --preset linux --target mirel-lsp" >&2; exit 1; }
exec python3 "$root/mirel-lsp/bench.py" "$bin/mirel-lsp"
