// The web game played in Debian's headless Chromium:
//   node --test tests/web/browser_test.mjs   (SUMSIEGE_SITE=build-web/site, SUMSIEGE_BINARY=build/sum-siege)
// The start-up picture shows until the menu is drawn, and the game's code is
// asked for only once it is painted; the menu shows; a level is won by taps on the right answers, read from the
// board, and its stars are stored; a reload and a browser restart keep them;
// Arabic and Chinese draw their glyphs as the desktop renderer does; hiding
// the page pauses the battle; the page is playable offline; a portrait screen
// asks to turn the device; a store that refuses writes is said once; a level
// is reached and won with the keyboard alone; answers reach the progress
// screen and its report downloads; on a phone the progress screen takes its
// own layout, and the wide one when the window grows.
import test from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const binary = path.resolve(process.env.SUMSIEGE_BINARY || path.join(repo, 'build/sum-siege'));
const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-native-'));
const W = 1280, H = 720;

let served;
test.before(async () => { served = await h.serve(site, nativeDir); });
test.after(() => served.server.close());

async function startLevelOne(page, opts) {
  await h.waitUsable(page, 0);
  await h.tap(page, 'DugmePlay', opts);
  await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
  await h.sleep(300);
  await h.tap(page, 'nivoi1', opts);
  await h.waitUsable(page, 1);
}

// Answers every question right until the victory screen shows.
async function playToVictory(page, opts) {
  let answers = 0;
  for (let guard = 0; guard < 300; ++guard) {
    if ((await h.find(page, 'HolderYouWon')).found) return answers;
    const button = await h.rightAnswerButton(page);
    if (button) {
      await h.tap(page, button, opts);
      ++answers;
      await h.sleep(350);
    } else {
      await h.sleep(150);
    }
  }
  throw new Error('no victory after 300 rounds');
}

test('the menu shows and its pictures and texts are drawn', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = await h.open(browser, served.url, log);
    await h.waitUsable(page, 0);
    assert.ok((await h.find(page, 'DugmePlay')).found);
    // A drawn menu has many colours; a blank or failed canvas has one.
    const colours = await page.evaluate(() => {
      const c = document.getElementById('game');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return seen.size;
    });
    assert.ok(colours > 50, `only ${colours} colours on the menu`);
    // Sound waits for the first tap; the stored music then plays.
    assert.deepEqual(await page.evaluate(() => window.sumSiege.sounding()), []);
    await h.tap(page, 'DugmePlay');
    await h.waitFor(page, () => window.sumSiege.sounding().includes('music1'));
    await h.waitFor(page, () => window.sumSiege.soundsReady().length === 10, null, 30000);
    // Full screen on request, from the menu's corner button.
    await page.click('#fullscreen');
    await h.waitFor(page, () => !!document.fullscreenElement);
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

test('the start-up picture shows before the game\'s first frame, the game\'s code is asked for after it is painted, and it goes once the menu is drawn', async () => {
  for (const [width, height] of [[844, 390], [390, 844]]) {
    const browser = await h.launch(h.tempProfile(), { width, height, dpr: 2, touch: true });
    try {
      const page = (await browser.pages())[0];
      // The game's code (its .wasm) is held back: the page shows what it has
      // without it.
      const held = [];
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/sum-siege.wasm') ? held.push(r) : r.continue()));
      await page.goto(served.url, { waitUntil: 'load' });
      for (let i = 0; i < 200 && !held.length; ++i) await h.sleep(50);
      assert.equal(held.length, 1, 'the game\'s code was asked for');
      const before = await page.evaluate(() => new Promise((resolve) => {
        const img = document.querySelector('#splash img');
        new PerformanceObserver((list) => {
          const last = list.getEntries().at(-1);
          // The game's code was asked for only after the first picture was
          // painted, so that its download does not hold that paint back.
          const painted = performance.getEntriesByName('first-contentful-paint')[0].startTime;
          const code = performance.getEntriesByType('resource').filter((e) => /\/sum-siege\.(js|wasm|data)$/.test(e.name));
          resolve({ drawn: img.complete && img.naturalWidth > 0, shown: img.checkVisibility(),
                    largest: last.element === img, turn: getComputedStyle(document.getElementById('turn')).display,
                    firstFrame: window.sumSiege.stats.firstFrameAt,
                    codeAfterPaint: window.sumSiege.stats.codeAskedAt >= painted && code.length > 0 &&
                                    code.every((e) => e.startTime >= painted) });
        }).observe({ type: 'largest-contentful-paint', buffered: true });
      }));
      const portrait = height > width;
      assert.deepEqual(before, { drawn: true, shown: true, largest: true, turn: portrait ? 'flex' : 'none', firstFrame: 0,
                                 codeAfterPaint: true }, `${width}x${height}`);
      for (const r of held) r.continue();
      await h.waitFor(page, () => window.sumSiege.stats.usableAt > 0);
      assert.equal(await page.evaluate(() => document.getElementById('splash')), null, 'the picture is gone');
      if (!portrait) await h.waitUsable(page, 0);
    } finally {
      await browser.close();
    }
  }
});

test('a level won by finger taps stores its stars; a reload and a browser restart keep them', async () => {
  const profile = h.tempProfile();
  let browser = await h.launch(profile, { width: W, height: H, touch: true });
  let stars;
  try {
    const page = await h.open(browser, served.url);
    await startLevelOne(page, { touch: true });
    const answers = await playToVictory(page, { touch: true });
    assert.ok(answers >= 3, `won after ${answers} answers`);
    await h.waitFor(page, () => (window.sumSiege.prefs().zvezdica11 || 0) > 0, null, 30000);
    const p = await h.prefs(page);
    stars = p.zvezdica11;
    assert.ok(stars >= 1 && stars <= 3, `stars ${stars}`);
    assert.ok(p.omogucen1 >= 2, 'level 2 unlocked');

    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    const after = await h.prefs(page);
    assert.equal(after.zvezdica11, stars);
    assert.equal(after.omogucen1, p.omogucen1);
  } finally {
    await browser.close();
  }
  browser = await h.launch(profile, { width: W, height: H });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    assert.equal((await h.prefs(page)).zvezdica11, stars);
  } finally {
    await browser.close();
  }
});

// A key as the browser sends it: pressed, held a moment, released.
async function key(page, name) {
  await page.keyboard.down(name);
  await h.sleep(40);
  await page.keyboard.up(name);
  await h.sleep(60);
}

async function tabTo(page, name) {
  for (let i = 0; i < 64; ++i) {
    if ((await h.state(page)).focus === name) return;
    await key(page, 'Tab');
  }
  throw new Error(`the focus never reached "${name}" (at "${(await h.state(page)).focus}")`);
}

test('a level is reached and won with the keyboard alone, and Escape goes back', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = await h.open(browser, served.url, log);
    await h.waitUsable(page, 0);
    assert.equal((await h.state(page)).focus, '', 'no ring before a key');
    // The first Enter only shows the ring; Tab and the arrows move it and
    // keep the page itself from scrolling or moving the browser's focus.
    await key(page, 'Enter');
    await h.waitFor(page, () => window.sumSiege.state().focus === 'DugmePlay');
    await key(page, 'Enter');
    await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
    await h.sleep(300);
    await tabTo(page, 'nivoi1');
    await key(page, 'ArrowRight');
    assert.notEqual((await h.state(page)).focus, 'nivoi1', 'the arrow moved the ring');
    await key(page, 'ArrowLeft');
    await tabTo(page, 'nivoi1');
    await key(page, ' ');
    await h.waitUsable(page, 1);
    assert.equal(await page.evaluate(() => document.activeElement === document.body ||
                                            document.activeElement.id === 'game'), true);

    // Answers with 1, 2, 3: the digit of the button holding the right answer.
    let answers = 0;
    for (let guard = 0; guard < 300 && !(await h.find(page, 'HolderYouWon')).found; ++guard) {
      const board = await h.find(page, 'jednacina');
      const right = board.found ? h.solve(board.text) : null;
      let digit = null;
      if (right !== null && (await h.find(page, 'HolderZaTablu')).found)
        for (const i of [1, 2, 3])
          if (Number((await h.find(page, `rez${i}tekst`)).text) === right) digit = String(i);
      if (digit) {
        await key(page, digit);
        ++answers;
        await h.sleep(300);
      } else {
        await h.sleep(150);
      }
    }
    assert.ok((await h.find(page, 'HolderYouWon')).found, 'won');
    assert.ok(answers >= 3, `won after ${answers} answers`);
    await h.waitFor(page, () => (window.sumSiege.prefs().zvezdica11 || 0) > 0, null, 30000);

    // The next level from the victory screen, then Escape pauses it.
    await h.sleep(4000);
    await tabTo(page, 'DugmeNextLevel');
    await key(page, 'Enter');
    await h.waitFor(page, () => !window.sumSiege.find('HolderYouWon').found);
    await h.waitFor(page, () => window.sumSiege.prefs().nivo1 === 2);
    await h.sleep(500);
    await key(page, 'Escape');
    await h.waitFor(page, () => window.sumSiege.find('HolderPauza').found && window.sumSiege.state().timeScale === 0);
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

test('the parents\' question takes the top row\'s and the number pad\'s digits, Backspace and Enter', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    const product = await h.openParentsQuestion(page);
    let pad = false;
    for (const c of product) {
      await key(page, pad ? `Numpad${c}` : c);
      pad = !pad;
    }
    await key(page, '0');
    await key(page, 'Backspace');
    await h.waitFor(page, (p) => window.sumSiege.find('Unos').text === p, product).catch(async (e) => {
      throw new Error(`typed ${product}, the keypad shows "${(await h.find(page, 'Unos')).text}": ${e.message}`);
    });
    await key(page, 'Enter');
    await h.waitFor(page, () => window.sumSiege.find('OveNedelje').found);
  } finally {
    await browser.close();
  }
});

// Answers `right` questions right and one wrong, in that order of rounds;
// gives the facts answered, as the board showed them.
async function answerSome(page, right, opts) {
  const facts = [];
  let wrong = null;
  for (let guard = 0; guard < 300 && facts.length < right + 1; ++guard) {
    const board = await h.find(page, 'jednacina');
    const answer = board.found ? h.solve(board.text) : null;
    if (answer === null || !(await h.find(page, 'HolderZaTablu')).found) { await h.sleep(150); continue; }
    const texts = [];
    for (const i of [1, 2, 3]) texts.push(Number((await h.find(page, `rez${i}tekst`)).text));
    const giveWrong = facts.length === 1;  // the second question goes wrong
    const i = texts.findIndex((t) => (t === answer) !== giveWrong);
    const before = (await h.state(page)).answers;
    await h.tap(page, `rez${i + 1}dugme`, opts);
    // A tap while the last answer's throw still flies is not an answer.
    let taken = false;
    for (let t = 0; t < 20 && !taken; ++t, await h.sleep(50)) taken = (await h.state(page)).answers > before;
    if (!taken) continue;
    const m = /(\d+)\s*([-+x÷])\s*(\d+)/.exec(board.text);
    facts.push({ x: Number(m[1]), y: Number(m[3]), right: !giveWrong });
    if (giveWrong) wrong = facts[facts.length - 1];
    await h.sleep(400);
  }
  return { facts, wrong };
}

test('answers given in a battle show on the progress screen, after a reload too; the report downloads', async () => {
  const profile = h.tempProfile();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-downloads-'));
  const browser = await h.launch(profile, { width: W, height: H, touch: true });
  const log = [];
  try {
    const page = await h.open(browser, served.url, log);
    await startLevelOne(page, { touch: true });
    const { facts, wrong } = await answerSome(page, 3, { touch: true });
    assert.ok(wrong, 'one answer went wrong');
    await h.waitFor(page, (n) => window.sumSiege.state().answers === n, facts.length);
    // Each answer was stored with its frame: the reload starts with them all.
    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    assert.equal((await h.state(page)).answers, facts.length);
    assert.equal(await page.evaluate(() => localStorage.getItem('sum-siege~step')), null, 'no step left half-done');

    // The corner button for full screen is on the menu's screens but the
    // progress screen, whose buttons reach into that corner.
    const cornerButton = () => page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display);
    await h.waitFor(page, () => getComputedStyle(document.getElementById('fullscreen')).display !== 'none');
    // The parents' corner: settings, the question, the keypad.
    await h.tapParentsAnswer(page, await h.openParentsQuestion(page, { touch: true }), { touch: true });
    await h.waitFor(page, () => window.sumSiege.find('OveNedelje').found);
    await h.sleep(300);
    assert.equal(await cornerButton(), 'none', 'the corner button stays off the progress screen');

    const rightCount = facts.filter((f) => f.right).length;
    const week = (await h.find(page, 'OveNedelje')).text;
    assert.match(week, new RegExp(`This week: ${Math.round((100 * rightCount) / facts.length)}% right`));
    const missed = (await h.find(page, 'Propusteno1')).text;
    // A wrong answer brings the same question back: it counts as asked again.
    const asked = facts.filter((f) => f.x === wrong.x && f.y === wrong.y).length;
    assert.match(missed, new RegExp(`1 wrong of ${asked}`));
    assert.ok(missed.includes(String(wrong.x)) && missed.includes(String(wrong.y)), `missed line "${missed}"`);

    // The report: the browser's download of the page, named on the screen.
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await h.tap(page, 'DugmeIzvestaj', { touch: true });
    await h.waitFor(page, () => /Report saved: .*\.html/.test(window.sumSiege.find('Status').text));
    const name = /Report saved: (.*\.html)/.exec((await h.find(page, 'Status')).text)[1].replace(/[\u202a-\u202e]/g, '');
    const file = path.join(downloads, name.trim());
    for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await h.sleep(100);
    const html = fs.readFileSync(file, 'utf8');
    assert.match(html, /<html/i);
    assert.match(html, new RegExp(`${facts.length} answers`));
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

test('hiding the page pauses the battle; the pause dialog resumes it', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  try {
    const page = await h.open(browser, served.url);
    await startLevelOne(page, {});
    assert.equal((await h.state(page)).timeScale, 1);
    // The tab goes to the background as the browser tells it: hidden, then
    // the visibilitychange event.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await h.waitFor(page, () => window.sumSiege.find('HolderPauza').found);
    assert.equal((await h.state(page)).timeScale, 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await h.sleep(200);
    assert.equal((await h.state(page)).timeScale, 0, 'shown again, the game waits for the player');
    await h.waitSteady(page, 'DugmeResume');
    await h.tap(page, 'DugmeResume');
    await h.waitFor(page, () => window.sumSiege.state().timeScale === 1);
    // The tap's release reaches the game a frame or two after its press; a
    // back key in the same frame as a release is not a back key for the
    // battle (a tap and a back key at once is not something a player does),
    // so let the release pass first.
    const after = (await h.state(page)).frames;
    await h.waitFor(page, (n) => window.sumSiege.state().frames >= n + 5, after);
    // The browser's back is the back key: it pauses again.
    await page.goBack();
    await h.waitFor(page, () => window.sumSiege.find('HolderPauza').found);
    assert.equal(page.url(), served.url);
  } finally {
    await browser.close();
  }
});

test('a phone: a portrait screen shows the turn picture and pauses; landscape again plays on', async () => {
  // A phone lying on its side: dense pixels, touch.
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: 2, touch: true });
  try {
    const page = await h.open(browser, served.url);
    // Sharp on a dense screen: the canvas has the device's pixels.
    await h.waitUsable(page, 0);
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual(size, [1688, 780]);
    await startLevelOne(page, { touch: true });
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await h.waitFor(page, () => getComputedStyle(document.getElementById('turn')).display === 'flex');
    await h.waitFor(page, () => window.sumSiege.find('HolderPauza').found);
    assert.equal((await h.state(page)).timeScale, 0);
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await h.waitFor(page, () => getComputedStyle(document.getElementById('turn')).display === 'none');
    await h.tap(page, 'DugmeResume', { touch: true });
    await h.waitFor(page, () => window.sumSiege.state().timeScale === 1);
  } finally {
    await browser.close();
  }
});

test('a phone: a finger swipe pages the level carousel, the back key closes it', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: 2, touch: true });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await h.tap(page, 'DugmePlay', { touch: true });
    await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
    await h.sleep(400);
    const before = await h.find(page, 'HolderNivoi');
    // A quick flick to the left from the carousel's drag surface, between
    // the level buttons, in CSS pixels.
    const at = await page.evaluate(() => window.sumSiege.worldToScreen(-1.5, 1.2));
    const x = at.x / 2, y = at.y / 2;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; ++i) { await h.sleep(16); await page.touchscreen.touchMove(x - 40 * i, y); }
    await h.sleep(16);
    await page.touchscreen.touchEnd();
    await h.sleep(1200);
    const after = await h.find(page, 'HolderNivoi');
    assert.ok(before.x - after.x > 1688 / 2, `the holder moved from ${before.x} to ${after.x}`);
    await page.keyboard.press('Escape');
    await h.waitFor(page, () => !window.sumSiege.find('nivoi1').found && window.sumSiege.find('DugmePlay').found);
  } finally {
    await browser.close();
  }
});

test('a phone: the progress screen lays itself out by the page\'s pixels, on two pages, and again when the window grows', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: 3, touch: true });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await h.tapParentsAnswer(page, await h.openParentsQuestion(page, { touch: true }), { touch: true });
    await h.waitFor(page, () => window.sumSiege.find('Mreza').found);
    await h.sleep(300);
    // The grid's page: the zoomed block and the whole grid small; the charts wait on their page.
    assert.ok((await h.find(page, 'Pregled')).found, 'the overview shows');
    assert.ok(!(await h.find(page, 'Dani')).found, 'the day chart is on the other page');
    await h.tap(page, 'DugmeStrana2', { touch: true });
    await h.waitFor(page, () => window.sumSiege.find('Dani').found && !window.sumSiege.find('Mreza').found);
    // A window as wide as a laptop's: one page with everything on it.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await h.waitFor(page, () => window.sumSiege.find('Dani').found && window.sumSiege.find('Mreza').found &&
                                !window.sumSiege.find('Pregled').found);
    // The same pixels on a dense screen are a phone's again, on the page it was on.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await h.waitFor(page, () => window.sumSiege.find('Dani').found && !window.sumSiege.find('Mreza').found);
  } finally {
    await browser.close();
  }
});

test('the first start takes the browser\'s language', async () => {
  for (const [lang, table] of [['de-AT', 'local_de'], ['ar', 'local_ar'], ['zh-CN', 'local_ch']]) {
    const browser = await h.launch(h.tempProfile(), { width: W, height: H, args: [`--lang=${lang}`, `--accept-lang=${lang}`] });
    try {
      const page = await h.open(browser, served.url);
      await h.waitUsable(page, 0);
      assert.equal((await h.prefs(page)).jezik, table, lang);
    } finally {
      await browser.close();
    }
  }
});

test('a browser that asks for less motion starts a new player with less motion; a parent\'s choice stays', async () => {
  const profile = h.tempProfile();
  for (const [flags, expected] of [[['--force-prefers-reduced-motion'], 1], [[], undefined]]) {
    const browser = await h.launch(flags.length ? profile : h.tempProfile(), { width: W, height: H, args: flags });
    try {
      const page = await h.open(browser, served.url);
      await h.waitUsable(page, 0);
      assert.equal((await h.prefs(page)).mirnaSlika, expected, flags.join(' ') || 'no wish');
      if (!flags.length) continue;
      // The parent switches it off; the next start is no first start.
      await page.evaluate(() => localStorage.setItem('sum-siege/mirnaSlika', 'i:0'));
      await page.reload({ waitUntil: 'load' });
      await h.waitUsable(page, 0);
      assert.equal((await h.prefs(page)).mirnaSlika, 0);
    } finally {
      await browser.close();
    }
  }
});

test('a resized window lets go of pictures rasterised at the old size', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    const first = await page.evaluate(() => window.sumSiege.rasterised());
    for (const [w, hh] of [[1000, 600], [1400, 800], [900, 500]]) {
      await page.setViewport({ width: w, height: hh });
      await h.sleep(300);
    }
    await page.setViewport({ width: W, height: H });
    const peak = await page.evaluate(() => window.sumSiege.rasterised());
    await h.sleep(6000);  // well over 240 frames
    const settled = await page.evaluate(() => window.sumSiege.rasterised());
    assert.ok(peak > first, `${peak} pictures after the resizes, ${first} before`);
    assert.ok(settled <= first + 2, `${settled} pictures kept, ${first} at the start`);
  } finally {
    await browser.close();
  }
});

test('a store that refuses writes is said once, and the game plays on from memory', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = (await browser.pages())[0];
    page.on('console', (m) => log.push(m.text()));
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = function () { throw new DOMException('quota', 'QuotaExceededError'); };
    });
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    const st = await h.state(page);
    assert.equal(st.storeWritable, false);
    assert.equal((await h.prefs(page)).prvi, 1, 'the first-run values live in memory');
    await h.tap(page, 'DugmePlay');
    await h.sleep(300);
    assert.equal(await page.evaluate(() => document.getElementById('notice').style.display), 'block');
    assert.equal(log.filter((l) => l.includes('progress is kept only while this page is open')).length, 1);
  } finally {
    await browser.close();
  }
});

test('stored items that are not values are logged, read as missing, and the game starts', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = (await browser.pages())[0];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(served.url + 'manifest.webmanifest');
    await page.evaluate(() => {
      localStorage.setItem('sum-siege/prvi', 'i:1');
      localStorage.setItem('sum-siege/prviUlaz', 's:aaa');
      localStorage.setItem('sum-siege/jezik', 's:local_de');
      localStorage.setItem('sum-siege/omogucen1', 'i:99999999999');  // beyond 32 bits
      localStorage.setItem('sum-siege/zvezdica11', 'three');          // no type
      localStorage.setItem('sum-siege/nivo1', 'i:');                   // no number
      localStorage.setItem('other-game/score', 'anything');           // not ours
    });
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    const p = await h.prefs(page);
    assert.equal(p.jezik, 'local_de');
    assert.equal(p.zvezdica11, undefined);
    assert.equal(p.score, undefined);
    for (const key of ['omogucen1', 'zvezdica11', 'nivo1'])
      assert.equal(log.filter((l) => l.includes(`"${key}" is not a stored value`)).length, 1, key);
    assert.equal((await h.find(page, 'DugmePlay')).found, true);
  } finally {
    await browser.close();
  }
});

test('a save the page was closed in the middle of is finished before the game reads the store', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    const page = (await browser.pages())[0];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(served.url + 'manifest.webmanifest');
    // What a page closed after writing the step item and its first item
    // leaves: level 2's stars are in, the unlock and the answer are not yet.
    await page.evaluate(() => {
      localStorage.setItem('sum-siege/prvi', 'i:1');
      localStorage.setItem('sum-siege/omogucen1', 'i:2');
      localStorage.setItem('sum-siege/zvezdica12', 'i:3');
      localStorage.setItem('sum-siege~step', [
        's\tsum-siege/zvezdica12\ti:3', 's\tsum-siege/omogucen1\ti:3',
        's\tsum-siege-answers/layout\t1', 's\tsum-siege-answers/0\t' + ['1', '0', '1', '3', '4', '7', '6', '8', '0', '1', '1s', '2', '1'].join(','),
        'r\tsum-siege/nivo1\t', ''].join('\n'));
      localStorage.setItem('sum-siege/nivo1', 'i:5');
    });
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    const p = await h.prefs(page);
    assert.equal(p.zvezdica12, 3);
    assert.equal(p.omogucen1, 3, 'the rest of the step was stored');
    assert.equal(p.nivo1, undefined, 'the step\'s removal was done');
    assert.equal((await h.state(page)).answers, 1);
    assert.equal(await page.evaluate(() => localStorage.getItem('sum-siege~step')), null);
    assert.equal(log.filter((l) => l.includes('finishing the last save')).length, 1);
  } finally {
    await browser.close();
  }
});

test('once loaded, the page plays offline', async () => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await h.waitFor(page, async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length > 60);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    await page.setOfflineMode(false);
  } finally {
    await browser.close();
  }
});

// ---- Glyphs against the desktop renderer ----------------------------------

function nativeMenu(language, file) {
  const requests = [
    { op: 'config', width: W, height: H, seed: 1 },
    { op: 'prefs', set: { jezik: language, prviUlaz: 'aaa' } },
    { op: 'load', scene: 0 },
    { op: 'step', frames: 90 },
    { op: 'screenshot', path: file },
    { op: 'quit' },
  ];
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-native-data-'));
  const r = spawnSync(binary, ['--headless', '--driver', '--data-dir', data],
                      { input: requests.map((q) => JSON.stringify(q)).join('\n') + '\n', encoding: 'utf-8' });
  const replies = (r.stdout || '').trim().split('\n').map((l) => JSON.parse(l));
  if (r.status !== 0 || !replies.every((x) => x.ok)) throw new Error('native screenshot: ' + r.stdout + r.stderr);
}

async function webMenu(language) {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  // The language is stored before the game first starts (on a file of the
  // same site that is not the game), as the desktop run stores it.
  const page = (await browser.pages())[0];
  await page.goto(served.url + 'manifest.webmanifest');
  await page.evaluate((lang) => {
    localStorage.setItem('sum-siege/jezik', 's:' + lang);
    localStorage.setItem('sum-siege/prviUlaz', 's:aaa');
  }, language);
  await page.goto(served.url, { waitUntil: 'load' });
  await h.waitUsable(page, 0);
  await h.waitFor(page, () => window.sumSiege.state().frames >= 90);
  return { browser, page };
}

// Within the places where the desktop renderer's texts differ between
// English and `language` (the text of the screen, nothing else), the part of
// pixels where the web frame is far from the desktop frame.
async function textMismatch(page, language, shown) {
  return page.evaluate(async (lang, other) => {
    const load = (src) => new Promise((ok, no) => { const i = new Image(); i.onload = () => ok(i); i.onerror = no; i.src = src; });
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const en = pixels(await load('native/en.png')), nat = pixels(await load('native/' + lang + '.png'));
    const game = document.getElementById('game');
    const web = other ? pixels(await load('native/' + other)) :
      game.getContext('2d').getImageData(0, 0, game.width, game.height).data;
    const far = (a, b, i) => Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 64;
    let mask = 0, off = 0;
    for (let i = 0; i < nat.length; i += 4) {
      if (!far(en, nat, i)) continue;
      ++mask;
      if (far(web, nat, i)) ++off;
    }
    return { mask, off, part: off / mask };
  }, language, shown);
}

test('Arabic and Chinese menus draw their glyphs as the desktop renderer does', async () => {
  nativeMenu('local_en', path.join(nativeDir, 'en.png'));
  for (const lang of ['local_ar', 'local_ch']) {
    nativeMenu(lang, path.join(nativeDir, lang + '.png'));
    const { browser, page } = await webMenu(lang);
    try {
      fs.writeFileSync(path.join(nativeDir, 'web-' + lang + '.png'), await page.screenshot());
      const same = await textMismatch(page, lang, null);
      // The English web menu against the same desktop frame: what wrong or
      // missing glyphs look like to this measure.
      const { browser: b2, page: en } = await webMenu('local_en');
      let wrong;
      try { wrong = await textMismatch(en, lang, null); } finally { await b2.close(); }
      console.log(`${lang}: text pixels ${same.mask}, web off ${(same.part * 100).toFixed(1)} %, ` +
                  `English web off ${(wrong.part * 100).toFixed(1)} %`);
      assert.ok(same.mask > 2000, 'the text covers enough pixels to compare');
      // The desktop renderer (FreeType through SDL_ttf) places each glyph on
      // a whole pixel, the browser on fractions of one, so along a long line
      // the same glyphs drift apart by a few pixels, and their anti-aliased
      // edges differ everywhere: right glyphs measured 17 % (Arabic) to 26 %
      // (Chinese, its longest line), other glyphs 84 % and more. 40 % sits
      // between the two with room on both sides.
      assert.ok(same.part < 0.40, `${lang}: ${(same.part * 100).toFixed(1)} % of text pixels differ`);
      assert.ok(wrong.part > 0.5, 'the measure tells other glyphs apart');
    } finally {
      await browser.close();
    }
  }
});
