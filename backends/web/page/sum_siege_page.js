// The page around the game: the canvas it draws into, the pictures and texts
// it asks for, the sounds, the store, and the browser's events turned into
// the game's input. window.sumSiege is the page's debug hook (tests, timing).
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', { alpha: false });
  const notice = document.getElementById('notice');

  // Fonts: our subsets of Noto Sans, Noto Sans Arabic and Noto Sans CJK SC
  // (fonts/fonts.css, written at build time), one family per script; the
  // browser falls back between them character by character.
  const FAMILIES = '"Sum Siege Latin", "Sum Siege Arabic", "Sum Siege CJK", sans-serif';
  const RTL = /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufefe]/;

  const stats = {
    scriptAt: performance.now(), firstFrameAt: 0, usableAt: 0, frames: 0,
    frameMs: 0, canvasMs: 0, slowFrames: [], windowFrames: 0, windowFrameMs: 0, windowCanvasMs: 0, windowStart: 0,
  };

  // ---- Pictures ---------------------------------------------------------
  // art/<name>.svg, fetched when first asked for and rasterised once per
  // size the game asks for (the drawn size rounded up to a step).
  const names = [null];
  const pictures = new Map();  // name -> {img, ready, failed, sizes: Map}
  let pending = 0;

  function picture(name) {
    let p = pictures.get(name);
    if (!p) {
      p = { img: new Image(), ready: false, failed: false, sizes: new Map() };
      p.img.onload = () => { p.img.decode().catch(() => {}).then(() => { p.ready = true; }); };
      p.img.onerror = () => { p.failed = true; console.warn('Renderer: no picture for texture "' + name + '"'); };
      p.img.src = 'art/' + name + '.svg';
      pictures.set(name, p);
    }
    return p;
  }

  // Rasterised sizes unused for this many frames are let go (a resize or a
  // zoom leaves the old ones behind), checked every EVICT_EVERY frames.
  const EVICT_AFTER = 240, EVICT_EVERY = 60;
  let frameNo = 0;
  function evictUnused() {
    for (const p of pictures.values())
      for (const [key, c] of p.sizes) if (frameNo - c.usedAt > EVICT_AFTER) p.sizes.delete(key);
  }

  function raster(p, w, h, tint) {
    const key = w + 'x' + h + (tint ? ':' + tint : '');
    let c = p.sizes.get(key);
    if (c) { c.usedAt = frameNo; return c; }
    c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const g = c.getContext('2d');
    if (tint) {
      g.drawImage(raster(p, w, h, null), 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = tint;
      g.fillRect(0, 0, w, h);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(raster(p, w, h, null), 0, 0);
    } else {
      g.drawImage(p.img, 0, 0, w, h);
    }
    c.usedAt = frameNo;
    p.sizes.set(key, c);
    return c;
  }

  function css(r, g, b, a) {
    const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
    return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(1, Math.max(0, a)) + ')';
  }

  // ---- Texts ------------------------------------------------------------
  const textInfo = new Map();  // id + size -> {lines, widths}
  let metrics = null;          // the Latin face's ascent and height per px of font size

  function fontMetrics() {
    if (metrics) return metrics;
    ctx.font = '100px ' + FAMILIES;
    const m = ctx.measureText('Hg');
    const ascent = m.fontBoundingBoxAscent || 106.9, descent = m.fontBoundingBoxDescent || 29.3;
    metrics = { ascent: ascent / 100, height: (ascent + descent) / 100 };
    return metrics;
  }

  function layout(id, font) {
    const key = id + '|' + font;
    let t = textInfo.get(key);
    if (t) return t;
    const lines = names[id].replace(/\r/g, '').split('\n').map((l) => (RTL.test(l) ? '\u202d' + l + '\u202c' : l));
    ctx.font = font;
    const widths = lines.map((l) => ctx.measureText(l).width);
    t = { lines, widths, width: Math.max(...widths) };
    if (textInfo.size > 4000) textInfo.clear();
    textInfo.set(key, t);
    return t;
  }

  // ---- Frames -----------------------------------------------------------
  let frameStart = 0;
  const page = {
    defineName(id, s) { names[id] = s; },
    beginFrame(w, h) {
      frameStart = performance.now();
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'low';  // bilinear, as the desktop renderer scales
      pending = 0;
    },
    drawPicture(id, x, y, w, h, u0, v0, u1, v1, rw, rh, r, g, b, a) {
      if (a <= 0) return;
      if (id === 0) {
        ctx.globalAlpha = 1;
        ctx.fillStyle = css(r, g, b, a);
        ctx.fillRect(x, y, w, h);
        return;
      }
      const name = names[id];
      const p = picture(name);
      if (p.failed) {
        ctx.globalAlpha = 1;
        ctx.fillStyle = 'rgba(200,200,200,0.8)';
        ctx.fillRect(x, y, w, h);
        return;
      }
      if (!p.ready) { ++pending; return; }
      const white = r > 0.999 && g > 0.999 && b > 0.999;
      const src = raster(p, rw, rh, white ? null : css(r, g, b, 1));
      let sx = u0 * rw, sw = (u1 - u0) * rw, sy = v0 * rh, sh = (v1 - v0) * rh;
      let dx = x, dw = w, dy = y, dh = h;
      // drawImage wants positive sizes: fold any mirroring into the target.
      if (sw < 0) { sx += sw; sw = -sw; dx += dw; dw = -dw; }
      if (sh < 0) { sy += sh; sh = -sh; dy += dh; dh = -dh; }
      ctx.globalAlpha = Math.min(1, a);
      if (dw < 0 || dh < 0) {
        ctx.save();
        ctx.translate(dx, dy);
        ctx.scale(dw < 0 ? -1 : 1, dh < 0 ? -1 : 1);
        ctx.drawImage(src, sx, sy, sw, sh, 0, 0, Math.abs(dw), Math.abs(dh));
        ctx.restore();
      } else {
        ctx.drawImage(src, sx, sy, sw, sh, dx, dy, dw, dh);
      }
      ctx.globalAlpha = 1;
    },
    drawText(id, x, y, lineHeight, anchor, bold, sx, sy, r, g, b, a) {
      if (a <= 0) return;
      const m = fontMetrics();
      const size = lineHeight / m.height;
      const font = (bold ? 'bold ' : '') + size.toFixed(2) + 'px ' + FAMILIES;
      const t = layout(id, font);
      ctx.save();
      ctx.translate(x, y);
      ctx.scale(sx, sy);
      ctx.font = font;
      ctx.direction = 'ltr';
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      ctx.fillStyle = css(r, g, b, a);
      const left = anchor === 1 ? 0 : anchor === 2 ? -t.width : -t.width / 2;
      const top = -t.lines.length * lineHeight / 2;
      for (let i = 0; i < t.lines.length; ++i) {
        const free = t.width - t.widths[i];
        const lx = left + (anchor === 1 ? 0 : anchor === 2 ? free : free / 2);
        const base = top + i * lineHeight + (lineHeight - size * m.height) / 2 + size * m.ascent;
        ctx.fillText(t.lines[i], lx, base);
      }
      ctx.restore();
    },
    endFrame() {
      if (++frameNo % EVICT_EVERY === 0) evictUnused();
      stats.lastCanvasMs = performance.now() - frameStart;
      return pending;
    },
    vibrate(ms) {
      if (navigator.vibrate) navigator.vibrate(ms);
    },
  };

  // ---- Sound ------------------------------------------------------------
  // The sound worker synthesizes every sound from the start. WebAudio may
  // only start from a tap or key, so the context is made on the first one; a
  // voice asked for before that, or before its sound arrived, starts then,
  // as far in as it would have played.
  page.audio = {
    ctx: null, names: [], ready: new Map(), voices: new Map(), worker: null,
    defineClip(id, name) {
      this.names[id] = name;
      if (this.worker && !this.ready.has(name)) this.worker.postMessage({ name });
    },
    arrived(name, samples, rate) {
      this.ready.set(name, { samples, rate, buffer: null });
      if (!this.ctx) return;
      const now = performance.now();
      for (const [voice, v] of this.voices) if (!v.node && this.names[v.clip] === name) this.begin(voice, v, now);
    },
    buffer(id) {
      const c = this.ready.get(this.names[id]);
      if (!c) return null;
      if (!c.buffer) {
        c.buffer = this.ctx.createBuffer(1, Math.max(1, c.samples.length), c.rate);
        c.buffer.copyToChannel(c.samples, 0);
      }
      return c.buffer;
    },
    start() {
      if (this.ctx) return;
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      this.ctx = new AC();
      const now = performance.now();
      for (const [voice, v] of this.voices) if (!v.node) this.begin(voice, v, now);
    },
    begin(voice, v, now) {
      const buf = this.buffer(v.clip);
      if (!buf) return;
      let offset = v.offset + (now - v.askedAt) / 1000;
      if (v.loop) offset %= buf.duration;
      else if (offset >= buf.duration) { this.voices.delete(voice); return; }
      const node = this.ctx.createBufferSource();
      node.buffer = buf;
      node.loop = v.loop;
      const gain = this.ctx.createGain();
      gain.gain.value = v.gain;
      node.connect(gain).connect(this.ctx.destination);
      node.onended = () => { if (this.voices.get(voice) === v && !v.loop) this.voices.delete(voice); };
      node.start(0, Math.max(0, offset));
      v.node = node;
      v.gainNode = gain;
    },
    play(voice, clip, offset, gain, loop) {
      const v = { clip, gain, loop, offset, askedAt: performance.now(), node: null, gainNode: null };
      this.voices.set(voice, v);
      if (this.ctx) this.begin(voice, v, v.askedAt);
    },
    set(voice, gain, loop) {
      const v = this.voices.get(voice);
      if (!v) return;
      v.gain = gain;
      v.loop = loop;
      if (v.gainNode) v.gainNode.gain.value = gain;
      if (v.node) v.node.loop = loop;
    },
    stop(voice) {
      const v = this.voices.get(voice);
      if (!v) return;
      this.voices.delete(voice);
      if (v.node) try { v.node.stop(); } catch (e) { /* already ended */ }
    },
  };
  try {
    page.audio.worker = new Worker('sound_worker.js');
    page.audio.worker.postMessage({ rate: 44100 });
    page.audio.worker.onmessage = (e) => page.audio.arrived(e.data.name, e.data.samples, e.data.rate);
  } catch (e) {
    console.warn('Sound: no sound worker, the game plays silent: ' + e);
  }

  // ---- Store ------------------------------------------------------------
  let said = false;
  // A step of several items is first kept whole in one item (STEP), then
  // applied; a page closed half-way finishes the step on its next start,
  // before anything is read. A step the browser refuses is undone.
  const STEP = 'sum-siege~step';
  const parseStep = (text) => text.split('\n').filter((l) => l).map((l) => {
    const [op, k, v] = l.split('\t');
    return { remove: op === 'r', key: decodeURIComponent(k), value: decodeURIComponent(v || '') };
  });
  const apply = (items) => {
    const before = [];
    try {
      for (const it of items) {
        before.push({ key: it.key, value: localStorage.getItem(it.key) });
        if (it.remove) localStorage.removeItem(it.key);
        else localStorage.setItem(it.key, it.value);
      }
      return true;
    } catch (e) {
      console.error('Store: cannot save "' + items[before.length - 1].key + '": ' + e);
      try {
        for (const b of before.reverse()) {
          if (b.value === null) localStorage.removeItem(b.key);
          else localStorage.setItem(b.key, b.value);
        }
      } catch (e2) { /* the step item, when there is one, still finishes it */ }
      return false;
    }
  };
  let recovered = false;
  const recover = () => {
    if (recovered) return;
    recovered = true;
    try {
      const left = localStorage.getItem(STEP);
      if (left === null) return;
      console.warn('Store: finishing the last save, which the page was closed in the middle of');
      if (apply(parseStep(left))) localStorage.removeItem(STEP);
    } catch (e) {
      console.error('Store: cannot read the saved progress: ' + e);
    }
  };
  page.store = {
    commit(text) {
      recover();
      const items = parseStep(text);
      if (items.length === 1) return apply(items);
      try {
        localStorage.setItem(STEP, text);
      } catch (e) {
        console.error('Store: cannot save: ' + e);
        return false;
      }
      const ok = apply(items);
      try { localStorage.removeItem(STEP); } catch (e) { /* finished on the next start */ }
      return ok;
    },
    all(prefix) {
      recover();
      let out = '';
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const k = localStorage.key(i);
          if (k === null || !k.startsWith(prefix)) continue;
          out += encodeURIComponent(k.slice(prefix.length)) + '\t' + encodeURIComponent(localStorage.getItem(k)) + '\n';
        }
      } catch (e) {
        console.error('Store: cannot read the saved progress: ' + e);
      }
      return out;
    },
    unwritable(reason) {
      if (said) return;
      said = true;
      console.error('Store: ' + reason + '; progress is kept only while this page is open');
      notice.textContent = 'This browser does not let the game save. You can play, but progress is lost when the page closes.';
      notice.style.display = 'block';
      setTimeout(() => { notice.style.display = 'none'; }, 8000);
    },
  };

  // A document for the player (the progress report): the browser's download.
  page.download = (name, type, contents) => {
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

  // ---- The game ---------------------------------------------------------
  let game = null;
  let visible = !document.hidden;
  let portrait = false;

  function pixelSize() {
    const dpr = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * dpr)), Math.max(1, Math.round(window.innerHeight * dpr))];
  }
  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * (canvas.width / rect.width), (e.clientY - rect.top) * (canvas.height / rect.height)];
  }
  function showing() { return visible && !portrait; }
  function updateVisible() {
    if (!game) return;
    game._sumsiege_visible(showing() ? 1 : 0);
    if (page.audio.ctx) {
      if (showing()) page.audio.ctx.resume(); else page.audio.ctx.suspend();
    }
  }
  function resize() {
    portrait = window.innerHeight > window.innerWidth;
    document.body.classList.toggle('portrait', portrait);
    if (game) {
      const [w, h] = pixelSize();
      game._sumsiege_resize(w, h);
      updateVisible();
    }
  }

  const KINDS = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  function pointer(e) {
    if (!game) return;
    const kind = KINDS[e.type];
    if (kind === 0) {
      page.audio.start();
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
    page.audio.start();
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    let k = e.key === 'Tab' ? (e.shiftKey ? 5 : 4) : PRESSED[e.key];
    if (k === undefined && /^Numpad[123]$/.test(e.code)) k = 7 + Number(e.code.slice(6));
    if (k === undefined) return;
    e.preventDefault();
    if (!game || (e.repeat && !REPEATING.has(k))) return;
    game._sumsiege_key_down(k);
  });
  window.addEventListener('keyup', (e) => {
    if (!game) return;
    if (e.key === 'Escape') game._sumsiege_key_up(0);
    else if (e.key === 'w' || e.key === 'W') game._sumsiege_key_up(1);
  });
  // The browser's back: one history entry of our own catches it and is put
  // back each time, so back reaches the game as its back key.
  history.pushState({ sumSiege: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ sumSiege: true }, '');
    if (game) game._sumsiege_key_up(0);
  });
  document.addEventListener('visibilitychange', () => { visible = !document.hidden; updateVisible(); });
  window.addEventListener('pagehide', () => { visible = false; updateVisible(); });
  window.addEventListener('pageshow', () => { visible = !document.hidden; updateVisible(); });
  window.addEventListener('resize', resize);
  matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener?.('change', resize);

  const fsButton = document.getElementById('fullscreen');
  fsButton.addEventListener('click', () => {
    page.audio.start();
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
    if (!stats.usableAt && state.usable) stats.usableAt = t1;
    // The full-screen corner button on the menu's screens, but for the
    // parents' progress screen, whose sheet and buttons reach that corner.
    document.body.classList.toggle('menu', state.scene === 0 && !state.progressScreen);
    if (!running) {
      // The game asked to close: leave the page the way back would, or start
      // again from the menu when there is nowhere to go back to.
      if (history.length > 2) history.go(-2); else location.reload();
      return;
    }
    requestAnimationFrame(frame);
  }

  function loadFonts() {
    if (!document.fonts) return Promise.resolve();
    const faces = [];
    for (const fam of ['Sum Siege Latin', 'Sum Siege Arabic', 'Sum Siege CJK'])
      for (const w of ['normal', 'bold']) faces.push(document.fonts.load(w + ' 20px "' + fam + '"', 'a'));
    return Promise.all(faces).catch((e) => console.warn('Fonts: ' + e));
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Offline copy unavailable: ' + e));
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => {
      console.log('Store: ' + (granted ? 'kept by the browser until the player clears it' : 'may be cleared by the browser when space runs low'));
    }).catch(() => {});
  }

  Promise.all([createSumSiege({ page, canvas, print: (s) => console.log(s), printErr: (s) => console.warn(s) }),
               loadFonts()]).then(([m]) => {
    game = m;
    portrait = window.innerHeight > window.innerWidth;
    document.body.classList.toggle('portrait', portrait);
    const [w, h] = pixelSize();
    const lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    m.ccall('sumsiege_start', null, ['string', 'number', 'number', 'number'],
            [lang, w, h, Math.floor(Math.random() * 2 ** 32)]);
    updateVisible();
    requestAnimationFrame(frame);
  });

  window.sumSiege = {
    stats,
    state: () => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_state())) : null),
    find: (name) => (game ? JSON.parse(game.UTF8ToString(game.ccall('sumsiege_find', 'number', ['string'], [name]))) : null),
    prefs: () => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_prefs())) : null),
    worldToScreen: (x, y) => (game ? JSON.parse(game.UTF8ToString(game._sumsiege_world_to_screen(x, y))) : null),
    rasterised: () => [...pictures.values()].reduce((n, p) => n + p.sizes.size, 0),
    wasmBytes: () => (game ? game.HEAP8.length : 0),
    // The sounds playing now, by name, and the ones the worker has made.
    sounding: () => [...page.audio.voices.values()].filter((v) => v.node).map((v) => page.audio.names[v.clip]),
    soundsReady: () => [...page.audio.ready.keys()],
    resetWindow() { stats.windowFrames = 0; stats.windowFrameMs = 0; stats.windowCanvasMs = 0; stats.windowStart = performance.now(); },
  };
})();
