#!/usr/bin/env python3
"""scripts/serve-web.py's command line: its usage, what it refuses with
status 2 before it serves anything, a port in use, and a site served with
the types a browser needs, compressed where asked for (gzipped, or the
site's Brotli file), on a connection kept alive."""
import gzip
import http.client
import os
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "serve-web.py"


def serve(*args, **kwargs):
    return subprocess.run([sys.executable, str(SCRIPT), *args], capture_output=True, text=True, timeout=20, **kwargs)


class ServeWeb(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory(prefix="serpina-serve-")
        self.addCleanup(tmp.cleanup)
        self.dir = Path(tmp.name)
        self.site = self.dir / "site"
        self.site.mkdir()
        (self.site / "index.html").write_text("<!DOCTYPE html><title>Serpina</title>\n")
        (self.site / "serpina.wasm").write_bytes(b"\0asm\1\0\0\0")
        (self.site / "icon.png").write_bytes(b"\x89PNG\r\n\x1a\n" + bytes(40))
        # Brotli encodings as the site's assembly leaves them beside their
        # files (their bytes need not be Brotli here: they are sent as they
        # are); one older than its file, as after a change by hand.
        (self.site / "index.html.br").write_bytes(b"index's encoding")
        (self.site / "stale.html").write_text("<!DOCTYPE html><title>changed</title>\n")
        (self.site / "stale.html.br").write_bytes(b"an old encoding")
        os.utime(self.site / "stale.html.br", (1e9, 1e9))
        (self.dir / "bare").mkdir()

    def test_help_prints_the_usage_and_serves_nothing(self):
        for flag in ("--help", "-h"):
            with self.subTest(flag=flag):
                run = serve(flag)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn("usage:", run.stdout)
                self.assertIn("SITE_DIR [PORT]", run.stdout)
                self.assertNotIn("http://", run.stdout)

    def test_a_command_line_it_cannot_serve_ends_with_status_2(self):
        cases = [
            ("no folder", [], "SITE_DIR"),
            ("a folder that does not exist", [str(self.dir / "missing")], "no folder"),
            ("a file for the folder", [str(self.site / "index.html")], "no folder"),
            ("a folder without index.html", [str(self.dir / "bare")], "no index.html"),
            ("a port that is no number", [str(self.site), "80x"], "not a port"),
            ("a port past 65535", [str(self.site), "65536"], "not a port"),
            ("a third argument", [str(self.site), "0", "x"], "unrecognized arguments"),
        ]
        for what, args, said in cases:
            with self.subTest(what):
                run = serve(*args)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn("usage:", run.stderr)
                self.assertIn(said, run.stderr)
                self.assertEqual(run.stdout, "")

    def test_a_port_in_use_is_reported_as_such(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = str(taken.getsockname()[1])
            run = serve(str(self.site), port)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(f"port {port} on 127.0.0.1 is already in use", run.stderr)
        self.assertNotIn("Traceback", run.stderr)
        self.assertEqual(run.stdout, "")

    def test_serves_the_site_until_ctrl_c(self):
        server = subprocess.Popen([sys.executable, str(SCRIPT), str(self.site), "0"], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            line = server.stdout.readline()
            self.assertRegex(line, r"^Serpina: http://127\.0\.0\.1:\d+/ ")
            origin = line.split()[1]
            for name, kind in (("index.html", "text/html; charset=utf-8"), ("serpina.wasm", "application/wasm")):
                with urllib.request.urlopen(origin + name, timeout=10) as answer:
                    self.assertEqual(answer.headers["Content-Type"], kind)
                    self.assertEqual(answer.headers["Cache-Control"], "no-cache")
                    self.assertEqual(answer.read(), (self.site / name).read_bytes())
            self.compressed_where_asked_on_one_connection(origin)
            server.send_signal(signal.SIGINT)
            self.assertEqual(server.wait(timeout=10), 0)
        finally:
            server.kill()
            server.wait()
            server.stdout.close()

    def compressed_where_asked_on_one_connection(self, origin):
        # (path, Accept-Encoding, coding sent): the Brotli file where there
        # is one, not older than its file, and Brotli is taken; a picture is
        # compressed already; a weight of 0 refuses a coding; the names of
        # codings are the same in any case.
        cases = [
            ("/", "gzip, deflate, br", "br"),
            ("/", "GZIP, Br", "br"),
            ("/", "gzip", "gzip"),
            ("/", "br;q=0, gzip", "gzip"),
            ("/", "x-br, gzip", "gzip"),
            ("/stale.html", "gzip, br", "gzip"),
            ("/serpina.wasm", "gzip", "gzip"),
            ("/serpina.wasm", "Gzip", "gzip"),
            ("/serpina.wasm", "br;q=1, gzip;q=0.5", "gzip"),
            ("/serpina.wasm", "gzip;q=0", None),
            ("/serpina.wasm", "", None),
            ("/icon.png", "gzip", None),
        ]
        types = {"/": "text/html; charset=utf-8", "/stale.html": "text/html; charset=utf-8",
                 "/serpina.wasm": "application/wasm", "/icon.png": "image/png"}
        connection = http.client.HTTPConnection(origin.split("//")[1].rstrip("/"), timeout=10)
        try:
            for at, accepts, coding in cases:
                with self.subTest(path=at, accepts=accepts):
                    connection.request("GET", at, headers={"Accept-Encoding": accepts} if accepts else {})
                    answer = connection.getresponse()
                    body = answer.read()
                    self.assertEqual(answer.version, 11)
                    self.assertFalse(answer.will_close, "the connection is not kept")
                    self.assertEqual(answer.headers["Content-Encoding"], coding)
                    # The type is the file's, whatever is sent for it.
                    self.assertEqual(answer.headers["Content-Type"], types[at])
                    if coding:
                        self.assertEqual(answer.headers["Vary"], "Accept-Encoding")
                    file = self.site / ("index.html" if at == "/" else at[1:])
                    if coding == "br":
                        self.assertEqual(body, file.with_name(file.name + ".br").read_bytes())
                    else:
                        self.assertEqual(gzip.decompress(body) if coding else body, file.read_bytes())
        finally:
            connection.close()


if __name__ == "__main__":
    unittest.main()
