#!/bin/bash
# The syntax check of the sample scripts, before they are compiled.
set -eu
shopt -s nullglob globstar
scripts=("$KIT_ROOT"/examples/scripts/**/*.dde "$KIT_ROOT"/examples/scripts/**/*.aya)
if [ ${#scripts[@]} = 0 ]; then
  echo "no sample scripts in examples/scripts: nothing to check"
  exit 0
fi
# The checker writes its work file "temp001.log" into the current folder.
work=$KIT_ROOT/build/demo/lintel
mkdir -p "$work" && cd "$work"
failed=0
for script in "${scripts[@]}"; do
  echo "${script#"$KIT_ROOT"/}:"
  # Rows go straight to the terminal, which gets them readable.
  "$KIT_BIN/lintel-check" "$script" || failed=1
done
exit $failed
