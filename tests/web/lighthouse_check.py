"""Lighthouse against the built site, served with its real headers, in
Debian's Chromium, as a phone and as a desktop:

    /usr/bin/python3 tests/web/lighthouse_check.py SITE TOOLS [REPORTS]

TOOLS is the folder tests/web/tools.sh prints; REPORTS, when given, keeps
each run's JSON report there. Fails on an accessibility score below 100 and
on any audit below that does not depend on the machine's speed: they judge
what is served, not how fast this machine loads it. The performance score
does depend on the machine's load, so it is only printed here; it is
measured beside today's page by the benchmark (bench/web.sh).
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'web'))
from serve import serve  # noqa: E402

# Audits whose verdict is the site's own, whatever the machine.
STEADY = {
    'uses-text-compression': 'every text file sent compressed',
    'uses-long-cache-ttl': 'long cache lifetimes',
    'render-blocking-resources': 'nothing holds back the first paint',
    'total-byte-weight': 'the total weight',
    'font-display': 'text shown while the font loads',
}
FORMS = {'phone': [], 'desktop': ['--preset=desktop']}


def run(tools, url, form, out):
    chromium = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run']
    command = [str(pathlib.Path(tools) / 'node_modules' / '.bin' / 'lighthouse'), url, *FORMS[form],
               '--only-categories=performance,accessibility,best-practices,seo', '--output=json',
               f'--output-path={out}', '--quiet', '--chrome-flags=' + ' '.join(chromium)]
    env = dict(os.environ, CHROME_PATH='/usr/bin/chromium')
    subprocess.run(command, check=True, env=env, timeout=240)
    return json.loads(pathlib.Path(out).read_text())


def failures(report):
    found = []
    categories = report['categories']
    if categories['accessibility']['score'] != 1:
        failing = [a for a in categories['accessibility']['auditRefs']
                   if report['audits'][a['id']]['score'] not in (1, None) and a['weight']]
        found.append(f'accessibility {categories["accessibility"]["score"] * 100:.0f}: '
                     + ', '.join(a['id'] for a in failing))
    for audit, what in STEADY.items():
        a = report['audits'][audit]
        if a['score'] is not None and a['score'] < 1 and a['scoreDisplayMode'] != 'notApplicable':
            found.append(f'{audit} ({what}): {a.get("displayValue", "")} {a["score"]}')
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    site, tools = sys.argv[1], sys.argv[2]
    reports = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else pathlib.Path(tempfile.mkdtemp(prefix='lighthouse-'))
    reports.mkdir(parents=True, exist_ok=True)
    server = serve(site)
    url = f'http://127.0.0.1:{server.server_address[1]}/?seed=1'
    passed = failed = 0
    try:
        for form in FORMS:
            report = run(tools, url, form, reports / f'{form}.json')
            scores = {k: round(v['score'] * 100) for k, v in report['categories'].items()}
            print(f'lighthouse {report["lighthouseVersion"]}, {form}: {scores} (performance is for the benchmark)')
            found = failures(report)
            for f in found:
                print(f'  FAILED {form}: {f}')
            failed += bool(found)
            passed += not found
    finally:
        server.shutdown()
    print(f'lighthouse: {passed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
