#!/bin/bash
# scribal's package, and on Windows its -SW catalog write, when they cannot be
# written: for each case the streams, the exit code, the older file byte for
# byte and the folder's whole listing.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/write_failure.sh"
here=$(cd "$(dirname "$0")" && pwd)
exe="$KIT_BIN/scribal$KIT_EXE"
chmod 755 "$work"
banner=$'Duv Encoder ver.1.02 rel.3\n'
nl=$'\n'
writes=$'Write : main.dde\nWrite : defs.dde\nWrite : lib\\util.dde\nWrite : scenes\\opening.dde\nWrite : defs.dde\n'
msg300() { sj "えぐえぐ・・・　『$1が開けないの($2)』"; }
msg301() { sj "えぐえぐ・・・　『$1への出力ファイルへの書き込みでエラーが起きたの($2)』"; }
# System error numbers: errno here, GetLastError under Windows (as Wine maps them).
if [ -n "$KIT_EXE" ]; then
  disk_full=112 too_large=31 read_only_fs=5 denied=5 held=5 sharing=32 no_path=3
else
  disk_full=28 too_large=27 read_only_fs=30 denied=13 held= sharing= no_path=2
fi

# The package: the sample project into out/pkg.duv, which holds an older file.
for case in full-disk file-size-limit read-only-fs read-only-file missing-folder missing-folder-read-only-fs held-open; do
  dir=$work/$case
  mkdir -p "$dir"
  cp -r "$KIT_SOURCE_DIR/examples/scripts/." "$dir"
  out=out/pkg.duv
  if [ "$case" = full-disk ] || [ "${case%read-only-fs}" != "$case" ]; then wf_small_fs "$dir/out" || continue; fi
  mkdir -p "$dir/out"
  printf 'older package' >"$dir/$out"
  want_out=$(msg301 $out $disk_full)$nl want_err=$banner$writes want_rc=1 how=run
  case $case in
    full-disk) wf_fill "$dir/out"; want_err=$banner ;;  # the first write fails
    file-size-limit) wf_limit_ok || continue; how=limit want_out=$(msg301 $out $too_large)$nl ;;
    read-only-fs) wf_read_only "$dir/out"; want_out=$(msg300 $out $read_only_fs)$nl want_err=$banner ;;
    read-only-file)
      chmod a-w "$dir/$out"  # under Wine: the read-only attribute
      if [ -z "$KIT_EXE" ]; then wf_other_user "$exe" || continue; chmod -R a+rwX "$dir"; chmod a-w "$dir/$out"; how=other; fi
      want_out=$(msg300 $out $denied)$nl want_err=$banner ;;
    missing-folder)
      # Missing folders of the output are made, as the open rule says.
      out=new/folder/pkg.duv want_out= want_rc=0 ;;
    missing-folder-read-only-fs)
      wf_read_only "$dir/out"; out=out/new/pkg.duv want_out=$(msg300 $out $no_path)$nl want_err=$banner ;;
    held-open)
      if [ -z "$KIT_EXE" ]; then echo "skip $case: files are held open without sharing only on Windows"; continue; fi
      how=held want_out=$(msg301 $out $held)$nl ;;
  esac
  before=$(wf_listing "$dir")
  set +e
  case $how in
    run) (cd "$dir" && timeout 60 $KIT_EMU "$exe" main.dde "-O$out") ;;
    limit) (cd "$dir" && trap '' XFSZ && ulimit -f 1 && exec timeout 60 $KIT_EMU "$exe" main.dde "-O$out") ;;
    other) (cd "$dir" && wf_as_other timeout 60 "$exe" main.dde "-O$out") ;;
    held) (cd "$dir" && wf_held "out\\pkg.duv" none "$exe" main.dde "-O$out") ;;
  esac >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
  set -e
  expect "$case" "$want_out" "$want_err" $want_rc
  printf 'older package' | cmp -s - "$dir/out/pkg.duv" || { echo "FAIL $case: the older package changed"; fail=1; }
  if [ $want_rc = 0 ]; then
    cmp -s "$here/testdata/sample.duv" "$dir/$out" || { echo "FAIL $case: package bytes"; fail=1; }
    before=$before$'\n'"./new d"$'\n'"./new/folder d"$'\n'"./$out $(md5sum <"$here/testdata/sample.duv" | cut -c1-32)"
    before=$(printf '%s\n' "$before" | LC_ALL=C sort)
  fi
  [ "$(wf_listing "$dir")" = "$before" ] || { echo "FAIL $case: files changed:"; diff <(echo "$before") <(wf_listing "$dir") | head; fail=1; }
done

# -SW: the catalog goes into a copy of the program, which takes the program's
# place only when complete; on failure the program stays byte for byte.
prog=scribal$KIT_EXE
size_kb=$(( $(stat -c %s "$exe") / 1024 + 128 ))
printf '0011\t6\t202\tnew text\\n\n' >"$work/catalog.in"
for case in full-disk file-size-limit read-only-fs read-only-program missing-folder held-open; do
  dir=$work/sw-$case
  if [ "$case" = full-disk ] || [ "$case" = read-only-fs ]; then wf_small_fs "$dir" "${size_kb}k" || continue; fi
  mkdir -p "$dir"
  cp "$exe" "$dir/"
  shown=$dir/$prog
  [ -n "$KIT_EXE" ] && shown=$(wf_winpath "$shown")
  want_out=$(msg300 "$shown" $disk_full)$nl how=run
  case $case in
    full-disk) wf_fill "$dir" ;;
    file-size-limit) wf_limit_ok || continue; how=limit want_out=$(msg300 "$shown" $too_large)$nl ;;
    read-only-fs) wf_read_only "$dir"; want_out=$(msg300 "$shown" $read_only_fs)$nl ;;
    read-only-program)
      chmod a-w "$dir/$prog"  # under Wine: the read-only attribute
      if [ -z "$KIT_EXE" ]; then wf_other_user "$dir/$prog" || continue; chmod 777 "$dir"; how=other; fi
      want_out=$(msg300 "$shown" $denied)$nl ;;
    missing-folder) echo "skip sw-$case: the program's own folder is never missing"; continue ;;
    held-open)
      if [ -z "$KIT_EXE" ]; then echo "skip sw-$case: files are held open without sharing only on Windows"; continue; fi
      how=held want_out=$(msg300 "$shown" $sharing)$nl ;;
  esac
  before=$(wf_listing "$dir")
  set +e
  case $how in
    run) (cd "$dir" && timeout 60 $KIT_EMU "$dir/$prog" -SW) ;;
    limit) (cd "$dir" && trap '' XFSZ && ulimit -f $((size_kb - 256)) && exec timeout 60 $KIT_EMU "$dir/$prog" -SW) ;;
    other) (cd "$dir" && wf_as_other timeout 60 "$dir/$prog" -SW) ;;
    held) (cd "$dir" && wf_held "$prog" read "$dir/$prog" -SW) ;;
  esac <"$work/catalog.in" >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
  set -e
  expect "sw-$case" "$want_out" "$banner" 1
  cmp -s "$exe" "$dir/$prog" || { echo "FAIL sw-$case: the program changed"; fail=1; }
  [ "$(wf_listing "$dir")" = "$before" ] || { echo "FAIL sw-$case: files changed:"; diff <(echo "$before") <(wf_listing "$dir") | head; fail=1; }
done

[ $fail = 0 ] && echo "scribal write failures: ok"
exit $fail
