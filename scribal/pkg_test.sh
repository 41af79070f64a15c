#!/bin/bash
# scribal-pkg as a program: list, verify and extract on packages made by scribal
# and by hand; outputs and exit codes compared whole.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pkg() { $KIT_EMU "$KIT_BIN/scribal-pkg$KIT_EXE" "$@"; }
fail=0
sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
# check NAME RC WANT_OUT WANT_ERR -- ARGS...: runs scribal-pkg in $work.
check() {
  local name=$1 rc=$2 want_out=$3 want_err=$4; shift 5
  set +e; (cd "$work" && pkg "$@") >"$work/stdout" 2>"$work/stderr" </dev/null; local got=$?; set -e
  printf '%s' "$want_out" >"$work/want_out"; printf '%s' "$want_err" >"$work/want_err"
  if [ "$got" != "$rc" ] || ! cmp -s "$work/want_out" "$work/stdout" || ! cmp -s "$work/want_err" "$work/stderr"; then
    echo "FAIL $name (rc $got, want $rc)"; diff "$work/want_out" "$work/stdout" | head -5; diff "$work/want_err" "$work/stderr" | head -5; fail=1
  fi
}
# Packages by hand: make_pkg OUT NAME TEXT [NAME TEXT...]
make_pkg() {
  python3 - "$@" <<'PY'
import hashlib, struct, sys, zlib
out, args = sys.argv[1], sys.argv[2:]
body = b''
for i in range(0, len(args), 2):
    unit = args[i].encode('utf-8', 'surrogateescape') + b'\0' + args[i + 1].encode() + b'\0'
    data = zlib.compress(unit, 6)
    body += b'DDEB\xbb\xbb\xba\xbd' + struct.pack('<III', 32 + len(data), len(data), 0)
    body += hashlib.md5(data).digest() + struct.pack('<II', len(unit), i // 2) + data
body += b'END\0\xba\xb1\xbb\xff\0\0\0\0'
open(out, 'wb').write(b'Uniform Corl File Format 1.00\0\0\0' + struct.pack('<I', len(body)) + body)
PY
}

# The sample project compiled by scribal.
cp -r "$KIT_SOURCE_DIR/examples/scripts" "$work/p"
(cd "$work/p" && $KIT_EMU "$KIT_BIN/scribal$KIT_EXE" main.dde -o../sample.duv 2>/dev/null)
rows=$(python3 "$here/duv_units.py" "$work/sample.duv" | while read -r i name ulen n; do
  printf '%4u %11u %11u %-3s %s\n' "$i" "$ulen" "$n" ok "$name"; done)
check list 0 "$(sj "番号      展開後      圧縮後 MD5 格納名")"$'\n'"$rows"$'\n' "" -- list sample.duv
check verify 0 "$(sj "sample.duv: 正常です (ユニット 5 個)")"$'\n' "" -- verify sample.duv

# Extract: each text under its stored name; the second defs.dde is the same file.
sep=/; [ -n "$KIT_EXE" ] && sep=\\
extracted="main.dde
defs.dde
lib\\util.dde
scenes\\opening.dde
$(sj "defs.dde: ユニット 1 と同じ名前なので書き出しません")
"
check extract 0 "$extracted" "" -- extract sample.duv out
for i in 0 1 2 3; do
  name=$(python3 "$here/duv_units.py" "$work/sample.duv" | sed -n "$((i + 1))p" | cut -d' ' -f2 | tr '\\' /)
  python3 "$here/duv_units.py" --text "$i" "$work/sample.duv" | python3 -c '
import sys; b = sys.stdin.buffer.read(); sys.stdout.buffer.write(b[b.index(b"\0") + 1:-1])' >"$work/want"
  cmp "$work/want" "$work/out/$name" || { echo "FAIL extracted text of $name"; fail=1; }
done
cp "$work/out/main.dde" "$work/main.before"
printf 'mine' >"$work/out/main.dde"
check no-overwrite 1 "" "$(sj "out${sep}main.dde はもうあります (上書きするには --force)")"$'\n' -- extract sample.duv out
[ "$(cat "$work/out/main.dde")" = mine ] || { echo "FAIL overwritten without --force"; fail=1; }
check force 0 "$extracted" "" -- extract --force sample.duv out
cmp "$work/main.before" "$work/out/main.dde" || { echo "FAIL --force did not rewrite"; fail=1; }

# Names that would land outside the folder, or on a device: refused, nothing written.
refused() { sj "$1: ユニット 0 の名前「$2」は書き出せません: $3"; }
while IFS='|' read -r name why; do
  make_pkg "$work/bad.duv" "$name" "text"
  check "name $name" 1 "" "$(refused bad.duv "$name" "$why")"$'\n' -- extract bad.duv fresh
  [ ! -e "$work/fresh" ] || { echo "FAIL name $name: something written"; fail=1; rm -rf "$work/fresh"; }
done <<'NAMES'
..\evil.dde|「.」か「..」を含みます
sub\..\..\evil.dde|「.」か「..」を含みます
\abs.dde|絶対パスです
/etc/abs|絶対パスです
C:evil.dde|ドライブ名かコロンを含みます
CON|デバイス名です
sub\nul.txt|デバイス名です
NAMES

# Broken packages end with the first fault and exit code 1.
make_pkg "$work/one.duv" a.dde "int a;"
head -c 60 "$work/one.duv" >"$work/cut.duv"
check cut-verify 1 "" "$(sj "cut.duv: オフセット 32: 見出しの長さがファイルの大きさ - 36 と合いません")"$'\n' -- verify cut.duv
python3 - "$work/one.duv" "$work/bomb.duv" <<'PY'
import hashlib, struct, sys, zlib
d = bytearray(open(sys.argv[1], 'rb').read())
data = zlib.compress(b'a.dde\0' + b'\0' * 50_000_000, 6)
chunk = b'DDEB\xbb\xbb\xba\xbd' + struct.pack('<III', 32 + len(data), len(data), 0) + hashlib.md5(data).digest()
chunk += struct.pack('<II', 100, 0) + data
body = chunk + b'END\0\xba\xb1\xbb\xff\0\0\0\0'
open(sys.argv[2], 'wb').write(b'Uniform Corl File Format 1.00\0\0\0' + struct.pack('<I', len(body)) + body)
PY
check bomb 1 "" "$(sj "bomb.duv: ユニット 0 (オフセット 36): 展開すると記録された長さを超えます")"$'\n' -- verify bomb.duv
check bomb-list 1 "$(sj "番号      展開後      圧縮後 MD5 格納名")"$'\n'"$(printf '%4u %11u %11u %-3s %s' 0 100 "$(($(stat -c %s "$work/bomb.duv") - 36 - 44 - 12))" ok a.dde)"$'\n' \
  "$(sj "bomb.duv: ユニット 0 (オフセット 36): 展開すると記録された長さを超えます")"$'\n' -- list bomb.duv
# A write that fails while --force rewrites a file (the file-size limit stands for a
# full disk): the older file stays whole and nothing else is left (native only).
if [ -z "$KIT_EMU" ]; then
  mkdir "$work/keep" && printf 'mine' >"$work/keep/a.dde"
  make_pkg "$work/big.duv" a.dde "$(head -c 20000 /dev/zero | tr '\0' x)"
  set +e; (cd "$work" && trap '' XFSZ && ulimit -f 8 && pkg extract --force big.duv keep) >"$work/stdout" 2>"$work/stderr"; got=$?; set -e
  printf '%s' "$(sj "keep/a.dde の書き込みに失敗しました (27)")"$'\n' >"$work/want_err"
  [ $got = 1 ] && [ ! -s "$work/stdout" ] && cmp -s "$work/want_err" "$work/stderr" || { echo "FAIL force-full (rc $got)"; cat "$work/stderr"; fail=1; }
  [ "$(ls -A "$work/keep")" = a.dde ] && [ "$(cat "$work/keep/a.dde")" = mine ] || { echo "FAIL force-full: keep/ holds $(ls -A "$work/keep")"; fail=1; }
fi
check missing 1 "" "$(sj "none.duv を開けません (2)")"$'\n' -- verify none.duv
check usage 1 "" "$(sj "使い方:")"$'\n'"$(sj "  scribal-pkg list PACKAGE      ユニットごとに番号、格納名、展開後と圧縮後の大きさ、MD5 の正否")
$(sj "  scribal-pkg verify PACKAGE    パッケージ全体を検査する")
  scribal-pkg extract PACKAGE FOLDER [--force]
$(sj "                                各ユニットのテキストを FOLDER の中に格納名で書き出す")
" -- list
[ $fail = 0 ] && echo "scribal-pkg cli: ok"
exit $fail
