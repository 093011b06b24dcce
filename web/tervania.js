// The web edition's page: draws the window from the core's layout table and
// screen model, and hands every click, mouse move, timer tick, file answer
// and closed message box to the core. It holds no rule, table or text of the
// game: all of them come from the core through the bridge (web/bridge.cpp).
// The modules imported here are those of the start; the parts of the page
// the start does not show come when first used (onDemand below).
import createTervania from './tervania-core.js';
import { makeAdvisor } from './advisor.js';
import { button, el, makeDialog, menuKeyboard, setScale } from './ui.js';
import { makeSettlements, ownFiles, readKept } from './settlements.js';
import { ids as pictureIds, symbols as pictureSymbols } from './pictures.js';

const SettingsKey = 'tervania.settings';  // the settings kept between visits
const Click = 0, Move = 1;

// The module is compiled (from its preloaded response, as it streams in)
// while the page takes in its style sheet, its font and its pictures.
const coreMade = createTervania({ print: () => {}, printErr: (t) => console.warn(t) });
// The kept settlements are read from the browser's storage meanwhile too.
const keptRead = readKept();

// The style sheet, asked for by the page's head and taken in here, so that
// it never holds back the first paint; the window is built once it is in,
// with the faces of the font it draws its texts in (preloaded too, and cut
// to the game's letters: the whole faces, declared for any other letter,
// are left to load when one is drawn). The upright faces are those of the
// start; the italic one, which only the ruler's name of a game in play
// shows, loads when that is first drawn.
const sheet = el('link', null, document.head);
const styled = new Promise((resolve) => { sheet.onload = sheet.onerror = resolve; });
sheet.rel = 'stylesheet';
sheet.href = new URL('tervania.css', import.meta.url).href;
const fontLoaded = styled.then(() => Promise.all([...document.fonts]
  .filter((face) => face.unicodeRange !== 'U+0-10FFFF' && face.style === 'normal')
  .map((face) => face.load().catch(() => {}))));  // a face that fails: the texts drawn in another

// ------------------------------------------------------------------ pictures

// The game's pictures are the SVG symbols of one hidden <svg> of the page
// (the site's pictures module), and a picture shown is an <svg> that uses
// one of them: no picture costs the browser a document of its own (as an
// <img> of SVG does), and each stays crisp at every scale.
const SVG = 'http://www.w3.org/2000/svg';

function svgNode(tag, attributes, parent) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}

const pictureSheet = svgNode('svg', { class: 'pictures', 'aria-hidden': 'true' });
pictureSheet.innerHTML = pictureSymbols;
document.body.prepend(pictureSheet);

// Shows the picture the core names by `path` in `use` (none for '').
function showPicture(use, path) {
  const id = pictureIds[path];
  if (!id) return use.removeAttribute('href');
  // The same picture again is left alone: a new href makes the <use> anew.
  if (use.getAttribute('href') !== '#' + id) use.setAttribute('href', '#' + id);
}

// A picture filling `host`, with the picture of `path` in it; its <use>.
function picture(host, path) {
  const svg = svgNode('svg', { class: 'picture', 'aria-hidden': 'true' }, host);
  const use = svgNode('use', {}, svg);
  showPicture(use, path);
  return use;
}

// ------------------------------------------------------------------ the core

let core;
try {
  core = await coreMade;
  performance.mark('tervania-core');
} catch (err) {
  document.getElementById('failed').hidden = false;
  throw err;
}

// Every call of the page into the core goes through here. An error the
// core raised during a call waits in `failures` to be shown as the desktop
// shows it (a message box with its text), and the game goes on. With
// ?record in the address the calls are written down as they are made,
// for the tests that play the same game on the desktop's core.
const failures = [];
const journal = new URLSearchParams(location.search).has('record') ? [] : null;
for (const name of Object.keys(core).filter((k) => k.startsWith('_tv_') && k !== '_tv_error')) {
  const call = core[name];
  const guarded = (...args) => {
    if (journal) journal.push([name.slice(4), ...args]);
    const result = call(...args);
    core[name] = guarded;  // the loader's first call puts the bare export in its place
    const failure = JSON.parse(core.UTF8ToString(core._tv_error()));
    if (failure !== null) {
      failures.push(failure);
      console.warn('an error inside the game:', failure);
    }
    return result;
  };
  core[name] = guarded;
}
const fromCore = (ptr) => JSON.parse(core.UTF8ToString(ptr));
// The page speaks the language kept in its settings (Russian until one is
// chosen, whatever the browser's); ?lang=en or ?lang=ru chooses it, and the
// choice is kept for the next visits. Everything the page shows comes from
// the core in that language.
loadSettings();
const askedLanguage = new URLSearchParams(location.search).get('lang');
if (askedLanguage !== null) saveSetting('language', askedLanguage);
const design = fromCore(core._tv_design());
document.documentElement.lang = design.language;
const texts = design.texts;
const controls = design.controls;
if (journal) window.tervaniaJournal = { calls: journal, controls: controls.map((c) => c.name) };
const byName = new Map(controls.map((c, i) => [c.name, i]));
const ID = (name) => byName.get(name);
const SavePath = core.UTF8ToString(core._tv_save_path());
const OpenPath = core.UTF8ToString(core._tv_open_path());
const ExportPath = core.UTF8ToString(core._tv_export_path());

// ?seed=N fixes the generator's seed, N from 0 to 4294967295 as the desktop
// program's --seed takes it; otherwise the clock seeds it, as in the desktop
// program.
function seedOfPage() {
  const given = new URLSearchParams(location.search).get('seed');
  if (given !== null && /^\d+$/.test(given) && BigInt(given) <= 4294967295n) return Number(given);
  return Math.floor(Date.now() / 1000) >>> 0;
}
const seed = seedOfPage();

// ------------------------------------------------------------------ building the window

const frame = document.getElementById('frame');
const elements = new Array(controls.length).fill(null);  // each control's element
const parts = new Array(controls.length).fill(null);     // where its caption or picture goes
const windowSize = controls[ID('FTervaniy')].rect;

function font(e, c) {
  e.style.fontSize = c.px + 'px';
  e.style.fontWeight = c.bold ? '700' : '400';
  e.style.fontStyle = c.italic ? 'italic' : 'normal';
}

// The nearest colour behind control i: its own, or what it lies on.
function backgroundOf(i) {
  for (;;) {
    if (controls[i].bg) return controls[i].bg;
    const parent = controls[i].parent;
    if (parent === i) return null;
    i = parent;
  }
}

// How far apart two colours ("#rrggbb") stand for the eye: the ratio of
// their relative luminances, from 1 to 21.
function luminance(colour) {
  const [r, g, b] = [1, 3, 5].map((k) => {
    const v = parseInt(colour.slice(k, k + 2), 16) / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

// A text of the game's palette that stands too close to what it lies on
// to be read by everyone keeps its colour and gets an outline: dark round
// a light text, light round a dark one.
function outlineIfFaint(e, c, i) {
  const fg = c.fg || '#000000', bg = backgroundOf(i);  // the window's text is black
  if (!fg || !bg) return;
  const large = c.px >= 24 || (c.bold && c.px >= 18.67);
  const faint = contrast(fg, bg) < (large ? 3 : 4.5);
  e.classList.toggle('outlined-dark', faint && luminance(fg) >= luminance(bg));
  e.classList.toggle('outlined-light', faint && luminance(fg) < luminance(bg));
}

// Lines around a panel, outside in: the sunken client edge of a single
// border, the outer bevel, the border in the fill colour, the inner bevel.
function panelFrames(e, c) {
  const k = design.colours;
  const layers = [];
  if (c.single) layers.push([k.edgeShadow, k.edgeHighlight, 1, 0], [k.edgeDarkShadow, k.edgeLight, 1, 0]);
  const bevel = (b) => b === 'raised' ? [k.edgeHighlight, k.edgeShadow] : [k.edgeShadow, k.edgeHighlight];
  if (c.outer !== 'none') layers.push([...bevel(c.outer), c.bevelWidth, 0]);
  if (c.inner !== 'none') layers.push([...bevel(c.inner), c.bevelWidth, c.borderWidth]);
  else if (c.borderWidth && layers.length) layers[layers.length - 1][3] = c.borderWidth;
  let host = e;
  for (const [top, bottom, width, gap] of layers) {
    const d = el('div', 'deco', host);
    if (host !== e) { d.style.position = 'absolute'; d.style.inset = (Number(host.dataset.gap) || 0) + 'px'; }
    d.style.borderWidth = width + 'px';
    d.style.borderColor = `${top} ${bottom} ${bottom} ${top}`;
    d.dataset.gap = gap;
    host = d;
  }
}

function groupBox(e, c, i) {
  const caption = el('span', 'caption', e);
  font(caption, c);
  if (c.fg) caption.style.color = c.fg;
  outlineIfFaint(caption, c, i);
  caption.style.background = backgroundOf(i) || 'transparent';
  const box = el('div', 'box', e);
  // The frame's top edge runs through the middle of the caption's line.
  const lineHeight = Math.round(c.px * 1.15);
  box.style.top = (Math.floor(lineHeight / 2) - 1) + 'px';
  if (c.flat) {
    box.style.border = `1px solid ${design.colours.frameLine}`;
  } else {
    box.style.border = `1px solid ${design.colours.edgeShadow}`;
    box.style.boxShadow = `inset 1px 1px 0 ${design.colours.edgeHighlight}, 1px 1px 0 ${design.colours.edgeHighlight}`;
  }
  e.insertBefore(box, caption);
  e.setAttribute('role', 'group');
  parts[i] = caption;
}

// The map is one SVG over the grid's colour: the squares in the field's
// colour with the grid's lines between them, a picture on each square that
// shows one, in the core's order of its cells (column by column), and over
// them the marks of the squares the advisor points out (mapMarks); each
// square's picture and mark carry its cell's number (data-square).
function map(e, c, i) {
  const m = design.map;
  e.classList.add('map');
  e.style.background = design.colours.mapGrid;
  const svg = svgNode('svg', { class: 'squares', width: m.pixels, height: m.pixels, 'aria-hidden': 'true' }, e);
  const side = m.pitch - 1;
  let field = '';
  for (let x = 0; x < m.size; ++x)
    for (let y = 0; y < m.size; ++y) field += `M${x * m.pitch + 1} ${y * m.pitch + 1}h${side}v${side}h-${side}z`;
  svgNode('path', { d: field, fill: design.colours.mapField }, svg);
  const marks = svgNode('g', { class: 'marks' }, svg);
  mapMarks = makeMapMarks(marks);
  const pictureOf = new Array(m.size * m.size).fill(null);  // each square's picture, or null
  const squares = {
    // Square k shows the picture of `path`, or none for ''.
    show(k, path) {
      if (!path) {
        if (pictureOf[k]) pictureOf[k].remove();
        pictureOf[k] = null;
        return;
      }
      if (!pictureOf[k]) {
        const x = Math.floor(k / m.size), y = k % m.size;
        pictureOf[k] = svgNode('use', { 'data-square': k, x: x * m.pitch + 1, y: y * m.pitch + 1, width: side, height: side });
        svg.insertBefore(pictureOf[k], marks);  // under the marks
      }
      showPicture(pictureOf[k], path);
    },
  };
  // The keyboard's square (and the square a first tap marks).
  const cursor = el('span', 'cursor', e);
  cursor.hidden = true;
  cursor.style.width = cursor.style.height = (m.pitch + 1) + 'px';
  squares.cursor = cursor;
  parts[i] = squares;
}

// The marks on the map's squares, in `layer` of its SVG: a square where
// the waiting building may stand is edged in the advisor's colour and
// tinted with it; a square of the advisor's line under the pointer is edged
// more thickly in that line's colour (under the tint, if it has one). Each
// marked square has one group (data-square: its cell, classes "allowed"
// and "pointed") of its edge and its tint; the others none.
let mapMarks = null;

function makeMapMarks(layer) {
  const m = design.map;
  const side = m.pitch - 1;
  const colour = design.advisor.placementMark;
  const marks = new Map();  // square -> its group: { g, edge, tint }
  let allowed = new Set();
  let pointed = new Map();  // square -> the colour of the line
  function draw(k) {
    const isAllowed = allowed.has(k), line = pointed.get(k);
    let mark = marks.get(k);
    if (!isAllowed && !line) {
      if (mark) mark.g.remove();
      marks.delete(k);
      return;
    }
    if (!mark) {
      const x = Math.floor(k / m.size) * m.pitch + 1, y = (k % m.size) * m.pitch + 1;
      const g = svgNode('g', { 'data-square': k, transform: `translate(${x} ${y})` }, layer);
      mark = { g, edge: svgNode('rect', { fill: 'none' }, g),
        tint: svgNode('rect', { width: side, height: side, fill: colour, 'fill-opacity': 0.35 }, g) };
      marks.set(k, mark);
    }
    // A stroke of width w lies half outside its rectangle: the rectangle is
    // set in by w/2, so that the edge lies inside the square, w wide.
    const w = line ? 3 : 2;
    for (const [name, value] of Object.entries({ x: w / 2, y: w / 2, width: side - w, height: side - w,
      stroke: line || colour, 'stroke-width': w }))
      mark.edge.setAttribute(name, value);
    mark.tint.toggleAttribute('hidden', !isAllowed);
    mark.g.classList.toggle('allowed', isAllowed);
    mark.g.classList.toggle('pointed', !!line);
  }
  const redraw = (before, after) => new Set([...before.keys(), ...after.keys()]).forEach(draw);
  return {
    allow(squares) {
      const before = allowed;
      allowed = new Set(squares);
      redraw(before, allowed);
    },
    point(squares, lineColour) {
      const before = pointed;
      pointed = new Map(squares.map((k) => [k, lineColour]));
      redraw(before, pointed);
    },
  };
}

function makeControl(c, i) {
  let e;
  switch (c.kind) {
    case 'button':
    case 'picturebutton':
      e = el('button', 'control');
      e.type = 'button';
      if (c.picture) picture(e, c.picture);
      parts[i] = el('span', null, e);
      break;
    case 'memo':
      e = el('div', 'control memo');
      e.setAttribute('role', 'textbox');
      e.setAttribute('aria-readonly', 'true');
      e.setAttribute('aria-multiline', 'true');
      if (c.centred) e.classList.add('centred');
      if (c.name !== 'MText') e.classList.add('framed-memo');
      e.tabIndex = 0;  // read and scrolled by the keyboard too
      if (c.fg) e.style.color = c.fg;
      parts[i] = e;
      break;
    default:
      e = el('div', 'control ' + c.kind);
  }
  e.dataset.control = c.name;
  const [left, top, width, height] = c.rect;
  e.style.left = left + 'px';
  e.style.top = top + 'px';
  e.style.width = width + 'px';
  e.style.height = height + 'px';
  font(e, c);
  if (c.fg && c.kind !== 'groupbox') e.style.color = c.fg;
  if (c.kind === 'label' || c.kind === 'framed') outlineIfFaint(e, c, i);
  if (c.bg) e.style.background = c.bg;
  if (c.centred && (c.kind === 'label')) e.style.textAlign = 'center';
  if (c.popup) e.title = c.popup;
  if (c.description) e.setAttribute('aria-description', c.description);
  if (c.introducedName) {
    e.setAttribute('aria-label', c.introducedName);
    if (c.kind === 'panel') e.setAttribute('role', 'group');
  }

  if (c.kind === 'panel') panelFrames(e, c);
  else if (c.kind === 'groupbox') groupBox(e, c, i);
  else if (c.kind === 'label' || c.kind === 'framed') parts[i] = e;
  else if (c.name === 'imPole') map(e, c, i);
  else if (c.kind === 'image') parts[i] = picture(e, c.picture);
  if (c.kind === 'image') {
    // A picture with a click is a button to assistive technology, the
    // others are graphics; both are named by what they show.
    e.setAttribute('role', c.click ? 'button' : 'img');
    e.setAttribute('aria-label', c.pictureName);
  } else if (c.click && e.tagName !== 'BUTTON') {
    e.setAttribute('role', 'button');  // a caption that takes a click (the census's filters)
  }
  if (c.click && e.tagName !== 'BUTTON') e.tabIndex = 0;
  return e;
}

function buildWindow() {
  frame.style.width = windowSize[2] + 'px';  // as high as the menu bar and the client area
  buildMenu();
  const client = el('div', 'client', frame);
  client.style.width = windowSize[2] + 'px';
  client.style.height = windowSize[3] + 'px';
  client.style.background = controls[ID('FTervaniy')].bg;
  client.dataset.control = 'FTervaniy';
  controls.forEach((c, i) => {
    if (c.kind === 'window' || c.kind === 'menubar' || c.kind === 'menuitem' || c.kind === 'separator') return;
    const e = makeControl(c, i);
    (c.parent === ID('FTervaniy') ? client : elements[c.parent]).appendChild(e);
    elements[i] = e;
  });
  // The hint line tells a screen reader what lies under the pointer,
  // the map's square included.
  const hint = elements[ID('LText')];
  hint.id = 'hint-line';
  hint.setAttribute('aria-live', 'polite');
  elements[ID('imPole')].setAttribute('aria-describedby', 'hint-line');
  elements[ID('Memo1')].textContent = design.help.join('\n');
}

// ------------------------------------------------------------------ the menu

const keysOf = new Map(design.menuKeys.map((k) => [k.item, k.keys]));
let openMenu = null;
let continueItem = null;
let endReignItem = null;
// What the added commands this page carries out do.
const extraCommands = {
  MContinue: () => settlements.continueKept(),
  MSettlements: () => settlements.openList(),
  MChronicle: () => using(chronicle, (c) => c.open()),
  MAdvisor: () => advisor.open(),
  MPlacementMarks: () => switchPlacementMarks(),
  MEndReign: () => { if (screen.canEndReign) using(reign, (r) => r.endReign()); },
  MTopTen: () => using(reign, (r) => r.showTopTen()),
};
const toggleItems = new Map();  // the added commands that switch an aid, by name
// The items of the commands the core carries out itself ("Отменить",
// "Вернуть"), by name: [item, its caption], shown as the screen says.
const coreItems = new Map();
const runOf = (x) => x.core ? () => coreCommand(x.id) : x.chooses ? () => chooseLanguage(x.chooses) : extraCommands[x.name];
const languageItems = new Map();  // the commands that choose a language, by its code
const extraParts = new Map();  // every added command's item and caption, by name

function menuButton(host, name, caption, keys, top) {
  const e = el('button', top ? 'top' : null, host);
  e.type = 'button';
  e.tabIndex = -1;  // the bar's keyboard (ui.js) puts one item in the tab order
  e.setAttribute('role', 'menuitem');
  e.dataset.control = name;
  const part = el('span', null, e);
  part.textContent = caption;
  // A menu shows its items' keys beside them; a command on the bar itself
  // shows its key when the pointer rests on it.
  if (keys && keys.length && top) {
    e.dataset.key = keys[0];
    e.title = `${caption} (${keys[0]})`;
  }
  else if (keys && keys.length) el('span', 'keys', e).textContent = keys[0];
  return [e, part];
}

function buildMenu() {
  const bar = el('div', 'menubar', frame);
  bar.setAttribute('role', 'menubar');
  bar.dataset.control = 'MMenu1';
  elements[ID('MMenu1')] = bar;
  const menus = new Map();
  controls.forEach((c, i) => {
    if (c.kind !== 'menuitem' && c.kind !== 'separator') return;
    const inMenu = menus.get(c.parent);
    const hasItems = controls.some((d, j) => d.parent === i && j !== i);
    if (c.kind === 'separator') {
      const s = el('div', null, inMenu);
      s.setAttribute('role', 'separator');
      s.dataset.control = c.name;
      elements[i] = s;
      return;
    }
    const [e, part] = menuButton(inMenu || bar, c.name, c.text, keysOf.get(i), !inMenu);
    elements[i] = e;
    parts[i] = part;
    if (hasItems) menus.set(i, subMenu(bar, e, c.text));
    else command(e, () => act(i, Click));
  });
  // The commands this edition adds: a menu or a command before the item of
  // the design the core's table names, or a command in an added menu; what
  // each command does is the page's own, or the core's.
  const added = new Map();
  for (const x of design.extras) {
    if (x.caption === '') {  // a separator in an added menu
      const s = el('div', null, added.get(x.menu));
      s.setAttribute('role', 'separator');
      s.dataset.control = x.name;
      continue;
    }
    const run = runOf(x);
    if (!x.isMenu && !run) continue;
    const before = x.menu ? null : elements[x.before];
    const host = x.menu ? added.get(x.menu) : before.parentNode;
    const [e, part] = menuButton(host, x.name, x.caption, x.keys, host === bar);
    extraParts.set(x.name, [e, part]);
    if (x.toggle) {
      e.setAttribute('role', 'menuitemcheckbox');
      toggleItems.set(x.name, e);
    }
    if (x.chooses) {
      e.setAttribute('role', 'menuitemradio');
      e.lang = x.chooses;  // each language named in its own words, and read so
      languageItems.set(x.chooses, e);
    }
    if (before) before.before(e);
    // A menu in an added menu opens beside that menu.
    if (x.isMenu) added.set(x.name, subMenu(bar, e, x.caption, host === bar ? null : host));
    else command(e, run);
    if (x.name === 'MContinue') continueItem = e;
    if (x.name === 'MEndReign') endReignItem = e;
    if (x.core) coreItems.set(x.name, [e, part]);
  }
  document.addEventListener('click', closeMenu);
  menuKeyboard(bar, { open: (item) => toggleMenu(item, document.getElementById(item.getAttribute('aria-controls'))),
    close: closeMenu });
  showLanguage();
  return bar;
}

// The menu that `item` opens: an item of the bar, or of the menu `within`.
// Every menu is an element of the bar, as the menus of a menu bar are.
function subMenu(bar, item, caption, within = null) {
  const menu = el('div', 'menu', bar);
  menu.setAttribute('role', 'menu');
  menu.setAttribute('aria-label', caption);
  menu.id = 'menu-' + item.dataset.control;
  menu.hidden = true;
  item.setAttribute('aria-haspopup', 'menu');
  item.setAttribute('aria-controls', menu.id);
  item.setAttribute('aria-expanded', 'false');
  item.addEventListener('click', (ev) => {
    ev.stopPropagation();
    // Within a menu, a click keeps open the menu the pointer opened.
    if (!within || menu.hidden) toggleMenu(item, menu);
    // Opened by the pointer, the menu takes the focus only from the keyboard.
    if (ev.detail) item.blur();
  });
  if (within) {
    // Within a menu, the pointer resting on its item opens it, and on
    // another item of that menu closes it again.
    item.addEventListener('mouseenter', () => { if (menu.hidden) toggleMenu(item, menu); });
    within.addEventListener('mouseover', (ev) => {
      const over = ev.target.closest('[role^="menuitem"]');
      if (over && over.parentElement === within && over !== item && !menu.hidden) closeInner(within);
    });
  }
  return menu;
}

function command(item, run) {
  item.addEventListener('click', () => { closeMenu(); if (item.getAttribute('aria-disabled') !== 'true') run(); });
}

// While a menu is open, a click elsewhere only closes it, and the window
// under it sees neither the click nor the pointer's moves, as on the desktop.
let shield = null;

function toggleMenu(item, menu) {
  // A menu within the open one opens beside its item, and the open one stays.
  if (openMenu && openMenu.contains(item)) {
    const opening = menu.hidden;
    closeInner(openMenu);
    if (!opening) return;
    menu.style.left = openMenu.offsetLeft + openMenu.offsetWidth + 'px';
    menu.style.top = openMenu.offsetTop + item.offsetTop + 'px';
    menu.hidden = false;
    item.setAttribute('aria-expanded', 'true');
    return;
  }
  const wasOpen = openMenu === menu;
  closeMenu();
  if (wasOpen) return;
  if (!shield) {
    shield = el('div', 'shield', frame);
    shield.addEventListener('mousedown', (ev) => { ev.preventDefault(); closeMenu(); });
  }
  shield.hidden = false;
  document.body.classList.add('menu-open');
  menu.style.left = item.offsetLeft + 'px';
  menu.hidden = false;
  item.setAttribute('aria-expanded', 'true');
  openMenu = menu;
  // Another tab may have let a settlement go since "Продолжить" was last asked.
  if (menu.contains(continueItem)) settlements.refresh();
}

// Closes the menus opened from the items of `menu`.
function closeInner(menu) {
  for (const item of menu.querySelectorAll('[aria-haspopup="menu"]')) {
    const inner = document.getElementById(item.getAttribute('aria-controls'));
    closeInner(inner);
    inner.hidden = true;
    item.setAttribute('aria-expanded', 'false');
  }
}

function closeMenu() {
  if (!openMenu) return;
  closeInner(openMenu);
  openMenu.hidden = true;
  document.body.classList.remove('menu-open');
  shield.hidden = true;
  frame.querySelectorAll('[aria-expanded="true"]').forEach((e) => e.setAttribute('aria-expanded', 'false'));
  openMenu = null;
}

// ------------------------------------------------------------------ the language

// "Вид" → "Язык": the language spoken is checked.
function showLanguage() {
  for (const [code, item] of languageItems) item.setAttribute('aria-checked', String(code === design.language));
}

// The player chose a language: it is kept in the settings, and the page
// speaks it at once, the game in play going on as it was.
function chooseLanguage(code) {
  saveSetting('language', code);
  speak();
}

// Says every text of the page again in the language the core speaks now
// (the core has said the screen's captions again already): the design's
// texts are taken anew in place, so that every part of the page holding
// them reads the new ones, and what was built from them is relabelled.
function speak() {
  const said = fromCore(core._tv_design());
  if (said.language === design.language) return;
  document.documentElement.lang = design.language = said.language;
  const { kept, ...own } = said.texts;
  Object.assign(texts, own);
  Object.assign(texts.kept, kept);
  // The rest in place too: a part of the page holding one of the design's
  // tables (the reign's texts, the chronicle's) reads the new texts in it.
  for (const [key, value] of Object.entries(said)) {
    const was = design[key];
    if (key === 'texts' || key === 'language') continue;
    if (Array.isArray(was)) was.splice(0, was.length, ...value);
    else if (was && typeof was === 'object') Object.assign(was, value);
    else design[key] = value;
  }
  elements[ID('Memo1')].textContent = design.help.join('\n');
  for (const x of said.extras) {
    const [item, part] = extraParts.get(x.name) || [];
    if (!item) continue;
    part.textContent = x.caption;
  }
  chronicle.made()?.speak(design, texts.closeButton);
  advisor.speak(design, texts.closeButton);
  render(readScreen());
  // The menus are named by their items, and the bar's commands show their
  // keys beside their captions: all of them say the new captions now.
  for (const menu of frame.querySelectorAll('[role="menu"]')) {
    const item = frame.querySelector(`[aria-controls="${menu.id}"]`);
    if (item) menu.setAttribute('aria-label', item.firstElementChild.textContent);
  }
  for (const item of frame.querySelectorAll('[data-key]')) item.title = `${item.firstElementChild.textContent} (${item.dataset.key})`;
  showLanguage();
}

// ------------------------------------------------------------------ showing the screen model

let shown = null;  // what the elements show now
let starting = true;  // until the window is first shown (the start, at the end)
let screen = null;

function setCaption(i, text) {
  const c = controls[i];
  const part = parts[i];
  switch (c.kind) {
    case 'window': document.title = text; return;
    case 'label':
    case 'framed':
      part.textContent = text;
      return;
    case 'groupbox':
    case 'button':
    case 'picturebutton':
    case 'menuitem':
      part.textContent = text;
      part.hidden = text === '';
      return;
    default:
  }
}

const isCaption = (i) => controls[i].kind === 'label' || controls[i].kind === 'framed';

// A caption a little too long is set a little tighter, as the desktop does.
// All of them at once: their widths are read in one layout of the page.
function fitCaptions(list) {
  for (const i of list) parts[i].style.letterSpacing = '0px';
  const excess = list.map((i) => parts[i].scrollWidth - (parts[i].clientWidth - (controls[i].kind === 'framed' ? 4 : 0)));
  list.forEach((i, k) => {
    const length = parts[i].textContent.length;
    if (excess[k] > 0 && length > 1)
      parts[i].style.letterSpacing = -Math.min(design.maxTightening, excess[k] / (length - 1)) + 'px';
  });
}

function render(s) {
  screen = s;
  const captions = [];
  const first = shown === null;
  if (first) shown = { controls: [], memo: -1, map: -1, marks: null, sun: [-1, -1] };
  s.controls.forEach(([text, visible, enabled, live, colour], i) => {
    const was = shown.controls[i] || [];
    const e = elements[i];
    if (first || text !== was[0]) {
      setCaption(i, text);
      if (isCaption(i)) captions.push(i);
    }
    if (e && (first || visible !== was[1])) e.hidden = !visible;
    if (e && (first || live !== was[3] || enabled !== was[2])) {
      if (e.tagName === 'BUTTON' && controls[i].kind !== 'menuitem') e.disabled = !live;
      else if (!enabled || !live) e.setAttribute('aria-disabled', 'true');
      else e.removeAttribute('aria-disabled');
      if (controls[i].kind === 'image' && controls[i].click) e.tabIndex = live ? 0 : -1;
    }
    // Only a control designed with a colour of its own shows one at first;
    // later the core may colour any control.
    if (e && !first && colour !== was[4] && controls[i].kind !== 'menuitem') e.style.background = colour;
    shown.controls[i] = [text, visible, enabled, live, colour];
  });
  // What is read of the layout waits, at the start, for the window's first
  // layout (settleWindow).
  if (!starting) fitCaptions(captions);
  if (s.memoRevision !== shown.memo) {
    elements[ID('MText')].textContent = s.memo.join('\n');
    if (!starting) scrollMemo();
    shown.memo = s.memoRevision;
  }
  if (s.mapRevision !== shown.map) {
    const squares = parts[ID('imPole')];
    s.cells.forEach((cell, k) => squares.show(k, cell === design.bareGrid ? '' : design.cellPictures[cell]));
    shown.map = s.mapRevision;
  }
  showMarks(s.marks);
  showSun(0, s.sun[0]);
  showSun(1, s.sun[1]);
  if (settlements) settlements.follow(s);
  showContinue();
  // "Завершить правление" is offered while a new game may start.
  endReignItem.setAttribute('aria-disabled', String(!s.canEndReign));
  showCoreCommands(s.commands);
  chronicle.made()?.follow(s.chronicle);
  advisor.follow();
}

// The memo's newest line in view.
function scrollMemo() {
  const memo = elements[ID('MText')];
  memo.scrollTop = memo.scrollHeight;
}

// What the first screen reads of the window's layout, once it is laid out:
// every caption fitted, the memo scrolled, the window fitted to the stage.
function settleWindow() {
  fitCaptions(controls.map((_, i) => i).filter(isCaption));
  scrollMemo();
  fit();
}

// The squares where the waiting building may stand.
function showMarks(marks) {
  const key = marks.join(',');
  if (key === shown.marks) return;
  mapMarks.allow(marks);
  shown.marks = key;
}

// The squares of the advisor's line under the pointer, in its colour; none for null.
function markLine(squares, colour) {
  mapMarks.point(squares, colour);
}

// ------------------------------------------------------------------ the aids the player switches

// "Подсветка мест для стройки": the core takes it from the settings; the
// menu shows it ticked while it is on.
function showPlacementMarks() {
  const item = toggleItems.get('MPlacementMarks');
  if (item) item.setAttribute('aria-checked', String(settings.get('placement-marks') === '1'));
}

function switchPlacementMarks() {
  settings.set('placement-marks', settings.get('placement-marks') === '1' ? 0 : 1);
  showPlacementMarks();
  render(readScreen());
}

// The first time the page is played in this browser, the advisor opens
// beside the game with its first steps.
function firstSteps() {
  if (settings.get('first-steps-shown') === '1') return;
  advisor.open();
  settings.set('first-steps-shown', 1);
}

// The captions of the commands the core carries out, and whether they can run.
function showCoreCommands(commands) {
  for (const [name, caption, enabled] of commands) {
    const [item, part] = coreItems.get(name) || [];
    if (!item) continue;
    if (part.textContent !== caption) part.textContent = caption;
    item.setAttribute('aria-disabled', String(!enabled));
  }
}

// "Продолжить" is offered while there is a settlement to continue and a game
// may be opened.
function showContinue() {
  const offered = settlements && settlements.offered() && screen.controls[ID('MOpen')][3];
  continueItem.setAttribute('aria-disabled', String(!offered));
}

function showSun(k, frameIndex) {
  if (frameIndex === shown.sun[k] || frameIndex < 0 || frameIndex >= design.sunFrames.length) return;
  showPicture(parts[ID(k === 0 ? 'imSol' : 'imSol_2')], design.sunFrames[frameIndex]);
  shown.sun[k] = frameIndex;
}

// What the window shows now; what it showed, when the core could not say.
const readScreen = () => fromCore(core._tv_screen()) || screen;

// ------------------------------------------------------------------ events

let answering = false;

// The player's event on control i: the core's dispatch, the screen shown,
// then whatever the core asks for (a file, message boxes, closing).
function act(i, kind, x = 0, y = 0) {
  core._tv_event(i, kind, x, y);
  render(readScreen());
  answer();
}

// An added command of the core's, then the screen shown and what it asks for.
function coreCommand(id) {
  core._tv_command(id);
  render(readScreen());
  answer();
}

// Resolves once nothing is left to answer.
let answered = Promise.resolve();
function answer() {
  if (answering) return answered;
  answering = true;
  const step = () => {
    if (failures.length) return showMessage(failures.shift());
    if (screen.file !== 'none') return chooseFile(screen.file);
    if (screen.messages.length) return showMessage(screen.messages[0]).then(() => core._tv_message_closed());
    if (screen.reign) return reign.use((r) => r.closeReign(screen.reign)).then((named) => { if (named) storeSettings(); });
    return null;
  };
  answered = new Promise((resolve) => {
    const loop = () => {
      const pending = step();
      if (!pending) {
        answering = false;
        if (screen.close) exitGame();
        return resolve();
      }
      // A part of the page that could not be loaded (the network gone
      // before the service worker kept the site) leaves the question for
      // the next event to ask again.
      pending.then(() => { render(readScreen()); loop(); }, () => { answering = false; resolve(); });
    };
    loop();
  });
  return answered;
}

// The message box of an error the core raised, when no event is being
// answered (a tick of a sun's clock).
function showFailures() {
  if (failures.length && !answering) answer();
}

// The innermost control under the pointer, and the pointer in its pixels.
function controlAt(ev) {
  const e = ev.target.closest('[data-control]');
  if (!e || !byName.has(e.dataset.control)) return null;
  const i = byName.get(e.dataset.control);
  if (controls[i].kind === 'menuitem' || controls[i].kind === 'menubar' || controls[i].kind === 'separator') return null;
  const r = e.getBoundingClientRect();
  const scale = r.width / controls[i].rect[2] || 1;
  return { i, e, x: Math.floor((ev.clientX - r.left) / scale), y: Math.floor((ev.clientY - r.top) / scale) };
}

let pressed = null;

// ------------------------------------------------------------------ the map's square

// The square the keyboard points at, or that a first tap marked: shown on
// the map and told by the hint line (the map is described by it).
const MapId = () => ID('imPole');
let marked = null;     // [x, y] of the square marked, or null
let hovered = [0, 0];  // the last square the core was told the pointer is over

function markSquare(square) {
  marked = square;
  const cursor = parts[MapId()].cursor;
  cursor.hidden = square === null;
  if (square === null) return;
  const pitch = design.map.pitch;
  cursor.style.left = (square[0] * pitch) + 'px';
  cursor.style.top = (square[1] * pitch) + 'px';
}

const squareOf = (x, y) => [x, y].map((v) => Math.max(0, Math.min(design.map.size - 1, Math.floor(v / design.map.pitch))));
const squareCentre = ([x, y]) => [x, y].map((v) => v * design.map.pitch + Math.floor(design.map.pitch / 2));
const sameSquare = (a, b) => a && b && a[0] === b[0] && a[1] === b[1];

// The pointer over square `square` of the map, as a move there tells it.
function overSquare(square) {
  hovered = square;
  act(MapId(), Move, ...squareCentre(square));
}

// The map from the keyboard: the arrows move its square (Home and End to
// the row's ends, PageUp and PageDown to the column's), Enter or Space
// presses it as the pointer would (a move there, then the click).
function mapKeys(ev) {
  const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1],
    Home: [-99, 0], End: [99, 0], PageUp: [0, -99], PageDown: [0, 99] };
  const last = design.map.size - 1;
  if (ev.key in steps) {
    const [dx, dy] = steps[ev.key];
    const from = marked || hovered;
    const to = [Math.max(0, Math.min(last, from[0] + dx)), Math.max(0, Math.min(last, from[1] + dy))];
    markSquare(to);
    overSquare(to);
  } else if (ev.key === 'Enter' || ev.key === ' ') {
    const at = marked || hovered;
    markSquare(at);
    overSquare(at);
    if (screen.controls[MapId()][3]) act(MapId(), Click);
  } else {
    return;
  }
  ev.preventDefault();
}

// ------------------------------------------------------------------ the pointer, the finger and the keys

// One model for every control of the window. A mouse or a pen: moves tell
// the core where the pointer is, and pictures, labels and the map take a
// click as the press and release of the left button on them (the map on
// the square under the pointer). A finger: a tap first tells the core it
// is over what was tapped, so the hint line says what it is, then clicks
// it; on the map a first tap only marks its square and tells what lies
// there, and a second tap on the marked square acts on it, so that no
// square is built on by a finger that missed. A tap that slid (a pan or a
// pinch that enlarges the page) does nothing.
const TapSlop = 10;  // pixels of the page a tap may slide
let tapStart = null;

function tap(ev, at) {
  if (!at) return;
  act(at.i, Move, at.x, at.y);
  if (at.i === MapId()) {
    const square = squareOf(at.x, at.y);
    hovered = square;
    if (!sameSquare(square, marked)) return markSquare(square);
    if (screen.controls[at.i][3]) act(at.i, Click);
    return;
  }
  markSquare(null);
  // A button clicks itself (its click event follows the tap).
  if (controls[at.i].click && at.e.tagName !== 'BUTTON') act(at.i, Click);
}

function listen() {
  const client = frame.querySelector('.client');
  client.addEventListener('pointermove', (ev) => {
    if (ev.pointerType === 'touch') return;
    const at = controlAt(ev);
    if (!at) return;
    if (at.i === MapId()) hovered = squareOf(at.x, at.y);
    act(at.i, Move, at.x, at.y);
  });
  client.addEventListener('pointerdown', (ev) => {
    pressed = null;
    if (ev.pointerType === 'touch') {
      tapStart = ev.isPrimary ? [ev.clientX, ev.clientY, ev.pointerId] : null;  // a second finger: a pinch
      return;
    }
    const at = controlAt(ev);
    if (ev.button !== 0 || !at || !controls[at.i].click || at.e.tagName === 'BUTTON') return;
    pressed = at.i;
    if (at.i === MapId()) act(at.i, Move, at.x, at.y);
  });
  client.addEventListener('pointerup', (ev) => {
    const at = controlAt(ev);
    if (ev.pointerType === 'touch') {
      const start = tapStart;
      tapStart = null;
      if (start && start[2] === ev.pointerId && Math.hypot(ev.clientX - start[0], ev.clientY - start[1]) <= TapSlop)
        tap(ev, at);
      return;
    }
    const was = pressed;
    pressed = null;
    if (ev.button === 0 && at && at.i === was) act(at.i, Click);
  });
  client.addEventListener('pointercancel', () => { tapStart = null; });
  client.addEventListener('click', (ev) => {
    const e = ev.target.closest('button[data-control]');
    if (e && byName.has(e.dataset.control)) act(byName.get(e.dataset.control), Click);
  });
  // The keyboard: a control reached by it is described in the hint line,
  // as the pointer over it would have it; Enter or Space clicks a picture
  // or a caption that takes clicks; the map has its square.
  client.addEventListener('focusin', (ev) => {
    const e = ev.target;
    if (!e.matches(':focus-visible') || !byName.has(e.dataset.control)) return;
    const i = byName.get(e.dataset.control);
    if (i === MapId()) {
      markSquare(marked || hovered);
      overSquare(marked);
    } else {
      act(i, Move, Math.floor(controls[i].rect[2] / 2), Math.floor(controls[i].rect[3] / 2));
    }
  });
  client.addEventListener('focusout', (ev) => {
    if (ev.target === elements[MapId()]) markSquare(null);
  });
  client.addEventListener('keydown', (ev) => {
    if (ev.target === elements[MapId()]) return mapKeys(ev);
    if (ev.key !== 'Enter' && ev.key !== ' ') return;
    const e = ev.target.closest('[role="button"][data-control]');
    if (!e || e.tagName === 'BUTTON') return;
    ev.preventDefault();
    const i = byName.get(e.dataset.control);
    if (screen.controls[i][3]) act(i, Click);
  });
  // The menu keys run their commands exactly as a click on them does.
  document.addEventListener('keydown', (ev) => {
    if (answering || document.querySelector('dialog[open]')) return;  // a page dialog answers first
    // Letters by their place on the keyboard, so that Ctrl+S is Ctrl+S in
    // a Russian layout too; with Shift held, a letter's key is another key
    // (Ctrl+Shift+Z is not Ctrl+Z).
    const letter = ev.code.startsWith('Key');
    const key = letter ? ev.code.slice(3) : ev.key;
    const pressedKeys = (ev.ctrlKey ? 'Ctrl+' : '') + (letter && ev.shiftKey ? 'Shift+' : '') + key;
    for (const k of design.menuKeys) {
      if (!k.keys.includes(pressedKeys)) continue;
      ev.preventDefault();
      closeMenu();
      if (screen.controls[k.item][3]) act(k.item, Click);
    }
    for (const x of design.extras) {
      const run = runOf(x);
      if (!x.keys.includes(pressedKeys) || !run) continue;
      ev.preventDefault();
      closeMenu();
      run();
    }
    if (ev.key === 'Escape') closeMenu();
  });
  // The suns' clocks run from start-up whether or not a game exists.
  setInterval(() => { showSun(0, core._tv_tick(0)); showFailures(); }, 200);
  setInterval(() => { showSun(1, core._tv_tick(1)); showFailures(); }, 400);
  // Leaving the page keeps the game in play.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') settlements.keep();
  });
  window.addEventListener('pagehide', () => {
    settlements.keep();
    settlements.leave();
  });
  window.addEventListener('pageshow', (ev) => { if (ev.persisted) render(readScreen()); });
  // Another tab changed the settings: this one goes on with them.
  window.addEventListener('storage', (ev) => {
    if (ev.key === SettingsKey || ev.key === null) {
      loadSettings();
      showPlacementMarks();
      speak();
    }
  });
  window.addEventListener('resize', fit);
}

// ------------------------------------------------------------------ page dialogs

// A message box: modal, the game's title, the text and OK (Esc too).
function showMessage(text) {
  const box = makeDialog({ name: 'message', title: document.title, role: 'alertdialog' });
  box.body.textContent = text;
  const ok = button(box.buttons, texts.okButton);
  ok.addEventListener('click', box.close);
  return box.show(ok);
}

function chooseFile(request) {
  return request === 'save' ? chooseSaveName() : chooseOpenFile();
}

// The name to download a file under, in place of the desktop's save
// dialog: `offered` at first, `suffix` added to a name without it; null
// when cancelled.
function askName(name, title, offered, suffix) {
  let chosen = null;
  const box = makeDialog({ name, title });
  const label = el('label', null, box.body, texts.saveName);
  const input = el('input', null, label);
  input.type = 'text';
  input.value = offered;
  const save = button(box.buttons, texts.saveButton);
  const cancel = button(box.buttons, texts.cancelButton);
  save.addEventListener('click', () => { chosen = input.value.trim() || offered; box.close(); });
  input.addEventListener('keydown', (ev) => { if (ev.key === 'Enter') save.click(); });
  cancel.addEventListener('click', box.close);
  const shown = box.show(input);
  input.select();
  return shown.then(() => {
    if (chosen !== null && !chosen.toLowerCase().endsWith(suffix)) chosen += suffix;
    return chosen;
  });
}

// "Сохранить": the name to download under; the core writes the file.
async function chooseSaveName() {
  const name = await askName('save', controls[ID('MSave')].text, texts.defaultSaveName, texts.suffix);
  if (name === null) return core._tv_file_chosen(0);
  if (core._tv_file_chosen(1)) download(core.FS.readFile(SavePath), name);
}

// The chronicle's "Экспорт в CSV…": the table written by the core's writer,
// downloaded under the name the player gives; `write` writes the game's
// chronicle, or the one of the reign a summary shows.
async function exportChronicle(write = () => core._tv_export_chronicle()) {
  const c = design.chronicle.texts;
  const name = await askName('export', c.exportTitle, c.exportName, c.exportSuffix);
  if (name !== null && write()) download(core.FS.readFile(ExportPath), name, 'text/csv');
}

function download(bytes, name, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = el('a', null, document.body);
  a.href = url;
  a.download = name;
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// "Открыть": the browser's file picker; whatever is picked goes to the
// core's reader, which refuses anything that is not a saved game. No more
// than one byte past the largest save is copied: the reader then refuses
// the file as too large, as it does on the desktop.
const picker = el('input', 'picker', document.body);
picker.type = 'file';
picker.accept = texts.suffix;
picker.dataset.control = 'open';
picker.tabIndex = -1;
picker.setAttribute('aria-label', controls[ID('MOpen')].text);

function chooseOpenFile() {
  return new Promise((resolve) => {
    const done = async () => {
      picker.removeEventListener('change', done);
      picker.removeEventListener('cancel', done);
      const file = picker.files && picker.files[0];
      picker.value = '';
      if (!file) { core._tv_file_chosen(0); return resolve(); }
      try {
        const bytes = new Uint8Array(await file.slice(0, design.maxSaveBytes + 1).arrayBuffer());
        core.FS.writeFile(OpenPath, bytes);
        core._tv_file_chosen(1);
      } catch {
        core._tv_file_chosen(1);  // nothing written: the core says it cannot open the file
      }
      resolve();
    };
    picker.addEventListener('change', done);
    picker.addEventListener('cancel', done);
    picker.click();
  });
}

// ------------------------------------------------------------------ the kept settlements

// What a command of the kept settlements changed, shown, and answered as
// after any event.
function afterCommand() {
  render(readScreen());
  answer();
}

// "Выход": the game is kept and the window starts afresh, as the program
// started again would.
function exitGame() {
  settlements.keep();
  core._tv_start(seed);
  shown = null;
  render(readScreen());
}

// ------------------------------------------------------------------ the settings

// What the page keeps between visits: the desktop's settings file, the same
// text read and written by the core, in the browser's storage. A setting is
// reached by its key, its value the text the file writes (a list's elements
// one a line). A storage that cannot be read or written keeps nothing: the
// settings then last as long as the page.
function loadSettings() {
  let text = '';
  try { text = localStorage.getItem(SettingsKey) ?? ''; } catch { text = ''; }
  core.ccall('tv_settings_load', null, ['string'], [text]);
}

function storeSettings() {
  try {
    localStorage.setItem(SettingsKey, core.UTF8ToString(core._tv_settings_text()));
  } catch (err) {
    console.warn('the settings could not be kept in the browser:', err.message);
  }
}

// Sets one setting and keeps the settings; false when the value is not one
// the setting takes.
function saveSetting(key, value) {
  if (!core.ccall('tv_set_setting', 'number', ['string', 'string'], [key, String(value)])) return false;
  storeSettings();
  return true;
}

const settings = {
  get: (key) => fromCore(core.ccall('tv_setting', 'number', ['string'], [key])),
  set: saveSetting,
};
// For the page's tests and the browser's console.
window.tervaniaSettings = settings;

// ------------------------------------------------------------------ fitting the page

// The window scaled to the stage (the browser's window, whatever the page's
// layout would make of a phone's, less the advisor's panel while it is
// open), and the page's dialogs and panels with it.
function fit() {
  const stage = document.getElementById('stage');
  const w = frame.offsetWidth, h = frame.offsetHeight;
  const width = stage.clientWidth, height = stage.clientHeight;
  const scale = Math.min(width / w, height / h);
  frame.style.transform = `scale(${scale})`;
  frame.style.left = Math.max(0, (width - w * scale) / 2) + 'px';
  frame.style.top = Math.max(0, (height - h * scale) / 2) + 'px';
  setScale(scale);
}

// ------------------------------------------------------------------ start

// The parts of the page the start does not show are modules of their own,
// loaded the first time the player asks for one (the service worker keeps
// them with the rest, for offline play): `use(f)` calls f with the part,
// made once, and resolves with what f returns; `made()` is the part once
// it is made, or null. A module that cannot be loaded is asked for again
// at the next use. While one is on its way the page's body says so
// (data-loading), for the page's tests.
let loading = 0;
function onDemand(load) {
  let part = null, making = null;
  const use = (f) => {
    if (!making) {
      document.body.dataset.loading = ++loading;
      making = load().then((p) => (part = p), (err) => {
        making = null;
        console.warn('a part of the page could not be loaded:', err.message);
        throw err;
      }).finally(() => { if (--loading === 0) delete document.body.dataset.loading; });
    }
    return making.then(f);
  };
  return { use, made: () => part };
}
// A command of a part: nothing more happens when it cannot be loaded.
const using = (part, f) => part.use(f).catch(() => {});

const chronicle = onDemand(() => import('./chronicle.js').then(({ makeChronicle }) => makeChronicle({
  design,
  closeText: texts.closeButton,
  read: () => fromCore(core._tv_chronicle()),
  exportTable: () => exportChronicle(),
})));
const kept = ownFiles(core);
kept.take();
const reign = onDemand(() => import('./reign.js').then(({ makeReign }) => makeReign({
  core, design, fromCore,
  after: () => { render(readScreen()); return answer(); },
  exportTable: () => exportChronicle(() => core._tv_export_reign_chronicle()),
  keepOwnFiles: kept.keep,
})));
const advisor = makeAdvisor({
  design,
  closeText: texts.closeButton,
  read: () => core.UTF8ToString(core._tv_advisor()),
  mark: markLine,
  resized: () => { if (!starting) fit(); },  // at the start, the window is fitted once, beside it
});
// The window is built, given its first screen and fitted once the module,
// the style sheet and the font are in, and the browser paints it once, as
// the player first sees it. The work is cut into tasks the browser runs one
// after the other, free between them, so that none holds the page for long
// (a phone's slower processor lengthens each): the window built, out of
// sight with its contents not even laid out (content-visibility); the game
// started, the kept settlements taken in (a failure to keep one is shown
// in the window) and the first screen written into it, nothing read back
// from its layout; last, the advisor of a first visit opened (its panel is
// scaled with the game, so it is never drawn before the window is
// fitted), the window laid out and what is read of it (the captions
// fitted, the memo scrolled, the window fitted to the stage beside the
// panel), and the window shown. (Waiting for the browser's own frame to
// lay the window out, rather than the last task, costs the start a frame.)
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
await fontLoaded;
await nextTask();
frame.style.visibility = 'hidden';
frame.style.contentVisibility = 'hidden';
buildWindow();
await nextTask();
core._tv_start(seed);
showPlacementMarks();
let settlements = null;
settlements = await makeSettlements({ core, fromCore, texts: texts.kept, afterCommand, onFailure: afterCommand, stored: keptRead });
settlements.onChange(() => { if (screen) showContinue(); });
render(readScreen());
frame.style.contentVisibility = '';
await nextTask();
firstSteps();
settleWindow();
starting = false;
frame.style.visibility = '';
listen();
// A face loaded later (the whole face, for a letter the cut one lacks)
// draws the captions anew: each is fitted again in it.
document.fonts.addEventListener('loadingdone', () => fitCaptions(controls.map((_, i) => i).filter(isCaption)));
await document.fonts.ready;
document.body.dataset.ready = 'true';
// Kept for offline play and installable: the site's service worker.
if ('serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline play:', err.message));
performance.mark('tervania-ready');
