#!/bin/bash
# The bounds voxsplit keeps: each case ends by itself with its exact streams,
# exit code and files, within a memory cap.
#   - a count of 65 535 clips whose table is not in the archive is damage, found
#     before anything is allocated for it;
#   - a clip of 65 535 blocks that take no room in the archive (each 1024
#     samples of silence) is written a run of blocks at a time: a 268 MB WAV
#     from a 640 KB archive in a few MB of memory.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
. "$KIT_SOURCE_DIR/tools/bounds.sh"
exe="$KIT_BIN/voxsplit$KIT_EXE"
banner=$'Rav Erodavir\n'
mkdir -p "$work/b"
cd "$work/b"

# archive NAME CLIPS BLOCKS TABLE: CLIPS clips of BLOCKS empty blocks, all on one
# table of block sizes; TABLE=no leaves the clip table out.
archive() {
  python3 - "$@" <<'PY'
import struct, sys
name, clips, blocks, table = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
head = bytes(16) + struct.pack('<IIII', clips, 0, 22050, 0)
with open(name, 'wb') as f:
    f.write(head)
    if table == 'yes':
        sizes = 32 + 8 * clips
        f.write(struct.pack('<HHI', 0, blocks, sizes) * clips)
        f.write(bytes(2 * blocks))
PY
}
# silent_wav NAME BYTES: the WAV of BYTES bytes of silence (sparse).
silent_wav() {
  python3 - "$@" <<'PY'
import struct, sys
name, n = sys.argv[1], int(sys.argv[2])
fmt = struct.pack('<HHIIHHH', 1, 1, 44100, 88200, 2, 16, 0)
with open(name, 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', 4 + 8 + len(fmt) + 8 + n) + b'WAVE' + b'fmt ' +
            struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', n))
    f.truncate(f.tell() + n)
PY
}
only_files() {
  local have; have=$(ls | tr '\n' ' ')
  [ "$have" = "$1" ] || { echo "FAIL $2: files [$have], want [$1]"; fail=1; }
}

claimed() {
  archive a.koe 65535 65535 no
  args=(a.koe); want_out=$'a.koe:0\n'; want_err="$banner$(sj "a.koe:0の音声データが壊れています")"$'\n'; want_rc=1
  check() { only_files "a.koe " "$1"; }
}
silent_blocks() {
  archive a.koe 65535 65535 yes
  args=(out.txt a.koe,65534); want_out=$'a.koe:65534\n'; want_err=$banner; want_rc=0
  check() {
    only_files "a.koe out.wav " "$1"
    silent_wav want.wav $((65535 * 4096))
    cmp -s want.wav out.wav || { echo "FAIL $1: out.wav"; fail=1; }
    rm -f want.wav
  }
}

# name | memory cap in MB | cheap enough for an emulator
while IFS='|' read -r name cap cheap; do
  if [ -n "$KIT_EMU" ] && [ "$cheap" != yes ]; then continue; fi
  rm -f ./*
  $name
  capped "$cap" "$work/b" "$exe" "${args[@]}"
  expect "$name" "$want_out" "$want_err" "$want_rc"
  check "$name"
done <<'EOF'
claimed|64|yes
silent_blocks|64|no
EOF
rm -f ./*

exit $fail
