#!/bin/bash
# Figures of the browser's window under Wine, for a project of 500 files in 20
# folders: adding them by a drop, start-up with them loaded from the registry,
# and the time from a file's save to the tree showing its new declarations.
#   cmake --preset windows && cmake --build build/windows --target sprigwell_window_bench
#   sprigwell/wnd/window_bench.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/tools/with-wine" "$root/cmake/wine-run" "$root/build/windows/bin/sprigwell_window_bench.exe" "${1:-3}"
