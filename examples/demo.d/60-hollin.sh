#!/bin/bash
# hollin, the window probe, is a Windows program: the robot runs it under Wine at 96
# and 144 DPI and saves a screenshot of its window each time.
set -eu
build=$KIT_ROOT/build/windows
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "hollin runs under Wine from the Windows build; make it with ./kit test, then run the demo again"
  exit 0
fi
cd "$KIT_ROOT"
cmake --build --preset windows --target hollin hollin_program_test -j 2 >/dev/null
tools/with-wine cmake/wine-run "$build/bin/hollin_program_test.exe" --gtest_brief=1 | grep -v '^Running main'
for shot in "$build"/screenshots/hollin-*.png; do
  echo "screenshot: ${shot#"$KIT_ROOT"/}"
done
