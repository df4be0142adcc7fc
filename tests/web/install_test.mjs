// The web game as an app on a tablet's or phone's home screen, in Debian's
// headless Chromium:
//   node --test tests/web/install_test.mjs   (SUMSIEGE_SITE=build-web/site)
// Chromium finds nothing that keeps the page from being installed; the
// manifest's icons are the PNGs it promises (sizes, a maskable one that fills
// its square, the touch icon); and the app's start address plays offline,
// on the menu, once the page has been opened.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

// Width and height from a PNG's header.
function pngHeader(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.subarray(1, 4).toString('latin1'), 'PNG', `${file} is not a PNG`);
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20) };
}

test('the manifest promises icons that are there at their sizes', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf-8'));
  for (const key of ['id', 'name', 'short_name', 'description', 'start_url', 'scope', 'theme_color'])
    assert.ok(manifest[key], `the manifest has no ${key}`);
  const png = manifest.icons.filter((i) => i.type === 'image/png');
  for (const icon of png) {
    const [w, hgt] = icon.sizes.split('x').map(Number);
    const head = pngHeader(path.join(site, icon.src));
    assert.deepEqual([head.width, head.height], [w, hgt], icon.src);
  }
  const sizes = (purpose) => png.filter((i) => (i.purpose || 'any').split(' ').includes(purpose)).map((i) => i.sizes);
  assert.ok(sizes('any').includes('192x192') && sizes('any').includes('512x512'));
  assert.ok(sizes('maskable').includes('512x512'));

  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf-8');
  const touch = /<link rel="apple-touch-icon" href="([^"]+)"/.exec(html);
  assert.ok(touch, 'the page names no touch icon');
  const head = pngHeader(path.join(site, touch[1]));
  assert.deepEqual([head.width, head.height], [180, 180]);
  for (const name of ['description', 'apple-mobile-web-app-capable', 'apple-mobile-web-app-title', 'theme-color'])
    assert.match(html, new RegExp(`<meta name="${name}" content="[^"]+">`), name);
  assert.doesNotMatch(html, /user-scalable=no/);
});

test('Chromium finds nothing that keeps the game from being installed, and it starts offline', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, data } = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('manifest.webmanifest'));
    const start = new URL(JSON.parse(data).start_url, url).href;

    // The maskable icon and the touch icon fill their squares: a home screen
    // cuts its own shape from the first and shows the second's transparent
    // corners as black.
    const seeThrough = await page.evaluate(async (files) => {
      const out = {};
      for (const f of files) {
        const img = new Image();
        img.src = f;
        await img.decode();
        const c = new OffscreenCanvas(img.width, img.height);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, img.width, img.height).data;
        let n = 0;
        for (let i = 3; i < px.length; i += 4) if (px[i] < 255) ++n;
        out[f] = n;
      }
      return out;
    }, ['icons/icon-maskable-512.png', 'icons/apple-touch-icon.png']);
    assert.deepEqual(seeThrough, { 'icons/icon-maskable-512.png': 0, 'icons/apple-touch-icon.png': 0 });

    await h.waitFor(page, async () => {
      const keys = await caches.keys();
      if (keys.length === 0) return false;
      const cached = (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname);
      return cached.includes('/icons/icon-512.png') && cached.includes('/manifest.webmanifest');
    });
    await page.setOfflineMode(true);
    await page.goto(start, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    assert.equal((await h.find(page, 'DugmePlay')).found, true);
    await page.setOfflineMode(false);
  } finally {
    await browser.close();
  }
});
