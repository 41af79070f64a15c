#!/bin/bash
# The console writer: pipes and files get the CP932 bytes; a UTF-8 terminal gets UTF-8.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
echo_exe="$KIT_BIN/console_echo$KIT_EXE"
printf '\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42\n' >"$work/cp932"
printf 'ファイルが存在しません。\n' >"$work/utf8"

$KIT_EMU "$echo_exe" >"$work/out" 2>"$work/err"
cmp "$work/cp932" "$work/out"
cmp "$work/cp932" "$work/err"

if [ -z "$KIT_EMU" ]; then
  # A terminal with a UTF-8 locale (script gives the program a pty).
  LC_ALL=C.UTF-8 script -qec "$echo_exe 2>/dev/null" /dev/null | tr -d '\r' >"$work/tty"
  cmp "$work/utf8" "$work/tty"
  # A terminal whose locale is not UTF-8 gets the bytes.
  LC_ALL=C script -qec "$echo_exe 2>/dev/null" /dev/null | tr -d '\r' >"$work/tty"
  cmp "$work/cp932" "$work/tty"
fi
echo "console text: ok"
