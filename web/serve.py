#!/usr/bin/env python3
"""A static file server for the built site on the loopback interface, configured as a static host
should be (docs/web.md): the right MIME types; the precompressed copy (NAME.br, NAME.gz) the
browser takes, with Vary: Accept-Encoding; content-hashed names kept for a year (immutable), the
rest revalidated (no-cache, with an ETag: an unchanged file is a 304, not a download).
QUORREL_SERVE_LOG=FILE appends one line per answer (status, path, encoding, bytes) for tests."""
import email.utils
import io
import functools
import hashlib
import http.server
import os
import re
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, fmt, *args):
        if os.environ.get("QUORREL_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)

    def record(self, status, encoding, size):
        log = os.environ.get("QUORREL_SERVE_LOG")
        if log:
            with open(log, "a") as f:
                f.write(f"{status} {self.path.split('?')[0]} {encoding or '-'} {size}\n")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.record(404, None, 0)
            self.send_error(404, "File not found")
            return None
        accepts = {p.split(";")[0].strip() for p in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, path
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if name in accepts and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        with open(served, "rb") as f:
            body = f.read()
        etag = '"' + hashlib.sha256(body).hexdigest()[:20] + '"'
        immutable = bool(HASHED.search(os.path.basename(path)))
        cache = "public, max-age=31536000, immutable" if immutable else "no-cache"
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            self.record(304, encoding, 0)
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", cache)
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        self.record(200, encoding, len(body))
        return io.BytesIO(body)


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Quorrel is served from {site}: open http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
