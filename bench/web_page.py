"""The web edition's page from a local server, beside another build of it
(today's page against an earlier one): how soon it can be played, how much
goes over the wire, and Lighthouse's performance score as a phone.

    /usr/bin/python3 bench/web_page.py SITE [LOADS] [--beside OTHER_SITE] [--tools TOOLS] [--lighthouse-runs N]

Both sites are served by web/serve.py, with its headers and compression, on
this machine, and loaded LOADS times each (default 5), one after the other
in turn, each load cold: the browser's cache emptied and disabled, its
service worker bypassed. "interactive" is the time from the start of the
navigation to the page's own mark 'tervania-ready' (the window drawn in its
font, events taken); "sent" is every byte the browser received for the
load (headers included, compressed as sent). With TOOLS (what
tests/web/tools.sh prints) Lighthouse scores each site's performance as a
phone N times (default 3), the sites in turn; the median counts. The goals: at most 200 KB sent, at most half the other site's
time to interactive, Lighthouse 95 or better.

The loads are made twice: straight from the local server, where the wire
costs nothing and only the browser's own work counts, and through the
browser's emulation of a phone's mobile network, with the figures
Lighthouse's phone test assumes for it (DevTools' "slow 4G": 562.5 ms a
request's round trip, 1474.56 kbit/s down, 675 up), where what goes over
the wire and when counts as it does for a player.
"""
import argparse
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web'))
from page_test import browser  # noqa: E402
from serve import serve  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# The phone's network as Lighthouse's throttling of the browser models it
# (its constants for a slow 4G, as applied to each request).
PHONE_NETWORK = {'offline': False, 'latency': 562.5,
                 'downloadThroughput': 1474.56 * 1024 / 8, 'uploadThroughput': 675 * 1024 / 8}
NETWORKS = (('local', None), ('phone network', PHONE_NETWORK))

SENT = ('return [performance.getEntriesByType("navigation")[0], ...performance.getEntriesByType("resource")]'
        '.reduce((sum, e) => sum + e.transferSize, 0)')


def cold_load(driver, base):
    driver.execute_cdp_cmd('Network.clearBrowserCache', {})
    driver.get(base + '?seed=1')
    WebDriverWait(driver, 60).until(lambda d: d.execute_script('return document.body.dataset.ready'))
    ready = driver.execute_script('return performance.getEntriesByName("tervania-ready")[0].startTime')
    # What a load asks for after the mark (a picture drawn late) still counts.
    driver.execute_async_script('setTimeout(arguments[0], 300)')
    return ready, driver.execute_script(SENT)


def lighthouse(tools, base):
    out = pathlib.Path(tempfile.mkdtemp(prefix='tervania-lighthouse-')) / 'report.json'
    flags = '--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage'
    subprocess.run([str(pathlib.Path(tools) / 'node_modules' / '.bin' / 'lighthouse'), base + '?seed=1',
                    '--only-categories=performance', '--output=json', f'--output-path={out}', '--quiet',
                    '--chrome-flags=' + flags], check=True, env=dict(os.environ, CHROME_PATH='/usr/bin/chromium'))
    score = json.loads(out.read_text())['categories']['performance']['score'] * 100
    shutil.rmtree(out.parent, ignore_errors=True)
    return score


def main():
    a = argparse.ArgumentParser()
    a.add_argument('site')
    a.add_argument('loads', nargs='?', type=int, default=5)
    a.add_argument('--beside')
    a.add_argument('--tools')
    a.add_argument('--lighthouse-runs', type=int, default=3)
    args = a.parse_args()
    sites = {'now': args.site}
    if args.beside:
        sites['before'] = args.beside
    servers = {name: serve(str(pathlib.Path(site).resolve())) for name, site in sites.items()}
    bases = {name: f'http://127.0.0.1:{s.server_address[1]}/' for name, s in servers.items()}
    work = tempfile.mkdtemp(prefix='tervania-web-bench-')
    driver = browser(work, os.path.join(work, 'profile'))
    results = {name: {'times': {network: [] for network, _ in NETWORKS}, 'sent': []} for name in sites}
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        for network, conditions in NETWORKS:
            driver.execute_cdp_cmd('Network.emulateNetworkConditions', conditions or {
                'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
            for _ in range(args.loads):
                for name, base in bases.items():
                    ready, sent = cold_load(driver, base)
                    results[name]['times'][network].append(ready)
                    if conditions is None:
                        results[name]['sent'].append(sent)
    finally:
        driver.quit()
        shutil.rmtree(work, ignore_errors=True)
    try:
        if args.tools:
            # In turn too, as the loads: a busy moment of the machine falls
            # on both pages alike.
            for _ in range(args.lighthouse_runs):
                for name, base in bases.items():
                    results[name].setdefault('lighthouse', []).append(lighthouse(args.tools, base))
    finally:
        for s in servers.values():
            s.shutdown()

    for name, r in results.items():
        line = f'{name}: interactive, median over {args.loads} cold loads'
        for network, t in r['times'].items():
            line += f' {network} {statistics.median(t):.0f} ms ({min(t):.0f}–{max(t):.0f}),'
        line += f' sent {statistics.median(r["sent"]) / 1024:.0f} KB'
        if 'lighthouse' in r:
            s = r['lighthouse']
            line += (f'; Lighthouse performance (phone) median {statistics.median(s):.0f} of {len(s)} runs '
                     f'({min(s):.0f}–{max(s):.0f})')
        print(line)
    now = results['now']
    sent = statistics.median(now['sent']) / 1024
    print(f'goal: sent at most 200 KB: {sent:.0f} KB: {"ok" if sent <= 200 else "MISSED"}')
    if 'before' in results:
        for network, t in now['times'].items():
            ratio = statistics.median(t) / statistics.median(results['before']['times'][network])
            print(f'goal: interactive in at most half the time before ({network}): {ratio:.2f} of it: '
                  f'{"ok" if ratio <= 0.5 else "MISSED"}')
    if 'lighthouse' in now:
        score = statistics.median(now['lighthouse'])
        print(f'goal: Lighthouse performance (phone) 95 or better: median {score:.0f}: '
              f'{"ok" if score >= 95 else "MISSED"}')


if __name__ == '__main__':
    main()
