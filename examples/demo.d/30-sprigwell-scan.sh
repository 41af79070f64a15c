#!/bin/bash
# The declarations of the sample scripts, as the project browser lists them:
# kind, line, bold, name and display text.
set -eu
dir=$KIT_ROOT/examples/scripts
files=()
if [ -d "$dir" ]; then
  cd "$dir"
  while IFS= read -r f; do files+=("$f"); done < <(find . -type f \( -name '*.dde' -o -name '*.aya' \) | sed 's|^\./||' | LC_ALL=C sort)
fi
if [ ${#files[@]} = 0 ]; then
  echo "no sample scripts in examples/scripts; step skipped"
  exit 0
fi
"$KIT_BIN/sprigwell-scan" "${files[@]}" || echo "(sprigwell-scan reported problems above)"
