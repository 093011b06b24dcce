"""The web edition played in a real browser (headless Chromium through
Selenium), as a player plays it: the pointer moved and clicked on the page's
controls, the menus opened, files picked and downloaded. The page is served
from a local server; what the player reads is read from the page.

    /usr/bin/python3 tests/web/page_test.py SITE REPLAY

SITE is the built site (build-web/site), REPLAY the desktop core's replay
tool (build/tests/tervania_replay), with which a game played in the page is
played again and the two saved games compared byte for byte.
"""
import base64
import gzip
import http.client
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

import brotli

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = REPLAY = None
SAVED = 'Игра удачно сохранена! :)'
TABS = ['Жители', 'Рождения и смерти', 'Запасы', 'Счет', 'Постройки']
BEGINS_LATE = 'Летопись ведется с года {}: записи о более ранних годах не найдены.'
# The commands of the menu the page carries out itself around the core's.
PAGE_COMMANDS = {'MContinue', 'MSettlements', 'MEndReign', 'MTopTen', 'MRussian', 'MEnglish'}


def number(text):
    """A figure as the page writes it (Russian grouping, either minus sign)."""
    return int(re.sub(r'[^\d-]', '', text.replace('\u2212', '-')))


def table(text):
    """The chronicle's table: its heading and its rows of figures."""
    lines = text.splitlines()
    return lines[0].split(','), [[int(v) for v in line.split(',')] for line in lines[1:]]


sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'web'))
from serve import serve  # noqa: E402  the site served as scripts/web.sh serves it

ASSETS = pathlib.Path(__file__).resolve().parents[2] / 'assets'


def browser(downloads, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--user-data-dir=' + profile, '--window-size=1000,760'):
        options.add_argument(flag)
    options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                              'download.prompt_for_download': False})
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def square_centre(i):
    return i * 31 + 16  # the middle of square i of the map, in the map's pixels


class Player:
    """The page as a player sees it, and a record of what they did to it in
    the replay tool's words (tests/actions.h)."""

    def __init__(self, driver, base):
        self.d = driver
        self.base = base
        self.actions = []

    def load(self, query='?seed=1', clear=True, first_time=False):
        """The page, with the browser's storage cleared (as a page played
        before unless `first_time`: the advisor's first steps were shown) or
        as it was."""
        if clear:
            self.d.get(self.base + 'index.html?blank')
            # The page's start over first: what it keeps as it starts (its
            # settings, its settlements) is never kept after the clearing.
            WebDriverWait(self.d, 10).until(lambda d: d.execute_script('return document.body.dataset.ready'))
            self.clear_storage()
            if not first_time:
                self.d.execute_script('localStorage.setItem("tervania.settings", '
                                      '"tervania-settings 1\\nfirst-steps-shown=1\\n")')
        self.d.get(self.base + query)
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script('return document.body.dataset.ready'))
        # A headless browser has no file chooser to show and cancels it at
        # once; held back, the picker waits for the file the test sends it.
        self.d.execute_cdp_cmd('Page.setInterceptFileChooserDialog', {'enabled': True})
        self.actions = ['seed ' + query.split('seed=')[1].split('&')[0]] if 'seed=' in query else []

    def clear_storage(self):
        """The browser's data of the page gone: its local storage and its
        kept settlements."""
        self.d.execute_async_script(
            'const done = arguments[0]; localStorage.clear();'
            'const r = indexedDB.deleteDatabase("tervania"); r.onsuccess = r.onerror = () => done();')

    def stored(self):
        """The kept settlements in the browser's storage: file name -> bytes."""
        kept = self.d.execute_async_script(
            'const done = arguments[0], open = indexedDB.open("tervania", 1);'
            'open.onupgradeneeded = () => open.result.createObjectStore("settlements");'
            'open.onsuccess = () => {'
            '  const db = open.result, store = db.transaction("settlements").objectStore("settlements");'
            '  const keys = store.getAllKeys(), values = store.getAll();'
            '  values.onsuccess = () => { db.close();'
            '    done(keys.result.map((k, i) => [k, Array.from(values.result[i])])); }; }')
        return {name: bytes(data) for name, data in kept}

    def store(self, name, data):
        """Puts `data` into the browser's storage under `name`, as another
        tab or a damaged profile may leave it."""
        self.d.execute_async_script(
            'const [name, data, done] = arguments, open = indexedDB.open("tervania", 1);'
            'open.onsuccess = () => { const db = open.result, tx = db.transaction("settlements", "readwrite");'
            '  tx.objectStore("settlements").put(new Uint8Array(data), name);'
            '  tx.oncomplete = () => { db.close(); done(); }; }', name, list(data))

    def ctl(self, name):
        return self.d.find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def text(self, name):
        return self.d.execute_script('return arguments[0].textContent', self.ctl(name))

    def picture(self, name):
        """Which of the site's pictures control `name` shows."""
        return self.ctl(name).find_element(By.TAG_NAME, 'use').get_dom_attribute('href')

    def shown(self, name):
        return self.ctl(name).is_displayed()

    def design_size(self, name):
        return self.d.execute_script(
            'const e = arguments[0]; return [e.offsetWidth, e.offsetHeight]', self.ctl(name))

    def point(self, name, x=None, y=None):
        """The page's point over pixel (x, y) of a control (its middle by default)."""
        r = self.d.execute_script('return arguments[0].getBoundingClientRect().toJSON()', self.ctl(name))
        w, h = self.design_size(name)
        scale = r['width'] / w
        x = w // 2 if x is None else x
        y = h // 2 if y is None else y
        return r['left'] + (x + 0.5) * scale, r['top'] + (y + 0.5) * scale

    def _pointer(self, px, py, click):
        actions = ActionBuilder(self.d, duration=0)
        actions.pointer_action.move_to_location(int(px), int(py))
        if click:
            actions.pointer_action.click()
        actions.perform()

    def move(self, name, x=None, y=None):
        self._pointer(*self.point(name, x, y), False)
        w, h = self.design_size(name)
        self.actions.append(f'move {name} {w // 2 if x is None else x} {h // 2 if y is None else y}')

    def click(self, name, x=None, y=None):
        """The pointer to the control, then a click there."""
        self.move(name, x, y)
        self._pointer(*self.point(name, x, y), True)
        self.actions.append(f'click {name}')

    def square(self, x, y, click=False):
        (self.click if click else self.move)('imPole', square_centre(x), square_centre(y))

    # The commands of "Правка" in the replay tool's words.
    EDIT = {'MUndo': 'undo', 'MRedo': 'redo'}

    def menu(self, top, item=None):
        """A command of the menu bar: `top` itself, or its `item`."""
        ActionChains(self.d, duration=0).click(self.ctl(top)).perform()
        if item is not None:
            ActionChains(self.d, duration=0).click(self.ctl(item)).perform()
        self.settled()
        if item in self.EDIT:
            self.actions.append(self.EDIT[item])
        elif (item or top) not in PAGE_COMMANDS:  # the page's own commands, not the core's
            self.actions.append(f'click {item or top}')

    def chord(self, *keys, action=None):
        """Keys pressed together (Keys.CONTROL, 'z'), recorded as `action`."""
        chain = ActionChains(self.d, duration=0)
        for k in keys[:-1]:
            chain.key_down(k)
        chain.send_keys(keys[-1])
        for k in reversed(keys[:-1]):
            chain.key_up(k)
        chain.perform()
        if action:
            self.actions.append(action)

    def item(self, name):
        """A menu item's caption and whether it can be chosen."""
        e = self.ctl(name)
        caption = self.d.execute_script('return arguments[0].firstChild.textContent', e)
        return caption, e.get_attribute('aria-disabled') != 'true'

    def message(self, timeout=5):
        """The text of the message box on the page, or None."""
        try:
            box = WebDriverWait(self.d, timeout).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, 'dialog[data-control="message"][open]'))[0]
        except TimeoutException:
            return None
        return box.find_element(By.CLASS_NAME, 'body').text

    def close_message(self):
        box = self.d.find_element(By.CSS_SELECTOR, 'dialog[data-control="message"][open]')
        box.find_element(By.TAG_NAME, 'button').click()
        WebDriverWait(self.d, 5).until(lambda d: box not in d.find_elements(By.CSS_SELECTOR, 'dialog[open]'))
        self.actions.append('close')

    def no_message(self):
        return not self.d.find_elements(By.CSS_SELECTOR, 'dialog[open]')

    def squares_shown(self):
        return self.d.execute_script(
            'return [...document.querySelectorAll(\'[data-control="imPole"] use\')].filter(u => u.getAttribute("href")).length')

    def square_kind(self, x, y):
        """What the hint line says of square (x, y), the pointer over it."""
        self.square(x, y)
        return self.text('LText')

    def find_empty(self, near=(7, 7), beside=None):
        """An empty square nearest `near`, or beside square `beside`."""
        if beside:
            bx, by = beside
            candidates = [(bx + dx, by + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        else:
            candidates = sorted(((x, y) for x in range(15) for y in range(15)),
                                key=lambda p: (p[0] - near[0]) ** 2 + (p[1] - near[1]) ** 2)
        for x, y in candidates:
            if 0 <= x < 15 and 0 <= y < 15 and 'Здесь пока нет ничего' in self.square_kind(x, y):
                return x, y
        raise AssertionError('no empty square')

    def end_year(self):
        """"=ХОД=", and every message box of the year closed."""
        self.click('BHod')
        while self.message(timeout=0.3) is not None:
            self.close_message()

    def build(self, button, x, y):
        self.click(button)
        self.square(x, y, click=True)

    # ------------------------------------------------------------ the keyboard alone

    def keys(self, *keys):
        chain = ActionChains(self.d, duration=0)
        for k in keys:
            chain.send_keys(k)
        chain.perform()
        self.settled()

    def focused(self):
        return self.d.execute_script('return document.activeElement && document.activeElement.dataset.control')

    def tab_to(self, name, limit=300):
        """Tab until `name` has the focus."""
        for _ in range(limit):
            if self.focused() == name:
                return
            self.keys(Keys.TAB)
        raise AssertionError(f'{name} is not reached by Tab')

    def key_square(self, x, y):
        """The map's keyboard square moved to (x, y) with the arrows; what
        the hint line then says."""
        self.tab_to('imPole')
        at = self.d.execute_script(
            'const c = document.querySelector(\'[data-control="imPole"] .cursor\');'
            'return [parseInt(c.style.left), parseInt(c.style.top)].map(v => Math.round(v / 31))')
        dx, dy = x - at[0], y - at[1]
        if not dx and not dy:  # there already: away and back, for the hint line to say it again
            away = Keys.ARROW_LEFT if x else Keys.ARROW_RIGHT
            self.keys(away, Keys.ARROW_RIGHT if x else Keys.ARROW_LEFT)
        self.keys(*([Keys.ARROW_RIGHT if dx > 0 else Keys.ARROW_LEFT] * abs(dx)
                    + [Keys.ARROW_DOWN if dy > 0 else Keys.ARROW_UP] * abs(dy)))
        return self.text('LText')

    def key_find_empty(self):
        for x, y in sorted(((x, y) for x in range(15) for y in range(15)),
                           key=lambda p: (p[0] - 7) ** 2 + (p[1] - 7) ** 2):
            if 'Здесь пока нет ничего' in self.key_square(x, y):
                return x, y
        raise AssertionError('no empty square')

    def key_build(self, picture):
        """A building chosen and placed on an empty square by the keyboard."""
        self.tab_to(picture)
        self.keys(Keys.ENTER)
        square = self.key_find_empty()
        self.keys(Keys.ENTER)
        return square

    def key_press(self, name, key=Keys.ENTER):
        self.tab_to(name)
        self.keys(key)

    # ------------------------------------------------------------ a finger

    def touch(self, px, py):
        """A tap of a finger at the page's point (px, py), wherever a pinch
        has taken the screen."""
        zoom = self.d.execute_script('const v = visualViewport; return [v.offsetLeft, v.offsetTop, v.scale]')
        px, py = (px - zoom[0]) * zoom[2], (py - zoom[1]) * zoom[2]
        for kind, points in (('touchStart', [{'x': px, 'y': py}]), ('touchEnd', [])):
            self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def tap(self, name, x=None, y=None):
        self.touch(*self.point(name, x, y))

    # The chronicle's panel is the page's own: what is done to it is no
    # action of the game, and is not recorded.

    def press(self, name):
        ActionChains(self.d, duration=0).click(self.ctl(name)).perform()

    def settled(self):
        """Waits for the parts of the page loaded when first used."""
        WebDriverWait(self.d, 10).until(lambda d: not d.execute_script('return document.body.dataset.loading'))

    def chronicle_open(self):
        self.settled()
        return bool(self.d.find_elements(By.CSS_SELECTOR, '[data-control="Chronicle"]')) and self.shown('Chronicle')

    def figures_at(self, year):
        """What the chart in view shows with the pointer over `year`: the
        year the box names and the figure of each line, by its name."""
        # The plot as drawn once the panel has settled (a new legend may
        # resize the chart, which is then drawn again at the next frame).
        first, last, left, top, width, height = self.d.execute_async_script(
            'const done = arguments[0];'
            'requestAnimationFrame(() => requestAnimationFrame(() => {'
            '  const p = document.querySelector(\'[data-control="ChroniclePlot"]\'), r = p.getBoundingClientRect();'
            '  done([+p.dataset.from, +p.dataset.to, r.left, r.top, r.width, r.height]); }))')
        self._pointer(left + (year - first) / (last - first) * width, top + height / 2, False)
        tip = self.ctl('ChronicleTip')
        if not tip.is_displayed():
            return None, {}
        rows = self.d.execute_script(
            'return [...arguments[0].querySelectorAll("tr")].map(r => [...r.cells].map(c => c.textContent))', tip)
        return tip.find_element(By.TAG_NAME, 'b').text, {
            name: number(value) if re.search(r'\d', value) else value for name, value in rows}


class WebEdition(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='tervania-web-')
        cls.downloads = os.path.join(cls.work, 'downloads')
        os.makedirs(cls.downloads)
        cls.server = serve(SITE)
        cls.driver = browser(cls.downloads, os.path.join(cls.work, 'profile'))
        cls.base = f'http://127.0.0.1:{cls.server.server_address[1]}/'
        cls.p = Player(cls.driver, cls.base)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))

    def tearDown(self):
        # The page logs no error to the console.
        errors = [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(errors, [])

    # ------------------------------------------------------------ helpers

    def new_game(self, seed=1):
        self.p.load(f'?seed={seed}')
        self.p.menu('N1', 'MNew')
        self.assertTrue(self.p.no_message())

    def new_game_with_a_field(self, seed):
        """A new game one year on, with a field."""
        self.new_game(seed)
        self.p.build('imPol', *self.p.find_empty())
        self.p.end_year()

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        for _ in range(100):
            if os.path.exists(path) and not os.path.exists(path + '.crdownload'):
                return pathlib.Path(path).read_bytes()
            time.sleep(0.1)
        self.fail(f'{name} was not downloaded: {os.listdir(self.downloads)}')

    def name_and_save(self, prompt, name):
        """Answers the page's name prompt `prompt` ("save", "export") with
        `name` (the offered name when None); returns the name offered."""
        prompt = self.driver.find_element(By.CSS_SELECTOR, f'dialog[data-control="{prompt}"][open]')
        field = prompt.find_element(By.TAG_NAME, 'input')
        offered = field.get_attribute('value')
        if name is not None:
            field.clear()
            field.send_keys(name)
        prompt.find_elements(By.TAG_NAME, 'button')[0].click()
        return offered

    def save(self, name=None):
        """Saves through "Сохранить" under `name` (the offered name when None)."""
        self.p.menu('N1', 'MSave')
        offered = self.name_and_save('save', name)
        self.assertEqual(self.p.message(), SAVED)
        self.p.close_message()
        return offered

    def export_chronicle(self, name=None):
        """"Экспорт в CSV…" of the chronicle's panel: the table downloaded."""
        self.p.press('ChronicleExport')
        self.assertEqual(self.name_and_save('export', name), 'летопись.csv')
        file = name or 'летопись.csv'
        if not file.endswith('.csv'):
            file += '.csv'  # a bare name gets the table's extension
        data = self.downloaded(file)
        os.remove(os.path.join(self.downloads, file))
        return data

    def open_file(self, path):
        self.p.menu('N1', 'MOpen')
        self.driver.find_element(By.CSS_SELECTOR, 'input[data-control="open"]').send_keys(str(path))

    def field_with_three_hired(self, seed):
        """A new game with a field whose dialog is open, three ploughmen hired
        there; returns the field's square."""
        p = self.p
        self.new_game(seed)
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        p.square(fx, fy, click=True)
        for _ in range(3):
            p.click('BPlus')
        return fx, fy

    def same_save_as_the_desktop(self, name):
        """Saves the game played in the page and plays its actions again on the
        desktop's core to NAME.tvn there: both files the same. Returns its path."""
        self.save()
        page = self.downloaded('тервания.tvn')
        game = pathlib.Path(self.work) / (name + '.txt')
        game.write_text('\n'.join(self.p.actions) + '\n')
        desktop = pathlib.Path(self.work) / (name + '.tvn')
        out = subprocess.run([REPLAY, str(game), str(desktop)], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(page, desktop.read_bytes(), 'the recorded game:\n' + game.read_text())
        return desktop

    def summary(self):
        return [self.p.text(n) for n in ('LGod', 'LChel', 'LFood', 'LDerevo', 'LSchet', 'LHoom', 'LPole')]

    # ------------------------------------------------------------ tests

    def test_start_up_window(self):
        p = self.p
        p.load('?seed=3')
        self.assertEqual(self.driver.title, 'Тервания v2.2')
        self.assertEqual(p.text('LGod'), 'Тервания 2')
        # No game yet: the game panels and the turn wait for one.
        self.assertFalse(p.ctl('BHod').is_enabled())
        self.assertEqual(p.ctl('imPole').get_attribute('aria-disabled'), 'true')
        self.assertEqual(p.ctl('Panel2').get_attribute('aria-disabled'), 'true')
        self.assertFalse(p.shown('PHelp'))
        self.assertEqual(p.squares_shown(), 0)
        # Every control of the layout table has its element, named as in the desktop.
        names = self.driver.execute_script(
            'return [...document.querySelectorAll("[data-control]")].map(e => e.dataset.control)')
        for name in ('FTervaniy', 'MMenu1', 'N1', 'MNew', 'MOpen', 'MSave', 'N4', 'MExit', 'NHelp', 'BHod',
                     'LFood', 'imPole', 'GB1', 'Panel7', 'Panel9', 'MText', 'Memo1', 'BitBtn2', 'imLachuga',
                     'NView', 'MChronicle'):
            self.assertIn(name, names)
        self.assertEqual(len(names), len(set(names)))
        # Roles and names as a screen reader gets them in the desktop edition.
        cases = [('BHod', 'button', '=ХОД='), ('imHoom', 'button', 'Дом'), ('imFood', 'image', 'Еда'),
                 ('imPole', 'button', 'Карта'), ('MText', 'textbox', 'Информационное окно'),
                 ('BPerepis', 'button', 'Перепись')]
        for name, role, accessible in cases:
            with self.subTest(name):
                e = p.ctl(name)
                self.assertEqual(e.aria_role if role else accessible, role or accessible)
                self.assertEqual(e.accessible_name, accessible)
        # The suns turn from start-up on.
        frames = set()
        for _ in range(8):
            frames.add(p.picture('imSol'))
            time.sleep(0.1)
        self.assertGreater(len(frames), 1)
        # Everything the page loads comes from its own site.
        urls = self.driver.execute_script('return performance.getEntriesByType("resource").map(e => e.name)')
        self.assertTrue(urls and all(u.startswith(self.base) for u in urls), urls)
        # Nothing kept yet: "Продолжить" waits for a kept game.
        cont = p.ctl('MContinue')
        self.assertEqual(cont.get_attribute('aria-disabled'), 'true')
        # The window fills the browser's window one way, scaled, and fits it the other.
        fit = self.driver.execute_script(
            'const r = document.getElementById("frame").getBoundingClientRect();'
            'return [r.width, r.height, innerWidth, innerHeight]')
        self.assertTrue(abs(fit[0] - fit[2]) < 1 or abs(fit[1] - fit[3]) < 1, fit)
        self.assertTrue(fit[0] <= fit[2] + 1 and fit[1] <= fit[3] + 1, fit)
        self.assertGreater(fit[0], 792)

    def test_new_game_hints_and_buildings(self):
        p = self.p
        self.new_game(seed=11)
        self.assertEqual(p.squares_shown(), 225)
        self.assertTrue(p.ctl('BHod').is_enabled())
        self.assertIn('25', p.text('LChel'))
        # A control's hint line is the description a screen reader gets.
        for name in ('imHoom', 'imPol', 'BHod', 'LFood', 'imSol'):
            with self.subTest(name):
                p.move(name)
                self.assertEqual(p.text('LText').strip(), p.ctl(name).get_attribute('aria-description'))
        # The map names the square under the pointer, at every scale of the page.
        for x, y in ((0, 0), (14, 14), (3, 9)):
            self.assertTrue(p.square_kind(x, y).startswith(f' ({x + 1}:{y + 1})'))
        # A field, then a house beside it.
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        self.assertEqual(p.text('LPole'), '1')
        self.assertIn('ПОЛЕ', p.square_kind(fx, fy))
        hx, hy = p.find_empty(beside=(fx, fy))
        p.build('imHoom', hx, hy)
        self.assertEqual(p.text('LHoom'), '1')
        self.assertIn('Дом построен', p.text('MText'))
        # A house far from any field is refused, and nothing is built.
        far = p.find_empty(near=(14, 0))
        p.click('imHoom')
        p.square(*far, click=True)
        self.assertEqual(p.text('LHoom'), '1')
        self.assertIn('возле поля', p.text('MText'))
        p.click('imOtmena')

    def test_hire_fire_census_and_retraining(self):
        p = self.p
        self.new_game(seed=12)
        p.build('imSchkola', *p.find_empty())
        self.assertEqual(p.text('LSchkola'), '1')
        # Retraining: the first idle settler of the census becomes a woodcutter.
        p.click('BPerepis')
        self.assertTrue(p.shown('Panel7'))
        self.assertEqual((p.ctl('Panel7').aria_role, p.ctl('Panel7').accessible_name), ('group', 'Перепись'))
        self.assertIn('Нахлебник', p.text('LTrueRab'))
        self.assertEqual(p.ctl('BPereuchit').get_attribute('title'), 'переучить')  # its pop-up hint
        first = p.text('LName')
        p.click('BPereuchit')
        self.assertTrue(p.shown('Panel9'))
        self.assertEqual(p.ctl('MNew').get_attribute('aria-disabled'), 'true')
        # The census is locked meanwhile: a move over it reaches the live
        # picture panel beneath it, whose hint is an empty line.
        p.move('LFood')
        self.assertTrue(p.text('LText').strip())
        p.move('Button2')
        self.assertEqual(p.text('LText'), '')
        p.click('Button4')
        self.assertFalse(p.shown('Panel9'))
        self.assertEqual(p.text('LProf'), 'Профессия: Лесоруб')
        p.click('BitBtn1')
        # A field, and its dialog: two ploughmen hired, one sent away again.
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        p.square(fx, fy, click=True)
        self.assertTrue(p.shown('GB1'))
        for button, workers in (('BPlus', '1'), ('BPlus', '2'), ('BMinus', '1'), ('BPlus', '2')):
            p.click(button)
            self.assertEqual(p.text('infoRab'), workers)
        p.click('BOk')
        self.assertFalse(p.shown('GB1'))
        self.assertIn('2', p.text('LRab'))
        # The census shows only ploughmen when asked, and fires one at work.
        p.click('BPerepis')
        p.click('LPahar')
        colours = self.driver.execute_script(
            'return ["LPahar", "LVce"].map(n => document.querySelector(`[data-control="${n}"]`).style.background)')
        self.assertNotEqual(colours[0], colours[1])
        for _ in range(30):  # the next ploughman at work
            p.click('Button2')
            self.assertIn('Пахарь', p.text('LProf'))
            if 'Трудится' in p.text('LTrueRab'):
                break
        p.click('BUvolit')
        self.assertIn('Нахлебник', p.text('LTrueRab'))
        p.click('LVce')
        p.click('BitBtn1')
        self.assertIn('1', p.text('LRab'))
        self.assertNotEqual(first, '')

    def test_year_turns(self):
        p = self.p
        self.new_game(seed=13)
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        p.build('imHoom', *p.find_empty(beside=(fx, fy)))
        p.square(fx, fy, click=True)
        for _ in range(4):
            p.click('BPlus')
        p.click('BOk')
        year = int(p.text('LGod').split()[-1])
        for _ in range(4):
            p.end_year()
            year += 1
            self.assertEqual(p.text('LGod'), f'ГОД: {year}')
        self.assertTrue(p.text('MText'))
        self.assertIn('Родилось', p.text('LRodilos'))
        self.assertTrue(p.text('LSchet').startswith('Счет: '))
        # With TERVANIA_WEB_SCREENSHOT set to a file name, the page is saved
        # there as a picture, the pointer on the field (the README's is made so).
        if os.environ.get('TERVANIA_WEB_SCREENSHOT'):
            p.square(fx, fy)
            self.driver.save_screenshot(os.environ['TERVANIA_WEB_SCREENSHOT'])

    def test_the_view_menu_opens_the_chronicle_beside_the_game(self):
        p = self.p
        self.new_game(seed=21)
        # "Вид" sits before "Помощь" with the chronicle and its key; the zoom
        # is the desktop's (the page scales itself).
        bar = self.driver.execute_script(
            'return [...arguments[0].children].filter(e => e.getAttribute("role") === "menuitem")'
            '.map(e => e.dataset.control + ":" + e.textContent)', p.ctl('MMenu1'))
        self.assertEqual(bar, ['N1:Игра', 'NEdit:Правка', 'NView:Вид', 'NHelp:Помощь'])
        self.assertEqual(p.ctl('NView').get_attribute('aria-haspopup'), 'menu')
        self.assertFalse(self.driver.find_elements(By.CSS_SELECTOR, '[data-control^="MZoom"]'))
        ActionChains(self.driver, duration=0).click(p.ctl('NView')).perform()
        item = p.ctl('MChronicle')
        self.assertEqual((item.aria_role, item.text.split('\n')), ('menuitem', ['Летопись', 'F2']))
        p.press('NView')
        self.assertFalse(p.chronicle_open())

        self.p.keys(Keys.F2)
        self.assertTrue(p.chronicle_open())
        panel = p.ctl('Chronicle')
        self.assertEqual((panel.aria_role, panel.accessible_name), ('dialog', 'Летопись'))
        self.assertTrue(self.driver.execute_script(
            'return !arguments[0].closest("dialog") && !document.querySelector("dialog[open]")', panel),
            'not modal: the game goes on beside it')
        self.assertEqual(p.ctl('ChronicleClose').accessible_name, 'Закрыть')
        self.assertEqual([p.ctl(f'ChronicleTab{k}').text for k in range(5)], TABS)
        names = self.driver.execute_script(
            'return [...document.querySelectorAll("[data-control]")].map(e => e.dataset.control)')
        self.assertEqual(len(names), len(set(names)), 'every part of the panel named once')
        self.assertEqual(p.ctl('ChronicleTab0').aria_role, 'tab')
        self.assertEqual(p.ctl('ChronicleTab0').get_attribute('aria-selected'), 'true')
        self.assertFalse(p.shown('ChronicleNote'))
        self.assertEqual([e.accessible_name for e in self.driver.find_elements(
            By.CSS_SELECTOR, '[data-control^="ChronicleSeries"]')],
            ['Численность', 'Работающих', 'Свободных', 'Детей', 'БОМЖей'])

        # The game goes on beside it, and each year appears as it ends: the
        # figures under the pointer are those the game's panels showed.
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        shown = {}
        for year in range(1, 5):
            p.end_year()
            shown[year] = [number(p.text(name)) for name in ('LChel', 'LRodilos', 'LPole')]
            self.assertEqual(p.figures_at(year)[1]['Численность'], shown[year][0])
        for year in (0, 2, 4):
            with self.subTest(year=year):
                heading, figures = p.figures_at(year)
                self.assertEqual(heading, f'Год {year}')
                self.assertEqual(list(figures), ['Численность', 'Работающих', 'Свободных', 'Детей', 'БОМЖей'])
                if year:
                    self.assertEqual(figures['Численность'], shown[year][0])

        # With TERVANIA_WEB_CHRONICLE_SCREENSHOT set to a file name, the page
        # is saved there as a picture, the pointer over the third year
        # (docs/web.md's is made so).
        if os.environ.get('TERVANIA_WEB_CHRONICLE_SCREENSHOT'):
            p.figures_at(3)
            self.driver.save_screenshot(os.environ['TERVANIA_WEB_CHRONICLE_SCREENSHOT'])
        # A name in the legend hides its line and its figure, and shows them again.
        p.press('ChronicleSeries1')
        self.assertEqual(p.ctl('ChronicleSeries1').get_attribute('aria-pressed'), 'false')
        self.assertFalse(self.driver.find_elements(By.CSS_SELECTOR, '[data-control="ChronicleChart"] [data-figure="1"]'))
        self.assertNotIn('Численность', p.figures_at(3)[1])
        self.assertIn('Работающих', p.figures_at(3)[1])
        p.press('ChronicleSeries1')
        self.assertEqual(p.figures_at(3)[1]['Численность'], shown[3][0])

        # Births and deaths, with the life expectancy on an axis of its own:
        # the legend says which, and the two axes' ticks share the grid's lines.
        p.press('ChronicleTab1')
        self.assertEqual(p.figures_at(2)[1]['Родилось'], shown[2][1])
        self.assertEqual(list(p.figures_at(2)[1]), ['Родилось', 'Умерло', 'Ср. продолжительность жизни'])
        self.assertEqual([e.accessible_name for e in self.driver.find_elements(
            By.CSS_SELECTOR, '[data-control^="ChronicleSeries"]')],
            ['Родилось (шкала слева)', 'Умерло (шкала слева)', 'Ср. продолжительность жизни (шкала справа)'])
        # The texts of the chart (of one axis), read at once: the chart may
        # be drawn anew at the next frame.
        texts = lambda which='': self.driver.execute_script(
            'return [...document.querySelectorAll(arguments[0])].map(t => [t.textContent, t.getAttribute("y")])',
            f'[data-control="ChronicleChart"] text{which}')
        ticks = lambda axis: [t for t, _ in texts(f'[data-axis="{axis}"]')]
        rows = lambda axis: [y for _, y in texts(f'[data-axis="{axis}"]')]
        self.assertGreater(len(rows('left')), 2)
        self.assertEqual(rows('left'), rows('right'))
        # The stocks and their incomes on a logarithmic scale, in Russian
        # thousands, never in scientific notation, with nothing on its own
        # line "0"; on a linear one on request.
        p.press('ChronicleTab2')
        log = p.ctl('ChronicleLog')
        self.assertTrue(log.is_selected() and log.is_enabled())
        labels = lambda: [t for t, _ in texts()]
        self.assertIn('10\xa0000', labels())  # grouped, with a space that does not break
        self.assertEqual(ticks('left')[0], '0')
        self.assertFalse([t for t in labels() if 'e' in t.lower()])
        p.press('ChronicleView1')
        self.assertTrue(p.ctl('ChronicleLog').is_enabled())
        self.assertTrue(ticks('left')[0].startswith('-'), 'the food eaten before the first harvest, below nothing')
        self.assertEqual(list(p.figures_at(1)[1])[0], 'Доход: еда')
        p.press('ChronicleLog')
        self.assertNotIn('10\xa0000', labels())
        p.press('ChronicleLog')
        # The score's axis says what it counts.
        p.press('ChronicleTab3')
        self.assertIn('очков', labels())
        # The buildings one on another, each year's a level step, the huts
        # off at first; their total; the box of figures within the plot.
        p.press('ChronicleTab4')
        self.assertEqual(self.driver.execute_script(  # read at once: the legend is made anew with the chart
            'return document.querySelector(\'[data-control="ChronicleSeries33"]\').getAttribute("aria-pressed")'), 'false')
        figures = p.figures_at(4)[1]
        self.assertNotIn('Лачуги', figures)
        self.assertEqual((figures['Поля'], figures['Всего']), (shown[4][2], sum(v for k, v in figures.items() if k != 'Всего')))
        field = self.driver.execute_script(
            'return document.querySelector(\'[data-control="ChronicleChart"] path.area[data-figure="21"]\').getAttribute("d")')
        corners = re.findall(r'[ML]([-\d.]+) ([-\d.]+)', field)
        self.assertTrue(all(a[1] == b[1] for a, b in zip(corners[0:-1:2], corners[1::2])), 'level through each year')
        rect = lambda name: self.driver.execute_script('return arguments[0].getBoundingClientRect()', p.ctl(name))
        plot = rect('ChroniclePlot')
        for x, y in ((plot['left'] + 2, plot['top'] + 2), (plot['right'] - 2, plot['bottom'] - 2)):
            p._pointer(x, y, False)
            tip = rect('ChronicleTip')
            with self.subTest(corner=(x, y)):
                self.assertTrue(p.shown('ChronicleTip'))
                self.assertTrue(plot['left'] <= tip['left'] and tip['right'] <= plot['right'] + 0.5
                                and plot['top'] <= tip['top'] and tip['bottom'] <= plot['bottom'] + 0.5, (plot, tip))
        p.press('ChronicleTab0')

        # Closed, it waits; opened from the menu, it shows the years since.
        p.press('ChronicleClose')
        self.assertFalse(p.chronicle_open())
        p.end_year()
        p.menu('NView', 'MChronicle')
        self.assertTrue(p.chronicle_open())
        self.assertEqual(p.ctl('ChroniclePlot').get_attribute('data-to'), '5')
        # A new game begins a new chronicle in the open panel.
        p.menu('N1', 'MNew')
        self.assertEqual(p.ctl('ChroniclePlot').get_attribute('data-to'), '1', 'one year alone spans to the next')
        self.assertEqual(p.figures_at(1)[0], 'Год 0')

    def marked(self, kind):
        """The squares (x, y) the map marks as `kind` ("allowed", "pointed")."""
        ks = self.driver.execute_script(
            'return [...document.querySelectorAll(\'[data-control="imPole"] .marks > [data-square]\')]'
            '.flatMap((s) => s.classList.contains(arguments[0]) ? [Number(s.dataset.square)] : [])', kind)
        return {(k // 15, k % 15) for k in ks}

    def test_the_advisor_beside_the_game_and_the_marks_where_to_build(self):
        p = self.p
        # The first time the page is played, the advisor opens beside the
        # game with its first steps, and the game makes room for it.
        p.load('?seed=5', first_time=True)
        self.assertTrue(p.shown('Advisor'))
        panel = p.ctl('Advisor')
        self.assertEqual((panel.aria_role, panel.accessible_name), ('complementary', 'Советник'))
        box = lambda name: self.driver.execute_script(
            'return arguments[0].getBoundingClientRect().toJSON()', p.ctl(name))
        self.assertGreaterEqual(box('Advisor')['left'], box('imPole')['right'], 'never over the map')
        self.assertGreaterEqual(box('Advisor')['left'], box('FTervaniy')['right'] - 1, 'beside the game')
        steps = lambda: [p.ctl(f'AdvisorStep{k}').get_attribute('aria-checked') for k in range(8)]
        self.assertEqual(steps(), ['false'] * 8)
        p.menu('N1', 'MNew')
        self.assertEqual(steps()[0], 'true')
        self.assertIn('Еда кончится через 2 года', p.text('AdvisorLines'))
        # Shown once: the next visit opens without it.
        p.load('?seed=5', clear=False)
        self.assertFalse(self.driver.find_elements(By.CSS_SELECTOR, '[data-control="Advisor"]:not([hidden])'))

        # F3 opens it; it follows every action and every year.
        self.new_game(seed=5)
        ActionChains(self.driver).send_keys(Keys.F3).perform()
        self.assertTrue(p.shown('Advisor'))
        fx, fy = p.find_empty()
        empty_picture = self.driver.execute_script(
            'return document.querySelector(`[data-control="imPole"] use[data-square="${arguments[0]}"]`)'
            '.getAttribute("href")', fx * 15 + fy)
        empty = lambda: self.driver.execute_script(
            'return [...document.querySelectorAll(\'[data-control="imPole"] use[data-square]\')]'
            '.filter(u => u.getAttribute("href") === arguments[0]).length', empty_picture)
        p.build('imPol', fx, fy)
        self.assertEqual(steps()[1], 'true', 'the field is ploughed')

        # Another field chosen: every empty square marked, and a taken one
        # says why before any click.
        p.click('imPol')
        allowed = self.marked('allowed')
        self.assertEqual(len(allowed), empty())
        self.assertNotIn((fx, fy), allowed)
        self.assertEqual(p.square_kind(fx, fy), f' ({fx + 1}:{fy + 1})  Здесь нельзя строить!')
        # Switched off from "Вид": no mark, the square described as ever, and
        # so the next time the page is opened.
        p.menu('NView', 'MPlacementMarks')
        self.assertEqual(p.ctl('MPlacementMarks').get_attribute('aria-checked'), 'false')
        self.assertEqual(self.marked('allowed'), set())
        self.assertIn('ПОЛЕ.', p.square_kind(fx, fy))
        p.click('imOtmena')

        lines = p.text('AdvisorLines')
        p.end_year()
        self.assertNotEqual(p.text('AdvisorLines'), lines)

        # The pointer on a line marks its squares while it is there.
        rows = self.driver.find_elements(By.CSS_SELECTOR, '[data-control^="AdviceLine"]')
        woodcutters = [r for r in rows if 'Свободных лесорубов' in r.text]
        self.assertTrue(woodcutters)
        self.assertEqual(self.marked('pointed'), set())
        ActionChains(self.driver, duration=0).move_to_element(woodcutters[0]).perform()
        pointed = self.marked('pointed')
        self.assertTrue(pointed)
        ActionChains(self.driver, duration=0).move_to_element(p.ctl('AdvisorTitle')).perform()
        self.assertEqual(self.marked('pointed'), set())
        for x, y in pointed:  # where a sawmill may go: empty squares
            self.assertIn('Здесь пока нет ничего', p.square_kind(x, y))

        # The marks stay off at the next visit, until switched on again.
        p.load('?seed=5', clear=False)
        self.assertEqual(p.ctl('MPlacementMarks').get_attribute('aria-checked'), 'false')
        p.menu('N1', 'MNew')
        p.click('imPol')
        self.assertEqual(self.marked('allowed'), set())
        p.menu('NView', 'MPlacementMarks')
        self.assertEqual(p.ctl('MPlacementMarks').get_attribute('aria-checked'), 'true')
        self.assertEqual(len(self.marked('allowed')), empty())
        # Closed, the game takes the whole page again.
        ActionChains(self.driver).send_keys(Keys.F3).perform()
        self.assertTrue(p.shown('Advisor'))
        narrow = box('FTervaniy')['width']
        p.press('AdvisorClose')
        self.assertFalse(p.shown('Advisor'))
        self.assertGreater(box('FTervaniy')['width'], narrow)

    def test_both_suns_turn_at_their_own_pace_under_a_controlled_clock(self):
        # The page's interval timers run on a clock the test moves: every
        # 200 ms of it the fast sun shows its next frame, every 400 ms the
        # slow one, each from the core's own tick, as the desktop's timers do.
        clock = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            (() => {
              let now = 0;
              const timers = [];
              window.setInterval = (run, ms) => { timers.push({ run, ms, next: ms }); return timers.length; };
              window.tervaniaClock = (ms) => {
                const end = now + ms;
                for (;;) {
                  const due = timers.filter((t) => t.next <= end).sort((a, b) => a.next - b.next)[0];
                  if (!due) break;
                  now = due.next;
                  due.next += due.ms;
                  due.run();
                }
                now = end;
              };
            })();"""})
        try:
            p = self.p
            p.load('?seed=1')
            frames = self.driver.execute_script(
                'return [...document.querySelectorAll("[data-control=imsol1], [data-control=imsol2], '
                '[data-control=imsol3], [data-control=imsol4]")].map((e) => e.querySelector("use").getAttribute("href"))')
            self.assertEqual(len(set(frames)), 4)
            sun = p.picture
            start = (sun('imSol'), sun('imSol_2'))
            for step in range(1, 13):
                with self.subTest(ms=200 * step):
                    self.driver.execute_script('tervaniaClock(200)')
                    self.assertEqual(sun('imSol'), frames[(step - 1) % 4])
                    slow = step // 2
                    self.assertEqual(sun('imSol_2'), frames[(slow - 1) % 4] if slow else start[1])
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', clock)

    def test_help_panel(self):
        p = self.p
        self.new_game(seed=4)
        # A click beside an open menu only closes it: the census stays shut.
        ActionChains(self.driver, duration=0).click(p.ctl('N1')).perform()
        self.assertTrue(p.shown('MNew'))
        p._pointer(*p.point('BPerepis'), True)
        self.assertFalse(p.shown('MNew'))
        self.assertFalse(p.shown('Panel7'))
        p.menu('NHelp')
        self.assertTrue(p.shown('PHelp'))
        self.assertGreater(len(p.text('Memo1').splitlines()), 40)
        p.click('BitBtn2')
        self.assertFalse(p.shown('PHelp'))
        # F1 opens it too.
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        self.assertTrue(p.shown('PHelp'))

    def test_a_bad_file_is_refused_and_the_game_kept(self):
        p = self.p
        self.new_game(seed=14)
        p.build('imPol', *p.find_empty())
        before = self.summary()
        cases = [('short.tvn', b'\x01\x02\x03'), ('empty.tvn', b''), ('large.tvn', b'\0' * 800000),
                 ('picture.tvn', (ASSETS / 'cells/house.svg').read_bytes())]
        for name, data in cases:
            with self.subTest(name):
                path = pathlib.Path(self.work) / name
                path.write_bytes(data)
                self.open_file(path)
                refusal = p.message()
                self.assertTrue(refusal)
                self.assertNotEqual(refusal, SAVED)
                p.close_message()
                self.assertEqual(self.summary(), before)
        p.square(7, 7)
        self.assertTrue(p.text('LText'))

    def test_save_and_open_round_trip(self):
        p = self.p
        self.new_game_with_a_field(seed=15)
        self.assertEqual(self.save(), 'тервания.tvn')
        first = self.downloaded('тервания.tvn')
        kept = self.summary()
        # A name without the extension gets it; cancelling saves nothing.
        self.save('вторая')
        self.assertEqual(self.downloaded('вторая.tvn'), first)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('s').key_up(Keys.CONTROL).perform()  # Ctrl+S
        self.driver.find_element(By.CSS_SELECTOR, 'dialog[data-control="save"][open]').find_elements(
            By.TAG_NAME, 'button')[1].click()
        self.assertTrue(p.no_message())
        # Another game, then the saved one opened again.
        p.menu('N1', 'MNew')
        p.end_year()
        self.assertNotEqual(self.summary(), kept)
        self.open_file(pathlib.Path(self.downloads) / 'тервания.tvn')
        self.assertIsNone(p.message(timeout=0.5))
        self.assertEqual(self.summary(), kept)
        # The desktop edition's reader takes the page's file.
        out = subprocess.run([REPLAY, '--open', os.path.join(self.downloads, 'тервания.tvn')],
                             capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)

    def offered(self):
        """Whether "Продолжить" is offered, as the game menu shows it."""
        return self.p.ctl('MContinue').get_attribute('aria-disabled') == 'false'

    def settlements_list(self):
        """"Сохраненные поселения…": the rows of its dialog, each a list of cells."""
        self.p.menu('N1', 'MSettlements')
        dialog = WebDriverWait(self.driver, 5).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, 'dialog[data-control="settlements"][open]'))[0]
        return dialog, [[td.text for td in tr.find_elements(By.TAG_NAME, 'td')]
                        for tr in dialog.find_elements(By.CSS_SELECTOR, 'tbody tr')]

    def test_continue_brings_back_the_kept_game(self):
        p = self.p
        self.new_game_with_a_field(seed=16)
        kept = self.summary()
        stored = p.stored()
        self.assertEqual(len(stored), 1, 'the year\'s end kept the settlement')
        slot = next(iter(stored.values()))
        self.assertTrue(slot.startswith(b'tervania-kept 1\n'), slot[:40])
        self.p.keys(Keys.F2)
        table_kept = self.export_chronicle()
        p.load('?seed=99', clear=False)  # the page opened again
        self.assertEqual(p.text('LGod'), 'Тервания 2')
        self.assertTrue(self.offered())
        p.menu('N1', 'MContinue')
        self.assertTrue(p.no_message())
        self.assertEqual(self.summary(), kept)
        self.assertFalse(self.offered(), 'the one kept is in play')
        # The chronicle comes back with it, from its first year.
        self.p.keys(Keys.F2)
        self.assertFalse(p.shown('ChronicleNote'))
        self.assertEqual(p.figures_at(0)[0], 'Год 0')
        self.assertEqual(self.export_chronicle(), table_kept)
        # Leaving the page keeps the game in play once the player did something.
        p.build('imPol', *p.find_empty())
        self.driver.execute_script(
            'Object.defineProperty(document, "visibilityState", {value: "hidden", configurable: true});'
            'document.dispatchEvent(new Event("visibilitychange"))')
        WebDriverWait(self.driver, 5).until(lambda d: p.stored()[next(iter(stored))] != slot)
        # A damaged or foreign record is refused like a damaged file; the page still starts.
        name = next(iter(stored))
        for case, data in (('foreign', b'not a settlement'), ('cut short', slot[:-100])):
            with self.subTest(case):
                p.store(name, data)
                p.load('?seed=5', clear=False)
                self.assertEqual(p.text('LGod'), 'Тервания 2')
                if case == 'foreign':
                    self.assertFalse(self.offered(), 'passed over')
                    continue
                p.menu('N1', 'MContinue')
                self.assertTrue(p.message().startswith('Игру открыть нельзя'))
                p.close_message()
                self.assertEqual(p.text('LGod'), 'Тервания 2')

    def test_the_game_kept_before_comes_over_once(self):
        """The page kept one game as base64 in localStorage before: it becomes
        a kept settlement, chronicle and all, and the old keys go."""
        p = self.p
        self.new_game_with_a_field(seed=23)
        kept = self.summary()
        self.save()
        game = self.downloaded('тервания.tvn')
        self.p.keys(Keys.F2)
        chronicle = self.export_chronicle()
        for case, data, table_ in (('a game', game, chronicle), ('not a game', b'\5' * 2100, None)):
            with self.subTest(case):
                p.load('?blank')
                self.driver.execute_script(
                    'localStorage.setItem("tervania.kept", arguments[0]);'
                    'if (arguments[1] !== null) localStorage.setItem("tervania.kept.chronicle", arguments[1])',
                    base64.b64encode(data).decode(), table_ and table_.decode())
                p.load('?seed=7', clear=False)
                left = self.driver.execute_script('return localStorage.getItem("tervania.kept")')
                if case == 'not a game':
                    self.assertFalse(self.offered())
                    self.assertIsNotNone(left, 'left where it was')
                    continue
                self.assertIsNone(left)
                self.assertEqual(len(p.stored()), 1)
                p.menu('N1', 'MContinue')
                self.assertTrue(p.no_message())
                self.assertEqual(self.summary(), kept)
                self.p.keys(Keys.F2)
                self.assertEqual(self.export_chronicle(), chronicle)

    def test_the_list_opens_or_deletes_any_settlement(self):
        p = self.p
        p.load('?seed=30')
        for years in (3, 1, 2):
            p.menu('N1', 'MNew')
            for _ in range(years):
                p.end_year()
        p.menu('N1', 'MNew')  # a game nobody played: not kept
        dialog, rows = self.settlements_list()
        self.assertEqual([r[0] for r in rows], ['2', '1', '3'], 'the most recently played first')
        self.assertTrue(all(r[4] == '' for r in rows))
        # With TERVANIA_WEB_SETTLEMENTS_SCREENSHOT set to a file name, the page
        # is saved there as a picture, the list over the game (the whole page:
        # a picture of the scaled dialog alone comes out cut).
        if os.environ.get('TERVANIA_WEB_SETTLEMENTS_SCREENSHOT'):
            self.driver.save_screenshot(os.environ['TERVANIA_WEB_SETTLEMENTS_SCREENSHOT'])
        buttons = dialog.find_elements(By.CSS_SELECTOR, '.buttons button')
        rows_ = dialog.find_elements(By.CSS_SELECTOR, 'tbody tr')
        # Deleting asks; "Отмена" keeps it, "Удалить" does not.
        rows_[1].click()
        for answer, left in ((1, 3), (0, 2)):
            buttons[1].click()
            confirm = self.driver.find_element(By.CSS_SELECTOR, 'dialog[data-control="confirm"][open]')
            self.assertTrue(confirm.find_element(By.CLASS_NAME, 'body').text.startswith('Удалить поселение 1 года'))
            confirm.find_elements(By.TAG_NAME, 'button')[answer].click()
            WebDriverWait(self.driver, 5).until(
                lambda d: len(dialog.find_elements(By.CSS_SELECTOR, 'tbody tr')) == left)
        WebDriverWait(self.driver, 5).until(lambda d: len(p.stored()) == 2)
        # Opening one: the dialog goes and the game is that settlement.
        dialog.find_elements(By.CSS_SELECTOR, 'tbody tr')[1].click()
        buttons[0].click()
        WebDriverWait(self.driver, 5).until(lambda d: p.text('LGod') == 'ГОД: 3')
        self.assertTrue(p.no_message())
        dialog, rows = self.settlements_list()
        self.assertEqual([r[4] for r in rows], ['', 'в игре'])
        row = dialog.find_elements(By.CSS_SELECTOR, 'tbody tr')[1]
        row.click()
        self.assertFalse(dialog.find_elements(By.CSS_SELECTOR, '.buttons button')[0].is_enabled())
        dialog.find_elements(By.CSS_SELECTOR, '.buttons button')[2].click()
        self.assertTrue(p.no_message())

    def test_a_full_storage_is_told_once_and_play_goes_on(self):
        p = self.p
        self.new_game(seed=24)
        self.driver.execute_script(
            'window.realPut = IDBObjectStore.prototype.put;'
            'IDBObjectStore.prototype.put = function () {'
            '  throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); }')
        told = []
        for _ in range(3):
            p.click('BHod')
            message = p.message(timeout=1)
            if message:
                told.append(message)
                p.close_message()
        self.assertEqual(len(told), 1, told)
        self.assertTrue(told[0].startswith('Поселение не удается сохранить'), told)
        self.assertEqual(p.text('LGod'), 'ГОД: 3', 'the years went on')
        self.assertEqual(p.stored(), {})
        self.driver.execute_script('IDBObjectStore.prototype.put = window.realPut')
        p.end_year()
        WebDriverWait(self.driver, 5).until(lambda d: len(p.stored()) == 1)

    def test_a_figure_a_year_lacks_is_a_gap(self):
        """A year read back from a table that lacks a figure (one written
        before the figure was kept): a gap in its line and in the stack it is
        part of, and "—" in the box, never a nought."""
        p = self.p
        self.new_game_with_a_field(seed=16)
        p.end_year()
        p.end_year()
        self.save()
        game = self.downloaded('тервания.tvn')
        self.p.keys(Keys.F2)
        lines = self.export_chronicle().decode().splitlines()
        heading, year1 = lines[0].split(','), lines[2].split(',')
        for name in ('Численность', 'Поля'):
            year1[heading.index(name)] = ''
        lines[2] = ','.join(year1)
        # The game and its table handed over in the form the page kept its
        # one game in before, which it takes in as a settlement of its own.
        p.load('?blank')
        self.driver.execute_script(
            'localStorage.setItem("tervania.kept", arguments[0]);'
            'localStorage.setItem("tervania.kept.chronicle", arguments[1])',
            base64.b64encode(game).decode(), '\n'.join(lines) + '\n')
        p.load('?seed=99', clear=False)
        p.menu('N1', 'MContinue')
        self.p.keys(Keys.F2)
        self.assertFalse(p.shown('ChronicleNote'), 'the chronicle taken back whole')
        pieces = lambda f, close: self.driver.execute_script(  # read at once: the chart may be drawn anew
            'return document.querySelector(arguments[0]).getAttribute("d")',
            f'[data-control="ChronicleChart"] [data-figure="{f}"]').count(close)
        self.assertEqual((pieces(1, 'M'), pieces(2, 'M')), (2, 1), 'a gap in the population only')
        figures = p.figures_at(1)[1]
        self.assertEqual(figures['Численность'], '—')
        self.assertEqual(figures['Работающих'], 0)
        p.press('ChronicleTab4')
        self.assertEqual(pieces(20, 'Z'), 2, 'a gap in the stack where the fields are unknown')
        self.assertEqual((p.figures_at(1)[1]['Поля'], p.figures_at(1)[1]['Всего']), ('—', '—'))
        p.press('ChronicleSeries21')
        self.assertEqual(pieces(20, 'Z'), 1, 'whole without them')

    def test_two_tabs_never_keep_the_same_settlement(self):
        p = self.p
        p.load('?seed=3')  # nothing kept
        first = self.driver.current_window_handle
        self.assertFalse(self.offered())
        self.driver.switch_to.new_window('tab')
        try:
            self.new_game_with_a_field(seed=19)  # the year's end keeps it, in play in this tab
            second = self.driver.current_window_handle
            self.driver.switch_to.window(first)
            dialog, rows = self.settlements_list()
            self.assertEqual(rows, [[r[0], r[1], r[2], r[3], 'в другом окне'] for r in rows])
            self.assertFalse(dialog.find_elements(By.CSS_SELECTOR, '.buttons button')[0].is_enabled())
            dialog.find_elements(By.CSS_SELECTOR, '.buttons button')[2].click()
            p.menu('N1')
            self.assertFalse(self.offered(), 'in play in the other tab')
            p.menu('N1')
            # The other tab moves on to a new game: the settlement is free.
            self.driver.switch_to.window(second)
            p.menu('N1', 'MNew')
            self.driver.switch_to.window(first)
            p.menu('N1')  # the menu asks again as it opens
            WebDriverWait(self.driver, 5).until(lambda d: self.offered())
            p.press('MContinue')
            self.assertTrue(p.no_message())
            self.assertEqual(p.text('LGod'), 'ГОД: 1')
            p.end_year()
            WebDriverWait(self.driver, 5).until(lambda d: len(p.stored()) == 1)
        finally:
            for handle in self.driver.window_handles:
                if handle != first:
                    self.driver.switch_to.window(handle)
                    self.driver.close()
            self.driver.switch_to.window(first)

    def test_lang_in_the_address_chooses_the_language_and_the_page_keeps_it(self):
        p = self.p
        d = self.driver
        p.load('?seed=1')
        self.assertEqual(p.text('BHod'), '=ХОД=')
        # ?lang=en: the page in English, the game's texts from the core's catalogue.
        p.load('?seed=1&lang=en', clear=False)
        self.assertEqual(p.text('BHod'), '=TURN=')
        self.assertEqual(p.text('LGod'), 'Tervania 2')
        self.assertEqual(d.execute_script('return document.documentElement.lang'), 'en')
        self.assertIn('language=en\n', d.execute_script('return localStorage.getItem("tervania.settings")'))
        # Kept for the next visit; ?lang=ru chooses Russian again.
        p.load('?seed=1', clear=False)
        self.assertEqual(p.text('BHod'), '=TURN=')
        p.load('?seed=1&lang=ru', clear=False)
        self.assertEqual(p.text('BHod'), '=ХОД=')

    def test_the_language_menu_speaks_at_once_and_the_game_goes_on(self):
        p = self.p
        d = self.driver
        bar = lambda: d.execute_script(
            'return [...arguments[0].children].filter(e => e.getAttribute("role") === "menuitem")'
            '.map(e => e.firstChild.textContent)', p.ctl('MMenu1'))
        # The page's own commands, none of the game's: not recorded.
        choose = lambda *items: [ActionChains(d, duration=0).click(p.ctl(n)).perform() for n in items]
        checked = lambda: [(p.item(n)[0], p.ctl(n).get_attribute('aria-checked')) for n in ('MRussian', 'MEnglish')]
        # The map as drawn, the figures of the left column and the memo:
        # what the game shows, whatever the language it says it in.
        state = lambda: (d.execute_script(
            'return [...document.querySelectorAll(\'[data-control="imPole"] use\')].map(u => u.getAttribute("href"))'),
            [re.findall(r'\d+', t) for t in self.summary()], p.text('MText'))
        self.new_game(seed=13)
        fx, fy = p.find_empty()
        p.build('imPol', fx, fy)
        p.end_year()
        p.keys(Keys.F2)  # the chronicle and the advisor open beside the game
        p.keys(Keys.F3)
        before = state()

        # "Вид" → "Язык": the languages named in their own words, the one
        # spoken checked; English chosen, the page speaks it at once.
        choose('NView', 'NLanguage')
        self.assertEqual(p.item('NLanguage')[0], 'Язык')
        self.assertEqual(p.ctl('MEnglish').aria_role, 'menuitemradio')
        self.assertEqual(checked(), [('Русский', 'true'), ('English', 'false')])
        choose('MEnglish')
        self.assertEqual(bar(), ['Game', 'Edit', 'View', 'Help'])
        self.assertEqual((p.text('BHod'), p.text('LGod')), ('=TURN=', 'YEAR: 1'))
        self.assertEqual(d.execute_script('return document.documentElement.lang'), 'en')
        self.assertEqual((p.item('MChronicle')[0], p.item('NLanguage')[0]), ('Chronicle', 'Language'))
        self.assertEqual(checked(), [('Русский', 'false'), ('English', 'true')])
        self.assertEqual([p.ctl(n).get_attribute('aria-label') for n in ('Chronicle', 'Advisor')],
                         ['Chronicle', 'Advisor'])
        self.assertEqual(p.ctl('ChronicleClose').get_attribute('aria-label'), 'Close')
        self.assertEqual(state(), before)  # nothing of the game lost; the memo's lines said stay as said
        self.assertIn('language=en\n', d.execute_script('return localStorage.getItem("tervania.settings")'))
        # The game goes on in English: a year turns.
        p.end_year()
        self.assertEqual(p.text('LGod'), 'YEAR: 2')

        # Russian again from the keyboard: F10, along the bar to "View",
        # down to "Language", → into its menu, Enter on "Русский"; ← and Esc
        # leave the inner menu back on its item.
        p.keys(Keys.F10, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.END)
        self.assertEqual(p.focused(), 'NLanguage')
        p.keys(Keys.ARROW_RIGHT)
        self.assertEqual((p.focused(), p.ctl('NLanguage').get_attribute('aria-expanded')), ('MRussian', 'true'))
        p.keys(Keys.ARROW_LEFT)
        self.assertEqual((p.focused(), p.shown('MRussian')), ('NLanguage', False))
        p.keys(Keys.ENTER, Keys.ENTER)
        self.assertEqual(bar(), ['Игра', 'Правка', 'Вид', 'Помощь'])
        self.assertEqual(p.text('LGod'), 'ГОД: 2')
        self.assertEqual(p.ctl('Chronicle').get_attribute('aria-label'), 'Летопись')
        # The game played in both languages is the desktop's game, byte for byte.
        self.same_save_as_the_desktop('language')

        # The choice is kept: the page comes back in English.
        choose('NView', 'NLanguage', 'MEnglish')
        p.load('?seed=13', clear=False)
        self.assertEqual((bar(), p.text('BHod')), (['Game', 'Edit', 'View', 'Help'], '=TURN='))
        choose('NView', 'NLanguage')
        self.assertEqual(checked(), [('Русский', 'false'), ('English', 'true')])
        choose('MRussian')
        self.assertEqual((bar(), p.text('BHod')), (['Игра', 'Правка', 'Вид', 'Помощь'], '=ХОД='))
        self.assertIn('language=ru\n', d.execute_script('return localStorage.getItem("tervania.settings")'))

    def test_settings_are_the_desktops_text_in_the_browsers_storage(self):
        p = self.p
        d = self.driver
        # Settings a later version kept: what this one knows it reads, the
        # rest it writes back as it was.
        p.load('?seed=1')
        d.execute_script('localStorage.setItem("tervania.settings", arguments[0])',
                         'tervania-settings 2\nzoom=150\nmarks=0\nrecent=/a%FF.tvn\n')
        p.load('?seed=1', clear=False)
        get = lambda key: d.execute_script('return window.tervaniaSettings.get(arguments[0])', key)
        put = lambda key, value: d.execute_script(
            'return window.tervaniaSettings.set(arguments[0], arguments[1])', key, value)
        self.assertEqual(get('zoom'), '150')
        self.assertEqual(get('recent'), '/a%FF.tvn')
        self.assertIsNone(get('marks'), 'not a setting of this version')
        self.assertTrue(put('zoom', '200'))
        self.assertFalse(put('zoom', 'огромный'))
        self.assertFalse(put('marks', '1'))
        self.assertEqual(d.execute_script('return localStorage.getItem("tervania.settings")'),
                         'tervania-settings 1\nzoom=200\nrecent=/a%FF.tvn\nplacement-marks=1\nfirst-steps-shown=1\n'
                         'marks=0\n')
        # The next visit, and another tab meanwhile, go on with them.
        p.load('?seed=1', clear=False)
        self.assertEqual(get('zoom'), '200')
        first = d.current_window_handle
        d.switch_to.new_window('tab')
        try:
            p.load('?seed=1', clear=False)
            self.assertTrue(put('zoom', '125'))
            d.switch_to.window(first)
            WebDriverWait(d, 5).until(lambda _: get('zoom') == '125')
        finally:
            for handle in d.window_handles:
                if handle != first:
                    d.switch_to.window(handle)
                    d.close()
            d.switch_to.window(first)

    def test_same_seed_and_actions_give_the_same_save_as_the_desktop(self):
        p = self.p
        fx, fy = self.field_with_three_hired(seed=4242)
        p.click('BOk')
        p.build('imHoom', *p.find_empty(beside=(fx, fy)))
        for _ in range(3):
            p.end_year()
        p.click('BPerepis')
        p.click('Button2')
        p.click('BUvolit')
        p.click('BitBtn1')
        p.square(2, 3)
        desktop = self.same_save_as_the_desktop('desktop')
        # The chronicle the page exports is the table the desktop writes
        # beside the same game: the same years, figures and heading.
        self.p.keys(Keys.F2)
        exported = self.export_chronicle('таблица')
        self.assertEqual(exported, (pathlib.Path(self.work) / 'desktop.chronicle.csv').read_bytes())
        heading, rows = table(exported.decode())
        self.assertEqual((heading[:2], [r[0] for r in rows]), (['Год', 'Численность'], [0, 1, 2, 3]))
        self.assertEqual(p.figures_at(3)[1]['Численность'], rows[3][1])
        # The desktop's file opens in the page and saves again unchanged.
        p.load('?seed=1')
        self.open_file(desktop)
        self.assertIsNone(p.message(timeout=0.5))
        self.save('снова.tvn')
        self.assertEqual(self.downloaded('снова.tvn'), desktop.read_bytes())

    # ------------------------------------------------------------ the end of a reign

    def open_dialog(self, name):
        return WebDriverWait(self.driver, 5).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, f'dialog[data-control="{name}"][open]'))[0]

    def button_of(self, dialog, caption):
        return next(b for b in dialog.find_elements(By.TAG_NAME, 'button') if b.text == caption)

    def close_dialog(self, dialog, caption):
        self.button_of(dialog, caption).click()
        WebDriverWait(self.driver, 5).until(lambda d: dialog not in d.find_elements(By.CSS_SELECTOR, 'dialog[open]'))

    def figures(self, dialog):
        rows = dialog.find_elements(By.CSS_SELECTOR, '[data-control="ReignFigures"] tr')
        return {r.find_element(By.TAG_NAME, 'th').text.rstrip(':'): r.find_element(By.TAG_NAME, 'td').text for r in rows}

    def end_reign(self, name=None):
        """"Завершить правление", yes, and "Итоги правления" closed with
        `name` typed in its field (as offered when None); returns the
        summary's figures."""
        self.p.menu('N1', 'MEndReign')
        question = self.open_dialog('endReign')
        self.close_dialog(question, 'Завершить')
        self.p.actions.append('end-reign')
        summary = self.open_dialog('reign')
        figures = self.figures(summary)
        field = summary.find_elements(By.CSS_SELECTOR, '[data-control="RulerName"]')
        if field and name is not None:
            field[0].clear()
            field[0].send_keys(name)
        typed = field[0].get_attribute('value') if field else ''
        self.close_dialog(summary, 'Новая игра')
        self.p.actions.append('close-reign ' + typed if typed else 'close-reign')
        return figures

    def top_ten(self):
        """"Десятка лучших": the dialog and its rows' cells."""
        self.p.menu('N1', 'MTopTen')
        box = self.open_dialog('topTen')
        rows = [[td.text for td in tr.find_elements(By.TAG_NAME, 'td')]
                for tr in box.find_elements(By.CSS_SELECTOR, 'tbody tr')]
        return box, rows

    def test_a_reign_ended_is_summed_up_named_and_enters_the_top_ten(self):
        p = self.p
        d = self.driver
        self.new_game(seed=31)
        p.build('imPol', *p.find_empty())
        p.end_year()
        p.end_year()
        end = p.ctl('MEndReign')
        self.assertEqual(end.get_attribute('aria-disabled'), 'false')
        # Asked once; "Отмена" leaves the reign as it was.
        p.menu('N1', 'MEndReign')
        question = self.open_dialog('endReign')
        self.assertIn('Завершить правление?', question.text)
        self.close_dialog(question, 'Отмена')
        self.assertEqual(p.text('LGod'), 'ГОД: 2')
        self.assertTrue(p.no_message())

        p.menu('N1', 'MEndReign')
        self.close_dialog(self.open_dialog('endReign'), 'Завершить')
        p.actions.append('end-reign')
        summary = self.open_dialog('reign')
        figures = self.figures(summary)
        self.assertEqual(figures['Лет правления'], '2')
        self.assertEqual(figures['Конец правления'], 'Правление завершено')
        self.assertEqual(figures['Место в десятке лучших'], '1-е')
        self.assertEqual(figures['Построено зданий'], '1')
        field = summary.find_element(By.CSS_SELECTOR, '[data-control="RulerName"]')
        self.assertEqual(field.get_attribute('value'), 'Староста')
        self.assertEqual(field.get_attribute('maxlength'), '40')
        self.assertEqual(d.switch_to.active_element, field)
        # The charts of the whole reign, in the summary.
        self.assertTrue(summary.find_element(By.CSS_SELECTOR, '[data-control="ReignChronicleTab4"]').is_displayed())
        plot = summary.find_element(By.CSS_SELECTOR, '[data-control="ReignChroniclePlot"]')
        self.assertEqual((plot.get_attribute('data-from'), plot.get_attribute('data-to')), ('0', '2'))
        field.clear()
        field.send_keys('  Ἀλέξανδρος   Великий ')
        self.close_dialog(summary, 'Новая игра')
        p.actions.append('close-reign   Ἀλέξανδρος   Великий ')
        self.assertEqual(p.text('LGod'), 'ГОД: 0', 'a new game')
        self.assertEqual(end.get_attribute('aria-disabled'), 'false')

        # The new game goes on as the desktop's would after the same reign.
        p.end_year()
        self.save()
        game = pathlib.Path(self.work) / 'reign.txt'
        game.write_text('\n'.join(p.actions) + '\n')
        desktop = pathlib.Path(self.work) / 'reign.tvn'
        out = subprocess.run([REPLAY, str(game), str(desktop)], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(self.downloaded('тервания.tvn'), desktop.read_bytes(), game.read_text())

        # The top ten, kept by the browser from one visit to the next.
        p.load('?seed=31', clear=False)
        box, rows = self.top_ten()
        self.assertEqual(len(rows), 1)
        self.assertEqual(rows[0][:2], ['1', 'Ἀλέξανδρος Великий'])
        self.assertEqual(rows[0][3], '2')
        self.assertEqual(rows[0][5], 'Правление завершено')
        self.assertEqual([th.text for th in box.find_elements(By.TAG_NAME, 'th')],
                         ['Место', 'Правитель', 'Счет', 'Лет', 'Наибольшая численность', 'Конец', 'Дата'])
        # Its summary again, with the charts kept with it.
        self.button_of(box, 'Итоги правления…').click()
        past = WebDriverWait(d, 5).until(
            lambda d: [b for b in d.find_elements(By.CSS_SELECTOR, 'dialog[data-control="reign"][open]')])[0]
        self.assertEqual(self.figures(past)['Правитель'], 'Ἀλέξανδρος Великий')
        self.assertEqual(self.figures(past)['Лет правления'], '2')
        self.assertFalse(past.find_elements(By.CSS_SELECTOR, '[data-control="RulerName"]'))
        plot = past.find_element(By.CSS_SELECTOR, '[data-control="ReignChroniclePlot"]')
        self.assertEqual(plot.get_attribute('data-to'), '2')
        if os.environ.get('TERVANIA_WEB_REIGN_SCREENSHOT'):
            past.screenshot(os.environ['TERVANIA_WEB_REIGN_SCREENSHOT'])
        self.close_dialog(past, 'Закрыть')
        self.close_dialog(box, 'Закрыть')
        self.assertEqual(p.text('LGod'), 'Тервания 2', 'looking changes nothing')

        # The next entry offers the name given last; an empty one is "Староста".
        self.new_game(seed=32)
        d.execute_script('localStorage.clear()')
        p.load('?seed=32', clear=False)
        p.menu('N1', 'MNew')
        self.assertEqual(self.end_reign('')['Лет правления'], '0')
        _, rows = self.top_ten()
        self.assertEqual([r[1] for r in rows], ['Староста'])

    def test_a_damaged_top_ten_is_refused_once_kept_aside_and_a_fresh_one_starts(self):
        p = self.p
        d = self.driver
        p.load('?seed=5')
        d.execute_script('localStorage.setItem("tervania.own/topten.txt", btoa("tervania-topten 1\\nforeign\\n"))')
        p.load('?seed=5', clear=False)
        p.menu('N1', 'MTopTen')
        told = p.message()
        self.assertIsNotNone(told)
        self.assertIn('Десятка лучших не прочитана', told)
        self.assertIn('topten.refused.txt', told)
        p.close_message()
        box = self.open_dialog('topTen')
        self.assertIn('пока никого нет', box.text)
        self.assertFalse(self.button_of(box, 'Итоги правления…').is_enabled())
        if os.environ.get('TERVANIA_WEB_TOPTEN_SCREENSHOT'):
            box.screenshot(os.environ['TERVANIA_WEB_TOPTEN_SCREENSHOT'])
        self.close_dialog(box, 'Закрыть')
        kept = d.execute_script('return Object.keys(localStorage).filter(k => k.startsWith("tervania.own/")).sort()')
        self.assertEqual(kept, ['tervania.own/topten.refused.txt'])
        self.assertEqual(d.execute_script('return atob(localStorage.getItem("tervania.own/topten.refused.txt"))'),
                         'tervania-topten 1\nforeign\n', 'kept aside as it was')
        # Told once: the fresh table reads quietly.
        p.menu('N1', 'MTopTen')
        self.assertIsNone(p.message(timeout=0.5))
        self.close_dialog(self.open_dialog('topTen'), 'Закрыть')
        # A reign enters the fresh table; the refused one stays aside.
        p.menu('N1', 'MNew')
        long_name = 'Я' * 60
        self.end_reign(long_name)
        _, rows = self.top_ten()
        self.assertEqual(rows[0][1], 'Я' * 40, 'the name field takes forty characters')
        self.close_dialog(self.open_dialog('topTen'), 'Закрыть')
        kept = d.execute_script('return Object.keys(localStorage).filter(k => k.startsWith("tervania.own/")).sort()')
        self.assertIn('tervania.own/topten.refused.txt', kept)
        self.assertIn('tervania.own/topten.txt', kept)

    def test_edit_menu_takes_a_building_back_and_puts_it_up_again(self):
        p = self.p
        p.load('?seed=31')
        self.assertEqual((p.item('MUndo'), p.item('MRedo')), (('Отменить', False), ('Вернуть', False)))
        p.menu('N1', 'MNew')
        x, y = p.find_empty()
        where = f'«Поле» ({x + 1}:{y + 1})'
        food = p.text('LFood')
        p.build('imPol', x, y)
        self.assertIn('ПОЛЕ', p.square_kind(x, y))
        # The menu sits between "Игра" and "Вид" and says what it will do.
        ActionChains(self.driver, duration=0).click(p.ctl('NEdit')).perform()
        self.assertTrue(p.shown('MUndo'))
        self.assertEqual(p.item('MUndo'), ('Отменить: постройка ' + where, True))
        self.assertEqual(p.item('MRedo'), ('Вернуть', False))
        self.assertEqual(p.ctl('MUndo').text.split('\n')[1], 'Ctrl+Z')
        p.press('NEdit')
        # Ctrl+Z takes the field back: its square, its price, and the memo says so.
        p.chord(Keys.CONTROL, 'z', action='undo')
        self.assertIn('Здесь пока нет ничего', p.square_kind(x, y))
        self.assertEqual(p.text('LFood'), food)
        self.assertEqual(p.text('MText'), 'Отменено: постройка ' + where)
        self.assertEqual(p.item('MRedo'), ('Вернуть: постройка ' + where, True))
        # Both keys of "Вернуть" put it up again; the menu's item takes it back.
        p.chord(Keys.CONTROL, Keys.SHIFT, 'z', action='redo')
        self.assertIn('ПОЛЕ', p.square_kind(x, y))
        p.menu('NEdit', 'MUndo')
        self.assertIn('Здесь пока нет ничего', p.square_kind(x, y))
        p.chord(Keys.CONTROL, 'y', action='redo')
        self.assertIn('ПОЛЕ', p.square_kind(x, y))
        # A year later there is nothing to take back.
        p.end_year()
        self.assertEqual(p.item('MUndo'), ('Отменить', False))
        p.chord(Keys.CONTROL, 'z', action='undo')
        self.assertIn('ПОЛЕ', p.square_kind(x, y))

    def test_undo_and_redo_give_the_same_save_as_the_desktop(self):
        p = self.p
        fx, fy = self.field_with_three_hired(seed=4343)
        p.chord(Keys.CONTROL, 'z', action='undo')
        p.click('BOk')
        p.build('imHoom', *p.find_empty(beside=(fx, fy)))
        p.menu('NEdit', 'MUndo')
        p.menu('NEdit', 'MUndo')
        p.chord(Keys.CONTROL, 'y', action='redo')
        p.menu('NEdit', 'MRedo')
        p.end_year()
        p.click('BPerepis')
        p.click('BUvolit')
        p.chord(Keys.CONTROL, 'z', action='undo')
        p.chord(Keys.CONTROL, Keys.SHIFT, 'z', action='redo')
        p.click('BitBtn1')
        self.same_save_as_the_desktop('undone')

    def test_a_whole_year_from_the_keyboard_alone(self):
        p = self.p
        p.load('?seed=31')
        # Alt reaches the menu bar, the arrows go along it and into a menu,
        # Esc closes the menu and then leaves the bar.
        p.keys(Keys.ALT)
        self.assertEqual(p.focused(), 'N1')
        p.keys(Keys.ARROW_RIGHT)
        self.assertEqual(p.focused(), 'NEdit')
        p.keys(Keys.ARROW_RIGHT)
        self.assertEqual(p.focused(), 'NView')
        p.keys(Keys.ARROW_DOWN)
        self.assertEqual((p.focused(), p.shown('MChronicle')), ('MChronicle', True))
        p.keys(Keys.ARROW_LEFT)  # the open menu follows along the bar
        self.assertEqual(p.ctl('NEdit').get_attribute('aria-expanded'), 'true')
        p.keys(Keys.ARROW_LEFT)
        self.assertEqual(p.ctl('N1').get_attribute('aria-expanded'), 'true')
        p.keys(Keys.ESCAPE)
        self.assertEqual((p.focused(), p.shown('MNew')), ('N1', False))
        p.keys(Keys.ESCAPE)
        self.assertNotEqual(p.focused(), 'N1')
        # F10, then down into "Игра" and up round to its last item, back
        # down to the first: "Новая".
        p.keys(Keys.F10, Keys.ARROW_DOWN)
        first = p.focused()
        p.keys(Keys.ARROW_UP, Keys.ARROW_DOWN)
        self.assertEqual(p.focused(), first)
        self.assertEqual(first, 'MNew')
        p.keys(Keys.ENTER)
        self.assertEqual(p.squares_shown(), 225)
        # The focus ring is plain to see.
        p.tab_to('BHod')
        ring = self.driver.execute_script(
            'const s = getComputedStyle(document.activeElement); return [s.outlineStyle, s.outlineWidth, s.boxShadow]')
        self.assertEqual(ring[:2], ['solid', '2px'])
        self.assertNotEqual(ring[2], 'none')
        # A control reached by the keyboard is described in the hint line.
        p.tab_to('imPol')
        self.assertEqual(p.text('LText').strip(), p.ctl('imPol').get_attribute('aria-description'))

        # A school and a field, each on the square the arrows chose; the
        # map's square is seen, and the hint line (the map's description)
        # tells what lies there.
        school = p.key_build('imSchkola')
        self.assertEqual(p.text('LSchkola'), '1')
        self.assertTrue(p.shown('imPole'))
        self.assertTrue(self.driver.execute_script(
            'return !document.querySelector(\'[data-control="imPole"] .cursor\').hidden'))
        self.assertNotIn('Здесь пока нет ничего', p.key_square(*school))
        # The census, and its first settler retrained at the school.
        p.key_press('BPerepis')
        self.assertTrue(p.shown('Panel7'))
        p.key_press('BPereuchit')
        self.assertTrue(p.shown('Panel9'))
        p.key_press('Button4')
        self.assertEqual(p.text('LProf'), 'Профессия: Лесоруб')
        p.key_press('BitBtn1')
        self.assertFalse(p.shown('Panel7'))
        fx, fy = p.key_build('imPol')
        self.assertEqual(p.text('LPole'), '1')
        self.assertIn('ПОЛЕ', p.key_square(fx, fy))
        self.assertEqual(p.ctl('imPole').get_attribute('aria-describedby'), 'hint-line')
        # Hiring: Enter on the field opens its dialog; two ploughmen.
        p.keys(Keys.ENTER)
        self.assertTrue(p.shown('GB1'))
        p.key_press('BPlus')
        p.keys(Keys.ENTER)
        self.assertEqual(p.text('infoRab'), '2')
        p.key_press('BOk')
        self.assertFalse(p.shown('GB1'))
        # The year turns; every message box is closed by Enter.
        p.key_press('BHod')
        while p.message(timeout=0.3) is not None:
            p.keys(Keys.ENTER)
        self.assertEqual(p.text('LGod'), 'ГОД: 1')
        # The chronicle opens by its key and gives the focus back when Esc closes it.
        p.tab_to('BHod')
        p.keys(Keys.F2)
        self.assertEqual(p.focused(), 'ChronicleTab0')
        p.keys(Keys.ESCAPE)
        self.assertEqual((p.chronicle_open(), p.focused()), (False, 'BHod'))
        # The help text is read and scrolled by the keyboard.
        p.keys(Keys.F1)
        p.tab_to('Memo1')
        p.keys(Keys.PAGE_DOWN)
        # The browser may scroll smoothly: the text moves within a moment.
        WebDriverWait(self.driver, 3).until(
            lambda d: d.execute_script('return arguments[0].scrollTop', p.ctl('Memo1')) > 0)

    def test_dialogs_hold_the_focus_and_scale_with_the_game(self):
        p = self.p
        self.new_game(seed=32)
        sizes = {}
        for width, height in ((800, 600), (1600, 1000)):
            self.driver.set_window_size(width, height)
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('s').key_up(Keys.CONTROL).perform()
            prompt = self.driver.find_element(By.CSS_SELECTOR, 'dialog[data-control="save"][open]')
            self.assertEqual(prompt.accessible_name, 'Сохранить')
            # Tab goes round the prompt's field and buttons and never leaves it.
            seen = set()
            for _ in range(5):
                seen.add(self.driver.execute_script(
                    'return [...arguments[0].querySelectorAll("input, button")].indexOf(document.activeElement)', prompt))
                p.keys(Keys.TAB)
            self.assertEqual(seen, {0, 1, 2})
            game = self.driver.execute_script('return document.getElementById("frame").getBoundingClientRect().width')
            sizes[width] = self.driver.execute_script('return arguments[0].getBoundingClientRect().width', prompt) / game
            p.keys(Keys.ESCAPE)  # Esc cancels: nothing saved
            self.assertTrue(p.no_message())
        self.assertAlmostEqual(sizes[800], sizes[1600], delta=0.01)
        # The chronicle's panel too is as large beside the game at any size.
        panel = {}
        for width, height in ((1600, 1000), (800, 600)):
            self.driver.set_window_size(width, height)
            self.p.load('?seed=32', clear=False)
            p.menu('N1', 'MNew')
            p.keys(Keys.F2)
            panel[width] = self.driver.execute_script(
                'const f = document.getElementById("frame").getBoundingClientRect();'
                'const c = document.querySelector(\'[data-control="ChronicleTitle"]\').getBoundingClientRect();'
                'return c.height / f.height')
        self.driver.set_window_size(1000, 760)
        self.assertAlmostEqual(panel[800], panel[1600], delta=0.01)

    def test_an_error_inside_the_core_is_shown_and_the_game_goes_on(self):
        """The tests' build of the module fails inside the core on "Помощь"."""
        faults = pathlib.Path(SITE).parent / 'faults'
        version = re.search(r'v/(\w+)/tervania\.js', (pathlib.Path(SITE) / 'index.html').read_text()).group(1)
        overrides = {f'v/{version}/{f}': str(faults / f) for f in ('tervania-core.js', 'tervania-core.wasm')}
        server = serve(SITE, overrides=overrides)
        try:
            p = Player(self.driver, f'http://127.0.0.1:{server.server_address[1]}/')
            p.load('?seed=33')
            p.menu('N1', 'MNew')
            p.build('imPol', *p.find_empty())
            before = self.summary()
            p.menu('NHelp')
            self.assertEqual(p.message(), 'Ошибка, вызванная нарочно')
            self.assertEqual(self.driver.find_element(
                By.CSS_SELECTOR, 'dialog[data-control="message"][open]').aria_role, 'alertdialog')
            p.close_message()
            self.assertEqual(self.summary(), before)
            p.end_year()
            self.assertEqual(p.text('LGod'), 'ГОД: 1')
        finally:
            server.shutdown()
            server.server_close()

    def test_a_phone_upright_and_sideways_by_touch(self):
        p = self.p
        d = self.driver
        fitted = ('const f = document.getElementById("frame").getBoundingClientRect();'
                  'return [f.left, f.top, f.right, f.bottom, innerWidth, innerHeight]')
        try:
            for width, height in ((390, 844), (844, 390)):
                with self.subTest(f'{width}x{height}'):
                    d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                      {'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
                    d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
                    self.new_game(seed=34)
                    # The whole window on the screen, filling it one way.
                    left, top, right, bottom, w, h = d.execute_script(fitted)
                    self.assertEqual((w, h), (width, height))
                    self.assertTrue(left >= 0 and top >= 0 and right <= w + 0.5 and bottom <= h + 0.5)
                    self.assertTrue(right - left > w - 1 or bottom - top > h - 1)
                    # A tap on a picture tells the hint line what it is, then clicks it.
                    p.tap('imPol')
                    self.assertEqual(p.text('LText').strip(), p.ctl('imPol').get_attribute('aria-description'))
                    self.assertIn('ПОЛЕ', p.text('MText').upper() + p.text('LText').upper())
                    # A first tap on the map marks the square and tells what lies
                    # there; nothing is built until the marked square is tapped again.
                    fx, fy = p.find_empty()
                    p.tap('imPole', square_centre(fx), square_centre(fy))
                    self.assertTrue(p.text('LText').startswith(f' ({fx + 1}:{fy + 1})'))
                    self.assertTrue(d.execute_script(
                        'return !document.querySelector(\'[data-control="imPole"] .cursor\').hidden'))
                    self.assertEqual(p.text('LPole'), '0')
                    p.tap('imPole', square_centre(fx) + 8, square_centre(fy) - 8)  # the same square
                    self.assertEqual(p.text('LPole'), '1')
                    # A pinch enlarges the map; a square is tapped as precisely.
                    hx, hy = p.find_empty(beside=(fx, fy))
                    mx, my = p.point('imPole', square_centre(fx), square_centre(fy))
                    d.execute_cdp_cmd('Input.synthesizePinchGesture',
                                      {'x': mx, 'y': my, 'scaleFactor': 3, 'gestureSourceType': 'default'})
                    self.assertGreater(d.execute_script('return visualViewport.scale'), 2)
                    settled = 'const v = visualViewport; return [v.offsetLeft, v.offsetTop, v.scale].join()'
                    for _ in range(20):  # the gesture's last frames still moving the screen
                        before = d.execute_script(settled)
                        time.sleep(0.1)
                        if d.execute_script(settled) == before:
                            break
                    p.tap('imPole', square_centre(hx), square_centre(hy))
                    self.assertTrue(p.text('LText').startswith(f' ({hx + 1}:{hy + 1})'))
                    d.execute_cdp_cmd('Input.synthesizePinchGesture',
                                      {'x': 10, 'y': 10, 'scaleFactor': 0.2, 'gestureSourceType': 'default'})
                    WebDriverWait(d, 5).until(lambda d: d.execute_script('return visualViewport.scale') < 1.01)
                    # A button acts at the first tap.
                    p.tap('BHod')
                    while p.message(timeout=0.3) is not None:
                        p.close_message()
                    self.assertEqual(p.text('LGod'), 'ГОД: 1')
                    # With TERVANIA_WEB_PHONE_SCREENSHOTS set to a folder, the
                    # phone's screen is saved there (docs/web.md's pictures).
                    folder = os.environ.get('TERVANIA_WEB_PHONE_SCREENSHOTS')
                    if folder:
                        p.square(fx, fy)
                        d.save_screenshot(os.path.join(folder, f'web-phone-{"upright" if height > width else "sideways"}.png'))
        finally:
            d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
            d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_plays_offline_and_takes_a_new_version(self):
        d = self.driver
        work = pathlib.Path(self.work) / 'served'
        shutil.copytree(SITE, work / 'site')
        server = serve(str(work / 'site'))
        port = server.server_address[1]
        p = Player(d, f'http://127.0.0.1:{port}/')
        kept = lambda: d.execute_async_script(
            'const done = arguments[0]; caches.keys().then(done)')
        try:
            p.load('?seed=35')
            d.execute_async_script('const done = arguments[0]; navigator.serviceWorker.ready.then(() => done())')
            WebDriverWait(d, 30).until(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))
            old = re.search(r'v/(\w+)/', (work / 'site' / 'index.html').read_text()).group(1)
            self.assertEqual(kept(), ['tervania-' + old])
            # The browser finds nothing that stops it installing the page as an app.
            self.assertEqual(d.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors'], [])
            manifest = d.execute_cdp_cmd('Page.getAppManifest', {})
            self.assertEqual(manifest['errors'], [])
            # The network gone, the page opens and plays.
            server.shutdown()
            server.server_close()
            p.load('?seed=35', clear=False)
            p.menu('N1', 'MNew')
            p.build('imPol', *p.find_empty())
            self.assertEqual(p.text('LPole'), '1')
            # The parts of the page loaded when first used come from what was kept.
            p.menu('NView', 'MChronicle')
            self.assertTrue(p.chronicle_open())
            p.menu('N1', 'MTopTen')
            self.close_dialog(self.open_dialog('topTen'), 'Закрыть')
            # A new version served: the page opens it at once, and the
            # service worker keeps it in place of the old.
            new = 'f' * len(old)
            (work / 'site' / 'v' / old).rename(work / 'site' / 'v' / new)
            for name in ('index.html', 'sw.js', 'manifest.webmanifest'):
                f = work / 'site' / name
                f.write_text(f.read_text().replace(old, new))
                for packed in ('.br', '.gz'):
                    (work / 'site' / (name + packed)).unlink()
            server = serve(str(work / 'site'), port=port)
            p.load('?seed=35', clear=False)
            self.assertIn(f'v/{new}/', d.execute_script('return document.querySelector("script").src'))
            d.execute_async_script('const done = arguments[0];'
                                   'navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => done())')
            WebDriverWait(d, 10).until(lambda d: kept() == ['tervania-' + new])
        finally:
            server.shutdown()
            server.server_close()

    def test_random_pointer_play_gives_the_desktops_game(self):
        """Hundreds of random moves and clicks anywhere in the window; the
        calls the page made into the core, as the page recorded them, played
        on the desktop's core give the same saved game."""
        p = self.p
        d = self.driver
        rng = random.Random(36)
        p.load('?seed=36&record')
        p.menu('N1', 'MNew')
        client = p.ctl('FTervaniy').rect
        for step in range(400):
            x = client['x'] + rng.uniform(0, client['width'] - 1)
            y = client['y'] + rng.uniform(0, client['height'] - 1)
            p._pointer(x, y, rng.random() < 0.3)
            while d.find_elements(By.CSS_SELECTOR, 'dialog[open]'):
                d.find_element(By.CSS_SELECTOR, 'dialog[open] button').click()
        journal = d.execute_script('return window.tervaniaJournal')
        names = journal['controls']
        words = {'event': lambda c, kind, x, y: f'click {names[c]}' if kind == 0 else f'move {names[c]} {x} {y}',
                 'tick': lambda w: f'tick {w}', 'message_closed': lambda: 'close'}
        starts = [k for k, call in enumerate(journal['calls']) if call[0] == 'start']
        self.assertEqual(len(starts), 1)
        game = [f'seed {journal["calls"][starts[0]][1]}'] + [
            words[call[0]](*call[1:]) for call in journal['calls'][starts[0]:] if call[0] in words]
        self.assertGreater(sum(1 for g in game if g.startswith('click')), 60)
        self.save()
        page = self.downloaded('тервания.tvn')
        recorded = pathlib.Path(self.work) / 'random.txt'
        recorded.write_text('\n'.join(game) + '\n')
        desktop = pathlib.Path(self.work) / 'random.tvn'
        out = subprocess.run([REPLAY, str(recorded), str(desktop)], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(page, desktop.read_bytes(), 'the recorded game: ' + str(recorded))

    def test_axe_finds_nothing_critical_or_serious(self):
        """axe-core (tests/web/tools.sh installs it) in every state of the
        page a player meets: each dialog and panel open in turn."""
        axe = (pathlib.Path(SITE).parent / 'tools' / 'node_modules' / 'axe-core' / 'axe.min.js').read_text()
        p = self.p
        d = self.driver

        def violations():
            d.execute_script(axe)
            found = d.execute_async_script(
                'const done = arguments[0];'
                'axe.run(document, {resultTypes: ["violations"]}).then(r => done(r.violations.map('
                '  v => [v.id, v.impact, v.nodes.slice(0, 3).map(n => n.target.join(" "))])))')
            return [v for v in found if v[1] in ('critical', 'serious')]

        states = [
            ('the start-up window', lambda: p.load('?seed=37')),
            ('a game, the census open', lambda: (p.menu('N1', 'MNew'), p.click('BPerepis'))),
            ('a menu open', lambda: (p.click('BitBtn1'), p.press('N1'))),
            ('a field\'s dialog', lambda: (p.press('N1'), p.build('imPol', *p.find_empty()),
                                            p.square(*p.find_empty(), click=False))),
            ('a menu within a menu', lambda: (p.press('NView'), p.press('NLanguage'))),
            ('the help', lambda: p.menu('NHelp')),
            ('the chronicle', lambda: (p.click('BitBtn2'), p.menu('NView', 'MChronicle'))),
            ('a message box', lambda: (p.press('ChronicleClose'), p.menu('N1', 'MOpen'),
                                       d.find_element(By.CSS_SELECTOR, 'input[data-control="open"]').send_keys(
                                           str(ASSETS / 'cells/house.svg')), p.message())),
            ('the save prompt', lambda: (p.close_message(), p.press('N1'), p.press('MSave'))),
            ('the question before a reign ends', lambda: (
                d.find_element(By.CSS_SELECTOR, 'dialog[open] .buttons button:last-child').click(),
                p.menu('N1', 'MEndReign'), self.open_dialog('endReign'))),
            ('a reign\'s summary', lambda: (
                d.find_element(By.CSS_SELECTOR, 'dialog[open] .buttons button:first-child').click(),
                self.open_dialog('reign'))),
            ('the top ten', lambda: (
                d.find_element(By.CSS_SELECTOR, 'dialog[open] .buttons button:last-child').click(),
                p.menu('N1', 'MTopTen'), self.open_dialog('topTen'))),
            ('the kept settlements', lambda: (
                d.find_element(By.CSS_SELECTOR, 'dialog[open] .buttons button:last-child').click(),
                p.end_year(), p.menu('N1', 'MNew'), self.settlements_list())),
            ('the question before deleting one', lambda: (
                d.find_element(By.CSS_SELECTOR, 'dialog[data-control="settlements"] tbody tr').click(),
                d.find_element(By.CSS_SELECTOR, 'dialog[data-control="settlements"] .buttons button:nth-child(2)')
                .click())),
        ]
        for name, reach in states:
            with self.subTest(name):
                reach()
                self.assertEqual(violations(), [])
        for name in ('confirm', 'settlements'):
            d.find_element(By.CSS_SELECTOR, f'dialog[data-control="{name}"] .buttons button:last-child').click()

    def test_the_cut_font_has_every_letter_the_game_shows(self):
        """The font is cut to the letters of the core's texts at build time:
        every character the page shows, the help text and the chronicle's
        included, is in each cut face, so none falls back to another font."""
        from fontTools.ttLib import TTFont
        p = self.p
        self.new_game_with_a_field(seed=38)
        p.menu('NHelp')
        p.menu('NView', 'MChronicle')
        p.figures_at(1)
        shown = set(self.driver.execute_script(
            'return [...document.querySelectorAll("body *")].map(e => e.textContent).join("") + document.title'))
        shown -= set('\n\t')
        fonts = sorted((pathlib.Path(SITE) / 'v').glob('*/fonts/*.woff2'))
        self.assertEqual(len(fonts), 3)
        for font in fonts:
            with self.subTest(font.name):
                missing = {ch for ch in shown if ord(ch) not in TTFont(font).getBestCmap()}
                self.assertEqual(missing, set())

    def test_served_with_the_headers_of_a_real_server(self):
        version = re.search(r'v/(\w+)/', (pathlib.Path(SITE) / 'index.html').read_text()).group(1)
        cases = [  # path, Accept-Encoding, type, cache, encoding, a document (its policy sent with it)
            ('', 'br, gzip', 'text/html; charset=utf-8', 'no-cache', 'br', True),
            ('sw.js', 'gzip', 'text/javascript; charset=utf-8', 'no-cache', 'gzip', True),
            ('manifest.webmanifest', '', 'application/manifest+json', 'no-cache', None, False),
            (f'v/{version}/tervania-core.wasm', 'gzip;q=0, br', 'application/wasm', 'immutable', 'br', False),
            (f'v/{version}/tervania.js', 'br;q=0', 'text/javascript; charset=utf-8', 'immutable', None, False),
            (f'v/{version}/fonts/LiberationSans-Regular.woff2', 'br', 'font/woff2', 'immutable', None, False),
        ]
        for path, accept, kind, cache, encoding, document in cases:
            with self.subTest(path):
                request = urllib.request.Request(self.base + path, headers={'Accept-Encoding': accept})
                with urllib.request.urlopen(request) as r:
                    body = r.read()
                    h = r.headers
                self.assertEqual(h['X-Content-Type-Options'], 'nosniff')
                if document:
                    self.assertIn("frame-ancestors 'none'", h['Content-Security-Policy'])
                    self.assertEqual(h['Referrer-Policy'], 'no-referrer')
                else:
                    self.assertEqual((h['Content-Security-Policy'], h['Referrer-Policy']), (None, None))
                self.assertEqual(h['Content-Type'], kind)
                self.assertIn(cache, h['Cache-Control'])
                self.assertEqual(h['Content-Encoding'], encoding)
                plain = (pathlib.Path(SITE) / (path or 'index.html')).read_bytes()
                self.assertEqual({'br': brotli.decompress, 'gzip': gzip.decompress, None: bytes}[encoding](body), plain)
        # Nothing outside the site, nothing hidden, nothing that is not there.
        for path in ('../CMakeCache.txt', '%2e%2e/CMakeCache.txt', 'v/', '.hidden', 'missing.js'):
            with self.subTest(path):
                with self.assertRaises(urllib.error.HTTPError) as refused:
                    urllib.request.urlopen(self.base + path)
                self.assertEqual(refused.exception.code, 404)
        # One connection carries request after request, a refusal among them.
        host, port = urllib.parse.urlsplit(self.base).netloc.split(':')
        connection = http.client.HTTPConnection(host, int(port), timeout=10)
        try:
            for path, code in (('/', 200), ('/missing.js', 404), (f'/v/{version}/ui.js', 200)):
                connection.request('GET', path)
                r = connection.getresponse()
                self.assertEqual((r.status, len(r.read()) > 0), (code, code == 200))
                self.assertFalse(r.will_close)
        finally:
            connection.close()

    def test_exit_keeps_the_game_and_starts_afresh(self):
        p = self.p
        self.new_game(seed=18)
        p.build('imPol', *p.find_empty())  # a game nobody played would not be kept
        p.menu('N1', 'MExit')
        self.assertEqual(p.text('LGod'), 'Тервания 2')
        self.assertFalse(p.ctl('BHod').is_enabled())
        cont = p.ctl('MContinue')
        self.assertEqual(cont.get_attribute('aria-disabled'), 'false')


def main():
    global SITE, REPLAY
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    SITE, REPLAY = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(WebEdition)
    only = sys.argv[3:]
    if only:
        suite = unittest.TestSuite(t for t in suite if t.id().split('.')[-1] in only)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    # A failed subtest counts as its test.
    failed = len({getattr(t, 'test_case', t).id() for t, _ in result.failures + result.errors})
    print(f'web: {result.testsRun - failed} passed, {failed} failed')
    return 0 if result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())
