#!/usr/bin/env python3
"""Serves the web build of Tavix (a folder) over HTTP with the MIME types browsers insist on.

  tools/web/serve.py [DIR] [--port N] [--bind ADDR | --all-interfaces] [--quiet]

DIR defaults to build-web/web. The server listens on 127.0.0.1 unless --all-interfaces (or
--bind) says otherwise: serving to the whole network is always asked for explicitly. --port 0
picks a free port. The first line printed is "Serving DIR at URL", so scripts can read the URL.
"""

import argparse
import functools
import http.server
import os
import socket
import sys

MIME_TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".html": "text/html",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    """Files only, and only those whose real path (after links) is inside the folder: no directory
    listings, and every answer revalidated so a rebuild is seen. A path no file can have (a NUL
    byte in it) is a bad request."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **MIME_TYPES}
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if "\0" in path:
            self.send_error(400, "Bad request")
            return None
        root = os.path.realpath(self.directory)
        shown = [path, os.path.join(path, "index.html")] if os.path.isdir(path) else [path]
        for candidate in shown:
            real = os.path.realpath(candidate)
            if os.path.lexists(candidate) and real != root and not real.startswith(root + os.sep):
                self.send_error(404, "Not found")
                return None
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "Not found")
        return None

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def lan_addresses():
    """This machine's own addresses as other machines on the network would use them."""
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(("192.0.2.1", 9))  # a documentation address: nothing is sent
            found.add(probe.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serve the Tavix web build.")
    parser.add_argument("dir", nargs="?", default="build-web/web", help="folder to serve (default build-web/web)")
    parser.add_argument("--port", type=int, default=8000, help="port (default 8000; 0 picks a free one)")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    where.add_argument("--all-interfaces", action="store_true",
                       help="listen on every interface, for a phone on the same network")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args(argv)

    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve.py: {root} has no index.html; build the web version first (scripts/web)", file=sys.stderr)
        return 2
    if not 0 <= args.port <= 65535:
        print(f"serve.py: port {args.port} is not a port number", file=sys.stderr)
        return 2

    bind = "0.0.0.0" if args.all_interfaces else args.bind
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=root)
    try:
        server = http.server.ThreadingHTTPServer((bind, args.port), handler)
    except OSError as error:
        print(f"serve.py: cannot listen on {bind}:{args.port}: {error.strerror or error}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    shown = "127.0.0.1" if bind in ("0.0.0.0", "") else bind
    print(f"Serving {root} at http://{shown}:{port}/", flush=True)
    if args.all_interfaces:
        for address in lan_addresses():
            print(f"  on the network: http://{address}:{port}/", flush=True)
        print("  (a service worker and installing to the home screen need https or 127.0.0.1;"
              " see the README)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
