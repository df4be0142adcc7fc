// The web game's start on a slow network, in Debian's headless Chromium:
//   node --test tests/web/start_test.mjs   (SUMSIEGE_SITE=build-web/site)
// From the first paint a progress bar on the title picture counts the
// game's files as they arrive; a screen reader finds it as a progress bar
// with its value, labelled in the language the game will speak; it goes
// when the menu shows.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));

// The site as it is on disk, and from a host that gzips it on the way.
let served, gzipped;
test.before(async () => { served = await h.serve(site); gzipped = await h.serve(site, null, { gzip: true }); });
test.after(() => { served.server.close(); gzipped.server.close(); });

// The progress bar as the accessibility tree has it (what a screen reader
// reads): its role, name and value; null when it is not in the tree.
async function barInTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const bar = nodes.find((n) => !n.ignored && n.role && n.role.value === 'progressbar');
  if (!bar) return null;
  const prop = (name) => (bar.properties || []).find((p) => p.name === name);
  return { name: bar.name && bar.name.value, value: bar.value && Number(bar.value.value),
           min: prop('valuemin') && prop('valuemin').value.value, max: prop('valuemax') && prop('valuemax').value.value };
}

test('a progress bar counts the game\'s files from the first paint, is read as a progress bar in the child\'s language, and goes when the menu shows', async () => {
  const cases = [
    { lang: 'en-GB', label: 'Loading', dir: 'ltr' },
    { lang: 'ar', label: 'جارٍ التحميل', dir: 'rtl' },
    // Fewer bytes on the wire than the files hold: the bar counts the files'.
    { lang: 'en-GB', label: 'Loading', dir: 'ltr', gzip: true },
  ];
  for (const c of cases) {
    const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, args: [`--lang=${c.lang}`] });
    try {
      const page = (await browser.pages())[0];
      await page.evaluateOnNewDocument((lang) => {
        Object.defineProperty(navigator, 'languages', { get: () => [lang] });
      }, c.lang);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      // About 3 Mbit/s: the game's files take a couple of seconds to arrive.
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 400 * 1024 });
      await page.goto((c.gzip ? gzipped : served).url, { waitUntil: 'domcontentloaded' });
      // Painted with the page, before any of the game's code has arrived.
      const first = await page.evaluate(() => {
        const bar = document.getElementById('loading');
        return { role: bar.getAttribute('role'), now: bar.getAttribute('aria-valuenow'),
                 min: bar.getAttribute('aria-valuemin'), max: bar.getAttribute('aria-valuemax'),
                 shown: bar.checkVisibility(), inSplash: bar.parentElement.id };
      });
      assert.deepEqual(first, { role: 'progressbar', now: '0', min: '0', max: '100', shown: true, inSplash: 'splash' });

      const values = [];
      let read = null;
      for (let i = 0; i < 400; ++i) {
        const v = await page.evaluate(() => {
          const bar = document.getElementById('loading');
          return bar ? { now: Number(bar.getAttribute('aria-valuenow')), label: bar.getAttribute('aria-label'),
                         lang: bar.lang, dir: bar.dir, width: bar.firstElementChild.getBoundingClientRect().width,
                         full: bar.getBoundingClientRect().width } : null;
        });
        if (!v) break;
        if (!values.length || values.at(-1).now !== v.now) values.push(v);
        if (!read && v.now > 0) read = await barInTree(cdp);
        await h.sleep(50);
      }
      const nows = values.map((v) => v.now);
      assert.ok(new Set(nows).size >= 4, `the bar moved in steps: ${nows.join(' ')}`);
      assert.deepEqual(nows, [...nows].sort((a, b) => a - b), 'it never goes back');
      assert.ok(nows.at(-1) >= 90 && nows.at(-1) <= 100, `it reached the end: ${nows.join(' ')}`);
      const mid = values.find((v) => v.now >= 30 && v.now <= 70) || values[Math.floor(values.length / 2)];
      assert.ok(Math.abs(mid.width / mid.full - mid.now / 100) < 0.1, 'the green part shows the value');
      assert.deepEqual({ label: mid.label, lang: mid.lang.split('-')[0], dir: mid.dir },
                       { label: c.label, lang: c.lang.split('-')[0], dir: c.dir });
      assert.ok(read, 'the accessibility tree has a progress bar');
      assert.equal(read.name, c.label);
      assert.ok(read.value > 0 && read.value <= 100 && read.min === 0 && read.max === 100, JSON.stringify(read));

      // Gone with the start-up picture once the menu is drawn.
      await h.waitUsable(page, 0);
      assert.equal(await page.evaluate(() => document.getElementById('loading')), null);
      assert.equal(await barInTree(cdp), null);
      assert.ok(await page.evaluate(() => window.sumSiege.stats.loadedBytes) > 500000, 'the bytes counted are the files\'');
    } finally {
      await browser.close();
    }
  }
});

test('a game file that does not arrive is said on the page, and the bar stays short of its end', async () => {
  const browser = await h.launch(h.tempProfile());
  try {
    const page = (await browser.pages())[0];
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/sum-siege.data') ? r.respond({ status: 404, body: '' }) : r.continue()));
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitFor(page, () => document.getElementById('notice').textContent !== '');
    const seen = await page.evaluate(() => ({ notice: document.getElementById('notice').textContent,
                                               now: Number(document.getElementById('loading').getAttribute('aria-valuenow')) }));
    assert.match(seen.notice, /could not start.*sum-siege\.data/);
    assert.ok(seen.now < 100);
    assert.ok(log.some((l) => /^Start: .*sum-siege\.data/.test(l)), log.join('\n'));
  } finally {
    await browser.close();
  }
});
