// Two tabs of the web game on one browser profile, so on one store:
//   node --test tests/web/two_tabs_test.mjs   (SUMSIEGE_SITE=build-web/site)
// A tab opened before another one's wins, then played, keeps the other's
// unlocks, stars and best score, and the answers of both stay in the
// history; a tab closed in the middle of saving a step has that step
// finished later, around what the other tab stored meanwhile.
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

// Answers right until the victory screen shows, `pause` ms before each
// answer (a slow player scores less); gives the answers it gave.
async function playToVictory(page, pause) {
  let answers = 0;
  for (let guard = 0; guard < 300; ++guard) {
    if ((await h.find(page, 'HolderYouWon')).found) return answers;
    const button = await h.rightAnswerButton(page);
    if (!button) { await h.sleep(150); continue; }
    await h.sleep(pause);
    const before = (await h.state(page)).answers;
    await h.tap(page, button);
    let taken = false;
    for (let t = 0; t < 20 && !taken; ++t, await h.sleep(50)) taken = (await h.state(page)).answers > before;
    if (taken) ++answers;
    await h.sleep(350);
  }
  throw new Error('no victory after 300 rounds');
}

async function startLevel(page, n) {
  await h.waitUsable(page, 0);
  await h.tap(page, 'DugmePlay');
  await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
  await h.sleep(300);
  await h.tap(page, `nivoi${n}`);
  await h.waitUsable(page, 1);
}

// The victory screen has stored its stars once the reveal is over.
async function afterReveal(page) {
  await h.waitFor(page, () => window.sumSiege.find('DugmeNextLevel').found, null, 30000);
  await h.sleep(3000);
}

// What the store holds: the game's values and every stored answer.
function stored(page) {
  return page.evaluate(() => {
    const values = {};
    const answers = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      const v = localStorage.getItem(k);
      if (k.startsWith('sum-siege/')) values[k.slice(10)] = v;
      else if (/^sum-siege-answers\/\d+$/.test(k)) answers.push(...v.split(';').filter((a) => a));
      else if (k.startsWith('sum-siege~')) values[k] = v;
    }
    return { values, answers };
  });
}

const int = (v) => (v === undefined ? undefined : Number(String(v).replace(/^i:/, '')));

test('a stale tab that wins after another tab won keeps the other tab\'s unlock, stars, best score and answers', async (t) => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  try {
    const b = await h.open(browser, served.url);
    await h.waitUsable(b, 0);
    const a = await browser.newPage();
    await a.goto(served.url, { waitUntil: 'load' });
    await a.bringToFront();
    await startLevel(a, 1);
    let aAnswers = await playToVictory(a, 0);
    await afterReveal(a);
    await h.tap(a, 'DugmeNextLevel');
    await h.waitFor(a, () => !window.sumSiege.find('HolderYouWon').found);
    await h.waitUsable(a, 1);
    aAnswers += await playToVictory(a, 0);
    await afterReveal(a);
    const afterA = await stored(a);
    t.diagnostic(`after tab A: ${JSON.stringify(afterA.values)}, ${afterA.answers.length} answers`);
    assert.equal(int(afterA.values.omogucen1), 3, 'tab A opened level 3');

    await b.bringToFront();
    await startLevel(b, 1);
    const bAnswers = await playToVictory(b, 1500);
    await afterReveal(b);
    const end = await stored(b);
    t.diagnostic(`after tab B: ${JSON.stringify(end.values)}, ${end.answers.length} answers ` +
                 `(tab A gave ${aAnswers}, tab B ${bAnswers})`);
    assert.equal(int(end.values.omogucen1), 3, 'level 3 stays open');
    assert.equal(int(end.values.zvezdica11), int(afterA.values.zvezdica11), 'level 1 keeps its best stars');
    assert.equal(int(end.values.zvezdica12), int(afterA.values.zvezdica12), 'level 2 keeps its stars');
    assert.ok(int(end.values.high1) >= int(afterA.values.high1), `the best score of level 1 is kept (${end.values.high1})`);
    assert.equal(end.answers.length, aAnswers + bAnswers, 'every answer of both tabs is stored');
    assert.equal(new Set(end.answers).size, end.answers.length, 'no answer is stored twice');

    // A tab opened now sees all of it: level 3 open, every answer.
    const c = await browser.newPage();
    await c.goto(served.url, { waitUntil: 'load' });
    await c.bringToFront();
    await h.waitUsable(c, 0);
    assert.equal((await h.prefs(c)).omogucen1, 3);
    assert.equal((await h.state(c)).answers, aAnswers + bAnswers);
  } finally {
    await browser.close();
  }
});

test('a tab closed in the middle of saving a step has it finished later, around what the other tab stored meanwhile', async (t) => {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  try {
    // Tab B is open on the menu all along.
    const b = await h.open(browser, served.url, log);
    await h.waitUsable(b, 0);
    const a = await browser.newPage();
    a.on('console', (m) => log.push(m.text()));
    await a.goto(served.url, { waitUntil: 'load' });
    await a.bringToFront();
    await startLevel(a, 1);
    // Tab A stops in the middle of its next save, as if closed right then:
    // the step's record and its first item reach the store, nothing after.
    await a.evaluate(() => {
      const set = Storage.prototype.setItem, remove = Storage.prototype.removeItem;
      let recorded = false, dead = false;
      Storage.prototype.setItem = function (k, v) {
        if (dead) return;
        set.call(this, k, v);
        if (k.startsWith('sum-siege~step')) recorded = true;
        else if (recorded) dead = true;
      };
      Storage.prototype.removeItem = function (k) { if (!dead) remove.call(this, k); };
    });
    let aAnswers = 0;
    for (let guard = 0; guard < 100 && aAnswers === 0; ++guard) {
      const board = await h.find(a, 'jednacina');
      const right = board.found ? h.solve(board.text) : null;
      if (right === null || !(await h.find(a, 'HolderZaTablu')).found) { await h.sleep(150); continue; }
      for (const i of [1, 2, 3])
        if (Number((await h.find(a, `rez${i}tekst`)).text) === right) { await h.tap(a, `rez${i}dugme`); break; }
      await h.sleep(300);
      aAnswers = (await h.state(a)).answers;
    }
    assert.equal(aAnswers, 1, 'tab A gave its answer');
    const left = await stored(a);
    t.diagnostic(`left by tab A: ${JSON.stringify(left.values)}, ${left.answers.length} answers`);
    await a.close();

    // Tab B plays level 1 to a win meanwhile.
    await b.bringToFront();
    await startLevel(b, 1);
    const bAnswers = await playToVictory(b, 0);
    await afterReveal(b);
    const afterB = await stored(b);
    t.diagnostic(`after tab B: ${JSON.stringify(afterB.values)}, ${afterB.answers.length} answers`);
    await b.close();

    // The next tab finishes tab A's step without undoing tab B's win.
    const c = await browser.newPage();
    c.on('console', (m) => log.push(m.text()));
    await c.goto(served.url, { waitUntil: 'load' });
    await h.waitUsable(c, 0);
    const end = await stored(c);
    t.diagnostic(`at the next start: ${JSON.stringify(end.values)}, ${end.answers.length} answers`);
    assert.deepEqual(Object.keys(end.values).filter((k) => k.startsWith('sum-siege~step')), [], 'no step left');
    assert.equal(end.answers.length, 1 + bAnswers, 'tab A\'s answer and all of tab B\'s are stored');
    for (const key of ['omogucen1', 'zvezdica11', 'high1', 'nivo1'])
      assert.equal(end.values[key], afterB.values[key], `${key} as tab B stored it`);
    assert.equal((await h.state(c)).answers, 1 + bAnswers);
    assert.ok(log.some((l) => l.includes('finishing the last save')), 'the unfinished save was said');
  } finally {
    await browser.close();
  }
});
