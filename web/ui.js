// The page's own ways with dialogs, menus, focus and scale, one of each, for
// every menu, panel and dialog the page has or gets:
//
// - scale: setScale(s) is called by the page whenever the game's window is
//   scaled to the browser's; every page dialog and panel follows through
//   the CSS variable --game-scale (`zoom: var(--game-scale)` in the style
//   sheet, the variable held by each dialog and panel as makeDialog() and
//   makePanel() make it), so it is as large beside the game as the game's
//   own controls.
//   A panel placed by hand works in the page's pixels through toPage() and
//   fromPage().
// - dialogs: makeDialog() makes a modal page dialog: labelled by its title
//   and described by its body, the focus kept inside it (Tab and Shift+Tab
//   go round its controls), Esc answers as its cancel button does, scaled
//   with the game. Its show() returns when it is closed.
// - menus: menuKeyboard() gives a menu bar built of role="menuitem"
//   buttons the keyboard: Alt (pressed and let go alone) or F10 reaches the
//   bar and leaves it again, ←/→ go along the bar (an open menu follows),
//   ↓, Enter or Space open a menu, ↑/↓, Home and End go through its items,
//   Enter or Space run one, Esc closes the menu and then leaves the bar. A
//   menu added to the bar is covered as it is built: it needs only an item
//   on the bar with aria-haspopup="menu" and aria-controls naming the menu.
//   A menu within a menu (an element of the bar too, named by its item in
//   the menu the same way) opens with →, Enter or Space on its item, and ←
//   or Esc close it again, back on its item.
// - focus: one ring for every control, in the style sheet (:focus-visible).

let scale = 1, scaled = false;

// Each dialog and panel holds the variable itself, given as it is made and
// again with every new scale; the page's root does not: every element
// below it would inherit the variable, and a new value would have the
// browser style the whole window anew. The same scale again is left alone.
const holdScale = (e) => e.style.setProperty('--game-scale', String(scale));
export function setScale(s) {
  if (scaled && s === scale) return;
  scale = s;
  scaled = true;
  document.querySelectorAll('dialog, .scaled').forEach(holdScale);
}

// Pixels of the page from pixels inside a scaled dialog or panel, and back.
export const toPage = (px) => px * scale;
export const fromPage = (px) => px / scale;
export const gameScale = () => scale;

export function el(tag, className, parent, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  if (parent) parent.appendChild(e);
  return e;
}

// A hidden panel beside the game, `name` its data-control (its parts are
// NameTitle and NameClose), of the ARIA role `role`, titled `title`, with a
// close button labelled `closeText` that calls `close`.
export function makePanel({ name, className, role, title, closeText, close }) {
  const panel = el('section', className, document.body);
  holdScale(panel);
  panel.dataset.control = name;
  panel.setAttribute('role', role);
  panel.setAttribute('aria-label', title);
  panel.hidden = true;
  const header = el('header', 'title', panel);
  header.dataset.control = name + 'Title';
  el('span', null, header, title);
  const shut = el('button', 'close', header, '×');
  shut.type = 'button';
  shut.dataset.control = name + 'Close';
  shut.setAttribute('aria-label', closeText);
  shut.title = closeText;
  shut.addEventListener('click', close);
  return { panel, header };
}

// The panel made by makePanel says `title` and `closeText` anew (the game
// speaks another language).
export function relabelPanel(panel, title, closeText) {
  panel.setAttribute('aria-label', title);
  panel.querySelector('header.title > span').textContent = title;
  const shut = panel.querySelector('header.title > .close');
  shut.setAttribute('aria-label', closeText);
  shut.title = closeText;
}

export function button(host, text) {
  const b = el('button', null, host, text);
  b.type = 'button';
  return b;
}

let dialogs = 0;

// The controls in `root` that take the focus, in order.
export function focusable(root) {
  return [...root.querySelectorAll('button, input, select, textarea, [href], [tabindex]')].filter(
    (e) => !e.disabled && e.tabIndex >= 0 && !e.closest('[hidden]') && e.getClientRects().length);
}

// Tab and Shift+Tab go round the controls of `root` and never leave it.
export function trapFocus(root) {
  root.addEventListener('keydown', (ev) => {
    if (ev.key !== 'Tab') return;
    const list = focusable(root);
    if (!list.length) return;
    const at = list.indexOf(document.activeElement);
    const next = ev.shiftKey ? (at <= 0 ? list.length - 1 : at - 1) : (at === list.length - 1 ? 0 : at + 1);
    ev.preventDefault();
    list[next].focus();
  });
}

// A modal page dialog named `name` (its data-control) with `title`. `role`
// is "dialog" or "alertdialog"; `cancel` runs when Esc is pressed (the
// dialog then closes). Controls go into .body and .buttons; show(focus)
// opens it with the focus on `focus` and resolves once it has closed and
// left the page.
export function makeDialog({ name, title, role = 'dialog', cancel = () => {} }) {
  const d = el('dialog', null, document.body);
  holdScale(d);
  const id = `dialog-${++dialogs}`;
  d.dataset.control = name;
  d.setAttribute('role', role);
  const heading = el('h2', 'title', d, title);
  heading.id = id + '-title';
  const body = el('div', 'body', d);
  body.id = id + '-body';
  d.setAttribute('aria-labelledby', heading.id);
  d.setAttribute('aria-describedby', body.id);
  const buttons = el('div', 'buttons', d);
  trapFocus(d);
  d.addEventListener('cancel', () => cancel());  // Esc: the dialog closes after
  const show = (focus) => new Promise((resolve) => {
    d.addEventListener('close', () => { d.remove(); resolve(); }, { once: true });
    d.showModal();
    (focus || focusable(d)[0] || d).focus();
  });
  return { d, body, buttons, show, close: () => d.close() };
}

// The keyboard of a menu bar: see the top of this file. `open(item)` opens
// the menu of a bar item, `close()` closes the one open; `menuOf(item)` is
// the menu an item opens, or null.
export function menuKeyboard(bar, { open, close }) {
  const tops = () => [...bar.children].filter((e) => e.getAttribute('role') === 'menuitem' && !e.hidden);
  const menuOf = (item) => document.getElementById(item.getAttribute('aria-controls') || '') || null;
  const isOpen = (item) => item.getAttribute('aria-expanded') === 'true';
  // A menu's items: commands, and the commands that switch an aid (menuitemcheckbox).
  const items = (menu) => [...menu.children].filter((e) => /^menuitem/.test(e.getAttribute('role')) && !e.hidden);
  let before = null;  // what had the focus before the bar took it

  // Only one item of the bar is in the tab order: the one last reached.
  const rove = (item) => tops().forEach((t) => { t.tabIndex = t === item ? 0 : -1; });
  rove(tops()[0]);

  const enterBar = () => {
    if (!bar.contains(document.activeElement)) before = document.activeElement;
    const first = tops()[0];
    rove(first);
    first.focus();
  };
  const leaveBar = () => {
    close();
    const back = before && before.isConnected ? before : null;
    before = null;
    if (back && back !== document.body) back.focus();
    else document.activeElement.blur();
  };
  const openAndEnter = (item, last = false) => {
    const menu = menuOf(item);
    if (!menu) return;
    if (!isOpen(item)) open(item);
    const list = items(menu);
    if (list.length) (last ? list[list.length - 1] : list[0]).focus();
  };
  const along = (item, step) => {
    const list = tops();
    const next = list[(list.indexOf(item) + step + list.length) % list.length];
    const wasOpen = list.some(isOpen);
    close();
    rove(next);
    next.focus();
    if (wasOpen && menuOf(next)) openAndEnter(next);
  };

  bar.addEventListener('keydown', (ev) => {
    const item = ev.target.closest('[role^="menuitem"]');
    if (!item) return;
    const menu = item.parentElement === bar ? null : item.parentElement;
    // The item that opens `m`: on the bar, or in the menu around it.
    const opener = (m) => bar.querySelector(`[aria-controls="${m.id}"]`);
    const outer = menu && opener(menu).parentElement !== bar ? opener(menu) : null;
    let top = item;
    while (top.parentElement !== bar) top = opener(top.parentElement);
    const closeInner = () => { menu.hidden = true; outer.setAttribute('aria-expanded', 'false'); outer.focus(); };
    let handled = true;
    switch (ev.key) {
      case 'ArrowRight':
        if (menu && menuOf(item)) openAndEnter(item); else along(top, 1);
        break;
      case 'ArrowLeft':
        if (outer) closeInner(); else along(top, -1);
        break;
      case 'ArrowDown':
      case 'ArrowUp':
        if (!menu) { openAndEnter(item, ev.key === 'ArrowUp'); break; }
        {
          const list = items(menu);
          const at = list.indexOf(item);
          list[(at + (ev.key === 'ArrowDown' ? 1 : -1) + list.length) % list.length].focus();
        }
        break;
      case 'Home':
      case 'End': {
        const list = menu ? items(menu) : tops();
        list[ev.key === 'Home' ? 0 : list.length - 1].focus();
        break;
      }
      case 'Enter':
      case ' ':
        if (menuOf(item)) openAndEnter(item);
        else item.click();
        break;
      case 'Escape':
        if (outer) closeInner();
        else if (menu) { close(); top.focus(); } else leaveBar();
        break;
      case 'Tab':
        close();
        handled = false;
        break;
      default:
        handled = false;
    }
    if (handled) {
      ev.preventDefault();
      ev.stopPropagation();
    }
  });
  bar.addEventListener('focusin', (ev) => {
    if (ev.target.parentElement === bar) rove(ev.target);
  });

  // Alt alone, pressed and let go with no other key between, or F10.
  let altAlone = false;
  document.addEventListener('keydown', (ev) => {
    altAlone = ev.key === 'Alt' && !ev.repeat;
    if (ev.key !== 'F10' || ev.ctrlKey || ev.altKey || ev.metaKey) return;
    if (document.querySelector('dialog[open]')) return;
    ev.preventDefault();
    if (bar.contains(document.activeElement)) leaveBar(); else enterBar();
  }, true);
  document.addEventListener('keyup', (ev) => {
    if (ev.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    if (document.querySelector('dialog[open]')) return;
    ev.preventDefault();
    if (bar.contains(document.activeElement)) leaveBar(); else enterBar();
  }, true);
  document.addEventListener('pointerdown', () => { altAlone = false; }, true);
}
