// The game for screen readers: a layer of real page elements (#reader) kept
// in step with the game's screen. The game hands over a description
// whenever its texts, buttons, a label, a state or the focus changed (never
// per frame otherwise): the screen's title as a heading, its other texts in
// reading order, its buttons in the order a child's Tab goes, each a
// <button> (a switch with role=switch and aria-checked, one of a choice with
// aria-pressed), the board's equation as text and the verdict in a polite
// live region, in the child's language. A dialog in front of the screen
// makes the layer a dialog (an alertdialog when it asks a question) named by
// its title or its question, its buttons inside it. Every text is set as
// text: children's names typed by a grown-up reach here. The layer is out of sight and takes
// no pointer: taps go to the canvas. Pressing one of its buttons presses the
// game's button through the game's own focus (as Enter does); a button
// that takes the page's focus (a screen reader's cursor, Tab) takes the
// game's focus too, and the game's focus moving with the keys moves the
// page's while the page's focus is in the layer.
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

self.sumSiegePage.makeReader = function (root, currentGame) {
  const screen = root.querySelector('#reader-screen');
  const title = root.querySelector('#reader-title');
  const lines = root.querySelector('#reader-lines');
  const board = root.querySelector('#reader-board');
  const verdict = root.querySelector('#reader-verdict');
  const list = root.querySelector('#reader-buttons');
  let told = null;
  const tell = (what, index) => {
    const game = currentGame();
    if (game) game._sumsiege_reader_button(what, index);
  };

  function button(index) {
    while (list.children.length <= index) {
      const b = document.createElement('button');
      b.type = 'button';
      const at = list.children.length;
      b.addEventListener('click', () => tell(0, at));
      b.addEventListener('focus', () => { if (!b.dataset.quiet) tell(1, at); });
      list.appendChild(b);
    }
    return list.children[index];
  }
  function line(index) {
    while (lines.children.length <= index) lines.appendChild(document.createElement('p'));
    return lines.children[index];
  }
  function text(el, value) {
    if (el.textContent !== value) el.textContent = value;
  }
  function set(el, name, value) {
    if (value === null) { if (el.hasAttribute(name)) el.removeAttribute(name); }
    else if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  }

  // Only what differs from the last description is touched.
  return function show(json) {
    let d;
    try {
      d = JSON.parse(json);
    } catch (e) {
      console.error('Reader: the game\'s description is unreadable: ' + e);
      return;
    }
    // The page's focus was in the layer (on a button that may go now).
    const hadFocus = root.contains(document.activeElement) || (told && told.focusIn && document.activeElement === document.body);
    set(root, 'lang', d.lang);
    set(root, 'dir', d.dir);
    text(title, d.title);
    title.hidden = d.title === '';
    d.lines.forEach((t, i) => {
      const el = line(i);
      text(el, t);
      el.hidden = false;
    });
    for (let i = d.lines.length; i < lines.children.length; ++i) lines.children[i].hidden = true;
    // A dialog is named by its title; a question by its title and its words.
    const dialog = d.surface === 'question' ? 'alertdialog' : d.surface === 'dialog' ? 'dialog' : null;
    const named = [];
    if (d.title !== '') named.push('reader-title');
    if (d.lines.length && (d.surface === 'question' || !named.length)) named.push('reader-lines');
    set(screen, 'role', dialog);
    set(screen, 'aria-labelledby', dialog && named.length ? named.join(' ') : null);
    const described = dialog === 'dialog' && d.title !== '' && d.lines.length;
    set(screen, 'aria-describedby', described ? 'reader-lines' : null);
    d.buttons.forEach((b, i) => {
      const el = button(i);
      text(el, b.label);
      set(el, 'role', b.role === 'switch' ? 'switch' : null);
      set(el, 'aria-checked', b.role === 'switch' ? String(b.on) : null);
      set(el, 'aria-pressed', b.role === 'choice' ? String(b.on) : null);
      el.hidden = false;
    });
    for (let i = d.buttons.length; i < list.children.length; ++i) list.children[i].hidden = true;
    text(board, d.board);
    board.hidden = d.board === '';
    // Said once each time it comes; emptied while the board has none.
    if (!told || told.verdict !== d.verdict) verdict.textContent = d.verdict;
    // The game's focus moved (its keys): the page's follows while it is in
    // the layer; a new screen's first button takes it when the game has none.
    if (hadFocus && d.buttons.length) {
      const el = list.children[d.focused >= 0 ? d.focused : 0];
      if (document.activeElement !== el) {
        if (d.focused >= 0) el.dataset.quiet = '1';
        el.focus({ preventScroll: true });
        delete el.dataset.quiet;
      }
    }
    d.focusIn = hadFocus;
    told = d;
  };
};
