#!/usr/bin/env python3
"""Serves the built web site on the loopback address: `python3 tools/serve.py build/web`.

Only files under the site directory are served (no directory listings, nothing outside it,
symlinks included); Ctrl-C stops the server. Text, JSON, JavaScript, wasm and font files go out
compressed with the best method the client's Accept-Encoding allows: brotli where the build left
a fresh `NAME.br` beside the file (made with Debian's brotli, smaller than gzip), else gzip
(each file compressed once and kept until it changes), with `Vary: Accept-Encoding`; sounds and
pictures, already compressed, go out as they are. Every file carries an ETag (its time and size, and the encoding sent) and its
Last-Modified date; a request that names the ETag it holds (If-None-Match), or a date not older
than the file's (If-Modified-Since), gets 304 Not Modified and no body, so a reload costs
headers only.

With --test-module the site's player module (vantor.js, vantor.wasm) is answered with the tests'
(vantor_test.js, vantor_test.wasm): the browser tests play the player's page with the checks
they call on it. `make play` serves the player's module.
"""
import argparse
import email.utils
import gzip
import http.server
import io
import os
import signal
import sys
import threading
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
    ".dat": "application/octet-stream",
}

# Worth compressing: everything but the formats that are compressed already.
COMPRESSIBLE = {".html", ".js", ".mjs", ".css", ".json", ".wasm", ".ttf", ".otf", ".svg", ".txt",
                ".map", ".dat"}


def accepted_codings(header):
    """The q value of each coding an Accept-Encoding value names ('*' included), lower-cased."""
    qs = {}
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        name = name.strip().lower()
        if name == "x-gzip":
            name = "gzip"
        if name:
            qs[name] = q
    return qs


def choose_encoding(header, offered):
    """The coding to send among `offered` (best first), or None for the plain file: the one the
    client rates highest (a coding it does not name takes the q of '*'), our order breaking
    ties, and none that it rates 0."""
    qs = accepted_codings(header)
    best, best_q = None, 0.0
    for coding in offered:
        q = qs.get(coding, qs.get("*", 0.0))
        if q > best_q:
            best, best_q = coding, q
    return best


def accepts_gzip(header):
    """Whether an Accept-Encoding value lets us send gzip: listed (or '*') with a q above 0."""
    return choose_encoding(header, ["gzip"]) == "gzip"


def fresh_brotli(path, stat):
    """The build's brotli copy of the file (NAME.br beside it, a regular file no older than the
    file itself) and its stat, or None."""
    br = path + ".br"
    try:
        st = os.stat(br)
    except OSError:
        return None
    if not os.path.isfile(br) or os.path.islink(br) or st.st_mtime_ns < stat.st_mtime_ns:
        return None
    return br, st


class GzipCache:
    """Each file's gzip bytes, made on first request and again when the file changes."""

    def __init__(self):
        self._lock = threading.Lock()
        self._entries = {}  # path -> (mtime_ns, size, gzip bytes)

    def get(self, path, stat, read):
        key = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            entry = self._entries.get(path)
            if entry and entry[:2] == key:
                return entry[2]
        body = gzip.compress(read(), compresslevel=9, mtime=0)
        with self._lock:
            self._entries[path] = key + (body,)
        return body


SUFFIX = {None: "", "gzip": "-gz", "br": "-br"}


def etag_of(stat, encoding):
    """The file's version as an entity tag: time and size, and which encoding goes out."""
    return '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, SUFFIX[encoding])


def etag_matches(header, etag):
    """Whether an If-None-Match value names this tag (weak comparison, as RFC 9110 asks)."""
    def strip(tag):
        tag = tag.strip()
        return tag[2:] if tag.startswith("W/") else tag
    want = strip(etag)
    return any(t.strip() == "*" or strip(t) == want for t in (header or "").split(",") if t.strip())


def not_modified_since(header, stat):
    """Whether an If-Modified-Since date is not older than the file (whole seconds)."""
    if not header:
        return False
    try:
        when = email.utils.parsedate_to_datetime(header)
    except (TypeError, ValueError, IndexError, OverflowError):
        return False
    if when is None:
        return False
    if when.tzinfo is None:
        return False
    return int(stat.st_mtime) <= int(when.timestamp())


# The player's module, and the tests' module that --test-module serves in its place.
TEST_MODULE = {"vantor.js": "vantor_test.js", "vantor.wasm": "vantor_test.wasm"}


def make_handler(root, cache=None, test_module=False):
    root = os.path.realpath(root)
    cache = cache or GzipCache()

    def inside(full):
        return full == root or full.startswith(root + os.sep)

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
            if test_module and len(parts) == 1 and parts[0] in TEST_MODULE:
                parts = [TEST_MODULE[parts[0]]]
            full = os.path.realpath(os.path.join(root, *parts))
            return full if inside(full) else ""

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
                if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                    return super().send_head()  # the redirect to the folder's own address
                path = os.path.realpath(index)
            if not inside(path) or not os.path.isfile(path):
                self.send_error(404, "Not found")
                return None
            try:
                f = open(path, "rb")
            except OSError:
                self.send_error(404, "Not found")
                return None
            try:
                st = os.fstat(f.fileno())
                compressible = os.path.splitext(path)[1].lower() in COMPRESSIBLE
                brotli = fresh_brotli(path, st) if compressible else None
                if brotli and not inside(os.path.realpath(brotli[0])):
                    brotli = None
                offered = (["br"] if brotli else []) + (["gzip"] if compressible else [])
                encoding = choose_encoding(self.headers.get("Accept-Encoding"), offered)
                etag = etag_of(st, encoding)
                modified = email.utils.formatdate(st.st_mtime, usegmt=True)
                # The client's copy is this version: headers only (If-None-Match wins over
                # If-Modified-Since when both come).
                inm = self.headers.get("If-None-Match")
                if (etag_matches(inm, etag) if inm is not None else
                        not_modified_since(self.headers.get("If-Modified-Since"), st)):
                    f.close()
                    self.send_response(304)
                    self.send_header("ETag", etag)
                    self.send_header("Last-Modified", modified)
                    if compressible:
                        self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
                length = st.st_size
                body = None
                if encoding == "gzip":
                    body = cache.get(path, st, f.read)
                    length = len(body)
                elif encoding == "br":
                    try:
                        compressed = open(brotli[0], "rb")
                    except OSError:
                        compressed = None
                    if compressed is None:  # gone since we looked: gzip instead
                        encoding = "gzip"
                        etag = etag_of(st, encoding)
                        body = cache.get(path, st, f.read)
                        length = len(body)
                    else:
                        f.close()
                        f = compressed
                        length = os.fstat(f.fileno()).st_size
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                if encoding:
                    self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(length))
                if compressible:
                    self.send_header("Vary", "Accept-Encoding")
                self.send_header("ETag", etag)
                self.send_header("Last-Modified", modified)
                self.end_headers()
            except BaseException:
                f.close()
                raise
            if body is None:
                return f
            f.close()
            return io.BytesIO(body)

        def list_directory(self, path):
            self.send_error(404, "Not found")
            return None

        def end_headers(self):
            # Kept, but asked about each time: a fresh build shows at once, an unchanged file
            # costs a 304.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def log_message(self, fmt, *args):
            if os.environ.get("VANTOR_SERVE_QUIET"):
                return
            super().log_message(fmt, *args)

    return Handler


def make_server(root, port, test_module=False):
    """A threading server for the site folder root, on the loopback address only."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                           make_handler(root, test_module=test_module))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default="build/web",
                        help="site directory, or the web build directory holding site/")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--test-module", action="store_true",
                        help="answer vantor.js and vantor.wasm with the tests' module")
    args = parser.parse_args()

    root = os.path.realpath(args.site)
    # The web build stages its site in <build dir>/site; either path may be given.
    if os.path.isfile(os.path.join(root, "site", "index.html")):
        root = os.path.join(root, "site")
    if args.test_module and not os.path.isfile(os.path.join(root, "vantor_test.wasm")):
        print(f"serve: {root} has no vantor_test.wasm, the tests' module", file=sys.stderr)
        return 1
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve: {root} has no index.html; build the web target first (make web)",
              file=sys.stderr)
        return 1
    try:
        server = make_server(root, args.port, args.test_module)
    except OSError as e:
        print(f"serve: cannot listen on 127.0.0.1:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    port = server.server_address[1]  # the one the system chose for --port 0
    print(f"Serving {root}")
    print(f"Play at   http://127.0.0.1:{port}/")
    print(f"Art preview http://127.0.0.1:{port}/preview.html")
    print("Ctrl-C stops the server.", flush=True)
    # Ctrl-C stops the server even when started from a script that ignores SIGINT; so does TERM.
    # The first signal stops it; the handler ignores any further one before it raises, so a
    # script that stops us twice cannot interrupt the closing.
    def stop(_signum, _frame):
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        raise KeyboardInterrupt

    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nserve: stopped")
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
