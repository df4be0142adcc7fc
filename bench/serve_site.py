"""Serves a built site on 127.0.0.1 for the start-up benchmarks.

    python3 bench/serve_site.py SITE PORT [--gzip]

Without --gzip every file goes as it is on disk (as python3 -m http.server
sends it); with it, text, code and data go gzipped to a browser that asks for
it, as web hosts send them."""
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {'.html', '.js', '.wasm', '.data', '.svg', '.css', '.webmanifest'}


class Handler(http.server.SimpleHTTPRequestHandler):
    use_gzip = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        ext = os.path.splitext(path)[1]
        wants = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (self.use_gzip and wants and ext in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), 9)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        return None

    def log_message(self, *args):
        pass


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    Handler.use_gzip = '--gzip' in sys.argv[3:]
    Handler.extensions_map['.wasm'] = 'application/wasm'
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=site))
    server.serve_forever()


if __name__ == '__main__':
    main()
