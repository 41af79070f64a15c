#!/bin/bash
# fetmaker as a program: exit codes, options in any position, digests and sizes
# against md5sum and stat, and the index of a random tree.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fet() { $KIT_EMU "$KIT_BIN/fetmaker$KIT_EXE" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"

# No folder: nothing written or printed, exit code 1.
for args in "" "/2" "/2=x"; do
  set +e; fet $args >out 2>err; rc=$?; set -e
  [ $rc = 1 ] || fail "args '$args': exit code $rc"
  [ ! -s out ] && [ ! -s err ] || fail "args '$args' printed something"
  [ ! -e index.fet ] && [ ! -e index_v2.fet ] || fail "args '$args' wrote an index"
done

# A random tree: names with blanks, sizes around the kilobyte steps, nesting.
mkdir -p "tree/my docs/deep er/deepest" tree/sub
RANDOM=42
n=0
for dir in tree "tree/my docs" "tree/my docs/deep er" "tree/my docs/deep er/deepest" tree/sub; do
  for size in 0 1 1023 1024 1025 4096 70000 $((RANDOM * 7)); do
    n=$((n + 1))
    head -c "$size" /dev/urandom >"$dir/file $n.bin"
  done
done
touch -d '2001-02-03 04:05:00 UTC' "tree/my docs/file 9.bin"

# The option before, after, and with "=text"; an empty argument is dropped.
fet tree /2 >out 2>err
[ ! -s out ] && [ ! -s err ] || fail "fetmaker printed something"
cp tree/index_v2.fet v2.a
fet /2 tree; cp tree/index_v2.fet v2.b
fet /2=whatever "" tree; cp tree/index_v2.fet v2.c
cmp v2.a v2.b && cmp v2.a v2.c

# Every file's line carries its byte count and the digest md5sum gives.
while IFS= read -r -d '' f; do
  name=$(basename "$f")
  size=$(stat -c %s "$f")
  sum=$(md5sum <"$f" | cut -c1-32)
  kb=$(printf '%05d' $((size / 1024)))
  grep -q -F -- "f$kb" <<<"$(grep -a -F -- "+$name,$size,$sum"$'\r' v2.a)" || fail "no line for $name ($size, $sum)"
done < <(find tree -type f ! -name 'index*.fet' -print0)
lines=$(($(wc -l <v2.a) - 2))
[ "$lines" = $((n + 4)) ] || fail "expected $((n + 4)) entries, got $lines"
grep -a -q -F "200102030405f00000|+file 9.bin,0,d41d8cd98f00b204e9800998ecf8427e" v2.a || fail "UTC time of file 9"

# Format 1 is format 2 without the byte counts and digests.
fet tree
sed -E 's/^([0-9]{12}f[0-9]+\|*\+.*),[0-9]+,[0-9a-f]{32}\r$/\1\r/; 2s/ depth,filename,filesize,md5//' v2.a >v1.expected
cmp v1.expected tree/index.fet || fail "format 1 differs"

# A folder that cannot hold the index: a message and exit code 1.
set +e; fet "no such folder" /2 >out 2>err; rc=$?; set -e
[ $rc = 1 ] || fail "missing folder: exit code $rc"
sep=/; [ -n "$KIT_EMU" ] && sep='\'
printf 'no such folder%sindex_v2.fet \x82\xf0\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42\n' "$sep" >err.expected
cmp err.expected err || fail "message for a missing folder"
[ ! -s out ] || fail "stdout not empty"

if [ -z "$KIT_EMU" ]; then
  # A file that cannot be opened is listed by name only; the run goes on.
  mkdir odd && ln -s nowhere odd/dangling && printf abc >odd/zz
  fet odd /2
  grep -a -q -E '^[0-9]{12}f00000\+dangling'$'\r''$' odd/index_v2.fet || fail "dangling link"
  grep -a -q -F '+zz,3,900150983cd24fb0d6963f7d28e17f72' odd/index_v2.fet || fail "entry after the unreadable one"
  # A pipe and a link to a device are listed by name only, never waited on or
  # read; the leftover of a stopped run is not listed.
  mkdir special && mkfifo special/pipe && ln -s /dev/zero special/zero && printf abc >special/zz
  printf 'half' >special/index_v2.fet.~7
  timeout 20 "$KIT_BIN/fetmaker" special /2 || fail "special files: exit code $?"
  sed -E 's/^[0-9]{12}//' special/index_v2.fet | LC_ALL=C sort >special.got
  printf '%s\r\n' '#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5' '#NextUpdate ' \
    'f00000+pipe' 'f00000+zero' 'f00000+zz,3,900150983cd24fb0d6963f7d28e17f72' | LC_ALL=C sort | cmp - special.got ||
    fail "index of pipe, device and leftover"
  [ "$(ls special | tr '\n' ' ')" = "index_v2.fet index_v2.fet.~7 pipe zero zz " ] || fail "files of special: $(ls special)"
  # A run killed while it writes (by SIGXFSZ at the file-size limit) leaves the
  # older index whole; the next run does not list what the killed one left.
  mkdir killed && printf abc >killed/zz && fet killed /2 && cp killed/index_v2.fet killed.older
  for i in $(seq 100 140); do : >"killed/a name long enough to make the index longer than one kilobyte $i"; done
  set +e; (ulimit -f 1; exec "$KIT_BIN/fetmaker" killed /2); rc=$?; set -e
  [ $rc = $((128 + $(kill -l XFSZ))) ] || fail "killed run: exit code $rc"
  cmp killed.older killed/index_v2.fet || fail "killed run changed the older index"
  [ "$(ls killed | grep -c '^index_v2\.fet\.~')" = 1 ] || fail "killed run: no leftover in $(ls killed)"
  fet killed /2
  [ "$(grep -a -c -F '.fet.~' killed/index_v2.fet)" = 0 ] && [ "$(wc -l <killed/index_v2.fet)" = 44 ] || fail "index after a killed run"
  # A link back up the tree is listed but not walked again.
  mkdir -p loop/in && ln -s .. loop/in/up && fet loop
  [ "$(wc -l <loop/index.fet)" = 4 ] || fail "link loop"
else
  # Names reach the index in code page 932.
  mkdir jp && printf x >"jp/テスト.txt" && fet jp
  grep -a -q -F "$(printf 'f00000+\x83\x65\x83\x58\x83\x67.txt')" jp/index.fet || fail "CP932 name"
fi
echo "fetmaker cli: ok"
