#!/bin/bash
# Round trip on real speech: espeak-ng -> koepack -> voxsplit, compared sample by
# sample with the speech (exactly equal to its nearest levels), with the SNR printed.
set -eu
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
if ! command -v espeak-ng >/dev/null; then
  echo "espeak-ng is not installed (./kit setup installs it)"
  exit 1
fi
espeak-ng -v en -s 150 -w speech.wav "The quick brown fox jumps over the lazy dog. Voice clips are packed into one archive."
espeak-ng -v en -s 170 -p 70 -w speech2.wav "Every clip comes back out as a wave file."
koepack="$KIT_BIN/koepack$KIT_EXE"
voxsplit="$KIT_BIN/voxsplit$KIT_EXE"
$KIT_EMU "$koepack" best.koe speech.wav speech2.wav
$KIT_EMU "$koepack" --level level.koe speech.wav speech2.wav
$KIT_EMU "$koepack" --delta delta.koe speech.wav speech2.wav
$KIT_EMU "$voxsplit" best.koe >/dev/null 2>&1
for coding in best level delta; do
  $KIT_EMU "$voxsplit" "$coding.txt" "$coding.koe,0,1" >/dev/null 2>&1
done
# Every coding decodes to the same samples.
cmp best.wav level.wav
cmp best.wav delta.wav
ls -l best.koe level.koe delta.koe | awk '{print "archive " $NF ": " $5 " bytes"}'

python3 - speech.wav 00000.wav speech2.wav 00001.wav <<'PY'
import bisect, math, struct, sys, wave

def levels():
    t = []
    for x in range(256):
        n = x - 128
        t.append(0 if n == 0 else (2 * n * n - 1 if n > 0 else -(2 * n * n - 1)))
    t[0], t[255] = -32768, 32767
    return t
table = levels()

def nearest(v):
    i = bisect.bisect_left(table, v)
    if i == 0: return table[0]
    if i == 256: return table[255]
    lo, hi = table[i - 1], table[i]
    return lo if v - lo <= hi - v else hi

def read(path):
    with wave.open(path) as w:
        p = w.getparams()
        data = w.readframes(p.nframes)
    return p, list(struct.unpack('<%dh' % (len(data) // 2), data))

signal = noise = 0.0
for original, decoded in zip(sys.argv[1::2], sys.argv[2::2]):
    po, x = read(original)
    pd, y = read(decoded)
    assert (pd.nchannels, pd.sampwidth, pd.framerate) == (1, 2, 44100), pd
    assert y[0::2] == y[1::2], 'every sample is written twice'
    y = y[0::2]
    assert len(y) == (len(x) + 1023) // 1024 * 1024, (len(x), len(y))
    assert y[:len(x)] == [nearest(v) for v in x], 'decoded samples are not the nearest levels'
    assert not any(y[len(x):]), 'the last block is filled up with silence'
    signal += sum(v * v for v in x)
    noise += sum((a - b) ** 2 for a, b in zip(x, y))
    print('%s: %d samples at %d Hz' % (original, len(x), po.framerate))
snr = 10 * math.log10(signal / noise)
print('round trip SNR: %.1f dB' % snr)
assert snr > 25, snr
PY
echo "voxsplit round trip: ok"
