#!/bin/bash
# The kit's main job: compile the sample script project into a package and list its units.
set -eu
out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
cd "$KIT_ROOT/examples/scripts"
echo "scribal main.dde -o<tmp>/sample.duv"
"$KIT_BIN/scribal" main.dde "-o$out/sample.duv" 2>&1
echo "package: $(stat -c %s "$out/sample.duv") bytes"
echo "index  stored name            bytes  compressed"
python3 "$KIT_ROOT/scribal/duv_units.py" "$out/sample.duv" |
  while read -r index name bytes packed; do printf '%5s  %-22s %5s  %10s\n' "$index" "$name" "$bytes" "$packed"; done
