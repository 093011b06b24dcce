// The kept settlements in the browser: the page's half of what the core
// keeps (src/rules/keeping.h). The core writes each settlement's slot, one
// file, into a folder of its in-memory file system; this module mirrors that
// folder into the browser's IndexedDB as binary data (a record a file, put in
// a transaction the browser writes away from the page's thread), loads it
// back when the page starts, and follows what other tabs of the page keep.
// It holds a lock of the browser's (Web Locks) on the settlement in play, so
// that two tabs never keep the same slot: the core passes by a settlement
// another tab has in play, and makes one opened there a settlement of its
// own. It also shows the list of kept settlements ("Сохраненные
// поселения…"). Every text and rule (what is kept when, the list,
// "Продолжить") is the core's. The other files the core keeps (the top ten)
// are mirrored here too (ownFiles).
import { button, el, makeDialog } from './ui.js';

const DbName = 'tervania';
const Store = 'settlements';  // the slot's file name -> the file's bytes
const LockPrefix = 'tervania-settlement-';
// Where the page kept its one game before: a base64 string and its
// chronicle's table in localStorage. Moved into the kept settlements once.
const LegacyKey = 'tervania.kept';
const LegacyChronicleKey = 'tervania.kept.chronicle';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function finished(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error || new Error('the transaction was aborted'));
  });
}

// The storage, opened when first needed and again after the browser took it
// away (its data cleared, or a later page asking for a newer store); null
// where there is none (a private window may have none): then nothing
// outlasts the page.
let opened = null;
function database() {
  if (!opened)
    opened = (async () => {
      try {
        const open = indexedDB.open(DbName, 1);
        open.onupgradeneeded = () => open.result.createObjectStore(Store);
        const db = await request(open);
        db.onversionchange = () => {
          db.close();
          opened = null;
        };
        return db;
      } catch {
        opened = null;
        return null;
      }
    })();
  return opened;
}

function fromBase64(text) {
  try {
    return Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));
  } catch {
    return new TextEncoder().encode(text);  // not ours: the core's reader refuses it
  }
}

function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// The files the core keeps in a folder of its own (the top ten and its
// reigns' chronicles), mirrored in the browser's localStorage, a key a file
// (OwnKey and its path in that folder). take() fills the core's folder from
// the storage: at the start, before any event, since the end of a reign
// reads the top ten. keep() makes the storage what the folder holds, after
// each change the core makes there.
const OwnKey = 'tervania.own/';

export function ownFiles(core) {
  const ownFolder = core.UTF8ToString(core._tv_own_folder());

  // Every file of the core's own folder, by its path in it.
  function list(folder = ownFolder, into = new Map()) {
    if (!core.FS.analyzePath(folder).exists) return into;
    for (const name of core.FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (core.FS.isDir(core.FS.stat(path).mode)) list(path, into);
      else into.set(path.slice(ownFolder.length + 1), path);
    }
    return into;
  }

  // The keys of the own files in the browser's storage; null where the
  // storage cannot be read (nothing is then kept or taken).
  function storedKeys() {
    try {
      return Object.keys(localStorage).filter((k) => k.startsWith(OwnKey));
    } catch {
      return null;
    }
  }

  // The browser's storage made what the core's folder holds: each file
  // written, each gone removed. A file too large for the storage is left
  // out (a reign's chronicle: its summary then shows no charts).
  function keep() {
    const stored = storedKeys();
    if (stored === null) return;
    const files = list();
    for (const key of stored) if (!files.has(key.slice(OwnKey.length))) localStorage.removeItem(key);
    for (const [name, path] of files) {
      try {
        localStorage.setItem(OwnKey + name, toBase64(core.FS.readFile(path)));
      } catch (err) {
        console.warn('a file of the top ten could not be kept in the browser:', name, err.message);
      }
    }
  }

  function take() {
    const keys = storedKeys();
    if (keys === null) return;
    for (const key of keys) {
      const name = key.slice(OwnKey.length);
      if (name.split('/').some((part) => part === '' || part === '.' || part === '..')) continue;
      const path = ownFolder + '/' + name;
      core.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      core.FS.writeFile(path, fromBase64(localStorage.getItem(key) ?? ''));
    }
  }

  return { keep, take };
}

// Every record of the storage as [names, bytes], read as soon as the page
// starts, while its module still compiles: the start then waits for no
// storage. Null where there is no storage; a failure is met where it is
// awaited.
export function readKept() {
  const reading = (async () => {
    const db = await database();
    if (!db) return null;
    const store = db.transaction(Store).objectStore(Store);
    return Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  })();
  reading.catch(() => {});  // not unhandled while the module compiles
  return reading;
}

// `afterCommand` shows what a command of the core changed, `onFailure` that
// the browser would not store a settlement; `stored` is what readKept read
// at the start.
export async function makeSettlements({ core, fromCore, texts, afterCommand, onFailure, stored }) {
  const folder = core.UTF8ToString(core._tv_kept_folder());
  const pathOf = (name) => `${folder}/${name}`;
  const has = (path) => core.FS.analyzePath(path).exists;
  const call = (name, ...args) => core.ccall(name, 'number', args.map(() => 'string'), args);
  const isSlot = (name) => typeof name === 'string' && name.length < 64 && call('tv_is_kept_name', name) === 1;
  const channel = self.BroadcastChannel ? new BroadcastChannel(`${DbName}-${Store}`) : null;
  let held = null;        // the settlement this page holds the lock of: { id, release }
  let revision = 0;       // the core's revision of the slots last stored
  let inPlay = '';        // the settlement in play when the page last looked
  let offered = false;    // whether "Продолжить" has a settlement to open
  let list = null;        // the list's dialog while it is open: { refresh }
  const listeners = [];

  const changed = () => {
    offered = core._tv_continue_offered() === 1;
    if (list) list.refresh();
    listeners.forEach((f) => f());
  };

  // The slots stored under `names`, into the core's folder.
  async function load(names) {
    const db = await database();
    if (!db) return;
    const store = db.transaction(Store).objectStore(Store);
    put(names, await Promise.all(names.map((k) => request(store.get(k)))));
  }

  // Slot files by name (bytes, or anything else for none), into the core's folder.
  function put(keys, values) {
    keys.forEach((name, i) => {
      if (!isSlot(name)) return;
      if (values[i] instanceof Uint8Array) core.FS.writeFile(pathOf(name), values[i]);
      else if (has(pathOf(name))) core.FS.unlink(pathOf(name));
    });
  }

  // The slots the core wrote or removed since the last time, stored alike;
  // whether they are. Everything is taken from the core before the first
  // wait, so the game may start afresh right after.
  async function store() {
    const names = fromCore(core._tv_kept_changes());
    if (!names.length) return true;
    const files = names.map((name) => [name, has(pathOf(name)) ? core.FS.readFile(pathOf(name)) : null]);
    try {
      const db = await database();
      if (!db) throw new Error('the browser keeps no data for this page');
      const tx = db.transaction(Store, 'readwrite');
      const os = tx.objectStore(Store);
      for (const [name, bytes] of files) {
        if (bytes) os.put(bytes, name);
        else os.delete(name);
      }
      await finished(tx);
    } catch (err) {
      console.warn('the settlement could not be kept in the browser:', err && err.message);
      core._tv_kept_stored(0);
      onFailure();
      return false;
    }
    core._tv_kept_stored(1);
    if (channel) channel.postMessage(names);
    return true;
  }

  // The game kept the old way comes over as a settlement of its own; one
  // that is not a game stays where it was and is never offered.
  async function migrate() {
    let game = null, table = null;
    try {
      game = localStorage.getItem(LegacyKey);
      table = localStorage.getItem(LegacyChronicleKey);
    } catch {
      return;
    }
    if (game === null) return;
    const gamePath = core.UTF8ToString(core._tv_import_path());
    const tablePath = core.UTF8ToString(core._tv_import_chronicle_path());
    core.FS.writeFile(gamePath, fromBase64(game));
    if (table !== null) core.FS.writeFile(tablePath, table);
    const imported = core._tv_import_kept() === 1;
    for (const p of [gamePath, tablePath]) if (has(p)) core.FS.unlink(p);
    if (!imported || !(await store())) return;
    localStorage.removeItem(LegacyKey);
    localStorage.removeItem(LegacyChronicleKey);
  }

  // Which settlements other tabs of the page have in play, told to the core.
  // The browser tells nobody when a tab lets one go (closed, or gone to
  // another page, which lets go a moment after the next page starts): while
  // another tab holds one, it is asked again every second.
  let elsewhere = '', asking = null;
  async function learnHeldElsewhere() {
    let names = [];
    try {
      if (navigator.locks) names = (await navigator.locks.query()).held.map((l) => l.name);
    } catch { /* nothing to learn */ }
    const mine = held ? LockPrefix + held.id : null;
    const ids = names.filter((n) => n.startsWith(LockPrefix) && n !== mine).map((n) => n.slice(LockPrefix.length));
    const now = ids.sort().join(',');
    const moved = now !== elsewhere;
    elsewhere = now;
    call('tv_held_elsewhere', now);
    if (ids.length && !asking)
      asking = setTimeout(async () => {
        asking = null;
        if (await learnHeldElsewhere()) changed();
      }, 1000);
    return moved;
  }

  // The settlement in play here holds its lock as long as it is in play.
  function hold(id) {
    if ((held ? held.id : '') === id) return;
    if (held) held.release();
    held = null;
    if (!id || !navigator.locks) return;
    let release;
    const until = new Promise((resolve) => { release = resolve; });
    held = { id, release };
    navigator.locks.request(LockPrefix + id, () => until).catch(() => {});
  }

  if (channel)
    channel.onmessage = async (ev) => {
      if (!Array.isArray(ev.data)) return;
      await load(ev.data);
      await learnHeldElsewhere();
      changed();
    };

  // ---------------------------------------------------------------- the list

  function openList() {
    const box = makeDialog({ name: 'settlements', title: texts.title });
    const { d, body, buttons } = box;
    d.classList.add('settlements');
    const table = el('table', null, body);
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-label', texts.title);
    const head = el('tr', null, el('thead', null, table));
    texts.columns.forEach((c) => el('th', null, head, c));
    const rowsHost = el('tbody', null, table);
    const note = el('p', 'note', body);
    const openButton = button(buttons, texts.open);
    const deleteButton = button(buttons, texts.delete);
    const closeButton = button(buttons, texts.close);
    let rows = [], chosen = null;

    const choose = (id) => {
      chosen = rows.some((r) => r.id === id) ? id : (rows[0] ? rows[0].id : null);
      const row = rows.find((r) => r.id === chosen);
      [...rowsHost.children].forEach((tr) => tr.setAttribute('aria-selected', String(tr.dataset.id === chosen)));
      openButton.disabled = !(row && row.open);
      deleteButton.disabled = !(row && row.delete);
    };
    const refresh = () => {
      const data = fromCore(core._tv_kept_list());
      rows = data.rows;
      rowsHost.replaceChildren();
      for (const r of rows) {
        const tr = el('tr', null, rowsHost);
        tr.dataset.id = r.id;
        tr.tabIndex = 0;
        r.cells.forEach((c, i) => el('td', i < 3 ? 'number' : null, tr, c));
        tr.addEventListener('click', () => choose(r.id));
        tr.addEventListener('dblclick', () => open(r.id));
        tr.addEventListener('keydown', (ev) => {
          const step = { ArrowDown: 1, ArrowUp: -1 }[ev.key];
          if (ev.key === 'Enter') open(r.id);
          else if (!step) return;
          else (tr[step > 0 ? 'nextElementSibling' : 'previousElementSibling'] || tr).focus();
          ev.preventDefault();
        });
        tr.addEventListener('focus', () => choose(r.id));
      }
      note.textContent = data.note;
      choose(chosen);
    };
    const open = (id) => {
      const row = rows.find((r) => r.id === id);
      if (!row || !row.open) return;
      d.close();
      learnHeldElsewhere().then(() => {
        call('tv_open_kept', id);
        afterCommand();
      });
    };
    const remove = async (id) => {
      const row = rows.find((r) => r.id === id);
      if (!row || !row.delete || !(await confirm(row.question))) return;
      await learnHeldElsewhere();
      call('tv_delete_kept', id);
      afterCommand();
      refresh();
    };
    openButton.addEventListener('click', () => open(chosen));
    deleteButton.addEventListener('click', () => remove(chosen));
    closeButton.addEventListener('click', box.close);
    list = { refresh };
    refresh();
    box.show(rowsHost.firstElementChild || closeButton).then(() => { list = null; });
  }

  // Deleting asks first; "Отмена" is the answer Esc and Enter give.
  function confirm(question) {
    let yes = false;
    const box = makeDialog({ name: 'confirm', title: texts.title, role: 'alertdialog' });
    box.body.textContent = question;
    button(box.buttons, texts.delete).addEventListener('click', () => { yes = true; box.close(); });
    const no = button(box.buttons, texts.cancel);
    no.addEventListener('click', box.close);
    return box.show(no).then(() => yes);
  }

  // ---------------------------------------------------------------- start

  try {
    const all = await stored;
    if (all) put(...all);
    await migrate();
  } catch (err) {
    console.warn('the kept settlements could not be read:', err && err.message);
  }
  await learnHeldElsewhere();
  changed();

  return {
    // After every event: what the core kept is stored, and the lock follows
    // the settlement in play.
    follow(screen) {
      hold(screen.settlement);
      if (screen.kept === revision && screen.settlement === inPlay) return;
      inPlay = screen.settlement;
      if (screen.kept !== revision) {
        revision = screen.kept;
        store().then(changed);
      }
      changed();
    },
    // The game in play kept now (the page is hidden or left, "Выход").
    keep() {
      core._tv_keep();
      return store();
    },
    // The page is left: its settlement is let go at once, for the page that
    // comes next (the next follow takes it again, should the browser bring
    // this page back).
    leave() {
      hold('');
      inPlay = null;
    },
    offered: () => offered,
    // Asked again of the storage and the other tabs (as the game menu opens).
    async refresh() {
      await learnHeldElsewhere();
      changed();
    },
    onChange: (f) => listeners.push(f),
    async continueKept() {
      await learnHeldElsewhere();
      core._tv_continue();
      afterCommand();
    },
    openList,
  };
}
