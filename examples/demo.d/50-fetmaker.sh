#!/bin/bash
# The update index of the sample distribution folder, in both formats.
set -eu
out=$KIT_ROOT/build/demo/dist
rm -rf "$out" && mkdir -p "$(dirname "$out")" && cp -r "$KIT_ROOT/examples/dist" "$out"
"$KIT_BIN/fetmaker" "$out"
"$KIT_BIN/fetmaker" "$out" /2
for index in "$out/index.fet" "$out/index_v2.fet"; do
  echo "$index:"
  head -n 8 "$index" | tr -d '\r' | sed 's/^/  /'
done
