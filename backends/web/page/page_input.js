// The browser's pointer, touch and key events, and its back, turned into
// the game's input (sumsiege_pointer, _key_down, _key_up); and the page's
// text field (#typing), put over the game's field while the game takes
// typing, whose text goes to the game as text (sumsiege_text).
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

// Listens on `canvas` and the window; currentGame() is the game once it has
// started (null before); a first tap or key lets the sounds start. Returns
// textField(on, left, top, right, bottom, text), which the game calls when
// its field taking text comes, moves, changes or goes (canvas pixels).
self.sumSiegePage.listenForInput = function (canvas, audio, currentGame) {
  const field = document.getElementById('typing');
  let told = '';  // the text the game holds, as far as the page knows
  let composing = false;
  // The game's part of a text as characters (code points), so that one
  // Backspace takes back one of them whole.
  const chars = (s) => Array.from(s);
  function tell(kind, text) {
    const game = currentGame();
    if (game) game.ccall('sumsiege_text', null, ['number', 'string'], [kind, text]);
  }
  // What the field holds now, told as Backspaces and the text typed after them.
  function typed() {
    const game = currentGame();
    if (!game || !field) return;
    const was = chars(told), now = chars(field.value);
    let same = 0;
    while (same < was.length && same < now.length && was[same] === now[same]) ++same;
    for (let i = same; i < was.length; ++i) game._sumsiege_key_down(11);
    if (same < now.length) tell(0, now.slice(same).join(''));
    told = field.value;
  }
  if (field) {
    field.addEventListener('compositionstart', () => { composing = true; });
    field.addEventListener('compositionupdate', (e) => tell(1, e.data || ''));
    field.addEventListener('compositionend', () => { composing = false; tell(1, ''); typed(); });
    field.addEventListener('input', (e) => { if (!composing && !e.isComposing) typed(); });
  }
  const typing = () => document.body.classList.contains('typing');

  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * (canvas.width / rect.width), (e.clientY - rect.top) * (canvas.height / rect.height)];
  }

  const KINDS = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  function pointer(e) {
    const game = currentGame();
    if (!game) return;
    const kind = KINDS[e.type];
    if (kind === 0) {
      audio.start();
      // With a keyboard at hand, typing goes on into the field after a
      // click beside it (a finger's tap leaves the phone's keyboard closed).
      if (typing() && e.pointerType === 'mouse') setTimeout(() => field.focus({ preventScroll: true }), 0);
      else canvas.focus();
      if (e.pointerType === 'mouse' && e.button !== 0) return;
    }
    if (e.pointerType === 'mouse' && kind === 2 && e.button !== 0) return;
    const [x, y] = toCanvas(e);
    game._sumsiege_pointer(kind, e.pointerType === 'touch' ? 1 : 0, e.pointerId, x, y);
    e.preventDefault();
  }
  for (const t of Object.keys(KINDS)) canvas.addEventListener(t, pointer, { passive: false });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The keys the game plays with, as numbered for sumsiege_key_down. The
  // arrows and Tab repeat while held; pressing, answering happen once a press.
  // The page does not scroll or move the browser's focus on them.
  const PRESSED = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 6, ' ': 7, Backspace: 11 };
  // The digits, from the top row or the number pad alike (the number pad by
  // the key's place, so that it types digits with Num Lock off too, as on
  // the desktop).
  const DIGITS = [12, 8, 9, 10, 13, 14, 15, 16, 17, 18];
  const REPEATING = new Set([0, 1, 2, 3, 4, 5, 11]);
  window.addEventListener('keydown', (e) => {
    audio.start();
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    // In the text field the keys type, Backspace included (the field tells
    // the game); Enter and Tab still press and move the focus.
    if (e.target === field && e.key !== 'Enter' && e.key !== 'Tab') return;
    if (e.target === field && e.isComposing) return;
    // On a button of the screen readers' layer, Enter and Space click it,
    // which presses the game's button.
    if (e.target.closest && e.target.closest('#reader') && (e.key === 'Enter' || e.key === ' ')) return;
    const pad = /^Numpad([0-9])$/.exec(e.code);
    const digit = pad ? pad[1] : /^[0-9]$/.test(e.key) ? e.key : undefined;
    const k = digit !== undefined ? DIGITS[Number(digit)] : e.key === 'Tab' ? (e.shiftKey ? 5 : 4) : PRESSED[e.key];
    if (k === undefined) return;
    e.preventDefault();
    const game = currentGame();
    if (!game || (e.repeat && !REPEATING.has(k))) return;
    game._sumsiege_key_down(k);
  });
  window.addEventListener('keyup', (e) => {
    const game = currentGame();
    if (!game) return;
    if (e.target === field && e.key !== 'Escape') return;
    if (e.key === 'Escape') game._sumsiege_key_up(0);
    else if (e.key === 'w' || e.key === 'W') game._sumsiege_key_up(1);
  });
  // The browser's back: one history entry of our own catches it and is put
  // back each time, so back reaches the game as its back key.
  history.pushState({ sumSiege: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ sumSiege: true }, '');
    const game = currentGame();
    if (game) game._sumsiege_key_up(0);
  });

  return function textField(on, left, top, right, bottom, text) {
    if (!field) return;
    if (!on) {
      const had = typing();
      document.body.classList.remove('typing');
      told = '';
      field.value = '';
      if (had && document.activeElement === field) canvas.focus();
      return;
    }
    const r = canvas.getBoundingClientRect();
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    Object.assign(field.style, { left: r.left + left * sx + 'px', top: r.top + top * sy + 'px',
                                 width: (right - left) * sx + 'px', height: (bottom - top) * sy + 'px' });
    if (!composing && text !== field.value) field.value = text;
    told = composing ? told : text;
    if (!typing()) {
      document.body.classList.add('typing');
      field.focus({ preventScroll: true });
    }
  };
};
