#!/bin/bash
# voxsplit's WAV files when they cannot be written, in both modes: for each case
# the streams, the exit code, the older file byte for byte and the folder's
# whole listing.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/write_failure.sh"
here=$(cd "$(dirname "$0")" && pwd)
exe="$KIT_BIN/voxsplit$KIT_EXE"
mkdir "$work/fx"
python3 "$here/test_fixtures.py" "$work/fx"
chmod 755 "$work"
banner=$'Rav Erodavir\n'
write_failed=$(sj "書き込み失敗")
cannot_open=$(sj "が開けませんでした")$'\n'

for case in full-disk file-size-limit read-only-fs read-only-file missing-folder held-open; do
  for mode in join extract; do
    dir=$work/$case-$mode
    if [ "$case" = full-disk ] || [ "$case" = read-only-fs ]; then wf_small_fs "$dir" || continue; fi
    mkdir -p "$dir"
    cp "$work/fx/three.koe" "$dir"
    if [ $mode = join ]; then target=joined.wav args="joined three.koe,0,1"; else target=00000.wav args=three.koe; fi
    printf 'older' >"$dir/$target"
    want_out="three.koe:0"$'\n' want_err=$banner$write_failed how=run
    case $case in
      full-disk) wf_fill "$dir" ;;
      file-size-limit) wf_limit_ok || continue; how=limit ;;
      read-only-fs) wf_read_only "$dir"; want_err=$banner$target$cannot_open ;;
      read-only-file)
        chmod a-w "$dir/$target"  # under Wine: the read-only attribute
        if [ -z "$KIT_EXE" ]; then wf_other_user "$exe" || continue; chmod 777 "$dir"; how=other; fi
        want_err=$banner$target$cannot_open ;;
      missing-folder)
        [ $mode = join ] || continue  # extract-all writes into the current folder
        target=no-such/joined.wav args="no-such/joined three.koe,0,1" want_err=$banner$target$cannot_open
        rm "$dir/joined.wav" ;;
      held-open)
        if [ -z "$KIT_EXE" ]; then echo "skip $case: files are held open without sharing only on Windows"; continue; fi
        how=held
        # The join writes every clip; only putting the file in place fails.
        [ $mode = join ] && want_out="three.koe:0"$'\n'"three.koe:1"$'\n' ;;
    esac
    # A failed open ends the join's argument at its first write.
    [ $mode = join ] && [ "$want_err" != "$banner$write_failed" ] && want_err=$want_err$write_failed
    before=$(wf_listing "$dir")
    set +e
    case $how in
      run) (cd "$dir" && timeout 60 $KIT_EMU "$exe" $args) ;;
      limit) (cd "$dir" && trap '' XFSZ && ulimit -f 4 && exec timeout 60 $KIT_EMU "$exe" $args) ;;
      other) (cd "$dir" && wf_as_other timeout 60 "$exe" $args) ;;
      held) (cd "$dir" && wf_held "$target" none "$exe" $args) ;;
    esac >"$work/out" 2>"$work/err"
    echo $? >"$work/rc"
    set -e
    expect "$case $mode" "$want_out" "$want_err" 1
    if [ -e "$dir/$target" ] || [ $case != missing-folder ]; then
      [ "$(cat "$dir/$target")" = older ] || { echo "FAIL $case $mode: the older file changed"; fail=1; }
    fi
    [ "$(wf_listing "$dir")" = "$before" ] || { echo "FAIL $case $mode: files changed:"; diff <(echo "$before") <(wf_listing "$dir") | head; fail=1; }
  done
done

[ $fail = 0 ] && echo "voxsplit write failures: ok"
exit $fail
