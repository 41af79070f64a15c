# Helpers of the write-failure tests: a small full file system, a read-only
# one, a run as another user and a file held open by another program. Source
# it after testlib.sh. A helper that cannot make its condition on this machine
# prints why and returns 1; the caller skips that case.

wf_mounts=()
wf_cleanup() {
  local m
  for m in "${wf_mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap wf_cleanup EXIT

# wf_small_fs DIR [SIZE]: mounts an empty file system of SIZE (default 64k) on DIR (made here).
wf_small_fs() {
  mkdir -p "$1"
  if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o "size=${2:-64k},mode=0755" tmpfs "$1" 2>/dev/null; then
    echo "skip $case: no small file system can be mounted here"
    return 1
  fi
  wf_mounts+=("$1")
}

# wf_fill DIR: takes the free space of the file system of DIR.
wf_fill() { head -c 1048576 /dev/zero >"$1/filler" 2>/dev/null || true; }

# wf_read_only DIR: remounts the small file system on DIR read-only.
wf_read_only() { mount -o remount,ro "$1"; }

# wf_other_user EXE: true when EXE can run as an unprivileged user (the rights
# of a read-only file bind it, unlike root).
wf_other_user() {
  if [ "$(id -u)" != 0 ]; then return 0; fi
  if ! command -v setpriv >/dev/null || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "skip $case: no unprivileged user to run as"
    return 1
  fi
  if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$1"; then
    echo "skip $case: the unprivileged user cannot reach $1"
    return 1
  fi
}

# wf_as_other CMD...: runs CMD as that user (as is when not root).
wf_as_other() {
  if [ "$(id -u)" != 0 ]; then "$@"; else setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; fi
}

# wf_listing DIR: every name under DIR with its bytes' digest, so a lost,
# changed or left-over file shows.
wf_listing() {
  (cd "$1" && find . -mindepth 1 ! -name filler -printf '%y %p\n' | while read -r type name; do
    if [ "$type" = f ]; then echo "$name $(md5sum <"$name" | cut -c1-32)"; else echo "$name $type"; fi
  done | LC_ALL=C sort)
}

# wf_winpath PATH: an absolute path as a Windows program names it.
wf_winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# wf_held FILE SHARE EXE ARGS...: runs EXE while another program holds FILE
# open (SHARE "none": no sharing; "read": others may only read). Windows only.
wf_held() {
  local file=$1 share=$2 exe=$3; shift 3
  $KIT_EMU "$KIT_BIN/holdopen.exe" "$file" "$share" "$(wf_winpath "$exe")" "$@"
}

# wf_limit_ok: whether a file-size limit may be set for a run. Under Wine only
# when its server already runs (started outside the limit, it keeps its own
# files whole).
wf_limit_ok() {
  if [ -z "$KIT_EMU" ] || [ -n "${KIT_WINE_READY:-}" ]; then return 0; fi
  echo "skip $case: Wine's server would start under the file-size limit"
  return 1
}
