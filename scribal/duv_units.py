#!/usr/bin/env python3
"""Checks a .duv package with Python's zlib and hashlib, independently of scribal.
Prints "index stored-name uncompressed-length compressed-length" per unit;
with --text N writes unit N's uncompressed bytes instead. Exits 1 on any fault."""
import hashlib
import struct
import sys
import zlib


def units(data):
    if data[:32] != b'Uniform Corl File Format 1.00' + b'\0' * 3:
        raise ValueError('bad signature')
    if struct.unpack_from('<I', data, 32)[0] != len(data) - 36:
        raise ValueError('header length is not file size - 36')
    at = 36
    expect = 0
    while True:
        tag, inv, length = struct.unpack_from('<III', data, at)
        if tag ^ inv != 0xFFFFFFFF:
            raise ValueError('tag complement')
        if data[at:at + 4] == b'END\0':
            if length != 0 or at + 12 != len(data):
                raise ValueError('end chunk')
            return
        if data[at:at + 4] != b'DDEB':
            raise ValueError('unknown chunk')
        n, reserved = struct.unpack_from('<II', data, at + 12)
        digest = data[at + 20:at + 36]
        ulen, index = struct.unpack_from('<II', data, at + 36)
        packed = data[at + 44:at + 44 + n]
        if length != 32 + n or reserved != 0 or index != expect or len(packed) != n:
            raise ValueError('unit fields of %d' % index)
        if digest != (hashlib.md5(packed).digest() if n else b'\0' * 16):
            raise ValueError('digest of %d' % index)
        plain = zlib.decompress(packed)
        if len(plain) != ulen:
            raise ValueError('length of %d' % index)
        yield index, plain, n
        expect += 1
        at += 12 + length


def main():
    args = sys.argv[1:]
    text = None
    if args[0] == '--text':
        text = int(args[1])
        args = args[2:]
    data = open(args[0], 'rb').read()
    try:
        for index, plain, n in units(data):
            if text is None:
                name = plain.split(b'\0', 1)[0]
                sys.stdout.buffer.write(b'%d %s %d %d\n' % (index, name, len(plain), n))
            elif text == index:
                sys.stdout.buffer.write(plain)
    except (ValueError, struct.error, zlib.error) as e:
        print('bad package: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
