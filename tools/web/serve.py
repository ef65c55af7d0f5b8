#!/usr/bin/env python3
"""Serves the web build's folder over HTTP, as any static file server would, with the types a
browser wants for the program (application/wasm) and the manifest, and asks browsers to check
each file again before using a copy (the service worker keeps the offline copy).

    python3 tools/web/serve.py build/web/site                 # http://127.0.0.1:8080/
    python3 tools/web/serve.py build/web/site --host          # also on this machine's network
    python3 tools/web/serve.py build/web/site --port 9000

Prints the address(es) and serves until stopped (Ctrl-C). With --port 0 it takes a free port and
prints it on its first line ("serving http://127.0.0.1:PORT/"), which the tests read.
"""
import argparse
import functools
import http.server
import socket
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.server.quiet:
            return
        super().log_message(format, *args)


def network_addresses():
    """This machine's own addresses on its networks, as its name resolves (nothing is sent)."""
    try:
        names = socket.gethostbyname_ex(socket.gethostname())[2]
    except OSError:
        return []
    return [a for a in names if not a.startswith("127.")]


def main():
    parser = argparse.ArgumentParser(description="Serve the web build's folder.")
    parser.add_argument("folder", help="the built site (build/web/site)")
    parser.add_argument("--host", action="store_true",
                        help="listen on every network of this machine, not only on 127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="port (0: a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()

    handler = functools.partial(SiteHandler, directory=args.folder)
    bind = "0.0.0.0" if args.host else "127.0.0.1"
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer((bind, args.port), handler)
    server.quiet = args.quiet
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
