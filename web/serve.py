"""Serves the web edition's site (build-web/site) on this machine with the
headers a real server should send (docs/web.md lists the same for any
other server):

    python3 web/serve.py SITE [PORT]      (127.0.0.1, port 8000 by default)

- The content security policy as a header, with frame-ancestors 'none'
  (which a <meta> cannot carry): the page is never shown inside another
  site's frame. It and Referrer-Policy: no-referrer go with the documents
  alone (the page, and the service worker, which runs under its own
  policy): a script, a style sheet, a font or the module is governed by the
  page that loads it, and the same headers on each of them would only
  lengthen every answer of the start.
- X-Content-Type-Options: nosniff and each file's own type, WebAssembly and
  the manifest included, on every answer.
- Connections kept open between requests (HTTP/1.1), as any real server
  keeps them: the start's dozen requests do not each open one anew.
- A versioned file (under v/) kept by the browser for a year, never asked
  again; the page, its service worker and its manifest asked again at every
  visit.
- The .br or .gz made beside a file, when the browser takes that encoding.
The page's tests and benchmarks serve the site through `serve` below.
"""
import functools
import http.server
import os
import sys
import threading
import urllib.parse

POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; img-src 'self'; "
          "font-src 'self'; style-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
          "form-action 'none'; frame-ancestors 'none'")
# On every answer, and on the documents alone.
HEADERS = {'X-Content-Type-Options': 'nosniff'}
DOCUMENT_HEADERS = {'Content-Security-Policy': POLICY, 'Referrer-Policy': 'no-referrer'}
DOCUMENTS = ('.html', '.js')  # a .js outside v/ is the service worker
TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png', '.woff2': 'font/woff2',
    '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
}
FOREVER = 'public, max-age=31536000, immutable'
EACH_TIME = 'no-cache'
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings a request's Accept-Encoding takes (q=0 refuses one)."""
    taken = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
            continue
        taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.BaseHTTPRequestHandler):
    """GET and HEAD of the site's files, nothing else; `overrides` maps a
    path of the site to another file to send in its place (the tests'
    build of the module that fails on purpose)."""

    server_version = 'tervania'
    sys_version = ''
    protocol_version = 'HTTP/1.1'

    def __init__(self, *args, site, overrides, **kwargs):
        self.site = os.path.realpath(site)
        self.overrides = overrides
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def file_for(self, url_path):
        """The file under the site a request names, or None: never a path
        that leaves the site, a hidden name, or anything but a plain file."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        if any(p.startswith('.') or '\\' in p or '\0' in p for p in parts):
            return None
        relative = '/'.join(parts)
        if relative in self.overrides:
            return self.overrides[relative]
        full = os.path.realpath(os.path.join(self.site, *parts))
        if not full.startswith(self.site + os.sep) or not os.path.isfile(full):
            return None
        return full

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        full = self.file_for(self.path)
        if full is None:
            return self.refuse(404)
        ext = os.path.splitext(full)[1]
        sent, encoding = full, None
        taken = accepted(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(full + suffix):
                sent, encoding = full + suffix, name
                break
        try:
            with open(sent, 'rb') as f:
                data = f.read()
        except OSError:
            return self.refuse(404)
        versioned = '/v/' in urllib.parse.urlsplit(self.path).path
        self.send_response(200)
        self.send_common(document=ext in DOCUMENTS and not versioned)
        self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
        self.send_header('Cache-Control', FOREVER if versioned else EACH_TIME)
        self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_common(self, document):
        for k, v in (HEADERS | DOCUMENT_HEADERS if document else HEADERS).items():
            self.send_header(k, v)

    def refuse(self, code):
        self.send_response(code)
        self.send_common(document=True)  # what the browser shows in place of a page
        self.send_header('Content-Type', 'text/plain; charset=utf-8')
        self.send_header('Content-Length', '0')
        self.end_headers()


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a browser that moves on mid-file breaks the connection; nothing to report


def serve(site, port=0, overrides=None):
    """The site served on 127.0.0.1 from a thread; `port` 0 takes a free one."""
    handler = functools.partial(SiteHandler, site=site, overrides=overrides or {})
    server = QuietServer(('127.0.0.1', port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else 'build-web/site'
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, site=site, overrides={})
    with QuietServer(('127.0.0.1', port), handler) as server:
        print(f'Тервания: http://127.0.0.1:{port}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
