// The browser's pointer, touch and key events, and its back, turned into
// the game's input (sumsiege_pointer, _key_down, _key_up).
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

// Listens on `canvas` and the window; currentGame() is the game once it has
// started (null before); a first tap or key lets the sounds start.
self.sumSiegePage.listenForInput = function (canvas, audio, currentGame) {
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
      canvas.focus();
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
  const PRESSED = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 6, ' ': 7, 1: 8, 2: 9, 3: 10 };
  const REPEATING = new Set([0, 1, 2, 3, 4, 5]);
  window.addEventListener('keydown', (e) => {
    audio.start();
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    let k = e.key === 'Tab' ? (e.shiftKey ? 5 : 4) : PRESSED[e.key];
    if (k === undefined && /^Numpad[123]$/.test(e.code)) k = 7 + Number(e.code.slice(6));
    if (k === undefined) return;
    e.preventDefault();
    const game = currentGame();
    if (!game || (e.repeat && !REPEATING.has(k))) return;
    game._sumsiege_key_down(k);
  });
  window.addEventListener('keyup', (e) => {
    const game = currentGame();
    if (!game) return;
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
};
