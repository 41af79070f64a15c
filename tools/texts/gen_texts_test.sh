#!/bin/bash
# The texts generator: a sample file byte for byte, and each bad line refused with its line number.
set -u
here=$(cd "$(dirname "$0")" && pwd)
gen=$here/gen_texts.py
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail=0

python3 "$gen" "$here/testdata/texts.txt" "$tmp/out.h" demo::text || fail=1
cmp "$tmp/out.h" "$here/testdata/expected.h" || { echo "generated header differs"; fail=1; }

# line | expected message
while IFS='|' read -r line message; do
  printf 'kOk = "x"\n%s\n' "$line" > "$tmp/bad.txt"
  if out=$(python3 "$gen" "$tmp/bad.txt" "$tmp/bad.h" demo 2>&1); then
    echo "accepted: $line"; fail=1
  elif [ "$out" != "$tmp/bad.txt:2: $message" ]; then
    echo "for '$line': got '$out'"; fail=1
  fi
done <<'CASES'
kEuro = "€"|U+20AC has no CP932 form
kOk = "again"|kOk is defined twice
kOpen = "no end|expected kName = "text"
Name = "x"|expected kName = "text"
kEsc = "\q"|unknown escape \q
CASES
exit $fail
