#!/bin/bash
# Hostile output names for scribal -o: double-byte characters ending in 0x5C,
# names longer than a file name may be, blanks, and device names. Each gives the
# package under exactly that name, or message 300 and nothing written anywhere.
# On Windows a device name (CON, NUL, COM1, con.duv, NUL.wav...) is refused:
# writing to it would lose the package while reporting success.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
exe="$KIT_BIN/scribal$KIT_EXE"
banner=$'Duv Encoder ver.1.02 rel.3\n'
windows=; [ -n "$KIT_EXE" ] && windows=1
# Names go to a Windows program as UTF-8 (Wine makes them CP932) and come back
# on disk as UTF-8; a native program takes and makes the CP932 bytes.
arg() { if [ -n "$windows" ]; then printf '%s' "$1"; else sj "$1"; fi; }
long=$(head -c 270 /dev/zero | tr '\0' n)

mkdir -p "$work/n"
cd "$work/n"
printf 'int a;\r\n' >a.dde
run_in . "$exe" -oref.duv a.dde
expect reference "" "${banner}Write : a.dde"$'\n' 0

# name | -o text | file written (UTF-8; "" when refused) | error on Windows | error natively
while IFS='|' read -r name out file win_error native_error; do
  [ -n "$windows" ] && [ "$name" = native-only ] && continue
  [ -z "$windows" ] && [ "$name" = windows-only ] && continue
  out=${out//LONG/$long}
  error=$native_error; [ -n "$windows" ] && error=$win_error
  [ -n "$error" ] && file=
  run_in . "$exe" "-o$(arg "$out")" a.dde
  listing=$(find . -mindepth 1 | LC_ALL=C sort)
  if [ -n "$file" ]; then
    expect "$name $out" "" "${banner}Write : a.dde"$'\n' 0
    on_disk=$(arg "$file")
    cmp -s ref.duv "$on_disk" || { echo "FAIL $name: no package at $file"; fail=1; }
    want=$(printf '%s\n' ./a.dde ./ref.duv "./$on_disk" "$(dirname "./$on_disk")" | LC_ALL=C sort -u | grep -avx '\.')
    [ "$listing" = "$want" ] || { echo "FAIL $name: files"; printf '%s\n' "$listing" | head -5; fail=1; }
  else
    shown=$out; [[ "$out" == *.* ]] || shown=$out.duv
    expect "$name $out" "$(sj "えぐえぐ・・・　『")$(printf '%s' "$shown" | iconv -f UTF-8 -t CP932)$(sj "が開けないの($error)』")"$'\n' "$banner" 1
    [ "$listing" = "$(printf './a.dde\n./ref.duv')" ] || { echo "FAIL $name: files"; printf '%s\n' "$listing" | head -5; fail=1; }
  fi
  find . -mindepth 1 -not -name a.dde -not -name ref.duv -delete
done <<'EOF'
trail 5C|表.duv|表.duv||
trail 5C, extension added|表|表.duv||
folder ending in 5C|ソ/x.duv|ソ/x.duv||
windows-only|ソ\表.duv|ソ/表.duv||
blanks|a b .duv|a b .duv||
too long|LONG.duv||206|36
CON|CON|CON.duv|5|
NUL|NUL|NUL.duv|5|
COM1|COM1|COM1.duv|5|
con.duv|con.duv|con.duv|5|
NUL.wav|NUL.wav|NUL.wav|5|
lpt1 with blank|lpt1 .duv|lpt1 .duv|5|
device name in a 5C folder|表/aux|表/aux.duv|5|
EOF

exit $fail
