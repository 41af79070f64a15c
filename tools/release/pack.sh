#!/bin/bash
# pack.sh windows BIN OUT.zip      the Windows programs, their files and the read-me
# pack.sh linux BIN OUT.tar.gz     the native console programs and the read-me
# The programs come from programs.txt beside this script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kind=$1 bin=$2 out=$3
name=authoring-kit
stage=$(mktemp -d); trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"

# Lines of the list: NAME KIND FILE... | English | Japanese
programs() { grep -v '^#' "$here/programs.txt" | grep -v '^[[:space:]]*$'; }

readme() {  # readme LANGUAGE-COLUMN HEADER-FILE
  cat "$2"
  programs | while IFS='|' read -r head en ja; do
    read -r prog what _ <<<"$head"
    [ "$kind" = linux ] && [ "$what" != console ] && continue
    local text=$en; [ "$1" = ja ] && text=$ja
    printf '  %-16s %s\n' "$prog" "$(echo "$text" | sed 's/^ *//; s/ *$//')"
  done
}

while IFS='|' read -r head _; do
  read -r prog what files <<<"$head"
  [ "$kind" = linux ] && [ "$what" != console ] && continue
  if [ "$kind" = windows ]; then cp "$bin/$prog.exe" "$stage/$name/"; else cp "$bin/$prog" "$stage/$name/"; fi
  for f in $files; do
    case $f in +*) ;; *) cp "$root/$f" "$stage/$name/" ;; esac
  done
done < <(programs)

if [ "$kind" = windows ]; then
  # Read-mes for Windows: CR LF lines, the Japanese one in code page 932.
  readme en "$here/README.en.txt" | sed 's/$/\r/' >"$stage/$name/README.txt"
  readme ja "$here/README.ja.txt" | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$stage/$name/README-ja.txt"
  (cd "$stage" && cmake -E tar cf "$out.tmp" --format=zip "$name")
else
  readme en "$here/README.en.txt" >"$stage/$name/README.txt"
  readme ja "$here/README.ja.txt" >"$stage/$name/README-ja.txt"
  (cd "$stage" && tar czf "$out.tmp" --owner=0 --group=0 "$name")
fi
mv "$out.tmp" "$out"
