#!/usr/bin/env python3
"""A tiny static server for the browser build: the page's folder on the loopback address, with
the WebAssembly type browsers need for streaming compilation and no caching (a rebuilt page is
seen at the next reload)."""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the test prints what matters
        if self.server.verbose:
            super().log_message(format, *args)


def start(folder, port=0, verbose=False):
    """Serves `folder` on 127.0.0.1:`port` (0: any free port) from a background thread."""
    handler = functools.partial(Handler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.verbose = True
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
