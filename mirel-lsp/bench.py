#!/usr/bin/env python3
"""Figures of the language server: time to index a workspace of 2000 script
files (20 MB) at initialize, and the latency from a didChange of a 5000-line
file to its diagnostics (no debounce wait, so the figure is the work itself).

    bench.py SERVER
"""
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def generate(out):
    rnd = random.Random(6)
    jp = "選択肢を表示します".encode("cp932")
    for d in range(20):
        os.makedirs(f"{out}/scene{d:02}", exist_ok=True)
        for f in range(100):
            lines = [b"// generated scene script"]
            n = 0
            while sum(len(l) + 2 for l in lines) < 10240:
                n += 1
                k = rnd.randrange(4)
                if k == 0:
                    lines.append(b"int g_v%d = %d;" % (n, rnd.randrange(1000)))
                elif k == 1:
                    lines += [b"function f%d(int a, string b) {" % n,
                              b'  if (a > 0) { Print("' + jp + b'"); }', b"  /* keep */ return;", b"}"]
                elif k == 2:
                    lines += [b"action act%d@(m_x>%d)=m_y<%d {" % (n, n, n * 2),
                              b"  string s = \"a\\\"b\"; int t = (a + (b * 2));", b"}"]
                else:
                    lines += [b"string Name%d(int n) {" % n, b"  return IntToStr(n);", b"}"]
            with open(f"{out}/scene{d:02}/s{f:03}.dde", "wb") as fh:
                fh.write(b"\r\n".join(lines) + b"\r\n")


def big_file(lines):
    out = []
    n = 0
    while len(out) < lines:
        n += 1
        out += ["function f%d(int a, string b) {" % n, '  if (a > 0) { Print("選択肢を表示します"); }',
                "  /* keep */ return;", "}", "int g_v%d = %d;" % (n, n)]
    return "\r\n".join(out[:lines]) + "\r\n"


class Client:
    def __init__(self, server):
        self.proc = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 1

    def send(self, message):
        body = json.dumps(message, ensure_ascii=False).encode("utf-8")
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()

    def receive(self):
        length = 0
        while True:
            line = self.proc.stdout.readline().strip()
            if not line:
                break
            name, _, value = line.partition(b":")
            if name.lower() == b"content-length":
                length = int(value)
        return json.loads(self.proc.stdout.read(length))

    def request(self, method, params):
        i = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": i, "method": method, "params": params})
        while True:
            m = self.receive()
            if m.get("id") == i:
                return m

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})


def main():
    server = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        project = os.path.join(work, "project")
        generate(project)
        size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(project) for f in fs)
        root = "file://" + project

        index_times = []
        for _ in range(5):
            c = Client(server)
            t = time.perf_counter()
            c.request("initialize", {"rootUri": root, "capabilities": {}, "initializationOptions": {"debounceMs": 0}})
            index_times.append(time.perf_counter() - t)
            c.request("shutdown", None)
            c.notify("exit", None)
            c.proc.wait()

        c = Client(server)
        c.request("initialize", {"rootUri": root, "capabilities": {}, "initializationOptions": {"debounceMs": 0}})
        uri = root + "/big.dde"
        text = big_file(5000)
        c.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "mirel", "version": 1, "text": text}})
        c.receive()
        latencies = []
        for v in range(2, 32):
            edited = text.replace("int g_v7 = 7;", "int g_v7 = %d;" % v)
            t = time.perf_counter()
            c.notify("textDocument/didChange",
                     {"textDocument": {"uri": uri, "version": v}, "contentChanges": [{"text": edited}]})
            m = c.receive()
            latencies.append(time.perf_counter() - t)
            assert m["method"] == "textDocument/publishDiagnostics" and m["params"]["version"] == v, m
        symbols = c.request("workspace/symbol", {"query": "act1"})["result"]
        c.request("shutdown", None)
        c.notify("exit", None)
        c.proc.wait()

    print("workspace: 2000 files, %.1f MB" % (size / 1e6))
    print("index at initialize: median %.3f s (min %.3f s) over 5 starts, %.1f MB/s"
          % (statistics.median(index_times), min(index_times), size / 1e6 / statistics.median(index_times)))
    print("didChange of a 5000-line file (%d bytes) to its diagnostics: median %.1f ms (min %.1f, max %.1f) over %d edits"
          % (len(text.encode("utf-8")), 1e3 * statistics.median(latencies), 1e3 * min(latencies),
             1e3 * max(latencies), len(latencies)))
    print("  (plus the debounce wait, 200 ms by default, initializationOptions.debounceMs)")
    print("workspace/symbol \"act1\": %d matches" % len(symbols))


if __name__ == "__main__":
    main()
