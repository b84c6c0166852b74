#!/usr/bin/env python3
"""Serves the site on 127.0.0.1 with the types a browser insists on:
application/wasm for the module (or it will not compile it while it
downloads) and application/manifest+json for the manifest. Every answer asks
the browser to check back, so a rebuilt site is seen on the next load. As a
static host does, it keeps connections alive (HTTP/1.1) and gzips what is not
a picture for a browser that takes it, or sends the site's Brotli encoding
of a file (NAME.br beside NAME, made with the site) to a browser that takes
Brotli, as hosts that serve such files do; not an encoding older than its
file."""
import argparse
import errno
import functools
import gzip
import io
import re
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

def takes(coding):
    # The coding in Accept-Encoding, in any case, unless with a weight of 0.
    return re.compile(r"(?:^|,)\s*" + coding + r"\s*(?:,|$|;\s*q=(?!0(?:\.0*)?\s*(?:,|$)))", re.IGNORECASE)


TAKES_GZIP = takes("gzip")
TAKES_BROTLI = takes("br")


class SiteHandler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
        ".svg": "image/svg+xml",
        ".png": "image/png",
    }

    def send_head(self):
        path = Path(self.translate_path(self.path))
        if path.is_dir() and self.path.split("?")[0].endswith("/"):
            path = path / "index.html"
        kind = self.guess_type(str(path))
        picture = kind.startswith("image/") and kind != "image/svg+xml"
        accepts = self.headers.get("Accept-Encoding", "")
        encoded = path.with_name(path.name + ".br")
        if path.is_file() and encoded.is_file() and encoded.stat().st_mtime >= path.stat().st_mtime \
                and TAKES_BROTLI.search(accepts):
            coding, body = "br", encoded.read_bytes()
        elif path.is_file() and not picture and TAKES_GZIP.search(accepts):
            coding, body = "gzip", gzip.compress(path.read_bytes())
        else:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(path.stat().st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def site_dir(text):
    path = Path(text)
    if not path.is_dir():
        raise argparse.ArgumentTypeError(f"no folder {text}")
    if not (path / "index.html").is_file():
        raise argparse.ArgumentTypeError(f"no index.html in {text}: not a site (bash scripts/build-web.sh makes one)")
    return path


def port_number(text):
    if not text.isdigit() or int(text) > 65535:
        raise argparse.ArgumentTypeError(f"not a port: {text}")
    return int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("site", metavar="SITE_DIR", type=site_dir, help="the site's folder, build/web/site when built")
    parser.add_argument("port", metavar="PORT", type=port_number, nargs="?", default=8000,
                        help="the port (default 8000, 0 for any free one)")
    args = parser.parse_args()

    handler = functools.partial(SiteHandler, directory=str(args.site))
    try:
        server = ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            parser.exit(1, f"{parser.prog}: port {args.port} on 127.0.0.1 is already in use\n")
        parser.exit(1, f"{parser.prog}: cannot serve on port {args.port}: {e.strerror}\n")
    with server:
        print(f"Serpina: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C ends)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
