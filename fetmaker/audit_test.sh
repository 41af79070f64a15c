#!/bin/bash
# fetmaker-audit as a program: a folder against the index fetmaker wrote for it,
# after changes of every kind; outputs compared whole (sorted, as the walk follows
# the file system's order) with the exit codes.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fet() { $KIT_EMU "$KIT_BIN/fetmaker$KIT_EXE" "$@"; }
audit() { $KIT_EMU "$KIT_BIN/fetmaker-audit$KIT_EXE" "$@"; }
sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
fail=0
sep=/; [ -n "$KIT_EMU" ] && sep=\\
# check NAME RC WANT_OUT WANT_ERR [ARGS...]
check() {
  local name=$1 rc=$2 want_out=$3 want_err=$4; shift 4
  set +e; (cd "$work" && audit "$@") >"$work/stdout" 2>"$work/stderr"; local got=$?; set -e
  if [ "$got" != "$rc" ] || [ "$(sort "$work/stdout")" != "$(printf '%s' "$want_out" | sort)" ] ||
    ! cmp -s "$work/stderr" <(printf '%s' "$want_err"); then
    echo "FAIL $name (rc $got, want $rc)"; cat "$work/stdout" "$work/stderr" | head -20; fail=1
  fi
}
md5() { md5sum <"$1" | cut -c1-32; }
cd "$work"

mkdir -p "$work/t/sub/deep" "$work/t/gone/inner" "$work/t/a,b"
printf 'same size' >"$work/t/edit.txt"
printf 'grow' >"$work/t/sub/grow.bin"
printf 'x' >"$work/t/sub/deep/remove.me"
printf 'y' >"$work/t/gone/inner/f"
printf 'comma' >"$work/t/a,b/c,1,d.txt"
head -c 300000 /dev/urandom >"$work/t/sub/big.bin"
fet t /2
fet t  # the format 1 index is left out like the other top-level names
check matches 0 "$(sj "t: 索引と一致しています")"$'\n' "" t

old_edit="9,$(md5 "$work/t/edit.txt")"; old_grow="4,$(md5 "$work/t/sub/grow.bin")"
printf 'SAME SIZE' >"$work/t/edit.txt"
printf 'grown' >"$work/t/sub/grow.bin"
rm "$work/t/sub/deep/remove.me"
rm -r "$work/t/gone"
mkdir "$work/t/new"; printf 'n' >"$work/t/new/n.txt"; printf 'u' >"$work/t/sub/added"
printf 'kept out' >"$work/t/install.txt"; printf 'z' >"$work/t/LastUpdate"
printf 'listed below the top' >"$work/t/sub/install.txt"
want="$(sj "edit.txt: 大きさか MD5 が索引と違います (索引 $old_edit、実際 9,$(md5 "$work/t/edit.txt"))")
$(sj "sub${sep}grow.bin: 大きさか MD5 が索引と違います (索引 $old_grow、実際 5,$(md5 "$work/t/sub/grow.bin"))")
$(sj "sub${sep}deep${sep}remove.me: 索引にありますが見つかりません")
$(sj "gone${sep}: 索引にありますが見つかりません")
$(sj "gone${sep}inner${sep}: 索引にありますが見つかりません")
$(sj "gone${sep}inner${sep}f: 索引にありますが見つかりません")
$(sj "new${sep}: 索引に載っていません")
$(sj "new${sep}n.txt: 索引に載っていません")
$(sj "sub${sep}added: 索引に載っていません")
$(sj "sub${sep}install.txt: 索引に載っていません")
"
check differs 1 "$want" "" t
# Missing ones come last, in index order.
[ "$(tail -4 "$work/stdout" | grep -c -a -F "$(sj 見つかりません)")" = 4 ] || { echo "FAIL missing ones not last"; fail=1; }

# No index, a broken index, no folder.
check no-index 1 "" "$(sj "t${sep}sub${sep}index_v2.fet を開けません")"$'\n' "t${sep}sub"
printf '#NextUpdate \r\n#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5\r\n200101010101f00000||+x\r\n' >"$work/t/index_v2.fet"
check bad-index 1 "" "$(sj "t${sep}index_v2.fet: 3 行目が索引の行になっていません")"$'\n' t
check usage 1 "" "$(sj "使い方: fetmaker-audit FOLDER   (FOLDER の index_v2.fet と中身を突き合わせます)")"$'\n'
[ $fail = 0 ] && echo "fetmaker-audit cli: ok"
exit $fail
