"""tools/serve.py on a small site folder: the build's brotli copy or gzip, whichever is best of what
the client allows, and plain when it allows neither, the
right headers and lengths, changed files served anew, loopback only, nothing outside the folder.

Run by ctest (tools.serve): python3 -m unittest discover -s tools/tests
"""
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import serve  # noqa: E402

SCRIPT = b"// the host\n" + b"function tick() { return 42; }\n" * 200
SOUND = b"OggS" + bytes(range(256)) * 8


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        top = cls.tmp.name
        site = os.path.join(top, "site")
        os.makedirs(os.path.join(site, "sounds"))
        os.makedirs(os.path.join(site, "art", "shell"))
        os.makedirs(os.path.join(site, "empty"))
        os.makedirs(os.path.join(top, "outside"))
        files = {
            "index.html": b"<!doctype html><title>Vantor</title>" + b"<p>hello</p>" * 100,
            "host.js": SCRIPT,
            "vantor.wasm": b"\0asm\1\0\0\0" + bytes(4000),
            "GameFont.ttf": b"\0\1\0\0" + bytes(range(256)) * 20,
            "art/shell/startup.json": b'{"symbols": []}' * 50,
            "sounds/gana2.ogg": SOUND,
        }
        for rel, data in files.items():
            with open(os.path.join(site, rel), "wb") as f:
                f.write(data)
        with open(os.path.join(top, "secret.txt"), "wb") as f:
            f.write(b"not for the page")
        with open(os.path.join(top, "outside", "secret.txt"), "wb") as f:
            f.write(b"not for the page")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "escape.txt"))
        os.symlink(os.path.join(top, "outside"), os.path.join(site, "link"))
        cls.site, cls.files = site, files
        os.environ["VANTOR_SERVE_QUIET"] = "1"
        cls.server = serve.make_server(site, 0)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.thread.join(5)
        cls.tmp.cleanup()

    def request(self, path, accept=None, method="GET", headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        try:
            conn.putrequest(method, path, skip_accept_encoding=True)
            if accept is not None:
                conn.putheader("Accept-Encoding", accept)
            for k, v in (headers or {}).items():
                conn.putheader(k, v)
            conn.endheaders()
            r = conn.getresponse()
            return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
        finally:
            conn.close()

    def test_listens_on_the_loopback_address_only(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")

    def test_gzip_when_asked_plain_when_not(self):
        cases = [  # Accept-Encoding, gzip expected
            ("gzip, deflate, br", True),
            ("br;q=1.0, gzip;q=0.8", True),
            ("*", True),
            ("x-gzip", True),
            (None, False),
            ("identity", False),
            ("deflate, br", False),
            ("gzip;q=0", False),
            ("*;q=0.5, gzip;q=0", False),
            ("gzip;q=nonsense", False),
        ]
        for rel in ["host.js", "index.html", "vantor.wasm", "GameFont.ttf",
                    "art/shell/startup.json"]:
            for accept, zipped in cases:
                with self.subTest(file=rel, accept=accept):
                    status, headers, body = self.request("/" + rel, accept)
                    self.assertEqual(status, 200)
                    self.assertEqual(headers.get("vary"), "Accept-Encoding")
                    self.assertEqual(int(headers["content-length"]), len(body))
                    if zipped:
                        self.assertEqual(headers.get("content-encoding"), "gzip")
                        self.assertLess(len(body), len(self.files[rel]))
                        self.assertEqual(gzip.decompress(body), self.files[rel])
                    else:
                        self.assertNotIn("content-encoding", headers)
                        self.assertEqual(body, self.files[rel])

    def test_types_and_the_folders_page(self):
        status, headers, body = self.request("/", "gzip")
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "text/html; charset=utf-8")
        self.assertEqual(gzip.decompress(body), self.files["index.html"])
        _, headers, _ = self.request("/vantor.wasm", "gzip")
        self.assertEqual(headers["content-type"], "application/wasm")
        _, headers, _ = self.request("/host.js?v=2", "gzip")
        self.assertEqual(headers["content-type"], "text/javascript; charset=utf-8")

    def test_sounds_go_out_as_they_are(self):
        status, headers, body = self.request("/sounds/gana2.ogg", "gzip, deflate")
        self.assertEqual(status, 200)
        self.assertEqual(headers["content-type"], "audio/ogg")
        self.assertNotIn("content-encoding", headers)
        self.assertNotIn("vary", headers)
        self.assertEqual(int(headers["content-length"]), len(SOUND))
        self.assertEqual(body, SOUND)

    def test_head_gives_the_headers_of_get(self):
        for accept in ["gzip", None]:
            with self.subTest(accept=accept):
                _, got, body = self.request("/host.js", accept)
                status, head, empty = self.request("/host.js", accept, method="HEAD")
                self.assertEqual(status, 200)
                self.assertEqual(empty, b"")
                self.assertEqual(head["content-length"], str(len(body)))
                self.assertEqual(head.get("content-encoding"), got.get("content-encoding"))

    def test_a_changed_file_is_compressed_anew(self):
        path = os.path.join(self.site, "changing.json")
        for text in [b'{"round": 1}' * 40, b'{"round": 2, "longer": true}' * 40]:
            with open(path, "wb") as f:
                f.write(text)
            st = os.stat(path)
            os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 1_000_000_000))
            _, headers, body = self.request("/changing.json", "gzip")
            self.assertEqual(gzip.decompress(body), text)
            self.assertEqual(int(headers["content-length"]), len(body))
            _, _, again = self.request("/changing.json", "gzip")
            self.assertEqual(again, body)  # the same bytes from the cache

    def test_a_repeat_request_is_answered_not_modified(self):
        for rel, accept in [("host.js", "gzip"), ("host.js", None), ("vantor.wasm", "gzip, br"),
                            ("sounds/gana2.ogg", "gzip"), ("", "gzip")]:
            with self.subTest(file=rel, accept=accept):
                status, first, body = self.request("/" + rel, accept)
                self.assertEqual(status, 200)
                tag, date = first["etag"], first["last-modified"]
                self.assertTrue(tag.startswith('"') and tag.endswith('"'))
                for cond in [{"If-None-Match": tag}, {"If-None-Match": "W/" + tag},
                             {"If-None-Match": '"other", ' + tag}, {"If-None-Match": "*"},
                             {"If-Modified-Since": date}]:
                    status, headers, again = self.request("/" + rel, accept, headers=cond)
                    self.assertEqual(status, 304, cond)
                    self.assertEqual(again, b"")
                    self.assertEqual(headers["etag"], tag)
                    self.assertNotIn("content-encoding", headers)
                # Another version, an older date, a garbled date, or the other encoding's tag:
                # the file itself.
                for cond in [{"If-None-Match": '"other"'},
                             {"If-Modified-Since": "Mon, 01 Jan 1990 00:00:00 GMT"},
                             {"If-Modified-Since": "yesterday"},
                             {"If-None-Match": '"other"', "If-Modified-Since": date}]:
                    status, _, again = self.request("/" + rel, accept, headers=cond)
                    self.assertEqual(status, 200, cond)
                    self.assertEqual(again, body)
        _, zipped, _ = self.request("/host.js", "gzip")
        _, plain, _ = self.request("/host.js", None)
        self.assertNotEqual(zipped["etag"], plain["etag"])
        status, _, _ = self.request("/host.js", None, headers={"If-None-Match": zipped["etag"]})
        self.assertEqual(status, 200)

    def test_a_changed_file_gets_a_new_tag(self):
        path = os.path.join(self.site, "version.json")
        tags = []
        for text in [b'{"v": 1}', b'{"v": 22}']:
            with open(path, "wb") as f:
                f.write(text)
            st = os.stat(path)
            os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 2_000_000_000))
            _, headers, _ = self.request("/version.json", "gzip")
            if tags:
                status, _, body = self.request("/version.json", "gzip",
                                               headers={"If-None-Match": tags[-1]})
                self.assertEqual(status, 200)
                self.assertEqual(gzip.decompress(body), text)
            tags.append(headers["etag"])
        self.assertNotEqual(tags[0], tags[1])

    def test_nothing_outside_the_folder_and_no_listings(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/art/../../secret.txt",
                     "/%2e%2e%2fsecret.txt", "/art/%2E%2E/%2E%2E/secret.txt",
                     "/..%5csecret.txt", "/escape.txt", "/link/secret.txt", "/link/",
                     "/empty/", "/art/", "/sounds", "/no-such-file.js", "/host.js%00.txt",
                     "//etc/passwd", "/%2fetc%2fpasswd"]:
            for accept in ["gzip", None]:
                with self.subTest(path=path, accept=accept):
                    status, _, body = self.request(path, accept)
                    self.assertEqual(status, 404)
                    self.assertNotIn(b"not for the page", body)
                    self.assertNotIn(b"root:", body)

    def test_a_folder_without_its_slash_is_redirected(self):
        os.makedirs(os.path.join(self.site, "preview"), exist_ok=True)
        with open(os.path.join(self.site, "preview", "index.html"), "wb") as f:
            f.write(b"<title>preview</title>")
        status, headers, _ = self.request("/preview", "gzip")
        self.assertEqual(status, 301)
        self.assertEqual(headers["location"], "/preview/")


    def test_the_brotli_copy_when_the_client_takes_it(self):
        # The build's copy stands for the file's brotli bytes; the server sends it as it is.
        text = b"function draw() { return 7; }\n" * 300
        packed = b"\x1b-brotli-of-page.js-" + bytes(40)
        path = os.path.join(self.site, "page.js")
        with open(path, "wb") as f:
            f.write(text)
        with open(path + ".br", "wb") as f:
            f.write(packed)
        st = os.stat(path)
        os.utime(path + ".br", ns=(st.st_atime_ns, st.st_mtime_ns + 1_000_000_000))
        cases = [  # Accept-Encoding, the encoding expected
            ("gzip, deflate, br, zstd", "br"),
            ("br", "br"),
            ("*", "br"),
            ("gzip;q=1, br;q=0.5", "gzip"),
            ("gzip, br;q=0", "gzip"),
            ("deflate", None),
            (None, None),
        ]
        for accept, want in cases:
            with self.subTest(accept=accept):
                status, headers, body = self.request("/page.js", accept)
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-encoding"), want)
                self.assertEqual(int(headers["content-length"]), len(body))
                self.assertEqual(headers.get("vary"), "Accept-Encoding")
                expected = {"br": packed, None: text}.get(want)
                if want == "gzip":
                    self.assertEqual(gzip.decompress(body), text)
                else:
                    self.assertEqual(body, expected)
        # Each encoding has its own tag, and the brotli one is answered 304.
        _, br, _ = self.request("/page.js", "br")
        _, gz, _ = self.request("/page.js", "gzip")
        self.assertNotEqual(br["etag"], gz["etag"])
        status, _, empty = self.request("/page.js", "br", headers={"If-None-Match": br["etag"]})
        self.assertEqual((status, empty), (304, b""))
        status, _, _ = self.request("/page.js", "br", headers={"If-None-Match": gz["etag"]})
        self.assertEqual(status, 200)
        # A copy older than the file is a leftover of another build: gzip instead.
        os.utime(path + ".br", ns=(st.st_atime_ns, st.st_mtime_ns - 1_000_000_000))
        _, headers, body = self.request("/page.js", "gzip, br")
        self.assertEqual(headers.get("content-encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), text)
        # A copy that is a link (to anything) is never followed.
        os.remove(path + ".br")
        os.symlink(os.path.join(os.path.dirname(self.site), "secret.txt"), path + ".br")
        _, headers, body = self.request("/page.js", "br")
        self.assertIsNone(headers.get("content-encoding"))
        self.assertEqual(body, text)
        # Sounds never go out compressed, copy or not.
        with open(os.path.join(self.site, "sounds", "gana2.ogg.br"), "wb") as f:
            f.write(b"nonsense")
        _, headers, body = self.request("/sounds/gana2.ogg", "br")
        self.assertNotIn("content-encoding", headers)
        self.assertEqual(body, SOUND)


class AcceptsGzipTest(unittest.TestCase):
    def test_the_choice_among_offered_codings(self):
        for header, offered, want in [
                ("gzip, deflate, br, zstd", ["br", "gzip"], "br"),
                ("gzip, deflate, br, zstd", ["gzip"], "gzip"),
                ("br;q=0.2, gzip;q=0.9", ["br", "gzip"], "gzip"),
                ("br, gzip", ["br", "gzip"], "br"),
                ("*;q=0.5, br;q=0", ["br", "gzip"], "gzip"),
                ("identity", ["br", "gzip"], None),
                ("", ["br", "gzip"], None),
                ("BR", ["br"], "br")]:
            with self.subTest(header=header, offered=offered):
                self.assertEqual(serve.choose_encoding(header, offered), want)

    def test_header_values(self):
        for header, want in [("gzip", True), ("GZIP", True), (" deflate , gzip ;q=0.001", True),
                             ("", False), (None, False), ("gzip;q=0.0", False), ("*;q=0", False),
                             ("identity;q=1, *;q=0", False), ("br", False)]:
            with self.subTest(header=header):
                self.assertEqual(serve.accepts_gzip(header), want)


class TestModuleTest(unittest.TestCase):
    """--test-module answers the player's module with the tests' one, and nothing else."""

    def test_the_module_and_only_the_module_is_swapped(self):
        with tempfile.TemporaryDirectory() as site:
            files = {
                "vantor.js": b"// the player's glue",
                "vantor.wasm": b"\0asm player",
                "vantor_test.js": b"// the tests' glue",
                "vantor_test.wasm": b"\0asm tests",
                "host.js": b"// the host",
            }
            for rel, data in files.items():
                with open(os.path.join(site, rel), "wb") as f:
                    f.write(data)
            os.environ["VANTOR_SERVE_QUIET"] = "1"
            for swapped in (False, True):
                server = serve.make_server(site, 0, test_module=swapped)
                thread = threading.Thread(target=server.serve_forever, daemon=True)
                thread.start()
                try:
                    for rel in files:
                        conn = http.client.HTTPConnection("127.0.0.1", server.server_address[1],
                                                          timeout=10)
                        conn.putrequest("GET", "/" + rel, skip_accept_encoding=True)
                        conn.endheaders()
                        body = conn.getresponse().read()
                        conn.close()
                        want = rel
                        if swapped and rel in serve.TEST_MODULE:
                            want = serve.TEST_MODULE[rel]
                        with self.subTest(swapped=swapped, file=rel):
                            self.assertEqual(body, files[want])
                finally:
                    server.shutdown()
                    server.server_close()
                    thread.join(5)


if __name__ == "__main__":
    unittest.main()
