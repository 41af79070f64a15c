#!/bin/bash
# The bounds sprigwell-scan keeps: each case ends by itself with its exact
# declaration lines and exit code, within a memory cap of about one copy of
# its input.
#   - 200 000 nested brackets in a parameter list are one declaration;
#   - a 100 MB line is read once.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/bounds.sh"
exe="$KIT_BIN/sprigwell-scan$KIT_EXE"
mkdir -p "$work/b"
cd "$work/b"
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

brackets() {
  { printf 'function f('; repeat '(' 200000; repeat ')' 200000; printf ') {\r\n}\r\nint y;\r\n'; } >a.dde
  want_out=$({ printf 'function\t1\t0\tf\tfunction f('; repeat '(' 200000; repeat ')' 200000; printf ')\n'; printf 'var\t3\t0\ty\tint y'; })$'\n'
}
long_line() {
  { printf 'int x = "'; repeat a 100000000; printf '";\r\nint y;\r\n'; } >a.dde
  want_out=$'var\t1\t0\tx\tint x\nvar\t2\t0\ty\tint y\n'
}

# name | memory cap in MB | cheap enough for an emulator
while IFS='|' read -r name cap cheap; do
  if [ -n "$KIT_EMU" ] && [ "$cheap" != yes ]; then continue; fi
  $name
  capped "$cap" "$work/b" "$exe" a.dde
  expect "$name" "$want_out" "" 0
done <<'EOF'
brackets|64|yes
long_line|200|no
EOF
rm -f a.dde

exit $fail
