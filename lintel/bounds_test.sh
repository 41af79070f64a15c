#!/bin/bash
# The bounds lintel-check keeps: each case ends by itself with its exact rows,
# exit code and work file, within a memory cap that holds about one line.
#   - 200 000 nested brackets or comments on one line overflow the nesting
#     stack once and leave the outermost opener open;
#   - a 100 MB line is checked whole;
#   - a file of many long lines costs one line, whatever its size.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/bounds.sh"
exe="$KIT_BIN/lintel-check$KIT_EXE"
mkdir -p "$work/b"
cd "$work/b"

sj_row() { sj "$1"; printf '\n'; }
noerror() { sj_row "エラーはありませんでした。(b.dde)"; }
overflow=$(sj "b.dde(1): プリプロセッサのスタックがオーバーフローしました。")
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
# The work file holds the line as it is, or nothing of it.
same_work() { cmp -s temp001.log <(cat b.dde; printf '\r\n') || { echo "FAIL $1: work file"; fail=1; }; }
empty_work() { cmp -s temp001.log <(printf '\r\n') || { echo "FAIL $1: work file"; fail=1; }; }
no_check() { :; }

# Each case makes b.dde and sets want_out, want_rc and a check of the work file.
brackets() {
  { printf 'x = '; repeat '(' 200000; repeat ')' 200000; printf ';'; } >b.dde
  want_out="$overflow"$'\n'"$(sj_row "b.dde(1):  1行目の括弧『(』が閉じられていません。")"
  want_rc=1; check=same_work
}
comments() {
  { printf 'x = 1; '; for _ in $(seq 1 20000); do printf '/*/*/*/*/*/*/*/*/*/*'; done; printf 'y'; } >b.dde
  want_out="$overflow"$'\n'"$(sj_row "b.dde(1):  1行目のコメント『/*』が閉じられていません。")"
  want_rc=1; check=empty_work
}
long_line() {
  { printf 'x = "'; repeat a 100000000; printf '";'; } >b.dde
  want_out=$(noerror); want_rc=0; check=same_work
}
# 48 lines of 1 MB - 2 NUL bytes and a line end: a sparse file, more than the cap.
many_lines() {
  python3 -c "
f = open('b.dde', 'wb'); f.truncate(48 << 20)
for i in range(1, 49): f.seek((i << 20) - 2); f.write(b'\r\n')"
  want_out=$(noerror); want_rc=0; check=no_check
}

# name | memory cap in MB | cheap enough for an emulator
while IFS='|' read -r name cap cheap; do
  if [ -n "$KIT_EMU" ] && [ "$cheap" != yes ]; then continue; fi
  rm -f b.dde temp001.log
  $name
  capped "$cap" "$work/b" "$exe" b.dde
  expect "$name" "$want_out"$'\n' "" "$want_rc"
  $check "$name"
done <<'EOF'
brackets|64|yes
comments|64|yes
long_line|200|no
many_lines|32|no
EOF
rm -f b.dde temp001.log

exit $fail
