#!/usr/bin/env python3
"""Plays recorded protocol exchanges against the server through pipes.

    exchange_test.py TABLE.json SERVER [EMULATOR...]

The table holds the files of a small project (UTF-8 here, written as CP932)
and sessions of steps: each step sends one message (or raw bytes) and names
the messages that must come back, compared whole and in order. In the table,
${root} is the project folder's URI, ${uri:REL} a file's URI and ${path:REL}
its native path, as the server under test spells them.
"""
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading

TIMEOUT = 30


class Server:
    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.inbox = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        out = self.proc.stdout
        while True:
            length = None
            while True:
                line = out.readline()
                if not line:
                    self.inbox.put(None)
                    return
                line = line.strip()
                if not line:
                    break
                name, _, value = line.partition(b':')
                if name.strip().lower() == b'content-length':
                    length = int(value)
            body = out.read(length)
            self.inbox.put(json.loads(body.decode('utf-8')))

    def send(self, raw):
        self.proc.stdin.write(raw)
        self.proc.stdin.flush()

    def receive(self):
        return self.inbox.get(timeout=TIMEOUT)


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode('utf-8')
    return b'Content-Length: %d\r\n\r\n' % len(body) + body


def main():
    table_path, command = sys.argv[1], sys.argv[2:]
    windows = command[-1].lower().endswith('.exe')
    with open(table_path, encoding='utf-8') as f:
        table_text = f.read()
    work = tempfile.mkdtemp(prefix='mirel_lsp_')
    failures = 0
    try:
        def native(rel):
            path = os.path.join(work, rel)
            return 'Z:' + path.replace('/', '\\') if windows else path

        def uri(rel):
            path = native(rel).replace('\\', '/')
            return 'file://' + ('/' if windows else '') + path

        def fill(text):
            text = text.replace('${root}', uri('').rstrip('/'))
            text = re.sub(r'\$\{uri:([^}]*)\}', lambda m: uri(m.group(1)), text)
            return re.sub(r'\$\{path:([^}]*)\}', lambda m: json.dumps(native(m.group(1)))[1:-1], text)

        table = json.loads(fill(table_text))

        def write_files(files):
            for rel, content in files.items():
                path = os.path.join(work, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                if content is None:
                    os.remove(path)
                else:
                    with open(path, 'wb') as f:
                        f.write(content.encode('cp932'))

        write_files(table['files'])
        for session in table['sessions']:
            server = Server(command)
            for number, step in enumerate(session['steps'], 1):
                where = '%s, step %d' % (session['name'], number)
                write_files(step.get('write', {}))
                if 'raw' in step:
                    server.send(step['raw'].encode('utf-8'))
                elif 'send' in step:
                    server.send(frame(step['send']))
                if step.get('close'):
                    server.proc.stdin.close()
                for expected in step.get('expect', []):
                    try:
                        got = server.receive()
                    except queue.Empty:
                        got = 'nothing within %d s' % TIMEOUT
                    if got != expected:
                        failures += 1
                        print('FAIL %s\n  expected %s\n  got      %s' % (
                            where, json.dumps(expected, ensure_ascii=False), json.dumps(got, ensure_ascii=False)))
            try:
                code = server.proc.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                server.proc.kill()
                code = 'still running'
            if code != session['exit']:
                failures += 1
                print('FAIL %s: exit code %s, expected %s' % (session['name'], code, session['exit']))
            while True:
                try:
                    extra = server.inbox.get_nowait()
                except queue.Empty:
                    break
                if extra is not None:
                    failures += 1
                    print('FAIL %s: unexpected %s' % (session['name'], json.dumps(extra, ensure_ascii=False)))
            print('%s: %s' % (session['name'], 'ok' if not failures else 'failures so far: %d' % failures))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
