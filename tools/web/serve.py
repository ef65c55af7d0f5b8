#!/usr/bin/env python3
"""Serves the web build's folder over HTTP as a phone should get it: each file's compressed copy
beside it (FILE.br, FILE.gz, which the build writes) to a browser that accepts that encoding, with
Content-Encoding and Vary: Accept-Encoding; the types a browser wants for the program
(application/wasm, which lets it compile while downloading) and the manifest; files whose names
carry their content's hash (squadfire.0123456789ab.wasm) kept by browsers for a year without
asking again, every other file (index.html, the service worker, the manifest) checked again
before each use, answered with 304 when its ETag still matches.

    python3 tools/web/serve.py build/web/site                 # http://127.0.0.1:8080/
    python3 tools/web/serve.py build/web/site --host          # also on this machine's network
    python3 tools/web/serve.py build/web/site --port 9000

Prints the address(es) and serves until stopped (Ctrl-C). With --port 0 it takes a free port and
prints it on its first line ("serving http://127.0.0.1:PORT/"), which the tests read.
"""
import argparse
import functools
import hashlib
import http.server
import os
import re
import socket
import sys

# A name with a 12-hex-digit content hash before its extension, as the build writes them.
HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9]+$")
# The encodings the build writes, in the order they are preferred (brotli is smaller).
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
FOR_EVER = "public, max-age=31536000, immutable"


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (those with q=0 left out)."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, parameters = item.strip().partition(";")
        quality = 1.0
        match = re.search(r"q\s*=\s*([0-9.]+)", parameters)
        if match:
            try:
                quality = float(match.group(1))
            except ValueError:
                quality = 0.0
        if name and quality > 0:
            accepted.add(name.strip().lower())
    if "*" in accepted:
        accepted.update(name for name, _ in ENCODINGS)
    return accepted


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None

        sent, encoding = path, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        compressible = any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)

        with open(sent, "rb") as file:
            body = file.read()
        # The tag names the bytes sent, so each encoding of a file has its own.
        etag = '"' + hashlib.sha256(body).hexdigest()[:20] + '"'
        hashed = bool(HASHED_NAME.search(os.path.basename(path)))
        if not hashed and etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_common_headers(etag, hashed, compressible)
            self.end_headers()
            return None

        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_common_headers(etag, hashed, compressible)
        self.end_headers()
        return _Body(body)

    def send_common_headers(self, etag, hashed, compressible):
        self.send_header("Cache-Control", FOR_EVER if hashed else "no-cache")
        self.send_header("ETag", etag)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.server.quiet:
            return
        super().log_message(format, *args)


class _Body:
    """The bytes of a response, read like the file the base class copies out."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def read(self, size=-1):
        end = len(self.data) if size is None or size < 0 else self.at + size
        chunk = self.data[self.at:end]
        self.at += len(chunk)
        return chunk

    def close(self):
        pass


def network_addresses():
    """This machine's own addresses on its networks, as its name resolves (nothing is sent)."""
    try:
        names = socket.gethostbyname_ex(socket.gethostname())[2]
    except OSError:
        return []
    return [a for a in names if not a.startswith("127.")]


def make_server(folder, bind="127.0.0.1", port=0, quiet=True):
    """A server of `folder` on `bind`:`port` (0: a free port), not yet serving."""
    handler = functools.partial(SiteHandler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer((bind, port), handler)
    server.quiet = quiet
    return server


def main():
    parser = argparse.ArgumentParser(description="Serve the web build's folder.")
    parser.add_argument("folder", help="the built site (build/web/site)")
    parser.add_argument("--host", action="store_true",
                        help="listen on every network of this machine, not only on 127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="port (0: a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()

    server = make_server(args.folder, "0.0.0.0" if args.host else "127.0.0.1", args.port, args.quiet)
    port = server.server_address[1]
    print(f"serving http://127.0.0.1:{port}/", flush=True)
    if args.host:
        for address in network_addresses():
            print(f"  on this machine's network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
