// The grown-up's corner for children in Debian's headless Chromium: behind
// the parents' question, a child is added on the children page with a name
// typed into the page's own text field (the keyboard's keys, text committed
// as an input method does, Backspace), kept in the browser's storage; the
// name is text, never markup; the progress screen's choice of child shows
// the new child.
//   node --test tests/web/children_test.mjs   (SUMSIEGE_SITE=build-web/site)
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

async function openProgress(page) {
  await h.waitUsable(page, 0);
  await h.tapParentsAnswer(page, await h.openParentsQuestion(page));
  await h.waitFor(page, () => window.sumSiege.find('DugmeDete').found);
  await h.sleep(200);
}

const field = (page) => page.evaluate(() => {
  const f = document.getElementById('typing');
  const r = f.getBoundingClientRect();
  return { shown: getComputedStyle(f).display !== 'none', focused: document.activeElement === f, value: f.value,
           x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width };
});

test('a child is added with a name typed into the page\'s text field, kept as text', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 1280, height: 720 });
  const log = [];
  try {
    const page = await h.open(browser, served.url, log);
    await openProgress(page);
    await h.tap(page, 'DugmeDete');
    await h.waitFor(page, () => window.sumSiege.find('DugmeChildrenPage').found);
    await h.tap(page, 'DugmeChildrenPage');
    await h.waitFor(page, () => window.sumSiege.find('DugmeDodaj').found);
    assert.equal((await field(page)).shown, false, 'no text field before a name is asked for');
    await h.tap(page, 'DugmeDodaj');
    await h.waitFor(page, () => getComputedStyle(document.getElementById('typing')).display !== 'none');

    // The page's field lies over the game's and has the keyboard.
    const f = await field(page);
    const spot = await h.find(page, 'DugmeIme');
    assert.ok(f.focused, 'the field has the keyboard');
    assert.ok(Math.abs(f.x - spot.x) < 4 && Math.abs(f.y - spot.y) < 4, `field at ${f.x},${f.y}, game's at ${spot.x},${spot.y}`);
    assert.ok(f.w > 300);

    // Keys (Space and digits type, W switches no language), a Backspace, and
    // text committed the way an input method commits it.
    await page.keyboard.type('<b>W 1x');
    await page.keyboard.press('Backspace');
    // An input method composing "wang": shown, not typed yet; then it commits 王.
    const cdp = await page.createCDPSession();
    await cdp.send('Input.imeSetComposition', { text: 'wang', selectionStart: 4, selectionEnd: 4 });
    await h.waitFor(page, () => window.sumSiege.find('ImeTekst').text === '<b>W 1wang');
    await cdp.send('Input.insertText', { text: '\u738b' });  // 王
    await h.waitFor(page, () => window.sumSiege.find('ImeTekst').text === '<b>W 1\u738b');
    assert.equal((await field(page)).value, '<b>W 1\u738b');
    assert.equal(await page.evaluate(() => document.querySelectorAll('b').length), 0, 'the name made no markup');

    // A picture of one's own, and Save.
    await h.tap(page, 'DugmeSlika4');
    await h.sleep(100);
    await h.tap(page, 'DugmeSacuvaj');
    await h.waitFor(page, () => window.sumSiege.find('ImeDeteta2').found);
    assert.equal((await h.find(page, 'ImeDeteta2')).text, '<b>W 1\u738b');
    assert.equal((await field(page)).shown, false, 'the field goes with the page');
    const stored = await h.prefs(page);
    assert.equal(stored['children.list'], '1,2');
    assert.equal(stored['children.2.name'], '<b>W 1\u738b');
    assert.equal(stored['children.2.picture'], 3);
    assert.equal(stored.jezik ?? 'local_en', 'local_en', 'W typed a letter, not the language key');

    // Back on the progress screen, the new child can be chosen.
    await h.tap(page, 'ChildrenPageBack');
    await h.waitFor(page, () => window.sumSiege.find('DugmeDete').found);
    await h.tap(page, 'DugmeDete');
    await h.waitFor(page, () => window.sumSiege.find('DugmeIzbor2').found);
    await h.tap(page, 'DugmeIzbor2');
    await h.waitFor(page, () => window.sumSiege.find('DeteIme').text === '<b>W 1\u738b');

    // Kept after a reload.
    await page.reload({ waitUntil: 'load' });
    await h.waitUsable(page, 0);
    assert.equal((await h.prefs(page))['children.2.name'], '<b>W 1\u738b');
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

test('a phone: a finger on the name field gives the page\'s text field the keyboard, and its text reaches the game', async () => {
  const browser = await h.launch(h.tempProfile(), { width: 844, height: 390, dpr: 3, touch: true });
  const log = [];
  try {
    const page = await h.open(browser, served.url, log);
    await h.waitUsable(page, 0);
    const opts = { touch: true };
    await h.tapParentsAnswer(page, await h.openParentsQuestion(page, opts), opts);
    await h.waitFor(page, () => window.sumSiege.find('DugmeDete').found);
    await h.sleep(200);
    await h.tap(page, 'DugmeDete', opts);
    await h.waitFor(page, () => window.sumSiege.find('DugmeChildrenPage').found);
    await h.tap(page, 'DugmeChildrenPage', opts);
    await h.waitFor(page, () => window.sumSiege.find('DugmeDodaj').found);
    await h.tap(page, 'DugmeDodaj', opts);
    await h.waitFor(page, () => getComputedStyle(document.getElementById('typing')).display !== 'none');

    // As on a phone that opens no keyboard unasked: the field waits for a finger.
    await page.evaluate(() => document.getElementById('typing').blur());
    const f = await field(page);
    await page.touchscreen.tap(f.x, f.y);
    await h.waitFor(page, () => document.activeElement === document.getElementById('typing'));
    await page.keyboard.type('Leo');
    await h.waitFor(page, () => window.sumSiege.find('ImeTekst').text === 'Leo');
    await h.tap(page, 'DugmeSacuvaj', opts);
    await h.waitFor(page, () => window.sumSiege.find('ImeDeteta2').found);
    assert.equal((await h.prefs(page))['children.2.name'], 'Leo');
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});
