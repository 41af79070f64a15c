#!/bin/bash
# The bounds scribal keeps: each case ends by itself, with its exact output,
# within a memory cap that holds about one copy of its input.
#   - an include chain deeper than 10 000 is refused as a cycle (407);
#   - 200 000 nested brackets and a 100 MB line are plain text;
#   - a source of 4 GB or more is refused unread (303, file too large);
#   - an include path longer than any system opens is refused unopened (302);
#   - a file included twice at every level makes 2^N units in flat memory.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/bounds.sh"
here=$(cd "$(dirname "$0")" && pwd)
exe="$KIT_BIN/scribal$KIT_EXE"
banner=$'Duv Encoder ver.1.02 rel.3\n'
too_large=27; [ -n "$KIT_EXE" ] && too_large=223  # EFBIG, ERROR_FILE_TOO_LARGE
name_too_long=36; [ -n "$KIT_EXE" ] && name_too_long=206  # ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE
text_of() { python3 "$here/duv_units.py" --text "$2" "$1"; }
# units_count PACKAGE: how many units it holds.
units_count() { python3 "$here/duv_units.py" "$1" | wc -l; }
mkdir -p "$work/b"
cd "$work/b"

# Each case makes main.dde and says what the run must give: want_out, want_err,
# want_rc, and a check of the package.
same_text() { text_of rue.duv 0 | cmp -s - <(printf 'main.dde\0'; cat main.dde; printf '\0') || { echo "FAIL $1: unit text"; fail=1; }; }
one_unit() { [ "$(units_count rue.duv)" = 1 ] || { echo "FAIL $1: units"; fail=1; }; same_text "$1"; }
no_package() { [ ! -e rue.duv ] || { echo "FAIL $1: a package was left"; fail=1; }; }
compiled() { want_out=; want_err="${banner}Write : main.dde"$'\n'; want_rc=0; check=one_unit; }

brackets() {
  { printf 'x = '; head -c 200000 /dev/zero | tr '\0' '('; head -c 200000 /dev/zero | tr '\0' ')'; printf ';\r\n'; } >main.dde
  compiled
}
long_line() {
  { printf 'x = "'; head -c 100000000 /dev/zero | tr '\0' 'a'; printf '";\r\n'; } >main.dde
  compiled
}
# An include path of 10 MB on one line: no system opens it (302, name too long).
long_include() {
  { printf '#include "'; head -c 10000000 /dev/zero | tr '\0' a; printf '"\r\n'; } >main.dde
  want_out="$(sj "はぅ～・・・　『")$(head -c 10000000 /dev/zero | tr '\0' a)$(sj "が開けないの($name_too_long)』")"$'\n'
  want_err=$banner; want_rc=1; check=no_package
}
huge() {
  sparse main.dde 4G 'int a;'
  want_out="$(sj "えぐえぐ・・・　『main.ddeからの読み込みでエラーなの($too_large)』")"$'\n'
  want_err=$banner; want_rc=1; check=no_package
}
# A file included twice at every level, 16 levels: 2^17 - 1 units, level by level.
twice() {
  for i in $(seq 0 15); do printf '#include "l%d.dde"\r\n#include "l%d.dde"\r\n' $((i + 1)) $((i + 1)) >"l$i.dde"; done
  printf 'int end;\r\n' >l16.dde
  mv l0.dde main.dde
  want_out=; want_rc=0; check=all_units
  want_err=$banner$({ echo 'Write : main.dde'; for i in $(seq 1 16); do yes "Write : l$i.dde" | head -n $((1 << i)); done; })$'\n'
}
all_units() { [ "$(units_count rue.duv)" = 131071 ] || { echo "FAIL $1: units"; fail=1; }; }
# A chain of 10 001 different files: the include at depth 10 000 is refused.
deep() {
  for i in $(seq 1 10000); do printf '#include "f%d.dde"\r\n' $((i + 1)) >"f$i.dde"; done
  printf 'int end;\r\n' >f10001.dde
  mv f1.dde main.dde
  want_out="$(sj "f10000.dde:1 はぅ～・・・　『f10001.ddeを読み込むと終わらなくなっちゃうの』")"$'\n'
  want_rc=1; check=no_package
  # Past 64 KB the progress lines are shown as they go; those still held when
  # the compile fails are dropped.
  want_err=$banner$({ echo 'Write : main.dde'; for i in $(seq 2 9999); do echo "Write : f$i.dde"; done; } |
    awk '{ held = held $0 "\n" } length(held) > 65536 { printf "%s", held; held = "" }'; echo .)
  want_err=${want_err%.}
}

# name | memory cap in MB | cheap enough for an emulator
while IFS='|' read -r name cap cheap; do
  if [ -n "$KIT_EMU" ] && [ "$cheap" != yes ]; then continue; fi
  rm -f ./*.dde rue.duv
  $name
  capped "$cap" "$work/b" "$exe" main.dde
  expect "$name" "$want_out" "$want_err" "$want_rc"
  $check "$name"
done <<'EOF'
brackets|64|yes
long_line|200|no
huge|64|yes
long_include|100|yes
twice|100|no
deep|100|yes
EOF
rm -f ./*.dde rue.duv

# Memory that runs out is a failed package, said as such (301 with the system's
# "not enough memory"), with nothing left behind. Only where running out is a
# failed allocation: a sanitizer ends the run itself, and Wine takes no cap.
if [ -n "$KIT_EMU" ] || grep -qa __asan_init "$exe"; then
  echo "memory runs out: skipped, no failing allocation in this build"
else
  long_line
  capped 60 "$work/b" "$exe" main.dde
  expect out-of-memory "$(sj "えぐえぐ・・・　『rue.duvへの出力ファイルへの書き込みでエラーが起きたの(12)』")"$'\n' "$banner" 1
  [ -z "$(ls | grep -v '^main\.dde$')" ] || { echo "FAIL out-of-memory: files left"; ls; fail=1; }
  rm -f main.dde
fi

exit $fail
