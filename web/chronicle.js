// The chronicle's panel: "Вид" → "Летопись" (F2) opens it over the page, and
// the game goes on beside it; it follows every year the core records. One
// tab per subject, each an SVG chart drawn here from the core's records. The
// tabs, their views, the figures with their colours and every text come
// from the core's tables (through the bridge); the figures' names are the
// columns of the table the export writes. Only the drawing is the page's own.

import { el as html, fromPage, makePanel, toPage } from './ui.js';

const SVG = 'http://www.w3.org/2000/svg';
const grouped = new Intl.NumberFormat('ru-RU', { maximumFractionDigits: 0 });
const plain = new Intl.NumberFormat('ru-RU', { useGrouping: false, maximumFractionDigits: 0 });

const PixelsPerYearLabel = 90;   // room for one label of the years axis
const PixelsPerValueLabel = 45;  // and of a value axis
const PixelsPerPoint = 10;       // years this far apart show their points
const LegendAtTheSideFrom = 7;   // lines: more than a row of the legend holds
const LabelFont = '11px "Liberation Sans", sans-serif';
const PanelSize = [560, 470];  // at first, in the game's pixels: room for the buildings' box of figures
const GameLeftColumn = 262;    // the game's pixels left of the map
const MenuBar = 23;

// A step of 1, 2 or 5 times a power of ten that divides `span` into at most
// `ticks` parts, never below 1 (the figures are whole numbers).
function tickStep(span, ticks) {
  const raw = span / Math.max(ticks, 1);
  if (!(raw > 1)) return 1;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  for (const m of [1, 2, 5, 10]) if (m * magnitude >= raw) return m * magnitude;
  return 10 * magnitude;
}

// The records of `count` years to draw on `columns` pixel columns: all of
// them when they fit twice over, else in each column the lowest and the
// highest, in their order, so that no spike is lost; the first and the last
// year always.
function yearsToDraw(count, columns, value) {
  const buckets = Math.max(columns, 1);
  if (count <= 2 * buckets) return Array.from({ length: count }, (_, i) => i);
  const drawn = [];
  for (let c = 0; c < buckets; ++c) {
    const begin = Math.floor(count * c / buckets), end = Math.floor(count * (c + 1) / buckets);
    let low = begin, high = begin, lowest = value(begin), highest = lowest;
    for (let i = begin + 1; i < end; ++i) {
      const v = value(i);
      if (v < lowest) { low = i; lowest = v; }
      if (v > highest) { high = i; highest = v; }
    }
    drawn.push(Math.min(low, high));
    if (low !== high) drawn.push(Math.max(low, high));
  }
  if (drawn[0] !== 0) drawn.unshift(0);
  if (drawn[drawn.length - 1] !== count - 1) drawn.push(count - 1);
  return drawn;
}

// The runs [begin, end) of the `count` records for which `has` holds, drawn
// on `columns` pixel columns: a record without it is a gap (a figure a year
// read from an older table lacks), but a gap narrower than a column would
// not show, and joins the runs beside it.
function yearRuns(count, columns, has) {
  const runs = [];
  for (let i = 0; i < count;) {
    if (!has(i)) { ++i; continue; }
    let end = i + 1;
    while (end < count && has(end)) ++end;
    const last = runs[runs.length - 1];
    if (last && (i - last[1]) * Math.max(columns, 1) < count) last[1] = end;
    else runs.push([i, end]);
    i = end;
  }
  return runs;
}

// The records of each run that `has` holds for, thinned by yearsToDraw to
// the run's share of the columns by `value`.
function drawnInRuns(count, columns, has, value) {
  return yearRuns(count, columns, has).map(([begin, end]) => {
    const had = [];
    for (let i = begin; i < end; ++i) if (has(i)) had.push(i);
    const share = Math.ceil(Math.max(columns, 1) * had.length / count);
    return yearsToDraw(had.length, share, (j) => value(had[j])).map((j) => had[j]);
  });
}

function node(tag, attributes, parent) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}


const measure = document.createElement('canvas').getContext('2d');
function textWidth(text) {
  measure.font = LabelFont;
  return measure.measureText(text).width;
}

// The place of `v` on a logarithmic axis: the core's symmetric scale,
// sign(v) * log10(1 + |v|), where nothing lies on its own line "0" below
// the line "1" and figures below zero as far below it as above.
const symmetricLog = (v) => Math.sign(v) * Math.log10(1 + Math.abs(v));

// A logarithmic axis over [low, high] mapped onto the pixels [bottom, top]:
// from nothing (or the power of ten below the lowest figure) to the power
// of ten above the highest, labelled at 0 and at the powers of ten, each or
// every few as the room allows; 1 lies close to 0 and is labelled only
// where it has half a label's room.
function logarithmicAxis(low, high, top, bottom) {
  const height = bottom - top, slots = Math.max(2, Math.floor(height / PixelsPerValueLabel));
  const up = Math.floor(Math.log10(Math.max(high, 1))) + 1;
  const down = low <= -1 ? Math.floor(Math.log10(-low)) + 1 : 0;
  const from = symmetricLog(down ? -(10 ** down) : 0), span = symmetricLog(10 ** up) - from;
  const fromOne = symmetricLog(1) / span * slots >= 0.5 ? 0 : 1;
  const values = [], minor = [];
  for (let k = down; down > 0 && k >= fromOne; --k) values.push(-(10 ** k));
  const zero = values.length;
  values.push(0);
  for (let k = fromOne; k <= up; ++k) values.push(10 ** k);
  const every = Math.max(1, Math.ceil(values.length / slots));
  for (let k = 0; k < Math.max(up, down); ++k)
    for (let m = 2; m <= 9; ++m) {
      if (k < up) minor.push(m * 10 ** k);
      if (k < down) minor.push(-m * 10 ** k);
    }
  return { ticks: values.filter((_, i) => (i - zero) % every === 0), minor,
    at: (v) => bottom - (symmetricLog(v) - from) / span * height };
}

// A linear axis over [low, high] with round steps, from a multiple of the
// step below the lowest figure to one above the highest, which lies below
// the top line, never on it; with `intervals` given, that many steps.
function linearAxis(low, high, top, bottom, intervals) {
  const height = bottom - top;
  const step = tickStep(high - low, Math.max(2, Math.floor(height / PixelsPerValueLabel)));
  const from = Math.floor(low / step) * step;
  const natural = high > 0 ? (Math.floor(high / step) + 1) * step : Math.max(0, from + step);
  const n = intervals ?? Math.round((natural - from) / step);
  const to = from + n * step;
  const ticks = [];
  for (let k = 0; k <= n; ++k) ticks.push(from + k * step);
  return { ticks, minor: [], intervals: n, at: (v) => bottom - (v - from) / (to - from) * height };
}

// The chronicle's panel over the page; or with `host`, the same tabs and
// charts laid into that element (a reign's summary), with no title bar of
// their own. `name` begins the data-control of each part (and, in lower
// case, its element ids), so that two can be on the page at once.
export function makeChronicle({ design, closeText, read, exportTable, host: inside = null, name = 'Chronicle' }) {
  const spec = design.chronicle;
  const t = spec.texts;
  const figures = spec.figures;
  const panels = spec.panels;
  let data = { version: null, note: '', years: [] };
  let tab = 0;
  const viewOf = panels.map(() => 0);
  const logOf = panels.map(() => true);  // stocks of a million beside a hundred: both readable
  const hiddenOf = panels.map(() => new Set());
  let geometry = null;  // of the chart drawn, for the pointer
  let pointed = null;   // the record shown under the pointer
  let e = null;         // the panel's elements, once built
  const id = name.toLowerCase();
  let returnFocus = null;  // what had the focus before the panel took it

  const knownOf = panels.map(() => new Set());  // figures met before: the player's choice holds
  const view = () => panels[tab].views[viewOf[tab]];
  const shown = (f) => !hiddenOf[tab].has(f);

  function build() {
    e = {};
    // Scaled with the game (ui.js): its sizes are the game's pixels, its
    // place on the page is set in the page's.
    // In a dialog, it is scaled with the dialog.
    let panel;
    if (inside) {
      panel = html('div', 'chronicle inside', inside);
      panel.dataset.control = name;
    } else {
      const made = makePanel({
        name, className: 'chronicle scaled', role: 'dialog', title: t.title, closeText, close: hide,
      });
      panel = made.panel;
      drag(made.header, panel);
    }
    e.panel = panel;

    e.note = html('p', 'note', panel);
    e.note.dataset.control = name + 'Note';
    e.note.setAttribute('role', 'status');

    const tabs = html('div', 'tabs', panel);
    tabs.dataset.control = name + 'Tabs';
    tabs.setAttribute('role', 'tablist');
    e.tabs = panels.map((p, k) => {
      const b = html('button', null, tabs, p.tab);
      b.type = 'button';
      b.id = `${id}-tab-${k}`;
      b.dataset.control = name + 'Tab' + k;
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-controls', id + '-page');
      b.addEventListener('click', () => choose(k));
      return b;
    });
    tabs.addEventListener('keydown', (ev) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[ev.key];
      if (!step) return;
      ev.preventDefault();
      choose((tab + step + panels.length) % panels.length);
      e.tabs[tab].focus();
    });

    const page = e.page = html('div', 'page', panel);
    page.id = id + '-page';
    page.dataset.control = name + 'Page';
    page.setAttribute('role', 'tabpanel');
    e.options = html('div', 'options', page);
    e.options.dataset.control = name + 'Options';
    e.plotting = html('div', 'plotting', page);
    const host = e.host = html('div', 'chart', e.plotting);
    e.svg = node('svg', { 'data-control': name + 'Chart', role: 'img', tabindex: '0' }, host);
    e.tip = html('div', 'tip', host);
    e.tip.dataset.control = name + 'Tip';
    e.tip.setAttribute('role', 'status');
    e.tip.hidden = true;
    e.legend = html('div', 'legend', e.plotting);
    e.legend.dataset.control = name + 'Legend';
    e.legend.setAttribute('role', 'group');

    const footer = html('footer', null, panel);
    e.export = html('button', null, footer, t.export);
    e.export.type = 'button';
    e.export.dataset.control = name + 'Export';
    e.export.addEventListener('click', exportTable);

    host.addEventListener('pointermove', (ev) => point(ev.clientX, ev.clientY));
    // A finger shows the year it touches, as the pointer over it does.
    host.addEventListener('pointerdown', (ev) => { if (ev.pointerType === 'touch') point(ev.clientX, ev.clientY); });
    host.addEventListener('pointerleave', () => showYear(null));
    e.svg.addEventListener('keydown', stepYear);
    e.svg.addEventListener('blur', () => showYear(null));
    if (!inside) {
      panel.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') hide(); });
      addEventListener('resize', () => place(toPage(panel.offsetLeft), toPage(panel.offsetTop)));
    }
    let pending = false;
    new ResizeObserver(() => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => { pending = false; draw(); });
    }).observe(host);
  }

  // The title bar moves the panel about the page.
  function drag(handle, panel) {
    handle.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0 || ev.target.closest('button')) return;
      const start = [ev.clientX - toPage(panel.offsetLeft), ev.clientY - toPage(panel.offsetTop)];
      handle.setPointerCapture(ev.pointerId);
      const move = (m) => place(m.clientX - start[0], m.clientY - start[1]);
      const stop = () => { handle.removeEventListener('pointermove', move); handle.removeEventListener('pointerup', stop); };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', stop);
    });
  }

  // At (left, top) of the page, within the browser's window, the title bar
  // always in reach.
  function place(left, top) {
    const p = e.panel;
    p.style.left = fromPage(Math.max(0, Math.min(left, innerWidth - toPage(p.offsetWidth)))) + 'px';
    p.style.top = fromPage(Math.max(0, Math.min(top, innerHeight - toPage(32)))) + 'px';
  }

  // The first time beside the game when the browser's window has room
  // for it there; otherwise over the map, leaving the game's left column
  // ("=ХОД=" and the year) in view.
  function open() {
    if (!e && inside) {
      build();
      choose(0);
    }
    if (!e) {
      build();
      e.panel.hidden = false;
      const width = Math.min(PanelSize[0], Math.floor(fromPage(innerWidth)) - 8);
      const height = Math.min(PanelSize[1], Math.floor(fromPage(innerHeight)) - 8);
      e.panel.style.width = width + 'px';
      e.panel.style.height = height + 'px';
      const game = document.getElementById('frame').getBoundingClientRect();
      const beside = innerWidth - game.right >= toPage(width) + 8;
      place(beside ? game.right + 4 : Math.max(game.left + toPage(GameLeftColumn), innerWidth - toPage(width) - 4),
        beside ? game.top : game.top + toPage(MenuBar));
      choose(0);
    }
    if (!e.panel.contains(document.activeElement)) returnFocus = document.activeElement;
    e.panel.hidden = false;
    refresh();
    if (!inside) e.tabs[tab].focus({ preventScroll: true });
  }

  // Closed from the keyboard, the panel gives the focus back to where it was.
  function hide() {
    showYear(null);
    const inside = e.panel.contains(document.activeElement);
    e.panel.hidden = true;
    if (inside && returnFocus && returnFocus.isConnected) returnFocus.focus({ preventScroll: true });
  }

  // After every event: drawn again when the core's records changed.
  function follow(version) {
    if (e && !e.panel.hidden && version !== data.version) refresh();
  }

  function refresh() {
    data = read();
    e.note.textContent = data.note;
    e.note.hidden = data.note === '';
    e.export.disabled = data.years.length === 0;
    draw();
  }

  function choose(k) {
    tab = k;
    e.tabs.forEach((b, i) => {
      b.setAttribute('aria-selected', String(i === k));
      b.tabIndex = i === k ? 0 : -1;
    });
    e.page.setAttribute('aria-labelledby', e.tabs[k].id);
    e.svg.setAttribute('aria-label', panels[k].tab);
    e.legend.setAttribute('aria-label', panels[k].tab);
    showOptions();
    showYear(null);
    draw();
  }

  // The choice between a tab's views, and the logarithmic scale.
  function showOptions() {
    const o = e.options;
    o.replaceChildren();
    const p = panels[tab];
    if (p.views.length > 1)
      p.views.forEach((v, k) => {
        const label = html('label', null, o);
        const radio = html('input', null, label);
        radio.type = 'radio';
        radio.name = id + '-view';
        radio.dataset.control = name + 'View' + k;
        radio.checked = k === viewOf[tab];
        label.append(v.choice);
        radio.addEventListener('change', () => { viewOf[tab] = k; showOptions(); showYear(null); draw(); });
      });
    if (p.views.some((v) => v.log)) {
      const label = html('label', 'log', o);
      const box = html('input', null, label);
      box.type = 'checkbox';
      box.dataset.control = name + 'Log';
      box.checked = logOf[tab];
      box.disabled = !view().log;
      label.append(t.logScale);
      box.addEventListener('change', () => { logOf[tab] = box.checked; draw(); });
    }
    o.hidden = !o.childElementCount;
  }

  function showLegend(drawn) {
    e.plotting.classList.toggle('side', drawn.length >= LegendAtTheSideFrom);
    e.legend.replaceChildren();
    e.legend.hidden = drawn.length < 2;
    for (const f of drawn) {
      const b = html('button', null, e.legend);
      b.type = 'button';
      b.dataset.control = name + 'Series' + f;
      b.setAttribute('aria-pressed', String(shown(f)));
      html('i', null, b).style.background = figures[f].colour;
      b.append(view().legend[f]);
      b.addEventListener('click', () => {
        const hidden = hiddenOf[tab];
        if (!hidden.delete(f)) hidden.add(f);
        showYear(null);
        draw();
        e.legend.querySelector(`[data-control="${name}Series${f}"]`).focus();
      });
    }
  }

  // ---------------------------------------------------------------- the chart

  function draw() {
    if (!e || e.panel.hidden) return;
    const v = view();
    const drawn = [...v.left, ...v.right];
    // A figure met for the first time is on unless the view has it off.
    for (const f of drawn)
      if (!knownOf[tab].has(f)) {
        knownOf[tab].add(f);
        if (v.off.includes(f)) hiddenOf[tab].add(f);
      }
    showLegend(drawn);
    const svg = e.svg;
    svg.replaceChildren();
    const width = e.host.clientWidth, height = e.host.clientHeight;
    geometry = null;
    if (width < 80 || height < 80) return;
    svg.setAttribute('width', width);
    svg.setAttribute('height', height);
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);

    const years = data.years;
    const count = years.length;
    const first = count ? years[0][0] : 0, last = first + Math.max(count - 1, 0);
    // One year alone: up to the next. Steps: each year from half a year
    // before it to half a year after it.
    const from = v.steps ? first - 0.5 : first, to = v.steps ? last + 0.5 : Math.max(last, first + 1);
    const logarithmic = v.log && logOf[tab];
    const range = (list, stacked) => {
      let low = 0, high = 0;
      for (const y of years) {
        let sum = 0;
        for (const f of list) {
          if (!shown(f) || y[f] === null) continue;
          sum += y[f];
          low = Math.min(low, y[f]);
          high = Math.max(high, stacked ? sum : y[f]);
        }
      }
      return [low, high];
    };
    const top = 12, bottom = height - 40;
    let left = logarithmic ? logarithmicAxis(...range(v.left, v.stacked), top, bottom)
      : linearAxis(...range(v.left, v.stacked), top, bottom);
    let right = v.right.length ? linearAxis(...range(v.right, false), top, bottom) : null;
    // Two axes with as many steps each: their ticks share the grid's lines.
    if (right && !logarithmic && right.intervals !== left.intervals) {
      const n = Math.max(left.intervals, right.intervals);
      left = linearAxis(...range(v.left, v.stacked), top, bottom, n);
      right = linearAxis(...range(v.right, false), top, bottom, n);
    }
    const widest = (axis) => Math.max(...axis.ticks.map((n) => textWidth(grouped.format(n))));
    const plotLeft = Math.ceil(widest(left)) + (v.leftTitle ? 30 : 14);
    const plotRight = width - (right ? Math.ceil(widest(right)) + (v.rightTitle ? 30 : 14) : 16);
    const plotWidth = plotRight - plotLeft;
    const x = (year) => plotLeft + (year - from) / (to - from) * plotWidth;
    geometry = { first, from, to, count, plotLeft, plotWidth, top, bottom, x, left, right, v };

    const grid = node('g', { class: 'grid' }, svg);
    const plot = node('rect', { class: 'plot', x: plotLeft, y: top, width: plotWidth, height: bottom - top,
      'data-control': name + 'Plot', 'data-from': from, 'data-to': to }, svg);
    svg.insertBefore(plot, grid);
    const labels = node('g', { class: 'labels' }, svg);
    for (const m of left.minor)
      node('line', { class: 'minor', x1: plotLeft, x2: plotRight, y1: left.at(m), y2: left.at(m) }, grid);
    for (const n of left.ticks) {
      const y = left.at(n);
      node('line', { x1: plotLeft, x2: plotRight, y1: y, y2: y }, grid);
      node('text', { x: plotLeft - 6, y: y + 4, 'text-anchor': 'end', 'data-axis': 'left' }, labels)
        .textContent = grouped.format(n);
    }
    if (right)
      for (const n of right.ticks)
        node('text', { x: plotRight + 6, y: right.at(n) + 4, 'data-axis': 'right' }, labels).textContent = grouped.format(n);
    const yearStep = tickStep(to - from, Math.max(2, Math.floor(plotWidth / PixelsPerYearLabel)));
    for (let year = Math.ceil(from / yearStep) * yearStep || 0; year <= to; year += yearStep) {
      node('line', { x1: x(year), x2: x(year), y1: top, y2: bottom }, grid);
      node('text', { x: x(year), y: bottom + 16, 'text-anchor': 'middle' }, labels).textContent = plain.format(year);
    }
    const title = (text, attributes) => { node('text', { class: 'axis-title', ...attributes }, svg).textContent = text; };
    title(figures[0].name, { x: plotLeft + plotWidth / 2, y: height - 6, 'text-anchor': 'middle' });
    if (v.leftTitle)
      title(v.leftTitle, { transform: `translate(12 ${(top + bottom) / 2}) rotate(-90)`, 'text-anchor': 'middle' });
    if (v.rightTitle)
      title(v.rightTitle, { transform: `translate(${width - 8} ${(top + bottom) / 2}) rotate(90)`, 'text-anchor': 'middle' });

    const series = node('g', { class: 'series' }, svg);
    if (count) {
      if (v.stacked) drawStacked(series, v.left, left, x, v.steps);
      for (const f of v.stacked ? [] : v.left) drawLine(series, f, left, x, plotWidth, v.steps);
      for (const f of v.right) drawLine(series, f, right, x, plotWidth, v.steps);
    }
    node('line', { class: 'axis', x1: plotLeft, x2: plotRight, y1: bottom, y2: bottom }, svg);
    node('line', { class: 'axis', x1: plotLeft, x2: plotLeft, y1: top, y2: bottom }, svg);
    if (right) node('line', { class: 'axis', x1: plotRight, x2: plotRight, y1: top, y2: bottom }, svg);
    geometry.cursor = node('g', { class: 'cursor', visibility: 'hidden' }, svg);
    if (pointed !== null) showYear(Math.min(pointed, count - 1));
  }

  // The points [x, y] of the records `drawn` (their indexes) with the
  // values `value(k)` of the k-th of them: one a record, or as steps, each
  // level from half a year before its year to half a year before the next
  // one drawn (after the last, half a year after it).
  function pointsOf(drawn, value, axis, x, steps) {
    const at = (i) => x(geometry.first + i);
    if (!steps) return drawn.map((i, k) => [at(i), axis.at(value(k))]);
    return drawn.flatMap((i, k) => {
      const y = axis.at(value(k));
      return [[at(i - 0.5), y], [k + 1 < drawn.length ? at(drawn[k + 1] - 0.5) : at(i + 0.5), y]];
    });
  }

  const pathOf = (points) => 'M' + points.map(([px, py]) => px.toFixed(1) + ' ' + py.toFixed(1)).join('L');

  // A line in pieces: one for each run of years that have the figure.
  function drawLine(parent, f, axis, x, plotWidth, steps) {
    if (!shown(f)) return;
    const years = data.years;
    const pieces = drawnInRuns(years.length, Math.floor(plotWidth), (i) => years[i][f] !== null, (i) => years[i][f])
      .map((drawn) => pointsOf(drawn, (k) => years[drawn[k]][f], axis, x, steps));
    const colour = figures[f].colour;
    node('path', { class: 'line', d: pieces.map(pathOf).join(''), stroke: colour, 'data-figure': f }, parent);
    if (!steps && years.length * PixelsPerPoint <= plotWidth)
      for (const [px, py] of pieces.flat()) node('circle', { cx: px, cy: py, r: 2.5, fill: colour }, parent);
  }

  // Each figure shown lies on those before it; the years drawn are chosen by
  // the total, so that every layer is drawn at the same years. Where a
  // figure shown is missing from a year, the heights of those above it are
  // unknown: the whole stack has a gap there (switched off, that figure is
  // no longer in the way).
  function drawStacked(parent, list, axis, x, steps) {
    const years = data.years;
    const on = list.filter(shown);
    const runs = drawnInRuns(years.length, Math.floor(geometry.plotWidth / 2),
      (i) => on.every((f) => years[i][f] !== null), (i) => on.reduce((sum, f) => sum + years[i][f], 0));
    const bases = runs.map((drawn) => drawn.map(() => 0));
    for (const f of on) {
      const d = runs.map((drawn, r) => {
        const base = bases[r];
        const lower = pointsOf(drawn, (k) => base[k], axis, x, steps);
        drawn.forEach((i, k) => { base[k] += years[i][f]; });
        const upper = pointsOf(drawn, (k) => base[k], axis, x, steps);
        return pathOf([...upper, ...lower.reverse()]) + 'Z';
      }).join('');
      node('path', { class: 'area', d,
        fill: figures[f].colour, 'data-figure': f }, parent);
    }
  }

  // ---------------------------------------------------------------- the year under the pointer

  function point(clientX, clientY) {
    const g = geometry;
    if (!g || !g.count) return showYear(null);
    const r = e.svg.getBoundingClientRect();
    const px = fromPage(clientX - r.left), py = fromPage(clientY - r.top);
    // A pixel's slack at the edges: a panel scaled with the game lies
    // between the page's pixels.
    if (px < g.plotLeft - 1 || px > g.plotLeft + g.plotWidth + 1 || py < g.top || py > g.bottom) return showYear(null);
    const year = g.from + (px - g.plotLeft) / g.plotWidth * (g.to - g.from);
    showYear(Math.max(0, Math.min(g.count - 1, Math.round(year - g.first))), py);
  }

  // The arrow keys walk the years on a focused chart.
  function stepYear(ev) {
    const g = geometry;
    const moves = { ArrowLeft: -1, ArrowRight: 1, Home: -Infinity, End: Infinity };
    if (!g || !g.count || !(ev.key in moves)) return;
    ev.preventDefault();
    const from = pointed === null ? (moves[ev.key] > 0 ? -1 : g.count) : pointed;
    showYear(Math.max(0, Math.min(g.count - 1, from + moves[ev.key])));
  }

  // The year of record `index` marked on the chart, and its figures in a
  // box beside it: the year, each figure shown, and their total when they
  // lie one on another. Null hides both. While the pointer moves over the
  // same year, only the box follows it.
  function showYear(index, pointerY) {
    const g = geometry;
    pointed = index;
    if (!e || !g || !g.cursor) return;
    if (index === null || index < 0) {
      pointed = null;
      g.marked = null;
      g.cursor.setAttribute('visibility', 'hidden');
      e.tip.hidden = true;
      return;
    }
    if (index === g.marked) return placeTip(pointerY);
    g.marked = index;
    const record = data.years[index];
    const year = g.first + index;
    const cx = g.x(year);
    const v = g.v;
    g.cursor.replaceChildren();
    g.cursor.setAttribute('visibility', 'visible');
    node('line', { x1: cx, x2: cx, y1: g.top, y2: g.bottom }, g.cursor);
    // A figure the year lacks, and a total of figures one of which it
    // lacks, are not known: nothing marked, and said so in the box.
    let sum = 0;
    const rows = [];
    for (const f of [...v.left, ...v.right]) {
      if (!shown(f)) continue;
      rows.push(f);
      sum = sum === null || record[f] === null ? null : sum + record[f];
      const onLeft = v.left.includes(f);
      const axis = onLeft ? g.left : g.right;
      const stacked = v.stacked && onLeft;
      if (record[f] === null || (stacked && (sum === null || record[f] === 0))) continue;  // no layer to mark
      node('circle', { cx, cy: axis.at(stacked ? sum : record[f]), r: 4, fill: figures[f].colour }, g.cursor);
    }
    const tip = e.tip;
    tip.replaceChildren();
    html('b', null, tip, `${figures[0].name} ${plain.format(record[0])}`);
    const table = html('table', null, tip);
    const row = (name, value, colour, f) => {
      const tr = html('tr', null, table);
      if (f !== undefined) tr.dataset.figure = f;
      const label = html('td', null, tr);
      if (colour) html('i', null, label).style.background = colour;
      label.append(name);
      html('td', null, tr, value === null ? t.absent : grouped.format(value));
      return tr;
    };
    for (const f of rows) row(figures[f].name, record[f], figures[f].colour, f);
    if (v.stacked) row(t.total, sum).className = 'total';
    tip.hidden = false;
    placeTip(pointerY);
  }

  // The box beside the marked year's line, on the side with room, below the
  // pointer (or at the top of the plot), within the plot: never over the
  // labels of the axes (where the plot is too small for the box, from its
  // top left corner).
  function placeTip(pointerY) {
    const g = geometry, tip = e.tip;
    const cx = g.x(g.first + g.marked);
    const right = g.plotLeft + g.plotWidth;
    const left = cx + 14 + tip.offsetWidth <= right ? cx + 14 : cx - 14 - tip.offsetWidth;
    const y = pointerY === undefined ? g.top + 8 : pointerY + 14;
    const within = (v, low, high) => Math.max(low, Math.min(v, high));
    tip.style.left = within(left, g.plotLeft, right - tip.offsetWidth) + 'px';
    tip.style.top = within(y, g.top, g.bottom - tip.offsetHeight) + 'px';
  }

  return { open, follow };
}
