#!/usr/bin/env python3
"""Serves the built web site on the loopback address: `python3 tools/serve.py build/web`.

Only files under the site directory are served (no directory listings, nothing outside it,
symlinks included); Ctrl-C stops the server.
"""
import argparse
import http.server
import os
import signal
import sys
import urllib.parse

MIME = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json; charset=utf-8",
    ".wasm": "application/wasm",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".woff": "font/woff",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".mp3": "audio/mpeg",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".txt": "text/plain; charset=utf-8",
    ".map": "application/json; charset=utf-8",
}


def make_handler(root):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **MIME}

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            # Resolve the request inside the site and refuse anything that lands outside it.
            rel = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
            parts = [p for p in rel.split("/") if p not in ("", ".")]
            if any(p == ".." or "\\" in p or "\0" in p for p in parts):
                return ""
            full = os.path.realpath(os.path.join(root, *parts))
            if full != root and not full.startswith(root + os.sep):
                return ""
            return full

        def send_head(self):
            path = self.translate_path(self.path)
            if not path:
                self.send_error(404, "Not found")
                return None
            if os.path.isdir(path):
                index = os.path.join(path, "index.html")
                if not os.path.isfile(index):
                    self.send_error(404, "Not found")
                    return None
            return super().send_head()

        def list_directory(self, path):
            self.send_error(404, "Not found")
            return None

        def end_headers(self):
            # Always the freshly built files while developing.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def log_message(self, fmt, *args):
            if os.environ.get("VANTOR_SERVE_QUIET"):
                return
            super().log_message(fmt, *args)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default="build/web",
                        help="site directory, or the web build directory holding site/")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()

    root = os.path.realpath(args.site)
    # The web build stages its site in <build dir>/site; either path may be given.
    if os.path.isfile(os.path.join(root, "site", "index.html")):
        root = os.path.join(root, "site")
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve: {root} has no index.html; build the web target first (make web)",
              file=sys.stderr)
        return 1
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(root))
    except OSError as e:
        print(f"serve: cannot listen on 127.0.0.1:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"Serving {root}")
    print(f"Play at   http://127.0.0.1:{args.port}/")
    print(f"Art preview http://127.0.0.1:{args.port}/preview.html")
    print("Ctrl-C stops the server.", flush=True)
    # Ctrl-C stops the server even when started from a script that ignores SIGINT; so does TERM.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nserve: stopped")
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
