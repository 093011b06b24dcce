"""The web edition's page from a local server: how soon it can be played
and how much it loads.

    /usr/bin/python3 bench/web_page.py SITE [LOADS]

Each of LOADS loads (default 5) starts with the browser's cache emptied and
disabled; "interactive" is the time from the start of the navigation to the
page's own mark 'tervania-ready' (the window drawn in its font, events
taken). The weight is every file the page loaded, as served (uncompressed)
and as gzip -9 would send it.
"""
import gzip
import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from page_test import browser, serve  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402


def main():
    site = pathlib.Path(sys.argv[1]).resolve()
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix='tervania-web-bench-')
    server = serve(str(site))
    driver = browser(work, os.path.join(work, 'profile'))
    base = f'http://127.0.0.1:{server.server_address[1]}/'
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        times = []
        for _ in range(loads):
            driver.execute_cdp_cmd('Network.clearBrowserCache', {})
            driver.get(base + '?seed=1')
            WebDriverWait(driver, 10).until(lambda d: d.execute_script('return document.body.dataset.ready'))
            times.append(driver.execute_script(
                'return performance.getEntriesByName("tervania-ready")[0].startTime'))
        urls = driver.execute_script(
            'return [location.href, ...performance.getEntriesByType("resource").map(e => e.name)]')
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)

    files = set()
    for url in urls:
        path = urllib.parse.unquote(urllib.parse.urlparse(url).path).lstrip('/') or 'index.html'
        files.add(path)
    raw = packed = 0
    for f in sorted(files):
        data = (site / f).read_bytes()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    print(f'interactive: median {statistics.median(times):.0f} ms over {loads} cold loads '
          f'(fastest {min(times):.0f} ms, slowest {max(times):.0f} ms)')
    print(f'weight: {len(files)} files, {raw / 1024:.0f} KB as served, {packed / 1024:.0f} KB gzip -9')


if __name__ == '__main__':
    main()
