// The page around the game: it makes the canvas, sound, store and input
// parts (page_canvas.js, page_audio.js, page_store.js, page_input.js), starts
// the game with them, runs its frames, follows the page being shown, hidden
// and resized, and keeps the offline copy. window.sumSiege is the page's
// debug hook (tests, timing).
'use strict';

(function () {
  const parts = self.sumSiegePage;
  const canvas = document.getElementById('game');
  const notice = document.getElementById('notice');

  const stats = {
    scriptAt: performance.now(), codeAskedAt: 0, loadedBytes: 0, readerUpdates: 0, firstFrameAt: 0, usableAt: 0, frames: 0,
    frameMs: 0, canvasMs: 0, slowFrames: [], windowFrames: 0, windowFrameMs: 0, windowCanvasMs: 0, windowStart: 0,
  };

  const drawing = parts.makeCanvas(canvas, stats);
  const audio = parts.makeAudio();
  const speech = parts.makeSpeech(() => game);  // page_speech.js
  const tell = (text) => {
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(() => { notice.style.display = 'none'; }, 8000);
  };
  // A school's learning platform around the page (page_platform.js): each
  // learner's store is their own part of the browser's storage.
  let platform = null;
  try {
    let base = null;
    try { base = window.localStorage; } catch (e) { base = null; }
    platform = parts.findPlatform(window, base);
  } catch (e) {
    console.error('Platform: ' + e + '; the game plays on its own');
  }
  const store = parts.makeStore(() => (platform ? platform.storage : window.localStorage), tell);
  if (platform && platform.learnerName) tell('Sum Siege: ' + platform.learnerName);

  // Another tab of the game storing something: the game takes it in before
  // its next step. A page back from the browser's page cache may have missed
  // some, so it reads everything again. A browser that does not tell is
  // answered by reading the whole store before every step.
  if (typeof StorageEvent === 'function') {
    window.addEventListener('storage', (e) => {
      if (e.storageArea !== null && e.storageArea !== window.localStorage) return;
      if (!platform) { store.changedElsewhere(e.key); return; }
      platform.storage.forget();
      const key = platform.storage.inside(e.key);
      if (e.key === null || key !== null) store.changedElsewhere(key);
    });
    window.addEventListener('pageshow', (e) => { if (e.persisted) store.changedElsewhere(null); });
  } else {
    console.warn('Store: this browser does not tell a page what other tabs stored; ' +
                 'the game reads the whole store before each step');
    const changes = store.changes;
    store.changes = () => { store.changedElsewhere(null); return changes(); };
  }

  // A document for the player (the progress report): the browser's download.
  const download = (name, type, contents) => {
    try {
      const url = URL.createObjectURL(new Blob([contents], { type }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    } catch (e) {
      console.error('Report: the browser did not take the download: ' + e);
      return false;
    }
  };

  // The layer for screen readers (page_reader.js).
  const showReader = parts.makeReader(document.getElementById('reader'), () => game);

  // What the game calls (page_bridge.js hands each call over to this).
  const page = {
    ...drawing,
    vibrate(ms) {
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    audio,
    speech,
    store,
    download,
    reader(json) {
      stats.readerUpdates++;
      showReader(json);
    },
  };
  if (platform) {
    page.answered = (op, x, y, response, correct, right, timeMs) => platform.answer(op, x, y, response, correct, right, timeMs);
    // The level's stars and unlocks are stored in the frames after its end
    // screen shows: the saved state is made a moment later.
    page.levelEnded = (won) => setTimeout(() => platform.levelEnded(won), 400);
  }

  // ---- The game ---------------------------------------------------------
  let game = null;
  let visible = !document.hidden;
  let portrait = false;

  function pixelSize() {
    const dpr = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * dpr)), Math.max(1, Math.round(window.innerHeight * dpr)), dpr];
  }
  function showing() { return visible && !portrait; }
  function updateVisible() {
    if (!game) return;
    game._sumsiege_visible(showing() ? 1 : 0);
    if (audio.ctx) {
      if (showing()) audio.ctx.resume(); else audio.ctx.suspend();
    }
  }
  function resize() {
    portrait = window.innerHeight > window.innerWidth;
    document.body.classList.toggle('portrait', portrait);
    if (game) {
      const [w, h, dpr] = pixelSize();
      game._sumsiege_resize(w, h, dpr);
      updateVisible();
    }
  }

  page.textField = parts.listenForInput(canvas, audio, () => game);
  document.addEventListener('visibilitychange', () => { visible = !document.hidden; updateVisible(); });
  window.addEventListener('pagehide', (e) => {
    visible = false;
    updateVisible();
    // A page kept by the browser to come back to commits only; one that goes
    // away finishes the platform's session.
    if (platform) { if (e.persisted) platform.save(); else platform.finish(); }
  });
  window.addEventListener('pageshow', () => { visible = !document.hidden; updateVisible(); });
  window.addEventListener('resize', resize);
  matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener?.('change', resize);

  const fsButton = document.getElementById('fullscreen');
  fsButton.addEventListener('click', () => {
    audio.start();
    const el = document.documentElement;
    const req = el.requestFullscreen || el.webkitRequestFullscreen;
    if (req) Promise.resolve(req.call(el, { navigationUI: 'hide' })).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }).catch((e) => console.warn('Full screen refused: ' + e));
  });
  document.addEventListener('fullscreenchange', () => {
    document.body.classList.toggle('fullscreen', !!document.fullscreenElement);
  });

  let last = 0;
  function frame(now) {
    const dt = last ? Math.min(0.1, Math.max(0, (now - last) / 1000)) : 1 / 60;
    last = now;
    const t0 = performance.now();
    if (platform) platform.storage.forget();
    const running = game._sumsiege_frame(dt);
    const t1 = performance.now();
    stats.frames++;
    stats.frameMs = t1 - t0;
    if (stats.frameMs > 25) stats.slowFrames.push([stats.frames, Math.round(stats.frameMs)]);
    if (stats.slowFrames.length > 50) stats.slowFrames.shift();
    stats.canvasMs = stats.lastCanvasMs || 0;
    stats.windowFrames++;
    stats.windowFrameMs += stats.frameMs;
    stats.windowCanvasMs += stats.canvasMs;
    // Milliseconds since the navigation started.
    if (!stats.firstFrameAt) stats.firstFrameAt = t1;
    const state = JSON.parse(game.UTF8ToString(game._sumsiege_state()));
    if (!stats.usableAt && state.usable) {
      stats.usableAt = t1;
      afterFirstDraw();
    }
    // The full-screen corner button on the menu's screens, but for the
    // parents' progress screen, whose sheet and buttons reach that corner.
    document.body.classList.toggle('menu', state.scene === 0 && !state.progressScreen);
    if (!running) {
      // The game asked to close: leave the page the way back would, or start
      // again from the menu when there is nowhere to go back to.
      if (platform) platform.finish();
      if (history.length > 2) history.go(-2); else location.reload();
      return;
    }
    requestAnimationFrame(frame);
  }

  // Before the game starts: the Latin faces its first texts are measured
  // with. A text in another script fetches its face when first drawn (and
  // waits for it); the rest come once the menu is drawn.
  function fontsFor(families) {
    if (!document.fonts) return Promise.resolve();
    const faces = [];
    for (const fam of families)
      for (const w of ['normal', 'bold']) faces.push(document.fonts.load(w + ' 20px "' + fam + '"', 'a'));
    return Promise.all(faces).catch((e) => console.warn('Fonts: ' + e));
  }

  // Once the menu is drawn in full: the start-up picture goes, and what the
  // menu did not need (the other scripts' faces, the offline copy of every
  // file) is fetched without holding up its first frame.
  function afterFirstDraw() {
    const splash = document.getElementById('splash');
    if (splash) splash.remove();
    audio.startWorker();
    // One face at a time: the menu's taps do not wait behind a crowd of downloads.
    if (document.fonts) {
      [...document.fonts].reduce((before, face) => before.then(() => face.load().catch(() => {})), Promise.resolve());
    }
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Offline copy unavailable: ' + e));
    }
  }

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => {
      console.log('Store: ' + (granted ? 'kept by the browser until the player clears it' : 'may be cleared by the browser when space runs low'));
    }).catch(() => {});
  }

  // A device that asks for less motion starts a new player with the game's
  // less-motion setting ("mirnaSlika") on; a parent may switch it off on the
  // progress screen, and later starts keep their choice.
  function lessMotionAtFirstStart() {
    try {
      const ls = platform ? platform.storage : window.localStorage;
      if (ls.getItem('sum-siege/prvi') !== null || ls.getItem('sum-siege/mirnaSlika') !== null) return;
      if (!window.matchMedia || !matchMedia('(prefers-reduced-motion: reduce)').matches) return;
      store.commit('s\t' + encodeURIComponent('sum-siege/mirnaSlika') + '\t' + encodeURIComponent('i:1') + '\n');
    } catch (e) {
      console.warn('Less motion: the browser\'s wish could not be stored: ' + e);
    }
  }

  // The game's code is asked for one frame after the page's first picture
  // is painted: on a slow network its download (the largest of the page's
  // files) then does not hold that picture back. A page hidden before its
  // first paint, or a browser that does not say when it painted, asks for it
  // anyway: when hidden, at once; otherwise two frames or a few seconds on.
  const kLatestCodeMs = 3000;
  function afterFirstPaint() {
    return new Promise((resolve) => {
      const nextFrame = () => requestAnimationFrame(() => setTimeout(resolve, 0));
      if (document.hidden) { resolve(); return; }
      document.addEventListener('visibilitychange', () => { if (document.hidden) resolve(); });
      setTimeout(resolve, kLatestCodeMs);
      let told = false;
      try {
        if ((PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
          new PerformanceObserver((list, observer) => {
            if (!list.getEntriesByName('first-contentful-paint').length) return;
            observer.disconnect();
            nextFrame();
          }).observe({ type: 'paint', buffered: true });
          told = true;
        }
      } catch (e) {
        told = false;
      }
      if (!told) requestAnimationFrame(nextFrame);
    });
  }
  const failed = (e) => {
    console.error('Start: ' + e);
    tell('Sum Siege could not start: ' + ((e && e.message) || e));
  };
  const bar = document.getElementById('loading');
  const startKey = parts.startLanguage(platform ? platform.storage : (() => {
    try { return window.localStorage; } catch (e) { return null; }
  })(), navigator.languages || [navigator.language]);

  Promise.all([afterFirstPaint().then(() => {
    stats.codeAskedAt = performance.now();
    return parts.loadGame(bar, startKey, stats, failed);
  }).then((loaded) => createSumSiege({ page, canvas, print: (s) => console.log(s), printErr: (s) => console.warn(s),
                                       ...loaded })),
               fontsFor(['Sum Siege Latin'])]).then(([m]) => {
    game = m;
    portrait = window.innerHeight > window.innerWidth;
    document.body.classList.toggle('portrait', portrait);
    const [w, h, dpr] = pixelSize();
    // In a platform the learner's language comes first, when it gives one.
    const learnerLang = platform && /^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$/.test(platform.language) ? platform.language : '';
    const lang = learnerLang || (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    lessMotionAtFirstStart();
    m.ccall('sumsiege_start', null, ['string', 'number', 'number', 'number', 'string'],
            [lang, w, h, Math.floor(Math.random() * 2 ** 32), platform ? parts.savedText(platform.saved) : '']);
    // How big a page pixel is: the screens that lay out by it read it before the first frame.
    m._sumsiege_resize(w, h, dpr);
    if (platform && !platform.parentsShown) m._sumsiege_hide_parents(1);
    if (platform) {
      if (platform.classProgram) m.ccall('sumsiege_class_program', 'number', ['string'], [platform.classProgram]);
      platform.fluency = () => JSON.parse(m.UTF8ToString(m._sumsiege_program_fluency()));
    }
    updateVisible();
    requestAnimationFrame(frame);
  }).catch(failed);

  window.sumSiege = {
    stats,
    platform: () => (platform ? { version: platform.version, learnerName: platform.learnerName } : null),
    // What the gradebook is told of the pupil's fluency per operation.
    fluency: () => (platform && platform.fluency ? platform.fluency() : null),
    state: () => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_state())) : null),
    // How many times the screen readers' layer was brought in step.
    readerUpdates: () => stats.readerUpdates,
    find: (name) => (game ? JSON.parse(game.UTF8ToString(game.ccall('sumsiege_find', 'number', ['string'], [name]))) : null),
    prefs: () => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_prefs())) : null),
    worldToScreen: (x, y) => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_world_to_screen(x, y))) : null),
    rasterised: drawing.rasterised,
    wasmBytes: () => (game ? game.HEAP8.length : 0),
    // The sounds playing now, by name, and the ones the worker has made.
    sounding: () => [...audio.voices.values()].filter((v) => v.node).map((v) => audio.names[v.clip]),
    soundsReady: () => [...audio.ready.keys()],
    resetWindow() { stats.windowFrames = 0; stats.windowFrameMs = 0; stats.windowCanvasMs = 0; stats.windowStart = performance.now(); },
  };
})();
