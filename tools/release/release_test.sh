#!/bin/bash
# The Windows zip unpacked into a fresh folder: each console program starts and
# prints its usage exactly as the built one does; each window program opens its
# first window (outside components it checks for are put beside it first).
. "$KIT_SOURCE_DIR/tools/testlib.sh"
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/pack.sh" windows "$KIT_BIN" "$work/kit.zip"
mkdir "$work/fresh"
(cd "$work/fresh" && cmake -E tar xf "$work/kit.zip")
kit=$work/fresh/authoring-kit
ls "$kit" | sort >"$work/listing"
echo "zip: $(tr '\n' ' ' <"$work/listing")"
# A Windows path for the Wine drive that maps "/".
winpath() { printf 'Z:%s' "${1//\//\\}"; }
while IFS='|' read -r head _; do
  read -r prog what files <<<"$head"
  [ -f "$kit/$prog.exe" ] || { echo "FAIL $prog.exe is not in the zip"; fail=1; continue; }
  for f in $files; do
    case $f in +*) cp "$KIT_BIN/${f#+}" "$kit/" ;; *) [ -f "$kit/$(basename "$f")" ] || { echo "FAIL $f is not in the zip"; fail=1; } ;; esac
  done
  if [ "$what" = console ]; then
    run_in "$work" "$KIT_BIN/$prog.exe"
    for f in out err rc; do mv "$work/$f" "$work/built_$f"; done
    run_in "$work" "$kit/$prog.exe"
    for f in out err rc; do
      cmp -s "$work/built_$f" "$work/$f" || { echo "FAIL $prog.exe from the zip: its $f differs from the built one's"; fail=1; }
    done
    echo "$prog.exe: exit $(cat "$work/rc"), $(wc -c <"$work/err") bytes of usage"
  else
    run_in "$work" "$KIT_BIN/first_window.exe" "$(winpath "$kit/$prog.exe")"
    if [ "$(cat "$work/rc")" = 0 ]; then echo "$prog.exe: $(tr -d '\r' <"$work/out")"; else echo "FAIL $prog.exe opened no window"; cat "$work/out" "$work/err"; fail=1; fi
  fi
done < <(grep -v '^#' "$here/programs.txt" | grep -v '^[[:space:]]*$')
[ $fail = 0 ] && echo "release zip: ok"
exit $fail
