#!/bin/bash
# Every program of the release imports only DLLs that a fresh Windows has.
. "$KIT_SOURCE_DIR/tools/testlib.sh"
here=$(cd "$(dirname "$0")" && pwd)
objdump=x86_64-w64-mingw32-objdump
system=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll "
while IFS='|' read -r head _; do
  read -r prog _ <<<"$head"
  exe=$KIT_BIN/$prog.exe
  if [ ! -f "$exe" ]; then echo "FAIL $prog: $exe was not built"; fail=1; continue; fi
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  echo "$prog.exe: $(echo $dlls)"
  for dll in $dlls; do
    case $dll in api-ms-win-*) continue ;; esac
    case $system in *" $dll "* | *" $dll"$'\n'*) ;; *) echo "FAIL $prog.exe imports $dll, which Windows does not have"; fail=1 ;; esac
  done
done < <(grep -v '^#' "$here/programs.txt" | grep -v '^[[:space:]]*$')
[ $fail = 0 ] && echo "imports: ok"
exit $fail
