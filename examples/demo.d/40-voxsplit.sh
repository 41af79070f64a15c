#!/bin/bash
# The sample voice archive: every clip into its own WAV file, then clips 1 and 0 joined.
set -eu
archive=../../../examples/voice/sample.koe  # relative to the output folder
out=$KIT_ROOT/build/demo/voxsplit
rm -rf "$out" && mkdir -p "$out" && cd "$out"
echo "voxsplit examples/voice/sample.koe"
"$KIT_BIN/voxsplit" "$archive" 2>&1
echo "voxsplit joined.txt examples/voice/sample.koe,1,0"
"$KIT_BIN/voxsplit" joined.txt "$archive,1,0" 2>&1
echo "WAV files written to ${out#"$KIT_ROOT"/}:"
for f in *.wav; do
  printf '  %-11s %7s bytes  %s s\n' "$f" "$(stat -c %s "$f")" "$(soxi -D "$f" 2>/dev/null || echo '?')"
done
