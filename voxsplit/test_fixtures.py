#!/usr/bin/env python3
"""Writes the hand-made archives of voxsplit's tests and the outputs expected from them."""
import os
import struct
import sys


def sample(level):
    n = level - 128
    if level == 0:
        return -32768
    if level == 255:
        return 32767
    return 0 if n == 0 else (2 * n * n - 1 if n > 0 else -(2 * n * n - 1))


def archive(clips, rate=22050):
    head = bytes(16) + struct.pack('<IIII', len(clips), 0, rate, 0)
    table, body = b'', b''
    base = 32 + 8 * len(clips)
    for blocks in clips:
        table += struct.pack('<HHI', 0, len(blocks), base + len(body))
        body += b''.join(struct.pack('<H', len(b)) for b in blocks) + b''.join(blocks)
    return head + table + body


def wav(samples):
    data = b''.join(struct.pack('<hh', s, s) for s in samples)
    fmt = struct.pack('<HHIIHHH', 1, 1, 44100, 88200, 2, 16, 0)
    return (b'RIFF' + struct.pack('<I', 4 + 8 + len(fmt) + 8 + len(data)) + b'WAVE' +
            b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data)


def pad(samples, blocks):
    return samples + [0] * (1024 * blocks - len(samples))


levels = bytes((i * 7) % 256 for i in range(1024))
levels = bytes([128, 0, 255]) + levels[3:]
clip0 = [b'', levels]                 # silence, then levels
clip1 = [b'\x21']                     # two delta samples, the rest silence
clip2 = [b'\x0f\xf8\x12', b'\x0f\xf8\x12']  # escapes 15,0,8 and 15,2,1
samples = [
    [0] * 1024 + [sample(x) for x in levels],
    pad([-32257, -32768], 1),
    pad([sample(192), sample(183)], 1) + pad([sample(192), sample(183)], 1),
]

out = sys.argv[1]
def put(name, data):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)

three = archive([clip0, clip1, clip2], rate=11025)
put('three.koe', three)
put('two.koe', archive([clip1, clip0], rate=0))
put('gap.koe', archive([clip1, [], clip1]))  # a clip of no blocks in the middle
put('cut.koe', three[:len(three) - 3])       # clip 2's data cut short
put('wild.koe', three[:16] + struct.pack('<I', 0xFFFFFFFF) + three[20:])
wild_offset = bytearray(three)
wild_offset[32 + 8 + 4:32 + 8 + 8] = struct.pack('<I', 0x7FFFFFF0)
put('wildofs.koe', bytes(wild_offset))
put('short.koe', three[:20])
for i, s in enumerate(samples):
    put('clip%d.wav' % i, wav(s))
put('join-2-0.wav', wav(samples[2] + samples[0]))
put('join-many.wav', wav(samples[0] + samples[1] + samples[2] + samples[1] + samples[0] + samples[1] + samples[0]))
put('empty.wav', wav([]))

usage = ('usage1 : voxsplit outputfile inputarc0[,index0[,index1]]\n'
         '\tinputarc0に指定した .koeから index0,index1,...,indexN番目(0オリジン)の音声を抜き出し、結合して wave形式で outputfileにはき出します。\n'
         '\tまた、indexを省略した場合、指定した .koeに含まれる全ての音声を抜き出し、結合して wave形式で outputfileにはき出します。\n'
         '\t使用例 :  voxsplit wakeup.wav c:\\VEIL\\KESTREL\\KOE\\Q5111.KOE,0,1\n'
         'usage2 : voxsplit inputarc\n'
         '\tinputarcに指定した .koeに含まれる全ての音声を抜き出し、個別の .wavとしてカレントディレクトリにはき出します。\n'
         '\t使用例 :  voxsplit c:\\VEIL\\KESTREL\\KOE\\Q5111.KOE\n')
banner = 'Rav Erodavir\n'
texts = {
    'err-usage': banner + usage,
    'err-banner': banner,
    'err-cut': banner + 'cut.koe:2の音声データが壊れています\n',
    'err-wild': banner + 'wild.koe:0の音声データが壊れています\n',
    'err-wildofs': banner + 'wildofs.koe:1の音声データが壊れています\n',
    'err-short-join': banner + 'short.koe:0の音声データが壊れています\n' + 'wildofs.koe:1の音声データが壊れています\n',
    'err-nodir': banner + 'nodir/out.wavが開けませんでした\n' + '書き込み失敗' * 2,
    'err-busy': banner + '00000.wavが開けませんでした\n',
    'err-full': banner + '書き込み失敗',
    'err-full2': banner + '書き込み失敗' * 2,
    'out-three': ''.join('three.koe:%d\n' % i for i in range(4)),
    'out-gap': ''.join('gap.koe:%d\n' % i for i in range(4)),
    'out-missing': 'missing.koe:0\n',
    'out-cut': ''.join('cut.koe:%d\n' % i for i in range(3)),
    'out-wild': 'wild.koe:0\n',
    'out-wildofs': 'wildofs.koe:0\nwildofs.koe:1\n',
    'out-join-2-0': 'three.koe:2\nthree.koe:0\n',
    'out-two-5': 'two.koe:5\n',
    'out-many': ''.join('three.koe:%d\n' % i for i in range(4)) + 'two.koe:0\ntwo.koe:1\nmissing.koe:0\n'
                'missing.koe:1\nthree.koe:9\nthree.koe:1\nthree.koe:0\n',
    'out-short-join': 'short.koe:0\nwildofs.koe:1\nwildofs.koe:0\n',
    'out-nodir': 'three.koe:0\ntwo.koe:0\n',
}
for name, text in texts.items():
    put(name, text.encode('cp932'))
