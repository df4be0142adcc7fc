// The canvas the game draws into: the pictures it asks for, fetched and
// rasterised, the texts laid out in the game's fonts, and a frame's drawing
// calls (the page's side of sumsiege_begin_frame, _draw_picture, _draw_text
// and _end_frame).
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

// Draws into `canvas`; each frame's drawing time goes to stats.lastCanvasMs.
self.sumSiegePage.makeCanvas = function (canvas, stats) {
  const ctx = canvas.getContext('2d', { alpha: false });

  // Fonts: our subsets of Noto Sans, Noto Sans Arabic and Noto Sans CJK SC
  // (named in index.html's style sheet, written at build time), one family
  // per script; the browser falls back between them character by character.
  const FAMILIES = '"Sum Siege Latin", "Sum Siege Arabic", "Sum Siege CJK", sans-serif';
  const RTL = /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufefe]/;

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

  // A text is laid out once the faces it needs have come (a face is fetched
  // when a text first needs it): until then it waits, like a picture whose
  // file is on its way, so no text is measured or drawn in a stand-in font.
  function layout(id, font) {
    const key = id + '|' + font;
    let t = textInfo.get(key);
    if (t) return t;
    if (document.fonts && !document.fonts.check(font, names[id])) {
      document.fonts.load(font, names[id]).catch((e) => console.warn('Fonts: ' + e));
      return null;
    }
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
  return {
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
      if (!t) { ++pending; return; }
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
    // How many rasterised sizes are kept now (the page's debug hook).
    rasterised: () => [...pictures.values()].reduce((n, p) => n + p.sizes.size, 0),
  };
};
