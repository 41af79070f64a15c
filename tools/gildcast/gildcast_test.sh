#!/bin/bash
# The converter stand-in: both command-line forms write a GAO carrying the given
# offsets and the source's pixels; -lb clears the corner colour, -a sets alpha.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
run() { $KIT_EMU "$KIT_BIN/$@"; }
show() { run "testimage$KIT_EXE" --show "$1"; }
rgb() { show "$1" | sed 's/.* rgb //'; }

run "testimage$KIT_EXE" pic.hpg 16 12 7 9
run "testimage$KIT_EXE" alpha.bmp 16 12
run "testimage$KIT_EXE" photo.png 20 8
run "testimage$KIT_EXE" old.gao 16 12 1 2
src=$(rgb pic.hpg)
printf '16x12 depth 24 offset 7,9 clear 0 rgb %s\n' "$src" >want
show pic.hpg >got
cmp want got

# -lb: the 3x3 corner square takes the lower-left colour and becomes clear.
run GILDCAST.EXE pic.hpg -lb -o./ 300 5
printf '16x12 depth 32 offset 300,5 clear 9 rgb %s\n' "$src" >want
show pic.GAO >got
cmp want got

# No -lb: nothing is clear.
rm pic.GAO
run GILDCAST.EXE pic.hpg -o./ 0 32767
printf '16x12 depth 32 offset 0,32767 clear 0 rgb %s\n' "$src" >want
show pic.GAO >got
cmp want got

# -a: alpha from the red channel of the alpha picture (red 0 at x = 0, and in the
# corner square of a pattern picture: 12 + 3 - 1 = 14 clear pixels... counted below).
run GILDCAST.EXE pic.hpg -aalpha.bmp -o./ 12 34
clear=$(show pic.GAO | sed 's/.* clear \([0-9]*\) .*/\1/')
printf '16x12 depth 32 offset 12,34 clear %s rgb %s\n' "$clear" "$src" >want
show pic.GAO >got
cmp want got
[ "$clear" -gt 0 ]

# A GAO renamed to .bak is converted back to its own name; PNG sources work too.
mv old.gao old.bak
run GILDCAST.EXE old.bak -o./ 3 4
printf '16x12 depth 32 offset 3,4 clear 0 rgb %s\n' "$(rgb old.bak)" >want
show old.GAO >got
cmp want got
run GILDCAST.EXE photo.png -lb -o. 0 0
printf '20x8 depth 32 offset 0,0 clear 4 rgb %s\n' "$(rgb photo.png)" >want
show photo.GAO >got
cmp want got

# Bad command lines and sources fail without writing anything.
for args in "pic.hpg 1 2" "pic.hpg -o./ 1" "pic.hpg -lb -aalpha.bmp -o./ 1 2" "pic.hpg -x -o./ 1 2" \
            "none.hpg -o./ 1 2" "want -o./ 1 2" "pic.hpg -o./ 1 40000"; do
  rm -f pic.GAO none.GAO want.GAO
  if run GILDCAST.EXE $args 2>err; then echo "accepted: $args"; exit 1; fi
  grep -q '^GILDCAST: ' err
  [ ! -e pic.GAO ] && [ ! -e none.GAO ] && [ ! -e want.GAO ]
done
# GILDCAST_LOG records every command line, good or bad, in order.
rm -f calls.log
GILDCAST_LOG="$PWD/calls.log" run GILDCAST.EXE pic.hpg -lb -o./ 1 2
GILDCAST_LOG="$PWD/calls.log" run GILDCAST.EXE pic.hpg 3 2>/dev/null || true
tr -d '\r' <calls.log | sed 's/^[^ ]*GILDCAST\.EXE"* /GILDCAST.EXE /' >got
printf 'GILDCAST.EXE pic.hpg -lb -o./ 1 2\nGILDCAST.EXE pic.hpg 3\n' >want
cmp want got

echo "gildcast: ok"
