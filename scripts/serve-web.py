#!/usr/bin/env python3
"""Serves the site on 127.0.0.1 with the types a browser insists on:
application/wasm for the module (or it will not compile it while it
downloads) and application/manifest+json for the manifest. Every answer asks
the browser to check back, so a rebuilt site is seen on the next load.

Usage: serve-web.py SITE_DIR [PORT]   (port 0: any free one)
"""
import functools
import sys
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class SiteHandler(SimpleHTTPRequestHandler):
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

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    handler = functools.partial(SiteHandler, directory=sys.argv[1])
    server = ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Serpina: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
