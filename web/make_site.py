"""Makes the web edition's static site from the built module and the page's
sources, ready to be served as it is:

    make_site.py OUT --web WEB --core CORE --assets ASSETS --fonts FONTS
                 --licence COPYRIGHT --texts FILE...

- Everything the page loads lies in one folder named by a hash of its
  contents, v/HASH/, so its names change whenever a byte changes and a
  server may let browsers keep it for a year; only index.html, the service
  worker (sw.js) and the web app manifest are asked for again each time.
- The game's pictures are one module (pictures.js), loaded with the page's
  scripts, instead of one request a picture: each picture an SVG symbol,
  which the page puts in its own document once and draws wherever it is
  shown (a picture of its own document, as an <img> has, costs the browser
  a document and a frame for each).
- The font is Liberation Sans as WOFF2, cut down to the characters the game
  can show: those in the string literals of the core's and the page's
  sources and of the translations in po/ (the TEXTS files), so a text added later brings its letters with
  it. Beside each cut face the whole face is declared too, with the same
  name, for any character outside the cut one (a name typed by the player,
  a letter a later text adds without a rebuild): the browser loads it only
  when such a character is drawn.
- Every file a browser may take compressed has a .br and a .gz beside it.
- The manifest's icons are the game's own SVG icon and PNGs drawn from it.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

import brotli
from fontTools import subset, ttLib

# The faces the page uses: file, weight, style.
FACES = [('LiberationSans-Regular', 400, 'normal'), ('LiberationSans-Bold', 700, 'normal'),
         ('LiberationSans-BoldItalic', 700, 'italic')]
ICON_SIZES = (192, 512)
COMPRESSED = ('.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '.txt', '.json')
# What the page's number formats write beside the digits (Intl, ru-RU): the
# spaces that group thousands and the minus sign.
FORMAT_CHARACTERS = '\u00a0\u202f\u2212'
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'|`((?:[^`\\]|\\.)*)`')


def characters(files):
    """Every character of the string literals in `files`, printable ASCII
    and the number formats' own."""
    found = set(chr(c) for c in range(0x20, 0x7f)) | set(FORMAT_CHARACTERS)
    for f in files:
        for m in STRING.finditer(pathlib.Path(f).read_text(encoding='utf-8')):
            found.update(ch for ch in (m.group(1) or m.group(2) or m.group(3) or '') if ch.isprintable())
    return found


def unicode_range(chars):
    points = sorted(ord(c) for c in chars)
    ranges, start = [], None
    for i, p in enumerate(points):
        if start is None:
            start = p
        if i + 1 == len(points) or points[i + 1] != p + 1:
            ranges.append(f'U+{start:X}' if start == p else f'U+{start:X}-{p:X}')
            start = None
    return ', '.join(ranges)


def woff2(source, target, chars=None):
    options = subset.Options()
    options.flavor = 'woff2'
    options.hinting = False  # the browser draws the outlines smooth, without the font's hints
    options.name_IDs = ['*']  # the names carry the font's licence notice
    options.notdef_outline = True
    options.drop_tables += ['FFTM']  # FontForge's timestamps: nothing a browser reads
    font = ttLib.TTFont(source)
    s = subset.Subsetter(options)
    if chars is None:
        s.populate(unicodes=font.getBestCmap().keys())
    else:
        s.populate(text=''.join(chars))
    s.subset(font)
    subset.save_font(font, str(target), options)


SVG_ROOT = re.compile(r'<svg\b([^>]*)>(.*)</svg>', re.S)
ATTRIBUTE = re.compile(r'([\w:-]+)="([^"]*)"')
# What a picture's root says of the file or of its size, which a symbol
# drawn in the page's document takes from where it is drawn.
ROOT_ONLY = ('xmlns', 'version', 'width', 'height')


def svg_symbol(path, name):
    """The SVG picture at `path` as a <symbol> with the id `name`: its view
    box and the rest of its root's attributes kept, its own ids (gradients)
    prefixed with `name`, so that the pictures of one document never take
    each other's."""
    text = re.sub(r'<!--.*?-->', '', path.read_text(encoding='utf-8'), flags=re.S)
    root = SVG_ROOT.search(text)
    kept = [(k, v) for k, v in ATTRIBUTE.findall(root.group(1)) if k not in ROOT_ONLY and not k.startswith('xmlns:')] \
        if root else []
    if 'viewBox' not in dict(kept):
        raise SystemExit(f'{path}: not an SVG picture with a view box')
    # The page's policy takes no style written in its document's markup.
    if re.search(r'<style\b|\sstyle=', text):
        raise SystemExit(f'{path}: a style in the picture, which the page would not draw; use attributes')
    body = re.sub(r'>\s+<', '><', root.group(2)).strip()
    body = re.sub(r'\bid="([^"]*)"', lambda m: f'id="{name}-{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]*)\)', lambda m: f'url(#{name}-{m.group(1)})', body)
    body = re.sub(r'\bhref="#([^"]*)"', lambda m: f'href="#{name}-{m.group(1)}"', body)
    attributes = ''.join(f' {k}="{v}"' for k, v in kept)
    return f'<symbol id="{name}"{attributes}>{body}</symbol>'


def pictures_module(assets):
    """pictures.js: every SVG picture of `assets` as a symbol (`symbols`,
    the markup of them all) and the id of each under the path the core
    names it by (`ids`)."""
    paths = sorted(assets.rglob('*.svg'))
    ids = {f'assets/{p.relative_to(assets).as_posix()}': f'picture-{k}' for k, p in enumerate(paths)}
    symbols = ''.join(svg_symbol(p, name) for p, name in zip(paths, ids.values()))
    return ('// The game\'s pictures, each an SVG symbol, and its id under the path the core names it by.\n'
            f'export const symbols = {json.dumps(symbols, ensure_ascii=False)};\n'
            f'export const ids = {json.dumps(ids, ensure_ascii=False, indent=0)};\n')


# The page's own modules. Those the start loads (the page's script and what
# it imports, statically, the site's own modules among them) are each
# preloaded by index.html, so that none waits for the one importing it; the
# others (imported with import() when first used) are not, so that the
# start does not fetch them.
PAGE_MODULES = ('tervania.js', 'chronicle.js', 'reign.js', 'settlements.js', 'advisor.js', 'ui.js')
STATIC_IMPORT = re.compile(r'^import\s[^;]*?[\'"]\./([\w.-]+)[\'"]', re.M)


def start_modules(web, page='tervania.js'):
    """The modules the start loads: `page` in the folder `web` and every
    module its imports name, followed through the page's own."""
    found, queue = [], [page]
    while queue:
        name = queue.pop(0)
        if name in found:
            continue
        found.append(name)
        if (web / name).is_file():
            queue += STATIC_IMPORT.findall((web / name).read_text(encoding='utf-8'))
    return found


def misloaded(index, web):
    """What the page `index` (its text) gets wrong of the modules' preloads:
    the modules of the start it does not preload, and the modules loaded
    later that it does."""
    preloaded = set(re.findall(r'<link rel="modulepreload" href="\{\{V\}\}/([^"]+)">', index))
    start = start_modules(web)
    return ([f'{name} is loaded at the start and not preloaded' for name in start if name not in preloaded]
            + [f'{name} is preloaded and not loaded at the start' for name in sorted(preloaded - set(start))])


def make_version(args, folder, chars):
    web = pathlib.Path(args.web)
    for name in PAGE_MODULES + ('tervania.css',):
        shutil.copy(web / name, folder / name)
    for name in ('tervania-core.js', 'tervania-core.wasm'):
        shutil.copy(pathlib.Path(args.core) / name, folder / name)
    assets = pathlib.Path(args.assets)
    (folder / 'pictures.js').write_text(pictures_module(assets), encoding='utf-8')

    fonts = folder / 'fonts'
    (fonts / 'whole').mkdir(parents=True)
    faces = []
    cut_range = unicode_range(chars)
    for name, weight, style in FACES:
        source = pathlib.Path(args.fonts) / f'{name}.ttf'
        woff2(source, fonts / 'whole' / f'{name}.woff2')
        woff2(source, fonts / f'{name}.woff2', chars)
        common = f'font-family: "Liberation Sans"; font-weight: {weight}; font-style: {style}; font-display: swap;'
        # The last face declared is tried first for its characters.
        faces.append(f'@font-face {{ {common} src: url("fonts/whole/{name}.woff2") format("woff2"); }}')
        faces.append(f'@font-face {{ {common} src: url("fonts/{name}.woff2") format("woff2"); '
                     f'unicode-range: {cut_range}; }}')
    (fonts / 'LICENSE.txt').write_text((web / 'fonts-readme.txt').read_text(encoding='utf-8')
                                       + pathlib.Path(args.licence).read_text(encoding='utf-8'), encoding='utf-8')
    css = folder / 'tervania.css'
    css.write_text('\n'.join(faces) + '\n' + css.read_text(encoding='utf-8'), encoding='utf-8')

    icon = assets / 'icon' / 'tervania.svg'
    shutil.copy(icon, folder / 'icon.svg')
    for size in ICON_SIZES:
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', str(folder / f'icon-{size}.png'),
                        str(icon)], check=True)


def digest(folder):
    h = hashlib.sha256()
    for f in sorted(p for p in folder.rglob('*') if p.is_file()):
        h.update(f.relative_to(folder).as_posix().encode() + b'\0' + f.read_bytes())
    return h.hexdigest()[:12]


def compress(site):
    for f in sorted(p for p in site.rglob('*') if p.is_file() and p.suffix in COMPRESSED):
        data = f.read_bytes()
        f.with_name(f.name + '.br').write_bytes(brotli.compress(data, quality=11))
        f.with_name(f.name + '.gz').write_bytes(gzip.compress(data, 9, mtime=0))


def main():
    a = argparse.ArgumentParser()
    a.add_argument('out')
    a.add_argument('--web', required=True)
    a.add_argument('--core', required=True)
    a.add_argument('--assets', required=True)
    a.add_argument('--fonts', required=True)
    a.add_argument('--licence', required=True)
    a.add_argument('--texts', nargs='+', required=True)
    args = a.parse_args()

    site = pathlib.Path(args.out)
    if site.exists():
        shutil.rmtree(site)
    building = site / 'v' / 'next'
    building.mkdir(parents=True)
    chars = characters(args.texts)
    make_version(args, building, chars)
    version = digest(building)
    folder = site / 'v' / version
    building.rename(folder)
    files = sorted(p.relative_to(site).as_posix() for p in folder.rglob('*')
                   if p.is_file() and p.parent.name != 'whole')

    web = pathlib.Path(args.web)
    fill = lambda text: text.replace('{{VERSION}}', version).replace('{{V}}', f'v/{version}')
    index = (web / 'index.html').read_text(encoding='utf-8')
    if misloaded(index, web):
        raise SystemExit('index.html: ' + '; '.join(misloaded(index, web)))
    (site / 'index.html').write_text(fill(index), encoding='utf-8')
    manifest = json.loads(fill((web / 'manifest.webmanifest').read_text(encoding='utf-8')))
    (site / 'manifest.webmanifest').write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + '\n',
                                               encoding='utf-8')
    # The service worker keeps the page and everything it loads at start;
    # the whole faces of the font only once a page has needed them.
    start = ['./', 'manifest.webmanifest'] + files
    (site / 'sw.js').write_text(fill((web / 'sw.js').read_text(encoding='utf-8')).replace(
        '[/* FILES */]', json.dumps(start, indent=0)), encoding='utf-8')
    compress(site)
    print(f'site: version {version}, {len(chars)} characters in the game\'s font', file=sys.stderr)


if __name__ == '__main__':
    main()
