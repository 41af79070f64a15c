#!/bin/bash
# The converter stand-in at work: a test HPG with an offset becomes a GAO that
# carries the offset it was given and the same pixels.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
"$KIT_BIN/testimage" pic.hpg 64 48 12 34
echo "pic.hpg:  $("$KIT_BIN/testimage" --show pic.hpg)"
echo "GILDCAST.EXE pic.hpg -lb -o./ 300 5"
"$KIT_BIN/GILDCAST.EXE" pic.hpg -lb -o./ 300 5
echo "pic.GAO:  $("$KIT_BIN/testimage" --show pic.GAO)"
