#!/bin/bash
# Whole runs of scribal: stdout, stderr, exit code and package bytes compared whole.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
here=$(cd "$(dirname "$0")" && pwd)
exe="$KIT_BIN/scribal$KIT_EXE"
prog=scribal$KIT_EXE
banner=$'Duv Encoder ver.1.02 rel.3\n'
usage=$(sj "『あのね』　『使い方は「$prog [-oOutputFile] SourceFiles ...」なの』")$'\n'

# run DIR ARGS...: runs scribal in DIR; output in $work/out, $work/err, $work/rc.
run() { local dir=$1; shift; run_in "$dir" "$exe" "$@"; }
absent() { if [ -e "$1" ]; then echo "FAIL $2: $1 was left behind"; fail=1; fi; }
# Package check with an independent zlib and MD5: prints "index name ulen" per unit.
units() { python3 "$here/duv_units.py" "$1"; }

# The sample project: the package is the same byte for byte on every platform.
cp -r "$KIT_SOURCE_DIR/examples/scripts" "$work/p"
run "$work/p" main.dde
expect sample "" "${banner}Write : main.dde
Write : defs.dde
Write : lib\\util.dde
Write : scenes\\opening.dde
Write : defs.dde
" 0
cmp "$here/testdata/sample.duv" "$work/p/rue.duv" || { echo "FAIL sample package bytes"; fail=1; }
units "$work/p/rue.duv" >"$work/units"
printf '0 main.dde\n1 defs.dde\n2 lib\\util.dde\n3 scenes\\opening.dde\n4 defs.dde\n' | cmp - <(cut -d' ' -f1,2 "$work/units") || { echo "FAIL sample units"; fail=1; }

# Started from another folder, with the path through folders; -O without extension.
mkdir -p "$work/q/src/sub"
printf '#include "sub\\b.dde"\r\nint a;\r\n' >"$work/q/src/a.dde"
printf 'int b;\r\n' >"$work/q/src/sub/b.dde"
run "$work/q" src/a.dde -Oout
expect include-from-elsewhere "" "${banner}Write : a.dde
Write : sub\\b.dde
" 0
[ "$(units "$work/q/out.duv" | cut -d' ' -f1,2 | tr '\n' ,)" = '0 a.dde,1 sub\b.dde,' ] || { echo "FAIL include units"; fail=1; }
run "$work/q/src" -Oout.bin a
expect extension-kept-and-dde-added "" "${banner}Write : a.dde
Write : sub\\b.dde
" 0
[ -f "$work/q/src/out.bin" ] || { echo "FAIL out.bin"; fail=1; }

# A single source named by its absolute path is stored by its file name; an empty
# source gives a unit of its name and two NULs.
: >"$work/q/src/empty.dde"
abs_source="$work/q/src/empty.dde"
[ -n "$KIT_EXE" ] && abs_source="Z:$(printf '%s' "$abs_source" | tr / '\\')"
run "$work" "$abs_source" -Oabs
expect absolute-source "" "${banner}Write : empty.dde
" 0
python3 "$here/duv_units.py" --text 0 "$work/abs.duv" | cmp - <(printf 'empty.dde\0\0') || { echo "FAIL empty unit"; fail=1; }

# Two sources that include the same file: it is stored once per include.
printf '#import "sub/b.dde"' >"$work/q/src/c.dde"
run "$work/q/src" a.dde c.dde -Onew/dir/two.duv
expect shared-include "" "${banner}Write : a.dde
Write : c.dde
Write : sub\\b.dde
Write : sub\\b.dde
" 0
[ -f "$work/q/src/new/dir/two.duv" ] || { echo "FAIL folders of -O not created"; fail=1; }

# A source error in the third source deletes the package created before.
printf 'x = 1 \\ 2;\r\n' >"$work/q/src/bad.dde"
: >"$work/q/src/rue.duv"
run "$work/q/src" a.dde c.dde bad.dde
expect error-in-third-source "$(sj "bad.dde:1 はぅ～　『 \\なんて知らないの』")"$'\n' "$banner" 1
absent "$work/q/src/rue.duv" error-in-third-source

# An include cycle ends the compile (407) instead of running forever.
mkdir -p "$work/c/lib"
printf '#include "lib\\\\x.dde"\r\n' >"$work/c/top.dde"
printf '// x\r\n#include "y.dde"\r\n' >"$work/c/lib/x.dde"
printf '\r\n\r\n#include "..\\\\top"\r\n' >"$work/c/lib/y.dde"
run "$work/c" top.dde
sep=/; [ -n "$KIT_EXE" ] && sep=\\
expect include-cycle "$(sj "lib${sep}y.dde:3 はぅ～・・・　『topを読み込むと終わらなくなっちゃうの』")"$'\n' "$banner" 1
absent "$work/c/rue.duv" include-cycle
printf '#include "self.dde"' >"$work/c/self.dde"
run "$work/c" self.dde
expect self-include "$(sj "self.dde:1 はぅ～・・・　『self.ddeを読み込むと終わらなくなっちゃうの』")"$'\n' "$banner" 1

# A missing include is shown by its native path.
printf '#include "lib\\none"' >"$work/c/inc.dde"
run "$work/c" inc.dde
expect missing-include "$(sj "はぅ～・・・　『lib${sep}noneが開けないの(2)』")"$'\n' "$banner" 1

# Sources that cannot be opened or read, or are not text.
run "$work/c" missing.dde
expect missing-source "$(sj "はぅ～・・・　『missing.ddeが開けないの(2)』")"$'\n' "$banner" 1
absent "$work/c/rue.duv" missing-source
mkdir "$work/c/folder"
run "$work/c" folder
expect folder-source "$(sj "はぅ～・・・　『folderが開けないの(2)』")"$'\n' "$banner" 1
printf '\x00\x01\x02\xfe\xff\x80\\\x82\xa0' >"$work/c/garbage.dde"
run "$work/c" garbage.dde
expect binary-garbage "$(sj "garbage.dde:1 はぅ～　『 \\なんて知らないの』")"$'\n' "$banner" 1
absent "$work/c/rue.duv" binary-garbage

# Message 406 has no line feed.
printf '#define 1x 2\r\n' >"$work/c/d.dde"
run "$work/c" d.dde
expect need-identify "d.dde:1 need identify" "$banner" 1

# String continuation mode: -PermitCrInString in any case; other -P options are ignored.
printf 'a = "ab\r\n    cd";\r\n' >"$work/c/s.dde"
run "$work/c" -Pfoo s.dde
expect string-default "$(sj "s.dde:1 えぐえぐ・・・　『文字列を閉じてほしいの』")"$'\n' "$banner" 1
run "$work/c" -pERMITcRiNsTRING s.dde
expect string-continuation "" "${banner}Write : s.dde
" 0
python3 "$here/duv_units.py" --text 0 "$work/c/rue.duv" | cmp - <(printf 's.dde\0a = "ab\r"+\n"cd";\r\n\0') || { echo "FAIL continuation text"; fail=1; }
# -M admits Japanese names.
sj "変数 = 1;" >"$work/c/m.dde"
run "$work/c" m.dde
expect multibyte-off "$(sj "m.dde:1 はぅ～　『 変なんて知らないの』")"$'\n' "$banner" 1
run "$work/c" -m m.dde
expect multibyte-on "" "${banner}Write : m.dde
" 0

# Command line.
run "$work/c"
expect no-arguments "" "${banner} default message catalog was written by ivo.
$usage" 1
run "$work/c" -H ignored.dde
expect help "$usage" "$banner" 1
# The banner keeps its version in a locale other than the resource's language.
export LC_CTYPE=C.UTF-8 LC_MESSAGES=C.UTF-8
run "$work/c" -h
unset LC_CTYPE LC_MESSAGES
expect help-in-another-locale "$usage" "$banner" 1
run "$work/c" -Sx a.dde
expect unknown-s "$(sj "はぅ～・・・　『-Sxなんてオプション知らないの』")"$'\n'"$usage" "$banner" 1
run "$work/c" -Oa -Ob -Z
expect second-o "$(sj "えとえと・・・　『出力ファイル指定は一つだけなの』")"$'\n'"$usage" "$banner" 1
run "$work/c" -Oa
expect no-source "" "${banner}$(sj "はぅ～・・・　『入力ファイル名の指定をしてほしいの』")"$'\n' 1
if [ -n "$KIT_EXE" ]; then
  run "$work/c" /h
  expect slash-option "$usage" "$banner" 1
else
  # "/" starts an absolute path here, not an option.
  run "$work/c" /h
  expect slash-is-a-path "$(sj "はぅ～・・・　『/hが開けないの(2)』")"$'\n' "$banner" 1
fi

# A source beside the program is found from any folder.
mkdir -p "$work/bin" "$work/elsewhere"
cp "$exe" "$work/bin/"
printf 'int lib;' >"$work/bin/lib.dde"
exe="$work/bin/$prog"
run "$work/elsewhere" lib.dde
expect beside-program "" "${banner}Write : lib.dde
" 0

if [ -z "$KIT_EXE" ]; then
  # A write that fails (here the file-size limit: EFBIG) gives 301 and no package.
  set +e
  (cd "$work/p" && trap '' XFSZ && ulimit -f 1 && exec "$exe" main.dde -Ofull.duv) >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
  set -e
  expect write-fails "$(sj "えぐえぐ・・・　『full.duvへの出力ファイルへの書き込みでエラーが起きたの(27)』")"$'\n' "${banner}Write : main.dde
Write : defs.dde
Write : lib\\util.dde
Write : scenes\\opening.dde
Write : defs.dde
" 1
  absent "$work/p/full.duv" write-fails

  # Names longer than 259 bytes work (no fixed buffers).
  long="$work/long"
  for i in 1 2 3 4 5 6; do long="$long/folder-with-a-rather-long-name-number-$i"; done
  mkdir -p "$long/sub"
  printf '#include "sub\\b.dde"' >"$long/a.dde"
  printf 'int b;' >"$long/sub/b.dde"
  run "$work" "$long/a.dde" "-O$long/out"
  expect long-names "" "${banner}Write : a.dde
Write : sub\\b.dde
" 0
  [ ${#long} -gt 259 ] && [ -f "$long/out.duv" ] || { echo "FAIL long names"; fail=1; }
fi

[ $fail = 0 ] && echo "scribal command line: ok"
exit $fail
