"""The static server's answers (tools/web/serve.py), as a browser meets them: which copy of a file
it sends for each Accept-Encoding, under which type, and how long a browser may keep it.

    python3 -m unittest discover -s tests/web -p 'serve_test.py'
"""
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import serve  # noqa: E402 (after the path is set)

WASM = "squadfire.0123456789ab.wasm"
# The copies differ in their first bytes, so a body shows which one was sent.
FILES = {
    "index.html": b"<!doctype html><title>index</title>" * 40,
    "index.html.gz": gzip.compress(b"<!doctype html>" * 40),
    "index.html.br": b"br:index",
    WASM: b"\0asm" + b"\1" * 4000,
    WASM + ".gz": b"gz:wasm",
    WASM + ".br": b"br:wasm",
    "squadfire.0123456789ab.data.gz": b"gz:data",
    "squadfire.0123456789ab.data": b"data" * 1000,
    "service-worker.js": b"self.addEventListener('fetch', () => {});",
    "icons/icon-192.png": b"\x89PNG",
}


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, data in FILES.items():
            path = os.path.join(cls.folder.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(data)
        cls.server = serve.make_server(cls.folder.name)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.thread.join(timeout=30)
        cls.folder.cleanup()

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=30)
        try:
            connection.request(method, path, headers=headers or {})
            response = connection.getresponse()
            return response, response.read()
        finally:
            connection.close()

    def test_each_request_gets_the_copy_its_encodings_allow(self):
        forever = "public, max-age=31536000, immutable"
        cases = [
            # path, Accept-Encoding, body sent, Content-Encoding, Content-Type, Cache-Control, Vary
            ("/" + WASM, "gzip, deflate, br", FILES[WASM + ".br"], "br", "application/wasm", forever, "Accept-Encoding"),
            ("/" + WASM, "gzip", FILES[WASM + ".gz"], "gzip", "application/wasm", forever, "Accept-Encoding"),
            ("/" + WASM, "br;q=0, gzip;q=0.5", FILES[WASM + ".gz"], "gzip", "application/wasm", forever, "Accept-Encoding"),
            ("/" + WASM, "*", FILES[WASM + ".br"], "br", "application/wasm", forever, "Accept-Encoding"),
            ("/" + WASM, None, FILES[WASM], None, "application/wasm", forever, "Accept-Encoding"),
            ("/" + WASM, "identity", FILES[WASM], None, "application/wasm", forever, "Accept-Encoding"),
            ("/squadfire.0123456789ab.data", "br, gzip", FILES["squadfire.0123456789ab.data.gz"], "gzip",
             "application/octet-stream", forever, "Accept-Encoding"),
            ("/", "gzip, br", FILES["index.html.br"], "br", "text/html", "no-cache", "Accept-Encoding"),
            ("/index.html", "gzip", FILES["index.html.gz"], "gzip", "text/html", "no-cache", "Accept-Encoding"),
            ("/index.html?seed=7", None, FILES["index.html"], None, "text/html", "no-cache", "Accept-Encoding"),
            ("/service-worker.js", "gzip, br", FILES["service-worker.js"], None, "text/javascript", "no-cache", None),
            ("/icons/icon-192.png", "gzip, br", FILES["icons/icon-192.png"], None, "image/png", "no-cache", None),
        ]
        for path, accept, body, encoding, kind, caching, vary in cases:
            with self.subTest(path=path, accept=accept):
                response, data = self.get(path, {"Accept-Encoding": accept} if accept else {})
                self.assertEqual(response.status, 200)
                self.assertEqual(data, body)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Content-Type").split(";")[0], kind)
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                self.assertEqual(response.getheader("Cache-Control"), caching)
                self.assertEqual(response.getheader("Vary"), vary)
                self.assertTrue(response.getheader("ETag"))

    def test_a_page_whose_tag_still_matches_is_not_sent_again(self):
        first, _ = self.get("/index.html", {"Accept-Encoding": "br"})
        tag = first.getheader("ETag")
        again, data = self.get("/index.html", {"Accept-Encoding": "br", "If-None-Match": tag})
        self.assertEqual((again.status, data), (304, b""))
        self.assertEqual(again.getheader("Cache-Control"), "no-cache")
        # Each encoding is its own body, with its own tag: the gzip copy is sent in full.
        other, data = self.get("/index.html", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual((other.status, data), (200, FILES["index.html.gz"]))
        self.assertNotEqual(other.getheader("ETag"), tag)

    def test_head_sends_the_headers_alone_and_a_missing_file_is_404(self):
        response, data = self.get("/" + WASM, {"Accept-Encoding": "br"}, method="HEAD")
        self.assertEqual((response.status, data), (200, b""))
        self.assertEqual(response.getheader("Content-Length"), str(len(FILES[WASM + ".br"])))
        missing, _ = self.get("/squadfire.ffffffffffff.wasm", {"Accept-Encoding": "br"})
        self.assertEqual(missing.status, 404)
        outside, _ = self.get("/../../etc/passwd")
        self.assertEqual(outside.status, 404)


if __name__ == "__main__":
    unittest.main()
