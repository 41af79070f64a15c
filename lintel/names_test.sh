#!/bin/bash
# Hostile names for lintel-check: a checked file and a current folder (where the
# work file goes) whose double-byte characters end in 0x5C, blanks, and device
# names on Windows. Each row names the file by its whole name, the work file goes
# to the current folder and nowhere else, and a device is never read.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
exe="$KIT_BIN/lintel-check$KIT_EXE"
windows=; [ -n "$KIT_EXE" ] && windows=1
# Names go to a Windows program as UTF-8 (Wine makes them CP932) and come back
# on disk as UTF-8; a native program takes and makes the CP932 bytes.
arg() { if [ -n "$windows" ]; then printf '%s' "$1"; else sj "$1"; fi; }
listing() { find . -mindepth 1 | LC_ALL=C sort; }

mkdir "$work/t"
cd "$work/t"
# name | folder to run in (UTF-8) | file as given | file on disk, from that folder
while IFS='|' read -r name dir given file; do
  [ -n "$windows" ] && [ "$name" = native-only ] && continue
  [ -z "$windows" ] && [ "$name" = windows-only ] && continue
  mkdir -p "$(arg "$dir")"
  mkdir -p "$(arg "$dir")/$(dirname "$(arg "$file")")"
  printf 'x = "\x95\x5c"; // (\r\nf(1);\r\n' >"$(arg "$dir")/$(arg "$file")"
  before=$(listing)
  run_in "$(arg "$dir")" "$exe" "$(arg "$given")"
  expect "$name $given" "$(sj "エラーはありませんでした。($(basename "$file"))")"$'\n' "" 0
  printf 'x = "\x95\x5c"; \r\nf(1);\r\n' | cmp -s - "$(arg "$dir")/temp001.log" || { echo "FAIL $name: work file"; fail=1; }
  work_file="./$(arg "$dir")/temp001.log"; [ "$dir" = . ] && work_file=./temp001.log
  [ "$(listing)" = "$(printf '%s\n' "$before" "$work_file" | LC_ALL=C sort -u)" ] || { echo "FAIL $name: files"; listing | head -5; fail=1; }
  rm -rf ./*
done <<'EOF'
file name ending in 5C|.|表.dde|表.dde
name whose last byte is 5C|.|表|表
file in a 5C folder|.|ソ/表.dde|ソ/表.dde
windows-only|.|ソ\表.dde|ソ/表.dde
work file in a 5C folder|ソ|表.dde|表.dde
blanks|a  b|c d .dde|c d .dde
EOF

# A name longer than a file name may be: no such file, nothing written.
long=$(head -c 270 /dev/zero | tr '\0' n).dde
run_in . "$exe" "$long"
expect "too long" "" "$(sj "ファイルが存在しません。")"$'\n' 2
[ -z "$(listing)" ] || { echo "FAIL too long: files"; listing | head -5; fail=1; }

# A device is no script: its message, exit 2, nothing read or written.
if [ -n "$windows" ]; then
  for device in NUL CON COM1 aux.dde; do
    run_in . "$exe" "$device"
    expect "device $device" "$device: $(sj "ファイルを開けませんでした。")"$'\n' "" 2
    [ -z "$(listing)" ] || { echo "FAIL device $device: files"; listing | head -5; fail=1; }
  done
fi

exit $fail
