#!/usr/bin/env python3
"""Serves the browser build (build/web/) on the loopback address only.

    scripts/serve-web.py [--port 8080] [--folder build/web]

A file with a gzip copy beside it (brickfall.wasm.gz) goes out compressed to a browser that
accepts gzip. Port 0 picks a free port; the address is printed either way, and once more as
"serving http://127.0.0.1:PORT/" on the first line of output, for scripts that start it.
"""

import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        compressed = path + ".gz"
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if extension not in TYPES or not os.path.isfile(path):
            return super().send_head()
        serve = compressed if accepts_gzip and os.path.isfile(compressed) else path
        try:
            handle = open(serve, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES[extension])
        if serve == compressed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(handle.fileno()).st_size))
        # The files change with every build: the browser asks again each time.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return handle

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
