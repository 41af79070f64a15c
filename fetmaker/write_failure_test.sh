#!/bin/bash
# fetmaker's index when it cannot be written: for each case the message, the
# exit code, the older index byte for byte and the folder's whole listing.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/write_failure.sh"
exe="$KIT_BIN/fetmaker$KIT_EXE"
sep=/; [ -n "$KIT_EXE" ] && sep='\'
cannot_create=$(sj " を作成できません。")$'\n'
write_failed=$(sj " の書き込みに失敗しました。")$'\n'
chmod 755 "$work"

for case in full-disk file-size-limit read-only-fs read-only-index missing-folder held-open pipe-index; do
  dir=$work/$case
  mkdir -p "$dir"
  tree=$dir/tree
  if [ "$case" = full-disk ] || [ "$case" = read-only-fs ]; then wf_small_fs "$tree" || continue; fi
  mkdir -p "$tree"
  # Empty files with names long enough for an index of more than 4 KB, and an older index.
  long=$(printf 'a file with a name long enough to fill the index%.0s' 1 2 3 4)
  for i in $(seq 100 130); do : >"$tree/$long $i"; done
  printf 'older index\r\n' >"$tree/index.fet"
  folder=tree want_err="tree${sep}index.fet$write_failed" how=run
  case $case in
    full-disk) wf_fill "$tree" ;;
    file-size-limit)
      wf_limit_ok || continue
      how=limit ;;
    read-only-fs) wf_read_only "$tree"; want_err="tree${sep}index.fet$cannot_create" ;;
    read-only-index)
      chmod a-w "$tree/index.fet"  # under Wine: the read-only attribute
      if [ -z "$KIT_EXE" ]; then wf_other_user "$exe" || continue; chmod 777 "$tree"; how=other; fi
      want_err="tree${sep}index.fet$cannot_create" ;;
    missing-folder)
      folder="no such${sep}tree" want_err="no such${sep}tree${sep}index.fet$cannot_create" ;;
    held-open)
      if [ -z "$KIT_EXE" ]; then echo "skip $case: files are held open without sharing only on Windows"; continue; fi
      how=held ;;
    pipe-index)
      # Never opened, waited on or removed.
      rm "$tree/index.fet"; mkfifo "$tree/index.fet"; want_err="tree${sep}index.fet$cannot_create" ;;
  esac
  before=$(wf_listing "$dir")
  set +e
  case $how in
    run) (cd "$dir" && timeout 60 $KIT_EMU "$exe" "$folder") ;;
    limit) (cd "$dir" && trap '' XFSZ && ulimit -f 4 && exec timeout 60 $KIT_EMU "$exe" "$folder") ;;
    other) (cd "$dir" && wf_as_other timeout 60 "$exe" "$folder") ;;
    held) (cd "$dir" && wf_held "tree\\index.fet" none "$exe" "$folder") ;;
  esac >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
  set -e
  expect "$case" "" "$want_err" 1
  [ $case = pipe-index ] || printf 'older index\r\n' | cmp -s - "$tree/index.fet" || { echo "FAIL $case: the older index changed"; fail=1; }
  [ "$(wf_listing "$dir")" = "$before" ] || { echo "FAIL $case: files changed:"; diff <(echo "$before") <(wf_listing "$dir") | head; fail=1; }
done

[ $fail = 0 ] && echo "fetmaker write failures: ok"
exit $fail
