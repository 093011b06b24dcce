// The advisor's panel: "Вид" → "Советник" (F3) opens it at the right of the
// page (below the game on a phone held upright), and the game makes room for
// it beside it (never under it); it asks
// the core again after every event, so it follows every action and every
// year turn. At the top, in a game's first years, the first steps tick
// themselves off; below, what the coming years bring, most urgent first,
// each line with what to do about it. The pointer or the keys on a line mark
// its squares on the map. Every text, colour and line comes from the core
// (through the bridge); only the drawing is the page's own.

import { el as html, makePanel } from './ui.js';

export function makeAdvisor({ design, closeText, read, mark, resized }) {
  const spec = design.advisor;
  const t = spec.texts;
  let e = null;       // the panel's elements, once built
  let said = null;    // the advice shown, as the core wrote it
  let advice = null;
  let pointed = null;  // the line whose squares are marked

  function build() {
    e = {};
    const { panel } = makePanel({
      name: 'Advisor', className: 'advisor', role: 'complementary', title: t.title, closeText, close: hide,
    });
    e.panel = panel;

    const body = html('div', 'body', panel);
    e.steps = html('section', 'steps', body);
    e.steps.dataset.control = 'AdvisorSteps';
    html('h2', null, e.steps, t.firstSteps).id = 'advisor-steps';
    e.stepList = html('div', 'list', e.steps);
    e.stepList.setAttribute('role', 'group');
    e.stepList.setAttribute('aria-labelledby', 'advisor-steps');
    html('h2', null, body, t.forecast);
    e.summary = html('p', 'summary', body);
    e.summary.dataset.control = 'AdvisorSummary';
    e.summary.setAttribute('role', 'status');
    e.lines = html('div', 'lines', body);
    e.lines.dataset.control = 'AdvisorLines';
    e.lines.setAttribute('role', 'list');
    e.lines.setAttribute('aria-label', t.forecast);
    panel.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') hide(); });
  }

  // Open, the panel takes its side of the page from the game's stage (the
  // style sheet: at the right, or below on a phone held upright).
  function show(open) {
    e.panel.hidden = !open;
    document.body.classList.toggle('advisor-open', open);
    resized();
  }

  function open() {
    if (!e) build();
    if (e.panel.hidden) show(true);
    refresh();
  }

  function hide() {
    if (!e || e.panel.hidden) return;
    point(null);
    show(false);
  }

  const isOpen = () => e !== null && !e.panel.hidden;

  // After every event: drawn again when the advisor says something new.
  function follow() {
    if (isOpen()) refresh();
  }

  function refresh() {
    const text = read();
    if (text === said) return;
    said = text;
    advice = JSON.parse(text);
    if (!advice) return;  // the core failed: the page tells of it, and the panel waits
    drawSteps();
    drawLines();
  }

  function drawSteps() {
    e.steps.hidden = !advice.showFirstSteps;
    e.stepList.replaceChildren();
    advice.firstSteps.forEach((step, k) => {
      const item = html('div', step.done ? 'step done' : 'step', e.stepList);
      item.dataset.control = 'AdvisorStep' + k;
      item.setAttribute('role', 'checkbox');
      item.setAttribute('aria-checked', String(step.done));
      item.setAttribute('aria-readonly', 'true');
      item.title = step.done ? t.stepDone : t.stepToDo;
      html('span', 'box', item).setAttribute('aria-hidden', 'true');
      html('span', null, item, step.text);
    });
  }

  function drawLines() {
    e.summary.textContent = advice.summary;
    e.summary.hidden = advice.summary === '';
    e.lines.replaceChildren();
    const was = pointed;
    pointed = null;
    advice.lines.forEach((line, k) => {
      const row = html('div', 'line', e.lines);
      row.dataset.control = 'AdviceLine' + k;
      row.dataset.level = line.level;
      row.tabIndex = 0;
      row.setAttribute('role', 'listitem');
      row.style.borderLeftColor = spec.colours[line.level];
      const text = html('p', 'text', row, line.text);
      if (line.chance) html('span', 'chance', text, ` (${t.chance})`);
      if (line.remedy) html('p', 'remedy', row, t.remedyLead + line.remedy);
      row.setAttribute('aria-label', `${t.severities[line.level]}: ${row.textContent}`);
      row.addEventListener('mouseenter', () => point(k));
      row.addEventListener('mouseleave', () => point(row.contains(document.activeElement) ? k : null));
      row.addEventListener('focus', () => point(k));
      row.addEventListener('blur', () => point(null));
    });
    // The pointer still on a line that says something new marks its squares anew.
    const under = was !== null && e.lines.querySelector(`[data-control="AdviceLine${was}"]:hover`);
    point(under ? was : null);
  }

  // Marks the squares of line k on the map, or none.
  function point(k) {
    pointed = k;
    e.lines.querySelectorAll('.line.pointed').forEach((row) => row.classList.remove('pointed'));
    if (k === null || !advice || !advice.lines[k]) {
      mark([], null);
      return;
    }
    e.lines.children[k].classList.add('pointed');
    const line = advice.lines[k];
    mark(line.squares, spec.colours[line.level]);
  }

  return { open, hide, follow, isOpen };
}
