#!/bin/bash
# voxsplit end to end: streams, exit codes and WAV files compared whole, on
# hand-made archives (the same expected bytes for the native and the Windows build).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fx=$work/fx
mkdir "$fx"
python3 "$here/test_fixtures.py" "$fx"
exe="$KIT_BIN/voxsplit$KIT_EXE"
failed=0

# run CASE EXPECTED_RC STDOUT STDERR ARGS...: runs voxsplit in a fresh folder holding the archives.
run() {
  local name=$1 rc=$2 out=$3 err=$4; shift 4
  dir=$work/$name
  mkdir "$dir"
  cp "$fx"/*.koe "$dir"
  local got=0
  (cd "$dir" && $KIT_EMU "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err") || got=$?
  [ "$got" = "$rc" ] || { echo "$name: exit code $got, expected $rc"; failed=1; }
  cmp "$fx/$out" "$work/$name.out" || { echo "$name: standard output differs"; failed=1; }
  cmp "$fx/$err" "$work/$name.err" || { echo "$name: standard error differs"; failed=1; }
}
# files CASE NAME=EXPECTED...: the folder holds exactly the archives and these files.
files() {
  local name=$1; shift
  local want="" have
  for pair in "$@"; do
    cmp "$fx/${pair#*=}" "$dir/${pair%%=*}" || { echo "$name: ${pair%%=*} differs"; failed=1; }
    want="$want${pair%%=*} "
  done
  have=$(cd "$dir" && ls | { grep -v '\.koe$' || true; } | tr '\n' ' ')
  [ "$have" = "$want" ] || { echo "$name: files [$have], expected [$want]"; failed=1; }
}


: >"$fx/empty"; run usage 1 empty err-usage; files usage

# Extract-all mode.
run three 0 out-three err-banner three.koe
files three 00000.wav=clip0.wav 00001.wav=clip1.wav 00002.wav=clip2.wav
run gap 0 out-gap err-banner gap.koe
files gap 00000.wav=clip1.wav 00002.wav=clip1.wav
run missing 1 out-missing err-banner missing.koe
files missing
run cut 0 out-cut err-cut cut.koe
files cut 00000.wav=clip0.wav 00001.wav=clip1.wav
run wild 1 out-wild err-wild wild.koe
files wild
run wildofs 0 out-wildofs err-wildofs wildofs.koe
files wildofs 00000.wav=clip0.wav

# Join mode.
run join 0 out-join-2-0 err-banner out.txt three.koe,2,0
files join out.wav=join-2-0.wav
run join-none 1 out-two-5 err-banner out.wav two.koe,5
files join-none out.wav=empty.wav
run join-many 0 out-many err-banner many three.koe two.koe,0,1 missing.koe missing.koe,1 three.koe,9,1,0
files join-many many.wav=join-many.wav
run join-damaged 0 out-short-join err-short-join x.wav short.koe,0 wildofs.koe,1,0
files join-damaged x.wav=clip0.wav
run join-nodir 1 out-nodir err-nodir nodir/out.txt three.koe,0,1 two.koe
files join-nodir

# An output that cannot be created ends extract-all mode.
mkdir "$work/busy"; mkdir "$work/busy/00000.wav"
(cd "$work/busy" && cp "$fx/three.koe" . && $KIT_EMU "$exe" three.koe >"$work/busy.out" 2>"$work/busy.err") && rc=0 || rc=$?
[ "$rc" = 1 ] || { echo "busy: exit code $rc"; failed=1; }
printf 'three.koe:0\n' | cmp - "$work/busy.out" || { echo "busy: standard output differs"; failed=1; }
cmp "$fx/err-busy" "$work/busy.err" || { echo "busy: standard error differs"; failed=1; }

# A full disk (here the file-size limit): the write fails and is reported, and
# no file that looks complete is left; an older file of the name is kept.
if [ -z "$KIT_EXE" ]; then
  mkdir "$work/full"
  cp "$fx/three.koe" "$fx/two.koe" "$work/full"
  printf 'older' >"$work/full/joined.wav"
  full_run() { (cd "$work/full" && trap '' XFSZ && ulimit -f 4 && exec "$exe" "$@") >"$work/full.out" 2>"$work/full.err" && rc=0 || rc=$?; }
  full_run three.koe
  [ "$rc" = 1 ] || { echo "full: exit code $rc"; failed=1; }
  printf 'three.koe:0\n' | cmp - "$work/full.out" || { echo "full: standard output differs"; failed=1; }
  cmp "$fx/err-full" "$work/full.err" || { echo "full: standard error differs"; failed=1; }
  # Join mode: a failed write ends that argument only; the file is not kept.
  full_run joined three.koe,0,1 two.koe,5 two.koe
  [ "$rc" = 1 ] || { echo "full join: exit code $rc"; failed=1; }
  printf 'three.koe:0\ntwo.koe:5\ntwo.koe:0\n' | cmp - "$work/full.out" || { echo "full join: standard output differs"; failed=1; }
  cmp "$fx/err-full2" "$work/full.err" || { echo "full join: standard error differs"; failed=1; }
  [ "$(cat "$work/full/joined.wav")" = older ] || { echo "full join: older file changed"; failed=1; }
  [ "$(ls "$work/full")" = "$(printf 'joined.wav\nthree.koe\ntwo.koe')" ] || { echo "full: files left: $(ls "$work/full")"; failed=1; }
  # A device or pipe is no output and is left alone; a pipe is no archive.
  mkdir "$work/dev"; cp "$fx/three.koe" "$work/dev"
  ln -s /dev/full "$work/dev/00000.wav"; mkfifo "$work/dev/pipe.koe"
  (cd "$work/dev" && "$exe" three.koe >"$work/dev.out" 2>"$work/dev.err") && rc=0 || rc=$?
  [ "$rc" = 1 ] && [ -L "$work/dev/00000.wav" ] || { echo "device output: exit code $rc"; failed=1; }
  printf 'Rav Erodavir\n00000.wavが開けませんでした\n' | iconv -f UTF-8 -t CP932 | cmp - "$work/dev.err" || { echo "device output: standard error differs"; failed=1; }
  (cd "$work/dev" && timeout 20 "$exe" pipe.koe >"$work/dev.out" 2>"$work/dev.err") && rc=0 || rc=$?
  [ "$rc" = 1 ] || { echo "pipe archive: exit code $rc"; failed=1; }
fi

# A real reader agrees: soxi and Python's wave module.
if command -v soxi >/dev/null; then
  f=$work/three/00000.wav
  [ "$(soxi -r "$f") $(soxi -c "$f") $(soxi -b "$f") $(soxi -s "$f")" = "44100 1 16 4096" ] || { echo "soxi disagrees"; failed=1; }
fi
python3 - "$work/join-many/many.wav" <<'PY' || failed=1
import sys, wave
with wave.open(sys.argv[1]) as w:
    assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 2, 44100), w.getparams()
    assert w.getnframes() == 2 * 1024 * 11, w.getnframes()
PY

[ $failed = 0 ] && echo "voxsplit cli: ok"
exit $failed
