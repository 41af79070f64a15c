#!/bin/bash
# Hostile folder names for fetmaker: double-byte characters ending in 0x5C
# (with and without a closing separator), blanks, and entries so named inside.
# The index goes into the named folder and nowhere else, the same bytes as for
# a plainly named copy of the tree.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
exe="$KIT_BIN/fetmaker$KIT_EXE"
windows=; [ -n "$KIT_EXE" ] && windows=1
# Names go to a Windows program as UTF-8 (Wine makes them CP932) and come back
# on disk as UTF-8; a native program takes and makes the CP932 bytes.
arg() { if [ -n "$windows" ]; then printf '%s' "$1"; else sj "$1"; fi; }

cd "$work"
# A tree with entries whose names end in 0x5C or hold blanks.
mkdir -p "plain/$(arg ソ)" "plain/a b"
printf 'x' >"plain/$(arg 表).txt"
printf 'yy' >"plain/$(arg ソ)/$(arg 表)"
printf 'zzz' >"plain/a b/c d.txt"
touch -d '2001-02-03 04:05:00 UTC' plain/* plain/*/*
run_in . "$exe" plain
expect plain "" "" 0
listing() { find . -mindepth 1 -not -path './plain*' | LC_ALL=C sort; }

# name | folder as given | folder on disk (UTF-8)
while IFS='|' read -r name given folder; do
  [ -n "$windows" ] && [ "$name" = native-only ] && continue
  [ -z "$windows" ] && [ "$name" = windows-only ] && continue
  on_disk=$(arg "$folder")
  mkdir -p "$(dirname "$on_disk")"
  cp -a plain "$on_disk"
  rm -f "$on_disk/index.fet"
  before=$(listing)
  run_in . "$exe" "$(arg "$given")"
  expect "$name $given" "" "" 0
  cmp -s plain/index.fet "$on_disk/index.fet" || { echo "FAIL $name: index"; fail=1; }
  [ "$(listing)" = "$(printf '%s\n' "$before" "./$on_disk/index.fet" | LC_ALL=C sort -u)" ] || { echo "FAIL $name: files"; listing | head -5; fail=1; }
  rm -rf "./$(arg "${folder%%/*}")"
done <<'EOF'
trail 5C|表|表
trail 5C and separator|表/|表
in a 5C folder|ソ/表|ソ/表
windows-only|ソ\表\|ソ/表
blanks|a  b/c d|a  b/c d
EOF

# A folder name longer than a file name may be: its message, nothing written.
long=$(head -c 270 /dev/zero | tr '\0' n)
before=$(listing)
run_in . "$exe" "$long"
sep=/; [ -n "$windows" ] && sep=\\
expect "too long" "" "$long${sep}index.fet$(sj " を作成できません。")"$'\n' 1
[ "$(listing)" = "$before" ] || { echo "FAIL too long: files"; listing | head -5; fail=1; }

exit $fail
