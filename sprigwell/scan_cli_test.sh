#!/bin/bash
# sprigwell-scan: declaration lines, result texts, exit codes and a tags file that
# Vim follows to the right line.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
scan="$KIT_BIN/sprigwell-scan$KIT_EXE"
cd "$work"
sjis() { iconv -f UTF-8 -t CP932; }

printf '[ReservedAction]\r\nmain\r\n[ReservedVar]\r\nm_x\r\n' >res.ini
# CR LF lines; a string with an escaped line feed shifts later lines up by one.
sed 's/$/\r/' >a.dde <<'SRC'
// sample
#include "lib.dde"
int m_x;
int count = 0, other;
action main@(int n)=count>0 {
  int hidden;
}
string s = "two\
lines";
function helper(int a, string b) {
  return;
}
void tick() { }
action idle@() { }
SRC
printf 'int \x88\xEA;\nfunction bad(x) y\nint never;\n' >b.aya

cat >want.out <<'OUT'
var	3	1	m_x	int m_x
var	4	0	count	int count
action	5	1	main	main@(int n)=count>0
var	8	0	s	string s
function	9	0	helper	function helper(int a,string b)
function	12	0	tick	void tick()
action	13	0	idle	idle@()
OUT
printf 'var\t1\t0\t\x88\xEA\tint \x88\xEA\n' >>want.out
printf 'b.ayaの 2行目がおかしいようです\nmissing.ddeが開けませんでした\n' | sjis >want.err

rc=0; $KIT_EMU "$scan" --ini res.ini a.dde b.aya missing.dde >got.out 2>got.err || rc=$?
[ "$rc" = 1 ] || { echo "exit code $rc, expected 1" >&2; exit 1; }
cmp want.out got.out
cmp want.err got.err

# All clean: exit 0 and nothing on standard error.
rc=0; $KIT_EMU "$scan" --ini res.ini a.dde >got.out 2>got.err || rc=$?
[ "$rc" = 0 ] || { echo "exit code $rc, expected 0" >&2; exit 1; }
head -n 7 want.out | cmp - got.out
cmp /dev/null got.err

# No file: the usage, exit 1.
rc=0; $KIT_EMU "$scan" >got.out 2>got.err || rc=$?
[ "$rc" = 1 ] || { echo "usage exit code $rc" >&2; exit 1; }
printf '使い方: sprigwell-scan [--ctags] [--ini 設定ファイル] ファイル...\n' | sjis | cmp - got.err
cmp /dev/null got.out

# Tags file: sorted by name, addresses are the lines in the file.
{
  printf '!_TAG_FILE_FORMAT\t2\t/extended format; --format=1 will not append ;" to lines/\n'
  printf '!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n'
  printf '!_TAG_FILE_ENCODING\tcp932\t//\n'
  printf '!_TAG_KIND_DESCRIPTION\ta,action\t/actions/\n'
  printf '!_TAG_KIND_DESCRIPTION\tf,function\t/functions/\n'
  printf '!_TAG_KIND_DESCRIPTION\tv,variable\t/variables/\n'
  printf '!_TAG_PROGRAM_NAME\tsprigwell-scan\t//\n'
  printf 'count\ta.dde\t4;"\tv\n'
  printf 'helper\ta.dde\t10;"\tf\n'
  printf 'idle\ta.dde\t14;"\ta\n'
  printf 'm_x\ta.dde\t3;"\tv\n'
  printf 'main\ta.dde\t5;"\ta\n'
  printf 's\ta.dde\t8;"\tv\n'
  printf 'tick\ta.dde\t13;"\tf\n'
  printf '\x88\xEA\tb.aya\t1;"\tv\n'
} >want.tags
rc=0; $KIT_EMU "$scan" --ctags a.dde b.aya >tags 2>got.err || rc=$?
[ "$rc" = 1 ] || { echo "ctags exit code $rc" >&2; exit 1; }
cmp want.tags tags
printf 'b.ayaの 2行目がおかしいようです\n' | sjis | cmp - got.err

if [ -z "$KIT_EXE" ]; then
  # Standard output on a full disk: the message and exit 1, plain and as tags.
  printf '標準出力に書き込めません\n' | sjis >want.full
  for mode in "" --ctags; do
    rc=0; "$scan" $mode --ini res.ini a.dde >/dev/full 2>got.err || rc=$?
    [ "$rc" = 1 ] || { echo "full disk ($mode) exit code $rc" >&2; exit 1; }
    cmp want.full got.err
  done
  # A pipe or device is no script: no wait, no endless read.
  mkfifo pipe.dde
  ln -s /dev/zero zero.dde
  rc=0; timeout 20 "$scan" --ini res.ini pipe.dde zero.dde >got.out 2>got.err || rc=$?
  [ "$rc" = 1 ] || { echo "special files exit code $rc" >&2; exit 1; }
  printf 'pipe.ddeが開けませんでした\nzero.ddeが開けませんでした\n' | sjis | cmp - got.err
  # A settings file with a 256 MB line (sparse): the reserved names come from
  # their sections and the reader holds no copy of the file.
  printf '[ReservedAction]\r\nmain\r\n[Other]\r\n' >big.ini
  truncate -s 256M big.ini
  printf '\r\n[ReservedVar]\r\nm_x\r\n' >>big.ini
  rc=0; /usr/bin/time -f %M -o peak "$scan" --ini big.ini a.dde >got.out 2>got.err || rc=$?
  [ "$rc" = 0 ] || { echo "big ini exit code $rc" >&2; exit 1; }
  head -n 7 want.out | cmp - got.out
  [ "$(cat peak)" -lt 200000 ] || { echo "big ini: peak $(cat peak) kB" >&2; exit 1; }
fi

# Vim jumps to each tag's line.
for tag in helper idle tick main; do
  rm -f jump
  vim -es -u NONE -i NONE -N -c 'set tags=./tags' -c "tag $tag" \
    -c 'call writefile([expand("%:t") . ":" . line(".") . ":" . getline(".")], "jump")' -c 'qa!' </dev/null
  tr -d '\r' <jump >>got.jumps
done
cat >want.jumps <<'OUT'
a.dde:10:function helper(int a, string b) {
a.dde:14:action idle@() { }
a.dde:13:void tick() { }
a.dde:5:action main@(int n)=count>0 {
OUT
cmp want.jumps got.jumps
echo "sprigwell-scan: ok"
