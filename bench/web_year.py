"""The year-end click in the web edition's page at the largest settlement:
"=ХОД=" clicked in the worst year (9999 settlers, a famine, a third dying),
the year run, the window brought up to date and the settlement kept in the
browser's storage, until the browser has drawn the next frame.

    /usr/bin/python3 bench/web_year.py SITE WORST.tvn [CLICKS]

WORST.tvn is the worst year's state (bench/make_full_save FILE worst). Before
each of CLICKS clicks (default 15) the file is opened again through "Открыть"
(not timed). The time is taken in the page, from just before the click to a
task run after the next frame: the click's own work (the core's turn, the
screen shown, the slot handed to IndexedDB) and the frame's style, layout
and paint. Compare with BM_WorstYearClickKept (bench/bench_window.cpp), the
same click in the desktop's window with the settlement kept on the disk.
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from page_test import Player, browser, serve  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CLICK = (
    'const done = arguments[0], year = document.querySelector(\'[data-control="BHod"]\');'
    'const start = performance.now();'
    'year.click();'
    'const clicked = performance.now();'
    'requestAnimationFrame(() => setTimeout(() => done([clicked - start, performance.now() - start]), 0));'
)


def main():
    site, worst = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    clicks = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    work = tempfile.mkdtemp(prefix='tervania-web-year-')
    server = serve(site)
    driver = browser(work, os.path.join(work, 'profile'))
    p = Player(driver, f'http://127.0.0.1:{server.server_address[1]}/')
    handler, frame = [], []
    try:
        p.load('?seed=1')
        for _ in range(clicks):
            p.menu('N1', 'MOpen')
            driver.find_element(By.CSS_SELECTOR, 'input[data-control="open"]').send_keys(worst)
            WebDriverWait(driver, 10).until(lambda d: p.text('LGod') != 'Тервания 2' and p.no_message())
            year = p.text('LGod')
            a, b = driver.execute_async_script(CLICK)
            WebDriverWait(driver, 10).until(lambda d: p.text('LGod') != year)
            while p.message(timeout=0.2) is not None:
                p.close_message()
            handler.append(a)
            frame.append(b)
        WebDriverWait(driver, 10).until(lambda d: len(p.stored()) >= 1)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print(f'year-end click, worst year, kept in IndexedDB: median {statistics.median(frame):.1f} ms to the next '
          f'frame (fastest {min(frame):.1f}, slowest {max(frame):.1f}); the click itself '
          f'{statistics.median(handler):.1f} ms, median of {clicks}')


if __name__ == '__main__':
    main()
