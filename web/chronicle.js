// The chronicle's panel: "Вид" → "Летопись" (F2) opens it over the page, and
// the game goes on beside it; it follows every year the core records. One
// tab per subject, each an SVG chart drawn here from the core's records. The
// tabs, their views, the figures with their colours and every text come
// from the core's tables (through the bridge); the figures' names are the
// columns of the table the export writes. Only the drawing is the page's own.

import { html, makePanel } from './panel.js';

const SVG = 'http://www.w3.org/2000/svg';
const grouped = new Intl.NumberFormat('ru-RU', { maximumFractionDigits: 0 });
const plain = new Intl.NumberFormat('ru-RU', { useGrouping: false, maximumFractionDigits: 0 });

const PixelsPerYearLabel = 90;   // room for one label of the years axis
const PixelsPerValueLabel = 45;  // and of a value axis
const PixelsPerPoint = 10;       // years this far apart show their points
const LegendAtTheSideFrom = 7;   // lines: more than a row of the legend holds
const LabelFont = '11px "Liberation Sans", sans-serif';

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

// A value axis over [low, high] mapped onto the pixels [bottom, top]:
// linear with round steps, or logarithmic by decades from 1, where figures
// below 1 lie on the bottom line.
function valueAxis(low, high, logarithmic, top, bottom) {
  const height = bottom - top;
  if (logarithmic) {
    const decades = Math.floor(Math.log10(Math.max(high, 1))) + 1;
    const ticks = [], minor = [];
    for (let d = 0; d <= decades; ++d) {
      ticks.push(10 ** d);
      if (d < decades) for (let m = 2; m <= 9; ++m) minor.push(m * 10 ** d);
    }
    return { ticks, minor, floor: 1, at: (v) => bottom - Math.log10(Math.max(v, 1)) / decades * height };
  }
  const step = tickStep(high - low, Math.max(2, Math.floor(height / PixelsPerValueLabel)));
  const from = Math.floor(low / step) * step;
  // The highest figure lies below the top line, never on it.
  const to = high > 0 ? (Math.floor(high / step) + 1) * step : Math.max(0, from + step);
  const ticks = [];
  for (let v = from; v <= to + step / 2; v += step) ticks.push(v);
  return { ticks, minor: [], floor: -Infinity, at: (v) => bottom - (v - from) / (to - from) * height };
}

export function makeChronicle({ design, closeText, read, exportTable }) {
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

  const view = () => panels[tab].views[viewOf[tab]];
  const shown = (f) => !hiddenOf[tab].has(f);

  function build() {
    e = {};
    const { panel, header } = makePanel({
      name: 'Chronicle', className: 'chronicle', role: 'dialog', title: t.title, closeText, close: hide,
    });
    e.panel = panel;
    drag(header, panel);

    e.note = html('p', 'note', panel);
    e.note.dataset.control = 'ChronicleNote';
    e.note.setAttribute('role', 'status');

    const tabs = html('div', 'tabs', panel);
    tabs.dataset.control = 'ChronicleTabs';
    tabs.setAttribute('role', 'tablist');
    e.tabs = panels.map((p, k) => {
      const b = html('button', null, tabs, p.tab);
      b.type = 'button';
      b.id = 'chronicle-tab-' + k;
      b.dataset.control = 'ChronicleTab' + k;
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-controls', 'chronicle-page');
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
    page.id = 'chronicle-page';
    page.dataset.control = 'ChroniclePage';
    page.setAttribute('role', 'tabpanel');
    e.options = html('div', 'options', page);
    e.options.dataset.control = 'ChronicleOptions';
    e.plotting = html('div', 'plotting', page);
    const host = e.host = html('div', 'chart', e.plotting);
    e.svg = node('svg', { 'data-control': 'ChronicleChart', role: 'img', tabindex: '0' }, host);
    e.tip = html('div', 'tip', host);
    e.tip.dataset.control = 'ChronicleTip';
    e.tip.setAttribute('role', 'status');
    e.tip.hidden = true;
    e.legend = html('div', 'legend', e.plotting);
    e.legend.dataset.control = 'ChronicleLegend';
    e.legend.setAttribute('role', 'group');

    const footer = html('footer', null, panel);
    e.export = html('button', null, footer, t.export);
    e.export.type = 'button';
    e.export.dataset.control = 'ChronicleExport';
    e.export.addEventListener('click', exportTable);

    host.addEventListener('pointermove', (ev) => point(ev.clientX, ev.clientY));
    host.addEventListener('pointerleave', () => showYear(null));
    e.svg.addEventListener('keydown', stepYear);
    e.svg.addEventListener('blur', () => showYear(null));
    panel.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') hide(); });
    addEventListener('resize', () => place(panel.offsetLeft, panel.offsetTop));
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
      const start = [ev.clientX - panel.offsetLeft, ev.clientY - panel.offsetTop];
      handle.setPointerCapture(ev.pointerId);
      const move = (m) => place(m.clientX - start[0], m.clientY - start[1]);
      const stop = () => { handle.removeEventListener('pointermove', move); handle.removeEventListener('pointerup', stop); };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', stop);
    });
  }

  // Within the browser's window, the title bar always in reach.
  function place(left, top) {
    const p = e.panel;
    p.style.left = Math.max(0, Math.min(left, innerWidth - p.offsetWidth)) + 'px';
    p.style.top = Math.max(0, Math.min(top, innerHeight - 32)) + 'px';
  }

  // The first time at the right of the browser's window, leaving the
  // game's left column ("=ХОД=" and the year) in view.
  function open() {
    if (!e) {
      build();
      e.panel.hidden = false;
      const width = Math.max(360, Math.min(760, Math.round(innerWidth * 0.58)));
      e.panel.style.width = width + 'px';
      e.panel.style.height = Math.max(300, Math.min(520, innerHeight - 24)) + 'px';
      place(innerWidth - width - 12, 12);
      choose(0);
    }
    e.panel.hidden = false;
    refresh();
    e.tabs[tab].focus({ preventScroll: true });
  }

  function hide() {
    showYear(null);
    e.panel.hidden = true;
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
        radio.name = 'chronicle-view';
        radio.dataset.control = 'ChronicleView' + k;
        radio.checked = k === viewOf[tab];
        label.append(v.choice);
        radio.addEventListener('change', () => { viewOf[tab] = k; showOptions(); showYear(null); draw(); });
      });
    if (p.views.some((v) => v.log)) {
      const label = html('label', 'log', o);
      const box = html('input', null, label);
      box.type = 'checkbox';
      box.dataset.control = 'ChronicleLog';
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
      b.dataset.control = 'ChronicleSeries' + f;
      b.setAttribute('aria-pressed', String(shown(f)));
      html('i', null, b).style.background = figures[f].colour;
      b.append(figures[f].name);
      b.addEventListener('click', () => {
        const hidden = hiddenOf[tab];
        if (!hidden.delete(f)) hidden.add(f);
        showYear(null);
        draw();
        e.legend.querySelector(`[data-control="ChronicleSeries${f}"]`).focus();
      });
    }
  }

  // ---------------------------------------------------------------- the chart

  function draw() {
    if (!e || e.panel.hidden) return;
    const v = view();
    const drawn = [...v.left, ...v.right];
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
    const first = count ? years[0][0] : 0;
    const from = first, to = Math.max(first + count - 1, first + 1);  // one year alone: up to the next
    const logarithmic = v.log && logOf[tab];
    const range = (list, stacked) => {
      let low = 0, high = 0;
      for (const y of years) {
        let sum = 0;
        for (const f of list) {
          if (!shown(f)) continue;
          sum += y[f];
          low = Math.min(low, y[f]);
          high = Math.max(high, stacked ? sum : y[f]);
        }
      }
      return [low, high];
    };
    const top = 12, bottom = height - 40;
    const left = valueAxis(...range(v.left, v.stacked), logarithmic, top, bottom);
    const right = v.right.length ? valueAxis(...range(v.right, false), false, top, bottom) : null;
    const widest = (axis) => Math.max(...axis.ticks.map((n) => textWidth(grouped.format(n))));
    const plotLeft = Math.ceil(widest(left)) + (v.leftTitle ? 30 : 14);
    const plotRight = width - (right ? Math.ceil(widest(right)) + (v.rightTitle ? 30 : 14) : 16);
    const plotWidth = plotRight - plotLeft;
    const x = (year) => plotLeft + (year - from) / (to - from) * plotWidth;
    geometry = { first, from, to, count, plotLeft, plotWidth, top, bottom, x, left, right, v };

    const grid = node('g', { class: 'grid' }, svg);
    const plot = node('rect', { class: 'plot', x: plotLeft, y: top, width: plotWidth, height: bottom - top,
      'data-control': 'ChroniclePlot', 'data-from': from, 'data-to': to }, svg);
    svg.insertBefore(plot, grid);
    const labels = node('g', { class: 'labels' }, svg);
    for (const m of left.minor)
      node('line', { class: 'minor', x1: plotLeft, x2: plotRight, y1: left.at(m), y2: left.at(m) }, grid);
    for (const n of left.ticks) {
      const y = left.at(n);
      node('line', { x1: plotLeft, x2: plotRight, y1: y, y2: y }, grid);
      node('text', { x: plotLeft - 6, y: y + 4, 'text-anchor': 'end' }, labels).textContent = grouped.format(n);
    }
    if (right)
      for (const n of right.ticks)
        node('text', { x: plotRight + 6, y: right.at(n) + 4 }, labels).textContent = grouped.format(n);
    const yearStep = tickStep(to - from, Math.max(2, Math.floor(plotWidth / PixelsPerYearLabel)));
    for (let year = Math.ceil(from / yearStep) * yearStep; year <= to; year += yearStep) {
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
      if (v.stacked) drawStacked(series, v.left, left, x);
      for (const f of v.stacked ? [] : v.left) drawLine(series, f, left, x, plotWidth);
      for (const f of v.right) drawLine(series, f, right, x, plotWidth);
    }
    node('line', { class: 'axis', x1: plotLeft, x2: plotRight, y1: bottom, y2: bottom }, svg);
    node('line', { class: 'axis', x1: plotLeft, x2: plotLeft, y1: top, y2: bottom }, svg);
    if (right) node('line', { class: 'axis', x1: plotRight, x2: plotRight, y1: top, y2: bottom }, svg);
    geometry.cursor = node('g', { class: 'cursor', visibility: 'hidden' }, svg);
    if (pointed !== null) showYear(Math.min(pointed, count - 1));
  }

  function drawLine(parent, f, axis, x, plotWidth) {
    if (!shown(f)) return;
    const years = data.years;
    const value = (i) => Math.max(years[i][f], axis.floor);
    const drawn = yearsToDraw(years.length, Math.floor(plotWidth), value);
    const points = drawn.map((i) => [x(geometry.first + i), axis.at(value(i))]);
    const colour = figures[f].colour;
    node('path', { class: 'line', d: 'M' + points.map(([px, py]) => px.toFixed(1) + ' ' + py.toFixed(1)).join('L'),
      stroke: colour, 'data-figure': f }, parent);
    if (years.length * PixelsPerPoint <= plotWidth)
      for (const [px, py] of points) node('circle', { cx: px, cy: py, r: 2.5, fill: colour }, parent);
  }

  // Each figure shown lies on those before it; the years drawn are chosen by
  // the total, so that every layer is drawn at the same years.
  function drawStacked(parent, list, axis, x) {
    const years = data.years;
    const on = list.filter(shown);
    const drawn = yearsToDraw(years.length, Math.floor(geometry.plotWidth / 2),
      (i) => on.reduce((sum, f) => sum + years[i][f], 0));
    const base = drawn.map(() => 0);
    for (const f of on) {
      const lower = drawn.map((i, k) => [x(geometry.first + i), axis.at(base[k])]);
      drawn.forEach((i, k) => { base[k] += years[i][f]; });
      const upper = drawn.map((i, k) => [x(geometry.first + i), axis.at(base[k])]);
      const points = [...upper, ...lower.reverse()];
      node('path', { class: 'area', d: 'M' + points.map(([px, py]) => px.toFixed(1) + ' ' + py.toFixed(1)).join('L') + 'Z',
        fill: figures[f].colour, 'data-figure': f }, parent);
    }
  }

  // ---------------------------------------------------------------- the year under the pointer

  function point(clientX, clientY) {
    const g = geometry;
    if (!g || !g.count) return showYear(null);
    const r = e.svg.getBoundingClientRect();
    const px = clientX - r.left, py = clientY - r.top;
    if (px < g.plotLeft || px > g.plotLeft + g.plotWidth || py < g.top || py > g.bottom) return showYear(null);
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
    let sum = 0;
    const rows = [];
    for (const f of [...v.left, ...v.right]) {
      if (!shown(f)) continue;
      sum += record[f];
      rows.push(f);
      const onLeft = v.left.includes(f);
      const axis = onLeft ? g.left : g.right;
      const stacked = v.stacked && onLeft;
      if (stacked && record[f] === 0) continue;  // no layer to mark
      node('circle', { cx, cy: axis.at(stacked ? sum : Math.max(record[f], axis.floor)), r: 4, fill: figures[f].colour }, g.cursor);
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
      html('td', null, tr, grouped.format(value));
      return tr;
    };
    for (const f of rows) row(figures[f].name, record[f], figures[f].colour, f);
    if (v.stacked) row(t.total, sum).className = 'total';
    tip.hidden = false;
    placeTip(pointerY);
  }

  // The box beside the marked year's line, on the side with room, below the
  // pointer (or at the top of the plot), within the chart.
  function placeTip(pointerY) {
    const g = geometry, tip = e.tip;
    const cx = g.x(g.first + g.marked);
    const hostWidth = e.host.clientWidth, hostHeight = e.host.clientHeight;
    const left = cx + 14 + tip.offsetWidth <= hostWidth ? cx + 14 : Math.max(0, cx - 14 - tip.offsetWidth);
    const y = pointerY === undefined ? g.top + 8 : pointerY + 14;
    tip.style.left = left + 'px';
    tip.style.top = Math.max(0, Math.min(y, hostHeight - tip.offsetHeight)) + 'px';
  }

  return { open, follow };
}
