// What the panels beside the game (the chronicle, the advisor) are made of:
// an element with its class and text, and a panel with its title bar and
// its close button, named for the page's tests and for assistive technology.

export function html(tag, className, parent, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  if (parent) parent.appendChild(e);
  return e;
}

// A hidden panel `name` (its data-control; its parts are NameTitle and
// NameClose) of the ARIA role `role`, titled `title`; the close button,
// labelled `closeText`, calls `close`.
export function makePanel({ name, className, role, title, closeText, close }) {
  const panel = html('section', className, document.body);
  panel.dataset.control = name;
  panel.setAttribute('role', role);
  panel.setAttribute('aria-label', title);
  panel.hidden = true;
  const header = html('header', 'title', panel);
  header.dataset.control = name + 'Title';
  html('span', null, header, title);
  const button = html('button', 'close', header, '×');
  button.type = 'button';
  button.dataset.control = name + 'Close';
  button.setAttribute('aria-label', closeText);
  button.title = closeText;
  button.addEventListener('click', close);
  return { panel, header };
}
