#!/bin/bash
# The recorded exchanges, against the native server or the Windows one under Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck disable=SC2086
exec python3 "$here/exchange_test.py" "$here/exchanges.json" $KIT_EMU "$KIT_BIN/mirel-lsp$KIT_EXE"
