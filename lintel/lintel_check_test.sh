#!/bin/bash
# lintel-check: rows on standard output byte for byte, the work file, exit codes.
set -u
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
exe="$KIT_BIN/lintel-check$KIT_EXE"
cd "$work" || exit 1
fail=0

# expect NAME CODE EXPECTED-STDOUT EXPECTED-STDERR -- runs lintel-check on NAME.
expect() {
  local name=$1 code=$2
  printf '%b' "$3" >expected.out
  printf '%b' "$4" >expected.err
  $KIT_EMU "$exe" "$name" >got.out 2>got.err
  local rc=$?
  if [ $rc != "$code" ]; then echo "FAIL $name: exit $rc, wanted $code"; fail=1; fi
  cmp expected.out got.out || { echo "FAIL $name: stdout"; od -c got.out | head; fail=1; }
  cmp expected.err got.err || { echo "FAIL $name: stderr"; od -c got.err | head; fail=1; }
}

# Texts in code page 932.
noerror='\x83\x47\x83\x89\x81\x5b\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42('
mismatch='\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x82\xcc\x91\xce\x89\x9e\x82\xc9\x96\xe2\x91\xe8\x82\xf0\x94\xad\x8c\xa9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42'
bracket='\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x81\x77'
notclosed='\x81\x78\x82\xaa\x95\xc2\x82\xb6\x82\xe7\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42'
quote='\x8d\x73\x96\xda\x82\xcc\x88\xf8\x97\x70\x95\x84\x82\xaa\x95\xc2\x82\xb6\x82\xe7\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42'
nosuch='\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42'

# A clean script with double-byte characters whose trail bytes are "\", "[" and "{".
printf 'x = "\x95\x5c"; // (\r\n/* ( */ f(\x81\x5b\x81\x7b);\r\n' >good.dde
expect good.dde 0 "${noerror}good.dde)\n" ""
printf 'x = "\x95\x5c"; \r\n f(\x81\x5b\x81\x7b);\r\n' >expected.log
cmp expected.log temp001.log || { echo "FAIL work file"; fail=1; }

# Problems: one row per line, then the closing row (empty, or the open bracket).
printf 'a\r)\r\n' >bad.aya
expect bad.aya 1 "bad.aya(2):  2${mismatch}\n\n" ""
printf '(\r\n[\nx\r\n' >open.DDE
expect open.DDE 1 "open.DDE(2):  2${bracket}[${notclosed}\n" ""
printf 's = "a\\\\" ) ";\r\n' >quote.dde
expect quote.dde 1 "quote.dde(1):  1${quote}\n\n" ""
# Three backslashes end the string too; one does not.
printf 's = "a\\\\\\" ) ";\r\nt = "\\" ) ";\r\n' >quote3.dde
expect quote3.dde 1 "quote3.dde(1):  1${quote}\n\n" ""
# A lone LF does not end a line: the ")" is on line 1.
printf 'a\nb\n)\n' >lf.dde
expect lf.dde 1 "lf.dde(1):  1${mismatch}\n\n" ""
# 100 nested openers pass; the 101st overflows.
open100=$(printf '%.0s(' {1..100}); close100=$(printf '%.0s)' {1..100})
printf '%s\r\n%s\r\n' "$open100" "$close100" >deep.dde
expect deep.dde 0 "${noerror}deep.dde)\n" ""
printf '%s(\r\n' "$open100" >deeper.dde
overflow='\x83\x76\x83\x8a\x83\x76\x83\x8d\x83\x5a\x83\x62\x83\x54\x82\xcc\x83\x58\x83\x5e\x83\x62\x83\x4e\x82\xaa\x83\x49\x81\x5b\x83\x6f\x81\x5b\x83\x74\x83\x8d\x81\x5b\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42'
expect deeper.dde 1 "deeper.dde(1): ${overflow}\ndeeper.dde(1):  1${bracket}(${notclosed}\n" ""
# Any extension is checked.
printf '()\r\n' >notes.txt
expect notes.txt 0 "${noerror}notes.txt)\n" ""

# Files that do not pass the existence test.
mkdir folder.dde
expect missing.dde 2 "" "${nosuch}\n"
expect folder.dde 2 "" "${nosuch}\n"
expect "" 2 "" "${nosuch}\n"
if [ -z "$KIT_EXE" ]; then
  # A pipe or device is no script: no wait, no endless read.
  mkfifo pipe.dde && ln -s /dev/zero zero.dde
  expect pipe.dde 2 "" "${nosuch}\n"
  expect zero.dde 2 "" "${nosuch}\n"
fi

# The work file cannot be written: a row says so and the exit code is 2.
rm -f temp001.log && mkdir temp001.log
expect good.dde 2 "temp001.log: \x8d\xec\x8b\xc6\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42\n" ""

[ $fail = 0 ] && echo "lintel-check: ok"
exit $fail
