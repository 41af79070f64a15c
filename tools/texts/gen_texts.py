#!/usr/bin/env python3
"""Turns a program's texts file (UTF-8) into a header of CP932 byte constants.

    gen_texts.py TEXTS_FILE HEADER NAMESPACE
    gen_texts.py --catalog CATALOG_FILE TABLE RC

Each line of the texts file is blank, a comment ("# ..."), or

    kName = "text"

with C escapes inside the quotes: \\n \\r \\t \\\\ \\" and \\xHH for a raw byte.
Several quoted pieces on one line are joined. The header holds one
`inline constexpr char kName[]` per line, in file order, with the UTF-8 text
beside it as a comment.

A catalog file (--catalog) holds numbered texts instead, "NUMBER<TAB>text" with
the same escapes and no quotes; TABLE gets "{NUMBER, "bytes"}," lines to compile
in, RC a string table of the same texts saved in CP932.
"""
import re
import sys

LINE = re.compile(r'^(k[A-Za-z0-9_]*)\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+)$')
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {'n': b'\n', 'r': b'\r', 't': b'\t', '\\': b'\\', '"': b'"', '0': b'\0'}


def fail(path, number, why):
    sys.exit('%s:%d: %s' % (path, number, why))


def decode(path, number, body):
    out = b''
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            try:
                out += c.encode('cp932')
            except UnicodeEncodeError:
                fail(path, number, 'U+%04X has no CP932 form' % ord(c))
            i += 1
            continue
        e = body[i + 1:i + 2]
        if e == 'x' and re.match(r'[0-9A-Fa-f]{2}', body[i + 2:i + 4]):
            out += bytes([int(body[i + 2:i + 4], 16)])
            i += 4
        elif e in ESCAPES:
            out += ESCAPES[e]
            i += 2
        else:
            fail(path, number, 'unknown escape \\%s' % e)
    return out


def c_literal(data):
    # Octal escapes for every byte that is not plain printable ASCII, so no
    # trail byte can start an escape or a trigraph.
    return '"' + ''.join('\\%03o' % b if b >= 0x7F or b < 0x20 or b in b'"\\?' else chr(b)
                         for b in data) + '"'


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, 'wb') as f:
        f.write(data)


def rc_literal(data):
    # The resource compiler reads escapes byte by byte: a 0x5C trail byte is doubled.
    body = b''
    i = 0
    while i < len(data):
        b = data[i]
        if (0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC) and i + 1 < len(data):
            body += data[i:i + 2] + (b'\\' if data[i + 1] == 0x5C else b'')
            i += 2
            continue
        body += {0x0A: b'\\n', 0x22: b'""', 0x5C: b'\\\\'}.get(b, bytes([b]))
        i += 1
    return body


def catalog(source, table, rc):
    entries = []
    with open(source, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\r\n')
            if not line or line.startswith('#'):
                continue
            m = re.match(r'^([0-9]+)\t(.*)$', line)
            if not m:
                fail(source, number, 'expected NUMBER<TAB>text')
            entries.append((int(m.group(1)), decode(source, number, m.group(2))))
    name = source.replace('\\', '/').split('/')[-1]
    text = '// Generated from %s by gen_texts.py: CP932 bytes. Edit the catalog file.\n' % name
    text += ''.join('{%d, %s},\n' % (number, c_literal(data)) for number, data in entries)
    write_if_changed(table, text.encode('ascii'))
    out = b'// Generated from %s by gen_texts.py, saved in CP932. Edit the catalog file.\r\n' % name.encode()
    out += b'#pragma code_page(932)\r\n\r\nLANGUAGE 0x11, 0x01\r\nSTRINGTABLE\r\nBEGIN\r\n'
    out += b''.join(b'  %d, "%s"\r\n' % (number, rc_literal(data)) for number, data in entries)
    out += b'END\r\n'
    write_if_changed(rc, out)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == '--catalog':
        catalog(*sys.argv[2:])
        return
    if len(sys.argv) != 4:
        sys.exit('usage: gen_texts.py TEXTS_FILE HEADER NAMESPACE | --catalog CATALOG_FILE TABLE RC')
    source, header, namespace = sys.argv[1:]
    entries = []
    seen = set()
    with open(source, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\r\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            m = LINE.match(line.strip())
            if not m:
                fail(source, number, 'expected kName = "text"')
            name = m.group(1)
            if name in seen:
                fail(source, number, '%s is defined twice' % name)
            seen.add(name)
            raw = ''.join(PIECE.findall(m.group(2)))
            entries.append((name, decode(source, number, raw), raw))
    text = ['// Generated from %s by gen_texts.py: CP932 bytes. Edit the texts file.'
            % source.replace('\\', '/').split('/')[-1],
            '#pragma once', '', 'namespace %s {' % namespace, '']
    for name, data, raw in entries:
        comment = raw.replace('*/', '* /')
        text.append('inline constexpr char %s[] = %s;  /* %s */' % (name, c_literal(data), comment))
    text += ['', '}  // namespace %s' % namespace, '']
    content = '\n'.join(text)
    try:
        with open(header, encoding='utf-8') as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(header, 'w', encoding='utf-8', newline='\n') as f:
        f.write(content)


if __name__ == '__main__':
    main()
