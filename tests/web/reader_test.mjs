// The game for screen readers, in Debian's headless Chromium:
//   node --test tests/web/reader_test.mjs   (SUMSIEGE_SITE=build-web/site)
// Everything is read from Chromium's accessibility tree (what a screen
// reader reads) and pressed the way a screen reader presses (a click on the
// element it names): the menu's buttons by name and role in English and in
// Arabic, out of sight and out of the pointer's way; switches with their
// state; a screen's title as a heading; the pause and quit dialogs as
// dialogs named by their title and question with their buttons inside, and
// nothing of the board behind them, in English and Arabic; a child's name
// with markup characters as plain text; the layer left alone while the
// screen does not change; and one whole level won from the tree alone.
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

// A text table's texts by position, as the game shows them (without the
// Arabic harakat, which it leaves out).
function table(folder, lang) {
  const xml = fs.readFileSync(path.join(repo, 'assets', folder, `local_${lang}.xml`), 'utf8');
  return [...xml.matchAll(/<t>([\s\S]*?)<\/t>/g)].map((m) => m[1].replace(/[\u064B-\u065F\u0670]/g, ''));
}

// The layer as the accessibility tree has it: [{role, name, checked, pressed,
// inDialog}] for its buttons and switches, its headings, its texts (the
// board's among them), the live region's text, and the dialog it is, if any
// ({role, name}).
async function tree(page) {
  const root = await page.$('#reader');
  const snap = await page.accessibility.snapshot({ root, interestingOnly: false });
  const out = { controls: [], texts: [], headings: [], status: null, dialog: null };
  const textOf = (n) => n.name || (n.children || []).map(textOf).join('');
  const walk = (n, inControl, inDialog) => {
    if (!n) return;
    if (n.role === 'dialog' || n.role === 'alertdialog') {
      out.dialog = { role: n.role, name: n.name };
      inDialog = true;
    }
    if (n.role === 'button' || n.role === 'switch')
      out.controls.push({ role: n.role, name: n.name, checked: n.checked, pressed: n.pressed, inDialog });
    else if (n.role === 'status') { out.status = textOf(n); return; }
    else if (n.role === 'heading') out.headings.push(textOf(n));
    else if (n.role === 'StaticText' && n.name && !inControl) out.texts.push(n.name);
    for (const c of n.children || []) walk(c, inControl || n.role === 'button' || n.role === 'switch', inDialog);
  };
  walk(snap, false, false);
  return out;
}

// A screen reader's press of the control it names.
async function press(page, role, name) {
  const el = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
  assert.ok(el, `the tree has a ${role} named "${name}"`);
  await el.evaluate((b) => b.click());
}

async function waitForControl(page, name, timeout = 15000) {
  for (const end = Date.now() + timeout; Date.now() < end; await h.sleep(100))
    if ((await tree(page)).controls.some((c) => c.name === name)) return;
  throw new Error(`no control "${name}" in the tree: ${JSON.stringify((await tree(page)).controls)}`);
}

// The tree once the layer is a dialog of that name.
async function waitForDialog(page, name, timeout = 15000) {
  for (const end = Date.now() + timeout; Date.now() < end; await h.sleep(100)) {
    const t = await tree(page);
    if (t.dialog && t.dialog.name === name) return t;
  }
  throw new Error(`no dialog "${name}" in the tree: ${JSON.stringify(await tree(page))}`);
}

test('the menu\'s buttons are in the accessibility tree by name and role in English and Arabic, out of sight and out of the pointer\'s way, and left alone while nothing changes', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    await h.sleep(500);
    const en = table('Lokalizacija', 'en');
    assert.deepEqual((await tree(page)).controls.map((c) => [c.role, c.name]),
                     [['button', en[0]], ['button', en[1]], ['button', en[36]]]);
    // Out of sight and taking no taps: the canvas is what a pointer meets.
    const layer = await page.evaluate(() => {
      const b = document.querySelector('#reader-buttons button');
      const r = b.getBoundingClientRect();
      const play = window.sumSiege.find('DugmePlay');
      const hit = document.elementFromPoint(play.x / devicePixelRatio, play.y / devicePixelRatio);
      return { w: r.width <= 1 || getComputedStyle(b.closest('#reader')).clipPath !== 'none', hit: hit.id,
               display: getComputedStyle(b).display !== 'none' };
    });
    assert.deepEqual(layer, { w: true, hit: 'game', display: true });
    // Nothing changes on the menu: the layer is not touched.
    const before = await page.evaluate(() => window.sumSiege.readerUpdates());
    await h.sleep(1500);
    assert.equal(await page.evaluate(() => window.sumSiege.readerUpdates()), before);

    // Settings, pressed from the tree: its switches say whether they are on.
    await press(page, 'button', en[1]);
    await waitForControl(page, en[13]);
    const settings = (await tree(page)).controls;
    assert.deepEqual((await tree(page)).headings, [en[1]], 'the screen\'s title is its heading');
    const sound = settings.find((c) => c.name === en[13]);
    assert.deepEqual({ role: sound.role, checked: sound.checked }, { role: 'switch', checked: true });
    await press(page, 'switch', en[13]);
    for (let i = 0; i < 50 && (await tree(page)).controls.find((c) => c.name === en[13]).checked; ++i) await h.sleep(100);
    assert.equal((await tree(page)).controls.find((c) => c.name === en[13]).checked, false, 'the switch went off');
    assert.equal((await h.prefs(page)).zvuk, 0, 'and the game stored it');

    // In Arabic: the labels as the table writes them, the layer's language Arabic.
    await page.evaluate(() => localStorage.setItem('sum-siege/jezik', 's:local_ar'));
    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    await h.sleep(500);
    const ar = table('Lokalizacija', 'ar');
    assert.deepEqual((await tree(page)).controls.map((c) => c.name), [ar[0], ar[1], ar[36]]);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('reader').lang, document.getElementById('reader').dir]),
                     ['ar', 'rtl']);
    await press(page, 'button', ar[0]);
    const level = table('labels', 'ar')[4].replace('{n}', '1');
    await waitForControl(page, level);
  } finally {
    await browser.close();
  }
});

test('a whole level is won from the accessibility tree alone', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  try {
    const page = await h.open(browser, served.url);
    await h.waitUsable(page, 0);
    const en = table('Lokalizacija', 'en');
    await press(page, 'button', en[0]);
    await waitForControl(page, 'Level 1');
    await press(page, 'button', 'Level 1');
    const verdicts = new Set();
    let answered = 0;
    for (let guard = 0; guard < 400; ++guard) {
      const t = await tree(page);
      if (t.status) verdicts.add(t.status);
      if (t.controls.some((c) => c.name === en[25])) break;  // the victory screen's "Next level"
      const board = t.texts.map((x) => h.solve(x)).find((x) => x !== null && x !== undefined);
      const answer = board === undefined ? null : t.controls.find((c) => c.role === 'button' && c.name === String(board));
      if (answer) {
        await press(page, 'button', answer.name);
        ++answered;
        await h.sleep(400);
      } else {
        await h.sleep(150);
      }
    }
    const end = await tree(page);
    assert.ok(end.controls.some((c) => c.name === en[25]), `the victory screen's buttons: ${JSON.stringify(end.controls)}`);
    assert.ok(answered >= 5, `answered ${answered}`);
    assert.ok(verdicts.has(en[28]), `the verdict was told: ${[...verdicts]}`);
    assert.ok((await h.prefs(page)).omogucen1 >= 2, 'the next level opened');
  } finally {
    await browser.close();
  }
});

test('the pause and quit dialogs are read as dialogs with their title, question and buttons, nothing of the board behind them, in English and Arabic', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  try {
    const page = await h.open(browser, served.url);
    for (const lang of ['en', 'ar']) {
      if (lang === 'ar') {
        await page.evaluate(() => localStorage.setItem('sum-siege/jezik', 's:local_ar'));
        await page.reload({ waitUntil: 'load' });
      }
      await h.waitUsable(page, 0);
      const game = table('Lokalizacija', lang), words = table('labels', lang);
      await press(page, 'button', game[0]);  // Play
      const level1 = words[4].replace('{n}', '1');
      await waitForControl(page, level1);
      await press(page, 'button', level1);
      await waitForControl(page, words[0]);  // the pause button
      for (let i = 0; i < 100 && !(await tree(page)).texts.some((x) => h.solve(x) !== null); ++i) await h.sleep(100);
      const board = (await tree(page)).texts.find((x) => h.solve(x) !== null);
      assert.ok(board, `${lang}: the board is read in the battle`);
      assert.equal((await tree(page)).dialog, null, `${lang}: the battle is no dialog`);

      await press(page, 'button', words[0]);
      const paused = await waitForDialog(page, game[16]);
      assert.equal(paused.dialog.role, 'dialog', lang);
      assert.deepEqual(paused.headings, [game[16]], lang);
      assert.ok(paused.controls.length > 0 && paused.controls.every((c) => c.inDialog), `${lang}: its buttons are inside it`);
      assert.ok(paused.controls.some((c) => c.name === game[19]), `${lang}: Quit`);
      assert.ok(!paused.texts.includes(board), `${lang}: the board behind the curtain is not read`);

      await press(page, 'button', game[19]);
      const quit = await waitForDialog(page, game[20]);
      assert.equal(quit.dialog.role, 'alertdialog', `${lang}: a question`);
      assert.deepEqual(quit.controls.map((c) => [c.name, c.inDialog]), [[game[21], true], [game[22], true]], lang);
      assert.ok(!quit.texts.includes(board), lang);
    }
  } finally {
    await browser.close();
  }
});

test('a child\'s name with markup characters is read as the text it is', async () => {
  const name = '<b>Mia</b>&amp;<i>';
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  try {
    const page = (await browser.pages())[0];
    await page.goto(served.url + 'manifest.webmanifest');
    await page.evaluate(() => {
      const set = (k, v) => localStorage.setItem('sum-siege/' + k, v);
      for (const k of ['prvi', 'zvuk', 'music', 'vibr', 'omogucen1', 'nivo1', 'tezina']) set(k, 'i:1');
      set('prviUlaz', 's:aaa');
      set('jezik', 's:local_en');
    });
    await h.storeTwoChildren(page, name);
    await page.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(page, 0);
    await h.sleep(500);
    const t = await tree(page);
    assert.ok(t.controls.some((c) => c.name === name),
              `the card is named with the name as typed: ${JSON.stringify(t.controls)}`);
    assert.ok(t.texts.includes(table('Lokalizacija', 'en')[40]), 'the screen\'s question is read');
    assert.equal(await page.evaluate(() => document.querySelectorAll('#reader b, #reader i').length), 0,
                 'the name made no markup');
  } finally {
    await browser.close();
  }
});
