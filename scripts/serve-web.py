#!/usr/bin/env python3
"""Serves the browser build (build/web/) on the loopback address only.

    scripts/serve-web.py [--port 8080] [--folder build/web]

A file with a compressed copy beside it goes out compressed to a browser that accepts it: the
brotli copy (brickfall.HASH.wasm.br) when it accepts br, else the gzip copy (.gz). Every answer
has an ETag and a Last-Modified date, so that a reload asks again and gets "304 Not Modified"
for what it has. The files with a content hash in their names may be kept for a year; the page,
the service worker and the manifest are asked again every time (no-cache). Port 0 picks a free
port; the address is printed either way, and once more as "serving http://127.0.0.1:PORT/" on
the first line of output, for scripts that start it.
"""

import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
# brickfall.0123456789ab.wasm: the name changes with the content.
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        if extension not in TYPES or not os.path.isfile(path):
            return super().send_head()
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        serve, encoding = path, None
        for suffix, name in ((".br", "br"), (".gz", "gzip")):
            if name in accepted and os.path.isfile(path + suffix):
                serve, encoding = path + suffix, name
                break
        try:
            handle = open(serve, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        status = os.fstat(handle.fileno())
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-" + encoding if encoding else ""}"'
        modified = email.utils.formatdate(status.st_mtime, usegmt=True)
        if self.unchanged(tag, int(status.st_mtime)):
            handle.close()
            self.send_response(304)
            self.send_caching(path, tag, modified)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES[extension])
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_caching(path, tag, modified)
        self.end_headers()
        return handle

    def unchanged(self, tag, modified):
        """Whether the browser's copy is the file's: If-None-Match, else If-Modified-Since."""
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [part.strip() for part in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(email.utils.parsedate_to_datetime(since).timestamp()) >= modified
            except (TypeError, ValueError, OverflowError):
                return False
        return False

    def send_caching(self, path, tag, modified):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(os.path.basename(path)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page names the build's files: the browser asks again each time.
            self.send_header("Cache-Control", "no-cache")

    def log_message(self, format, *args):
        if os.environ.get("BRICKFALL_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--folder", default=os.path.join(here, "build", "web"))
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "index.html")):
        sys.exit(f"serve-web: no page in {options.folder}; run scripts/build-web.sh first")
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"serving http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
