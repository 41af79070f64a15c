#!/bin/bash
# The message catalog of a copy of scribal: -SD, the override file beside the
# program, and -SW rewriting the catalog that later runs of that file use.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
here=$(cd "$(dirname "$0")" && pwd)
prog=scribal$KIT_EXE
mkdir "$work/bin"
cp "$KIT_BIN/$prog" "$work/bin/"
exe="$work/bin/$prog"
override="$work/bin/scribal.rc"
banner=$'Duv Encoder ver.1.02 rel.3\n'
stdin=$work/in
run() { run_in "$work" "$exe" "$@"; }
: >"$work/in"

# -SD: the 26 built-in texts in the override file's form.
run -SD
expect dump "$(cat "$here/testdata/catalog.dump")"$'\n' "$banner" 0

if [ -z "$KIT_EXE" ]; then
  # -SD on a full disk: message 301 on standard error and exit 1.
  set +e
  (cd "$work" && "$exe" -SD) >/dev/full 2>"$work/err" <"$work/in"
  echo $? >"$work/rc"
  set -e
  : >"$work/out"
  expect dump-full-disk "" "${banner}$(sj "えぐえぐ・・・　『stdoutへの出力ファイルへの書き込みでエラーが起きたの(28)』")"$'\n' 1
  # An override "file" that is a pipe is not waited on.
  mkfifo "$override"
  printf 'x = 1 \\ 2;' >"$work/bad.dde"
  set +e
  (cd "$work" && timeout 20 "$exe" bad.dde) >"$work/out" 2>"$work/err" <"$work/in"
  echo $? >"$work/rc"
  set -e
  expect override-pipe "$(sj "bad.dde:1 はぅ～　『 \\なんて知らないの』")"$'\n' "$banner" 1
  rm "$override"
fi

# Override file: the first matching line with a text counts; 0x17 lines and
# empty texts do not; the dump ignores the file.
printf '#define 1x 2\r\nx = 1 \\ 2;' >"$work/bad.dde"
{
  printf '0011\t6\t406\t\n'
  printf '17\t6\t405\twrong language\n'
  printf '0011\t6\t405\t%%s(%%d) first: %%s\\n\n'
  printf '0011\t6\t405\tsecond\\n\n'
  printf 'a comment line\n'
} >"$override"
printf 'x = 1 \\ 2;' >"$work/bad.dde"
run bad.dde
expect override "bad.dde(1) first: \\"$'\n' "$banner" 1
printf '#define 1x 2' >"$work/bad.dde"
run bad.dde
expect empty-override-text "bad.dde:1 need identify" "$banner" 1
run -sd
expect dump-ignores-override "$(cat "$here/testdata/catalog.dump")"$'\n' "$banner" 0
# A user text with more conversions than arguments prints, it does not crash.
printf '0011\t6\t202\t%%s%%s%%d%%n%%x!\\n\n' >"$override"
run
run -Oa
expect override-extra-conversions "" "${banner}%n!"$'\n' 1
rm "$override"

# -SW: a new catalog replaces the whole old one, in the program file itself.
{
  printf '0011\t6\t202\t%s\\n\n' "$(sj "ソースを下さい")"
  printf '0011\t6\t0\tnumber zero is skipped\n'
  printf '0011\t7\t203\twrong type is skipped\n'
  printf '0011\t6\t406\tfirst\n'
  printf '0011\t6\t406\t%%s:%%d needs a name\\n\n'
} >"$work/in"
run -SW
expect write "" "$banner" 0
: >"$work/in"
run -SD
expect dump-after-write "0011	6	202	$(sj "ソースを下さい")\\n
0011	6	406	%s:%d needs a name\\n
" "$banner" 0
run -Oa
expect new-text-used "" "${banner}$(sj "ソースを下さい")"$'\n' 1
run bad.dde
expect new-text-used-by-errors "bad.dde:1 needs a name"$'\n' "$banner" 1
# A number without a text now falls back to the failure text.
run -Sq
case "$(head -c 24 "$work/out")" in "string resource(200) loa") ;; *) echo "FAIL missing text: $(cat "$work/out")"; fail=1 ;; esac

# Round trip: the original dump written back restores the original catalog.
cp "$here/testdata/catalog.dump" "$work/in"
run -sw
expect write-back "" "$banner" 0
: >"$work/in"
run -SD
expect dump-after-write-back "$(cat "$here/testdata/catalog.dump")"$'\n' "$banner" 0
# (Windows cannot replace a running program file: it is renamed aside to .old,
# which the next -SW removes.)
ls "$work/bin" | { if [ -n "$KIT_EXE" ]; then grep -vx "$prog.old"; else cat; fi; } >"$work/files"
printf '%s\n' "$prog" | cmp -s - "$work/files" || { echo "FAIL files left beside the program: $(cat "$work/files")"; fail=1; }

# A catalog that cannot be put in place is reported (300), never taken for success,
# and the program keeps its catalog. (Every name the update's new file could
# take is a folder here.)
mkdir "$work/bin/$prog".~{0..99}
printf '0011\t6\t202\tlost\\n\n' >"$work/in"
run -SW
if [ -n "$KIT_EXE" ]; then
  shown="Z:$(printf '%s' "$exe" | tr / '\\')" error=80
else
  shown=$exe error=17
fi
expect failed-write "$(sj "えぐえぐ・・・　『${shown}が開けないの(${error})』")"$'\n' "$banner" 1
rmdir "$work/bin/$prog".~{0..99}
: >"$work/in"
run -SD
expect dump-after-failed-write "$(cat "$here/testdata/catalog.dump")"$'\n' "$banner" 0

# A file beside the program that the update did not make is left alone.
for name in "$prog.~0" "$prog.new"; do printf 'not ours' >"$work/bin/$name"; done
cp "$here/testdata/catalog.dump" "$work/in"
run -SW
expect write-beside-other-files "" "$banner" 0
for name in "$prog.~0" "$prog.new"; do
  printf 'not ours' | cmp -s - "$work/bin/$name" || { echo "FAIL write-beside-other-files: $name changed"; fail=1; }
done

[ $fail = 0 ] && echo "scribal catalog: ok"
exit $fail
