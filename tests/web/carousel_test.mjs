// The level carousel on a phone lying on its side (844 x 390 CSS pixels, 3
// device pixels each), swiped with real touch events in headless Chromium:
// one page per swipe whatever its speed and length, and a slow drag that
// follows the finger and turns the page, or settles back when the finger
// stops before it lifts.
//   node --test tests/web/carousel_test.mjs   (SUMSIEGE_SITE=build-web/site)
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const DPR = 3;

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

// The holder's x in world units, from where the page draws it.
async function holderX(page) {
  const [o, origin, unit] = await page.evaluate(() => [window.sumSiege.find('HolderNivoi'),
    window.sumSiege.worldToScreen(0, 0), window.sumSiege.worldToScreen(1, 0)]);
  return (o.x - origin.x) / (unit.x - origin.x);
}

// Waits for the holder to come to rest and gives the page it rests on (1..3).
async function restingPage(page) {
  let last = await holderX(page);
  for (const end = Date.now() + 4000; Date.now() < end;) {
    await h.sleep(100);
    const x = await holderX(page);
    if (Math.abs(x - last) < 0.01) {
      const n = Math.round(-x / 20) + 1;
      assert.ok(Math.abs(x + (n - 1) * 20) < 0.05, `the holder rests between pages, at ${x}`);
      return n;
    }
    last = x;
  }
  throw new Error('the holder did not come to rest');
}

test('a phone: one page per swipe, whatever its speed and length; a slow drag follows the finger', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: DPR, touch: true });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await h.tap(page, 'DugmePlay', { touch: true });
    await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
    assert.equal(await restingPage(page), 1);
    const cdp = await page.target().createCDPSession();
    const touch = (type, x, y) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    const cssOf = async (wx, wy) => {
      const p = await page.evaluate((a, b) => window.sumSiege.worldToScreen(a, b), wx, wy);
      return { x: p.x / DPR, y: p.y / DPR };
    };

    // A stroke of `dx` CSS pixels in `ms`, a move every 16 ms, then still for
    // `rest` ms before the finger lifts; from the side the finger leaves, on
    // the carousel's drag surface between the levels' rows.
    async function stroke(dx, ms, rest = 0) {
      const from = await cssOf(dx < 0 ? 5.5 : -5.5, 1.2);
      const before = await holderX(page);
      const steps = Math.max(2, Math.round(ms / 16));
      await touch('touchStart', from.x, from.y);
      const t0 = Date.now();
      for (let i = 1; i <= steps; ++i) {
        await h.sleep(Math.max(0, t0 + (ms * i) / steps - Date.now()));
        await touch('touchMove', from.x + (dx * i) / steps, from.y);
      }
      if (rest) await h.sleep(rest);
      const moved = (await holderX(page)) - before;
      await touch('touchEnd');
      return moved;
    }

    const cases = [
      // [what, dx in CSS px, ms, still before lifting (ms), the page it turns to]
      ['a long quick swipe left', -350, 200, 0, 2],
      ['the same again', -350, 200, 0, 3],
      ['and back', 350, 200, 0, 2],
      ['and back again', 350, 200, 0, 1],
      ['a quick swipe across the screen', -600, 250, 0, 2],
      ['a short flick', 120, 100, 0, 1],
      ['a slow drag', -250, 800, 0, 2],
      ['a slow drag back', 250, 800, 0, 1],
      ['a slower drag', -250, 1500, 0, 2],
      ['a slow drag that stops before it lifts', 250, 800, 400, 2],
      ['a long slow drag that stops', 400, 1500, 400, 1],
    ];
    const unit = (await cssOf(1, 0)).x - (await cssOf(0, 0)).x;  // CSS px per world unit
    for (const [what, dx, ms, rest, to] of cases) {
      const moved = await stroke(dx, ms, rest);
      // A drag slower than the holder's own pace has it under the finger.
      if (Math.abs(dx) / ms < 0.5)
        assert.ok(Math.abs(moved - dx / unit) < 0.8, `${what}: the holder moved ${moved} for the finger's ${dx / unit}`);
      assert.equal(await restingPage(page), to, what);
    }
  } finally {
    await browser.close();
  }
});
