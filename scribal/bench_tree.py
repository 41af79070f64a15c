#!/usr/bin/env python3
"""Writes a generated .dde script tree for the benchmark: main.dde includes every
chapter, each chapter includes its scenes; comments, defines and CP932 strings.
Usage: bench_tree.py FOLDER [MEGABYTES]"""
import os
import random
import sys

folder = sys.argv[1]
megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 50
rng = random.Random(20261212)

words = ['m_x', 'm_y', 'count', 'frame', 'alpha', 'layer', 'scene', 'voice', 'wait', 'result',
         'ShowText', 'PlayVoice', 'SetLayer', 'FadeIn', 'FadeOut', 'Jump', 'flag', 'index']
japanese = ['こんにちは', '今日はいい天気ですね', '表示します', 'ソフトウェア', '能力', '次の場面へ',
            'ルメットの一日', '選択肢を選んでください', 'はい', 'いいえ', '「やったね！」', '…また明日']


def line():
    kind = rng.random()
    if kind < 0.12:
        return '// ' + rng.choice(japanese) + ' ' + ' '.join(rng.sample(words, 3))
    if kind < 0.17:
        return '/* ' + rng.choice(japanese) + '\r\n   ' + rng.choice(words) + ' */'
    if kind < 0.22:
        return '#define %s_%d %d' % (rng.choice(words).upper(), rng.randrange(1000), rng.randrange(100000))
    if kind < 0.55:
        return '    %s("%s", %d);' % (rng.choice(words[10:15]), rng.choice(japanese), rng.randrange(640))
    a, b, c = rng.sample(words, 3)
    return '    %s = %s + %s * %d;' % (a, b, c, rng.randrange(100))


def body(size):
    out = []
    total = 0
    while total < size:
        s = line()
        out.append(s)
        total += len(s) + 2
    return '\r\n'.join(out) + '\r\n'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(text.encode('cp932'))


chapters, scenes = 40, 12
scene_size = int(megabytes * 1024 * 1024 / (chapters * scenes))
main = ['// 生成されたベンチマーク用スクリプト']
for c in range(chapters):
    main.append('#include "chapter%02d\\chapter.dde"' % c)
    chapter = ['// 第%d章' % c]
    for s in range(scenes):
        chapter.append('#import "scene%02d.dde"' % s)
        write(os.path.join(folder, 'chapter%02d' % c, 'scene%02d.dde' % s),
              'action scene%02d_%02d@(m_x > 0) {\r\n' % (c, s) + body(scene_size) + '}\r\n')
    write(os.path.join(folder, 'chapter%02d' % c, 'chapter.dde'), '\r\n'.join(chapter) + '\r\n')
write(os.path.join(folder, 'main.dde'), '\r\n'.join(main) + '\r\n')
