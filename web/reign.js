// The end of a reign on the page: "Завершить правление" asks once and ends
// it, "Итоги правления" shows a reign's figures, the field where a new
// entry's ruler is named and the charts of its whole chronicle (the
// chronicle's own tabs and charts, laid into the dialog), and "Десятка
// лучших" lists the best reigns and opens each one's summary again. Every
// text, line and row comes from the core; the top ten and its reigns'
// chronicles are files the core keeps in its own folder, which the page
// mirrors in the browser's storage (settlements.js). The page loads this
// module when a reign first ends or its first command here is chosen.
import { makeChronicle } from './chronicle.js';
import { button, el, makeDialog } from './ui.js';

// `keepOwnFiles` puts what the core's own folder holds into the browser's
// storage (settlements.js's ownFiles), after each change the core makes there.
export function makeReign({ core, design, fromCore, after, exportTable, keepOwnFiles }) {
  const t = design.reign;

  // ---------------------------------------------------------------- dialogs

  // "Завершить правление": asked once; yes ends the reign.
  function endReign() {
    const box = makeDialog({ name: 'endReign', title: document.title, role: 'alertdialog' });
    box.body.textContent = t.endQuestion;
    const yes = button(box.buttons, t.endYes);
    const no = button(box.buttons, t.endNo);
    let agreed = false;
    yes.addEventListener('click', () => { agreed = true; box.close(); });
    no.addEventListener('click', box.close);
    return box.show(no).then(() => {
      if (!agreed) return;
      core._tv_end_reign();
      after();
    });
  }

  // "Итоги правления" of `report`; resolves with the name in its field
  // (empty when it asks for none).
  function showSummary(report) {
    const box = makeDialog({ name: 'reign', title: t.summaryTitle });
    box.d.classList.add('reign');
    const top = el('div', 'reign-top', box.body);
    const table = el('table', 'figures', top);
    table.dataset.control = 'ReignFigures';
    for (const [label, value] of report.lines) {
      const row = el('tr', null, table);
      el('th', null, row).textContent = label + ':';
      el('td', null, row).textContent = value;
    }
    let input = null;
    if (report.askName) {
      const naming = el('label', 'naming', top);
      el('span', null, naming).textContent = t.namePrompt;
      input = el('input', null, naming);
      input.type = 'text';
      input.dataset.control = 'RulerName';
      input.maxLength = t.maxChars;
      input.value = report.defaultName;
      el('small', null, naming).textContent = t.nameHint;
      input.addEventListener('keydown', (ev) => { if (ev.key === 'Enter') box.close(); });
    }
    const charts = el('div', 'reign-charts', box.body);
    let chronicle = null;
    if (report.hasChronicle) {
      chronicle = makeChronicle({
        design, host: charts, name: 'ReignChronicle',
        read: () => fromCore(core._tv_reign_chronicle()),
        exportTable,
      });
    } else {
      charts.classList.add('none');
      el('p', null, charts).textContent = t.noChronicle;
    }
    const done = button(box.buttons, report.endsGame ? t.newGame : t.close);
    done.dataset.control = 'ReignClose';
    done.addEventListener('click', box.close);
    const closed = box.show(input || done);
    if (input) input.select();
    if (chronicle) chronicle.open();
    return closed.then(() => (input ? input.value : ''));
  }

  // The summary of the reign that has just ended, then the new game.
  function closeReign(report) {
    return showSummary(report).then((name) => {
      const namesChanged = core.ccall('tv_reign_closed', 'number', ['string'], [name]);
      keepOwnFiles();
      return namesChanged;
    });
  }

  // "Десятка лучших": the table as the core keeps it; a row's summary opens
  // over it. A table the core refused is told first.
  async function showTopTen() {
    const rows = fromCore(core._tv_top_ten());
    keepOwnFiles();
    await after();
    const box = makeDialog({ name: 'topTen', title: t.topTenTitle });
    box.d.classList.add('top-ten');
    let chosen = rows.length ? 0 : -1;
    const summary = button(box.buttons, t.showSummary);
    summary.dataset.control = 'TopTenSummary';
    const close = button(box.buttons, t.close);
    close.addEventListener('click', box.close);
    const lines = [];
    const choose = (k) => {
      chosen = k;
      lines.forEach((tr, i) => tr.setAttribute('aria-selected', String(i === k)));
      summary.disabled = k < 0;
    };
    const showChosen = async () => {
      if (chosen < 0) return;
      const past = fromCore(core.ccall('tv_past_reign', 'number', ['string'], [rows[chosen].settlement]));
      keepOwnFiles();
      await after();
      if (past) await showSummary(past);
      lines[chosen]?.focus();
    };
    if (rows.length) {
      const table = el('table', null, box.body);
      table.dataset.control = 'TopTenTable';
      table.setAttribute('role', 'grid');
      table.setAttribute('aria-label', t.topTenTitle);
      const head = el('tr', null, el('thead', null, table));
      for (const c of t.columns) el('th', null, head).textContent = c;
      const body = el('tbody', null, table);
      rows.forEach((row, k) => {
        const tr = el('tr', null, body);
        tr.tabIndex = 0;
        tr.dataset.control = 'TopTenRow' + k;
        row.cells.forEach((cell, c) => {
          const td = el('td', c === 1 || c >= 5 ? null : 'number', tr);
          td.textContent = cell;
        });
        tr.addEventListener('click', () => choose(k));
        tr.addEventListener('dblclick', () => { choose(k); showChosen(); });
        tr.addEventListener('keydown', (ev) => {
          const step = { ArrowDown: 1, ArrowUp: -1 }[ev.key];
          if (step) {
            ev.preventDefault();
            const next = Math.max(0, Math.min(rows.length - 1, k + step));
            choose(next);
            lines[next].focus();
          } else if (ev.key === 'Enter') {
            ev.preventDefault();
            showChosen();
          }
        });
        lines.push(tr);
      });
    } else {
      el('p', 'empty', box.body).textContent = t.empty;
    }
    summary.addEventListener('click', showChosen);
    choose(chosen);
    return box.show(lines[0] || close);
  }

  return { endReign, showTopTen, closeReign };
}
