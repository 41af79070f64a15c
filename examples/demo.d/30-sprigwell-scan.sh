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
for f in "${files[@]}"; do
  echo "$f:"
  "$KIT_BIN/sprigwell-scan" "$f" | sed 's/^/  /' || true
done
echo "tags file (sprigwell-scan --ctags):"
"$KIT_BIN/sprigwell-scan" --ctags "${files[@]}" | grep -v '^!_TAG_' | sed 's/^/  /' || true
