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

# A source error in the third source leaves no package, and an older file of
# that name as it was.
printf 'x = 1 \\ 2;\r\n' >"$work/q/src/bad.dde"
run "$work/q/src" a.dde c.dde bad.dde
expect error-in-third-source "$(sj "bad.dde:1 はぅ～　『 \\なんて知らないの』")"$'\n' "$banner" 1
absent "$work/q/src/rue.duv" error-in-third-source
printf 'keep me' >"$work/q/src/rue.duv"
run "$work/q/src" a.dde c.dde bad.dde
expect error-keeps-older-file "$(sj "bad.dde:1 はぅ～　『 \\なんて知らないの』")"$'\n' "$banner" 1
[ "$(cat "$work/q/src/rue.duv")" = "keep me" ] || { echo "FAIL error-keeps-older-file: content"; fail=1; }
rm "$work/q/src/rue.duv"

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

# The package is written under a new name and takes its target's place only
# when complete; nothing this run did not create is removed or emptied.
no_temp() { if ls "$1" | grep -q '\.~'; then echo "FAIL $2: temporary file left in $1"; fail=1; fi; }
if [ -n "$KIT_EXE" ]; then bad_type=5; else bad_type=22; fi
mkdir -p "$work/o/inc"
printf '#include "inc\\h.dde"\r\nint a;\r\n' >"$work/o/a.dde"
printf 'int h;\r\n' >"$work/o/inc/h.dde"
cp "$work/o/a.dde" "$work/a.keep"; cp "$work/o/inc/h.dde" "$work/h.keep"
# An output that is a source or an include is refused; neither is touched.
for target in a.dde inc/h.dde inc/../inc/h.dde; do
  run "$work/o" a.dde "-O$target"
  expect "output-is-source $target" "$(sj "えぐえぐ・・・　『${target}が開けないの($bad_type)』")"$'\n' "$banner" 1
  cmp -s "$work/o/a.dde" "$work/a.keep" && cmp -s "$work/o/inc/h.dde" "$work/h.keep" || { echo "FAIL $target: source changed"; fail=1; }
done
no_temp "$work/o" output-is-source
# A package replaces an older one whole.
printf 'old package' >"$work/o/old.duv"
run "$work/o" a.dde -Oold
expect replaces-older "" "${banner}Write : a.dde
Write : inc\\h.dde
" 0
[ "$(units "$work/o/old.duv" | cut -d' ' -f1,2 | tr '\n' ,)" = '0 a.dde,1 inc\h.dde,' ] || { echo "FAIL replaced package"; fail=1; }
no_temp "$work/o" replaces-older
# A folder as output is refused before compiling.
mkdir "$work/o/dir.duv"
run "$work/o" a.dde -Odir.duv
if [ -n "$KIT_EXE" ]; then want=5; else want=21; fi
expect folder-output-exists "$(sj "えぐえぐ・・・　『dir.duvが開けないの($want)』")"$'\n' "$banner" 1
[ -d "$work/o/dir.duv" ] || { echo "FAIL folder output removed"; fail=1; }
# A chain of 300 different includes is no cycle.
mkdir -p "$work/chain"
for i in $(seq 1 300); do printf '#include "f%d.dde"\r\nint v%d;\r\n' $((i + 1)) $i >"$work/chain/f$i.dde"; done
printf 'int last;\r\n' >"$work/chain/f301.dde"
run "$work/chain" f1.dde
[ "$(cat "$work/rc")" = 0 ] && [ "$(units "$work/chain/rue.duv" | wc -l)" = 301 ] || { echo "FAIL chain of 300 includes"; fail=1; }

if [ -z "$KIT_EXE" ]; then
  # A pipe, a device or a link to one is no source and no output: nothing
  # blocks, reads without end or is removed.
  mkfifo "$work/o/pipe.dde" "$work/o/pipe.duv"
  ln -s /dev/zero "$work/o/zero.dde"
  for source in pipe.dde zero.dde; do
    set +e
    (cd "$work/o" && timeout 20 "$exe" "$source") >"$work/out" 2>"$work/err"
    echo $? >"$work/rc"
    set -e
    expect "special-source $source" "$(sj "はぅ～・・・　『${source}が開けないの(2)』")"$'\n' "$banner" 1
  done
  printf '#include "zero"\r\n' >"$work/o/inc-zero.dde"
  set +e
  (cd "$work/o" && timeout 20 "$exe" inc-zero.dde) >"$work/out" 2>"$work/err"; echo $? >"$work/rc"
  set -e
  expect special-include "$(sj "はぅ～・・・　『zeroが開けないの(22)』")"$'\n' "$banner" 1
  run "$work/o" a.dde -Opipe.duv
  expect pipe-output "$(sj "えぐえぐ・・・　『pipe.duvが開けないの(22)』")"$'\n' "$banner" 1
  [ -p "$work/o/pipe.duv" ] || { echo "FAIL pipe output removed"; fail=1; }
  # A link to a source is that source; a link to another file is written through.
  ln -s a.dde "$work/o/link.duv"
  run "$work/o" a.dde -Olink.duv
  expect output-links-to-source "$(sj "えぐえぐ・・・　『link.duvが開けないの(22)』")"$'\n' "$banner" 1
  ln -s inc/pkg.duv "$work/o/link2.duv"
  run "$work/o" a.dde -Olink2.duv
  [ "$(cat "$work/rc")" = 0 ] && [ -L "$work/o/link2.duv" ] && [ -f "$work/o/inc/pkg.duv" ] || { echo "FAIL output through a link"; fail=1; }
  # The rights of a replaced package are kept.
  chmod 640 "$work/o/old.duv"
  run "$work/o" a.dde -Oold
  [ "$(stat -c %a "$work/o/old.duv")" = 640 ] || { echo "FAIL rights of the replaced package"; fail=1; }
  # A cycle spelled through a linked folder is still a cycle.
  mkdir -p "$work/l/sub"
  ln -s .. "$work/l/sub/up"
  printf 'int t;\r\n#include "sub/up/top"\r\n' >"$work/l/top.dde"
  run "$work/l" top.dde
  expect cycle-through-link "$(sj "top.dde:2 はぅ～・・・　『sub/up/topを読み込むと終わらなくなっちゃうの』")"$'\n' "$banner" 1
  no_temp "$work/o" specials
  # A UTF-8 folder name whose last byte is a CP932 lead byte ("テ" is E3 83 86)
  # keeps its "/": the include is found in that folder.
  mkdir -p "$work/テ"
  printf '#include "b.dde"\r\n' >"$work/テ/a.dde"
  printf 'int b;\r\n' >"$work/テ/b.dde"
  printf 'int wrong;\r\n' >"$work/b.dde"
  run "$work" テ/a.dde
  expect utf8-folder "" "${banner}Write : a.dde
Write : b.dde
" 0
  python3 "$here/duv_units.py" --text 1 "$work/rue.duv" | cmp - <(printf 'b.dde\0int b;\r\n\0') || { echo "FAIL utf8-folder include"; fail=1; }
fi

[ $fail = 0 ] && echo "scribal command line: ok"
exit $fail
