#!/usr/bin/env python3
"""Writes the tree's icons (16x16 and 32x32, 32-bit) from the pixel maps below.

    make_icons.py OUTPUT_FOLDER
"""
import os
import struct
import sys

COLORS = {
    '.': None,
    'k': (0, 0, 0), 'g': (128, 128, 128), 'l': (192, 192, 192), 'w': (255, 255, 255),
    'y': (240, 200, 64), 'Y': (255, 232, 140), 'b': (40, 80, 200), 'B': (120, 170, 255),
    'r': (200, 40, 40), 'R': (255, 140, 120), 'n': (30, 140, 60), 'N': (130, 220, 140),
    'p': (140, 60, 170), 'P': (210, 160, 230), 'o': (120, 80, 20),
}

ICONS = {
    'project': [  # a box of scripts
        '................',
        '..kkkkkkkkkkkk..',
        '..kBBBBBBBBBBk..',
        '..kbbbbbbbbbbk..',
        '.kkkkkkkkkkkkkk.',
        '.kwwwwwwwwwwwwk.',
        '.kwkkkkwwkkkkwk.',
        '.kwwwwwwwwwwwwk.',
        '.kwkkkkkkkkwwwk.',
        '.kwwwwwwwwwwwwk.',
        '.kwkkkwwkkkkkwk.',
        '.kwwwwwwwwwwwwk.',
        '.kwkkkkkkwwwwwk.',
        '.kwwwwwwwwwwwwk.',
        '.kkkkkkkkkkkkkk.',
        '................'],
    'action': [  # a lightning bolt
        '................',
        '.........kkkk...',
        '........kRRRk...',
        '.......kRRRk....',
        '......kRRRk.....',
        '.....kRRRkkkk...',
        '....kRRRRRRRk...',
        '...kkkkRRRRk....',
        '......kRRRk.....',
        '.....kRRrk......',
        '....kRrrk.......',
        '...kRrrk........',
        '...krrk.........',
        '..krrk..........',
        '..kkk...........',
        '................'],
    'function': [  # a purple diamond
        '................',
        '.......kk.......',
        '......kPPk......',
        '.....kPPPPk.....',
        '....kPPPPPPk....',
        '...kPPPPPPPPk...',
        '..kPPPPPPPPPPk..',
        '.kppPPPPPPPPPpk.',
        '.kpppPPPPPPpppk.',
        '..kpppPPPPpppk..',
        '...kpppPPpppk...',
        '....kppppppk....',
        '.....kppppk.....',
        '......kppk......',
        '.......kk.......',
        '................'],
    'variable': [  # a blue-green block
        '................',
        '................',
        '................',
        '...kkkkkkkkkk...',
        '..kNNNNNNNNNkk..',
        '.kkkkkkkkkkkNk..',
        '.kNNNNNNNNNkNk..',
        '.knnnnnnnnnkNk..',
        '.knnnnnnnnnkNk..',
        '.knnnnnnnnnkNk..',
        '.knnnnnnnnnkk...',
        '.kkkkkkkkkkk....',
        '................',
        '................',
        '................',
        '................'],
    'file': [  # a sheet with a folded corner
        '................',
        '..kkkkkkkk......',
        '..kwwwwwwkk.....',
        '..kwwwwwwklk....',
        '..kwkkkkwkllk...',
        '..kwwwwwwkkkkk..',
        '..kwkkkkkkkwwk..',
        '..kwwwwwwwwwwk..',
        '..kwkkkkkkwwwk..',
        '..kwwwwwwwwwwk..',
        '..kwkkkkkkkkwk..',
        '..kwwwwwwwwwwk..',
        '..kwkkkkkwwwwk..',
        '..kwwwwwwwwwwk..',
        '..kkkkkkkkkkkk..',
        '................'],
    'folder': [
        '................',
        '................',
        '..kkkkk.........',
        '.kYYYYYk........',
        '.kYYYYYYkkkkkkk.',
        '.kYYYYYYYYYYYYk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kyyyyyyyyyyyyk.',
        '.kkkkkkkkkkkkkk.',
        '................',
        '................'],
    'open_folder': [
        '................',
        '................',
        '..kkkkk.........',
        '.kYYYYYk........',
        '.kYYYYYYkkkkkk..',
        '.kYYYYYYYYYYYk..',
        '.kYYkkkkkkkkkkkk',
        '.kYkyyyyyyyyyyyk',
        '.kYkyyyyyyyyyyk.',
        '.kkyyyyyyyyyyyk.',
        '.kkyyyyyyyyyyk..',
        '.kyyyyyyyyyyyk..',
        '.kyyyyyyyyyyk...',
        '.kkkkkkkkkkkk...',
        '................',
        '................'],
    'expanded': [  # the node button with a minus
        '................',
        '................',
        '................',
        '................',
        '....ggggggggg...',
        '....gwwwwwwwg...',
        '....gwwwwwwwg...',
        '....gwwwwwwwg...',
        '....gwkkkkkwg...',
        '....gwwwwwwwg...',
        '....gwwwwwwwg...',
        '....gwwwwwwwg...',
        '....ggggggggg...',
        '................',
        '................',
        '................'],
    'collapsed': [  # the node button with a plus
        '................',
        '................',
        '................',
        '................',
        '....ggggggggg...',
        '....gwwwwwwwg...',
        '....gwwwkwwwg...',
        '....gwwwkwwwg...',
        '....gwkkkkkwg...',
        '....gwwwkwwwg...',
        '....gwwwkwwwg...',
        '....gwwwwwwwg...',
        '....ggggggggg...',
        '................',
        '................',
        '................'],
}


def image(rows, scale):
    size = 16 * scale
    pixels = b''
    for y in reversed(range(size)):  # bottom-up
        for x in range(size):
            c = COLORS[rows[y // scale][x // scale]]
            pixels += bytes((c[2], c[1], c[0], 255)) if c else bytes(4)
    mask_row = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = 0
        row = bytearray(mask_row)
        for x in range(size):
            if COLORS[rows[y // scale][x // scale]] is None:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return size, header + pixels + mask


def ico(rows):
    images = [image(rows, 1), image(rows, 2)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    for name, rows in ICONS.items():
        assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
        with open(os.path.join(folder, name + '.ico'), 'wb') as f:
            f.write(ico(rows))


if __name__ == '__main__':
    main()
