# Helpers of the bounds tables (source after testlib.sh): runs under a memory cap.
#
# capped MB DIR EXE ARGS...: run_in under a cap of MB megabytes and a stop after
# 300 seconds (a run that hangs ends with 124). A sanitized build reserves far
# more address space than it uses, so there the cap is on the resident set (the
# sanitizer ends the run past it, with its report on stderr, and keeps only a
# small quarantine of freed memory); otherwise on the
# address space (ulimit -v). Under an emulator only the stop is set.
capped() {
  local mb=$1; shift
  if [ -n "$KIT_EMU" ]; then
    KIT_EMU="timeout 300 $KIT_EMU" run_in "$@"
  elif grep -qa __asan_init "$2"; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$mb:quarantine_size_mb=16" KIT_EMU="timeout 300" run_in "$@"
  else
    (ulimit -v $((mb * 1024)) && MALLOC_ARENA_MAX=1 KIT_EMU="timeout 300" run_in "$@")
  fi
}

# sparse PATH SIZE [HEAD [TAIL]]: a file of SIZE bytes (truncate's units) that
# takes no room on disk but for HEAD at its start and TAIL at its end.
sparse() {
  local path=$1 size=$2 head=${3:-} tail=${4:-}
  printf '%s' "$head" >"$path"
  truncate -s "$size" "$path"
  if [ -n "$tail" ]; then
    truncate -s "-${#tail}" "$path"
    printf '%s' "$tail" >>"$path"
  fi
}
