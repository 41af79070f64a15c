#!/bin/bash
# Hostile names for voxsplit's output and archives: double-byte characters
# ending in 0x5C, names longer than a file name may be, blanks, device names.
# Each gives the WAV under exactly that name, or its message and nothing
# written anywhere; on Windows a device name (CON, NUL.wav, COM1...) is refused.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
exe="$KIT_BIN/voxsplit$KIT_EXE"
banner=$'Rav Erodavir\n'
windows=; [ -n "$KIT_EXE" ] && windows=1
# Names go to a Windows program as UTF-8 (Wine makes them CP932) and come back
# on disk as UTF-8; a native program takes and makes the CP932 bytes.
arg() { if [ -n "$windows" ]; then printf '%s' "$1"; else sj "$1"; fi; }
shown() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
long=$(head -c 270 /dev/zero | tr '\0' n)

mkdir -p "$work/n/$(arg ソ)"
cd "$work/n"
# One clip of one block of silence.
python3 -c "
import struct
open('a.koe', 'wb').write(bytes(16) + struct.pack('<IIII', 1, 0, 22050, 0) + struct.pack('<HHI', 0, 1, 40) + bytes(2))"
cp a.koe "$(arg ソ)/a.koe"
run_in . "$exe" ref.txt a.koe
expect reference $'a.koe:0\na.koe:1\n' "$banner" 0
listing() { find . -mindepth 1 | LC_ALL=C sort; }
before=$(listing)

# name | output text | archive | file written (UTF-8; "" when refused) | refused on Windows
while IFS='|' read -r name out archive file device; do
  [ -n "$windows" ] && [ "$name" = native-only ] && continue
  [ -z "$windows" ] && [ "$name" = windows-only ] && continue
  out=${out//LONG/$long}
  [ -n "$windows" ] && [ -n "$device" ] && file=
  run_in . "$exe" "$(arg "$out")" "$(arg "$archive")"
  # Every clip of the archive, then the index past its last; a failed write stops at the first.
  progress="$(shown "$archive"):0"$'\n'
  if [ -n "$file" ]; then
    expect "$name $out" "$progress$(shown "$archive"):1"$'\n' "$banner" 0
    on_disk=$(arg "$file")
    cmp -s ref.wav "$on_disk" || { echo "FAIL $name: no WAV at $file"; fail=1; }
    [ "$(listing)" = "$(printf '%s\n' "$before" "./$on_disk" | LC_ALL=C sort -u)" ] || { echo "FAIL $name: files"; listing | head -5; fail=1; }
    rm -f "$on_disk"
  else
    wav=${out%.*}.wav; [[ "${out##*/}" == *.* ]] || wav=$out.wav
    expect "$name $out" "$progress" "$banner$(shown "$wav")$(sj "が開けませんでした")"$'\n'"$(sj 書き込み失敗)" 1
    [ "$(listing)" = "$before" ] || { echo "FAIL $name: files"; listing | head -5; fail=1; }
  fi
done <<'EOF'
trail 5C|表.txt|a.koe|表.wav|
extension added|表|a.koe|表.wav|
folder ending in 5C|ソ/out.txt|a.koe|ソ/out.wav|
windows-only|ソ\表|a.koe|ソ/表.wav|
archive in a 5C folder|out.txt|ソ/a.koe|out.wav|
blanks|a b .txt|a.koe|a b .wav|
too long|LONG.txt|a.koe||
CON|CON|a.koe|CON.wav|yes
NUL.wav|NUL.wav|a.koe|NUL.wav|yes
COM1|COM1.txt|a.koe|COM1.wav|yes
con with blank|con .txt|a.koe|con .wav|yes
device name in a 5C folder|ソ/aux|a.koe|ソ/aux.wav|yes
EOF

# Every clip into the current folder, when that folder's name ends in 0x5C.
run_in "$(arg ソ)" "$exe" a.koe
expect "extract all in a 5C folder" $'a.koe:0\na.koe:1\n' "$banner" 0
cmp -s ref.wav "$(arg ソ)/00000.wav" || { echo "FAIL extract all in a 5C folder: 00000.wav"; fail=1; }

exit $fail
