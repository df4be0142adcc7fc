// The "who is playing?" screen in the web game, in headless Chromium:
//   node --test tests/web/picker_test.mjs   (SUMSIEGE_SITE=build-web/site)
// With two children in the browser's storage the page starts on their
// pictures; a tap (mouse or finger) or the keyboard makes one of them play
// on their own progress, the menu's corner picture comes back to the
// pictures, and the next visit starts there again.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const W = 1280, H = 720;

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

// A device where Ana (the first child, the cat) has one level open and
// Ben (the lion) five: the list of children and both
// children's progress as the game keeps them.
async function twoChildren(page) {
  await page.goto(served.url + 'manifest.webmanifest');
  await page.evaluate(() => {
    const set = (k, v) => localStorage.setItem('sum-siege/' + k, v);
    for (const k of ['oduzimanje', 'mnozenje', 'deljenje', 'omogucen1', 'omogucen2', 'omogucen3', 'nivo1', 'nivo2',
                     'nivo3', 'tezina']) {
      set(k, 'i:1');
      set('child2.' + k, 'i:1');
    }
    set('child2.omogucen1', 'i:5');
    for (const k of ['prvi', 'zvuk', 'music', 'vibr']) set(k, 'i:1');
    set('prviUlaz', 's:aaa');
    set('jezik', 's:local_en');
  });
  await h.storeTwoChildren(page, 'Ben');
}

const current = (page) => page.evaluate(() => localStorage.getItem('sum-siege/children.current'));
const found = async (page, name) => (await h.find(page, name)).found;

async function waitShown(page, name) {
  await h.waitFor(page, (n) => window.sumSiege.find(n).found, name);
  await h.sleep(150);
}

test('the page starts on the children\'s pictures and a tap makes one of them play', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = (await browser.pages())[0];
    page.on('console', (m) => log.push(m.text()));
    await twoChildren(page);
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    assert.equal(await found(page, 'WhoIsPlaying'), true);
    assert.equal(await found(page, 'DugmePlay'), false);
    assert.equal((await h.find(page, 'ImeIgraca2')).text, 'Ben');
    assert.equal((await h.find(page, 'Tekstovi19')).text, 'Who is playing?');

    await h.tap(page, 'DugmeIgrac2');
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:2');
    assert.equal(await found(page, 'WhoIsPlaying'), false);

    // The corner picture comes back to the pictures; Ana plays again, then
    // Ben once more.
    await h.tap(page, 'DugmeWhoIsPlaying');
    await waitShown(page, 'WhoIsPlaying');
    await h.tap(page, 'DugmeIgrac1');
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:1');
    await h.tap(page, 'DugmeWhoIsPlaying');
    await waitShown(page, 'WhoIsPlaying');
    await h.tap(page, 'DugmeIgrac2');
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:2');

    // Ben plays on his own progress: his fifth level is open, so it starts.
    await h.tap(page, 'DugmePlay');
    await waitShown(page, 'nivoi5');
    await h.sleep(300);
    await h.tap(page, 'nivoi5');
    await h.waitUsable(page, 1);

    // The next visit starts on the pictures again.
    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    assert.equal(await found(page, 'WhoIsPlaying'), true);
    assert.deepEqual(log.filter((l) => l.includes('WhoIsPlaying')), []);
  } finally {
    await browser.close();
  }
});

test('fingers and keys alone reach every picture and the corner', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: 3, touch: true });
  try {
    const page = (await browser.pages())[0];
    await twoChildren(page);
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    await h.tap(page, 'DugmeIgrac2', { touch: true });
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:2');
    await h.tap(page, 'DugmeWhoIsPlaying', { touch: true });
    await waitShown(page, 'WhoIsPlaying');
    await h.tap(page, 'DugmeIgrac1', { touch: true });
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:1');

    // Now the keyboard: Tab to the corner, Enter, the back key returns,
    // Tab to Ben's picture, Enter.
    const tabTo = async (name) => {
      for (let i = 0; i < 20 && (await h.state(page)).focus !== name; ++i) {
        await page.keyboard.press('Tab');
        await h.sleep(80);
      }
      assert.equal((await h.state(page)).focus, name);
    };
    await tabTo('DugmeWhoIsPlaying');
    await page.keyboard.press('Enter');
    await waitShown(page, 'WhoIsPlaying');
    await page.keyboard.press('Escape');
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:1', 'the back key changes nothing');
    await tabTo('DugmeWhoIsPlaying');
    await page.keyboard.press('Enter');
    await waitShown(page, 'WhoIsPlaying');
    await tabTo('DugmeIgrac2');
    await page.keyboard.press('Enter');
    await waitShown(page, 'DugmePlay');
    assert.equal(await current(page), 'i:2');
  } finally {
    await browser.close();
  }
});
