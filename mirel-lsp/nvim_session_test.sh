#!/bin/bash
# Neovim (headless, its built-in LSP client) against the native server on a
# small project (registered for native builds only).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null || { echo "nvim is missing (./kit setup installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/project"
# Scripts in CP932 with CR LF line ends, as the kit's authors keep them.
python3 - "$work/project" <<'PY'
import sys
files = {
    'main.dde': '#include "lib.dde"\nint counter;\naction start@(x) = x > 0 {\n  // あいさつ\n  shared(1);\n}\n'
                'function greet(string s) {\n}\n',
    'lib.dde': '// 共有\nvoid shared(int n) {\n}\n',
}
for name, text in files.items():
    with open(sys.argv[1] + '/' + name, 'wb') as f:
        f.write(text.replace('\n', '\r\n').encode('cp932'))
PY
status=0
MIREL_LSP="$KIT_BIN/mirel-lsp" MIREL_PROJECT="$work/project" MIREL_LOG="$work/log" HOME="$work" \
  timeout 120 nvim --headless --clean -c "luafile $here/nvim_session_test.lua" </dev/null >/dev/null 2>&1 || status=$?
cat "$work/log" 2>/dev/null || true
if [ $status -ne 0 ] || ! grep -qx done "$work/log"; then
  echo "FAIL: Neovim session ended with $status"
  exit 1
fi
