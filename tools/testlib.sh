# Helpers of the kit's script tests. Source it first thing:
#   . "$KIT_SOURCE_DIR/tools/testlib.sh"
# It makes $work (a fresh folder, removed on exit) and $fail (0 until a check fails).
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail=0

# sj TEXT: the CP932 bytes of a UTF-8 text.
sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

# run_in DIR EXE ARGS...: runs EXE (through $KIT_EMU) in DIR with standard input
# from $stdin (default /dev/null); leaves $work/out, $work/err and $work/rc.
run_in() {
  local dir=$1 exe=$2; shift 2
  set +e
  (cd "$dir" && $KIT_EMU "$exe" "$@") >"$work/out" 2>"$work/err" <"${stdin:-/dev/null}"
  echo $? >"$work/rc"
  set -e
}

# expect NAME STDOUT STDERR RC: the last run's streams, byte for byte, and its exit code.
expect() {
  printf '%s' "$2" >"$work/want_out"
  printf '%s' "$3" >"$work/want_err"
  if ! cmp -s "$work/want_out" "$work/out" || ! cmp -s "$work/want_err" "$work/err" || [ "$(cat "$work/rc")" != "$4" ]; then
    echo "FAIL $1 (rc $(cat "$work/rc"), want $4)"
    diff <(od -c "$work/want_out") <(od -c "$work/out") | head -10 || true
    diff <(od -c "$work/want_err") <(od -c "$work/err") | head -10 || true
    fail=1
  fi
}
