// Practice in the web game, in Debian's headless Chromium:
//   node --test tests/web/practice_test.mjs   (SUMSIEGE_SITE=build-web/site)
// The menu's Practice button starts a session in the battle scene; every
// answer is stored in the browser's answer history marked placement (the
// quiz that opens it) or practice (the last of its 14 numbers), no level's
// key is written, and when the parents' minutes (3 here) are played the
// session's end screen shows the facts practised, however many answers that was. In English; in Arabic the
// first answers (the whole session too with SUMSIEGE_SHOTS set to a folder,
// where pictures of a session and of its end screen are then saved).
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const shots = process.env.SUMSIEGE_SHOTS || '';
const W = 1280, H = 720;

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

// Arabic pages write Arabic-Indic digits.
const western = (s) => (s || '').replace(/[\u0660-\u0669]/g, (d) => String(d.charCodeAt(0) - 0x660));

// Every stored answer, each its 14 numbers.
const storedAnswers = (page) => page.evaluate(() => {
  const out = [];
  for (let i = 0; i < localStorage.length; ++i) {
    const k = localStorage.key(i);
    if (/^sum-siege-answers\/\d+$/.test(k))
      for (const a of localStorage.getItem(k).split(';')) if (a) out.push(a.split(',').map(Number));
  }
  return out;
});

// Answers until the end screen shows (or `most` answers), every fifth answer
// wrong; returns the answers given. A picture of the fourth question.
async function practise(page, shot, most = 1000) {
  let given = 0;
  for (let guard = 0; guard < 6000 && given < most && !(await h.find(page, 'HolderPractice')).found; ++guard) {
    if (given === 3 && shot && !fs.existsSync(shot) && (await h.find(page, 'HolderZaTablu')).found) {
      await h.waitSteady(page, 'jednacina');  // the board in place
      await page.screenshot({ path: shot });
    }
    const board = await h.find(page, 'jednacina');
    const answer = board.found ? h.solve(western(board.text)) : null;
    if (answer === null || !(await h.find(page, 'HolderZaTablu')).found) { await h.sleep(100); continue; }
    const texts = [];
    for (const i of [1, 2, 3]) texts.push(Number(western((await h.find(page, `rez${i}tekst`)).text)));
    const wrong = given % 5 === 4;
    const i = texts.findIndex((t) => (t === answer) !== wrong);
    // Read while the board changed: look again.
    if (i < 0 || !texts.includes(answer)) { await h.sleep(100); continue; }
    const before = (await h.state(page)).answers;
    await h.tap(page, `rez${i + 1}dugme`);
    let taken = false;
    for (let t = 0; t < 20 && !taken; ++t, await h.sleep(50)) taken = (await h.state(page)).answers > before;
    if (!taken) continue;
    ++given;
    await h.sleep(250);
  }
  return given;
}

for (const [language, name] of [['local_en', 'en'], ['local_ar', 'ar']]) {
  const whole = name === 'en' || !!shots;
  test(`${name}: the Practice button plays a session whose answers are stored as practice${whole ? ', to its end screen' : ''}`, async () => {
    const browser = await h.launch(h.tempProfile(), { width: W, height: H });
    const log = [];
    try {
      const page = await h.open(browser, served.url, log);
      await h.waitUsable(page, 0);
      await page.evaluate((l) => {
        localStorage.setItem('sum-siege/prvi', 'i:1');
        localStorage.setItem('sum-siege/prviUlaz', 's:aaa');
        localStorage.setItem('sum-siege/jezik', `s:${l}`);
        localStorage.setItem('sum-siege/omogucen1', 'i:4');
        localStorage.setItem('sum-siege/vezbaMinuta', 'i:3');
      }, language);
      await page.reload({ waitUntil: 'load' });
      await h.waitUsable(page, 0);
      const before = await h.prefs(page);
      assert.equal((await h.state(page)).answers, 0);

      await h.tap(page, 'DugmePractice');
      await h.waitUsable(page, 1);
      const given = await practise(page, shots && path.join(shots, `web-practice-${name}.png`), whole ? 1000 : 8);
      const answers = await storedAnswers(page);
      assert.equal(answers.length, given);
      assert.equal(answers[0]?.[13], 2, 'the session opens with the placement quiz');
      for (const a of answers) {
        assert.equal(a.length, 14, a.join(','));
        assert.ok(a[13] === 1 || a[13] === 2, `stored as a level's answer: ${a.join(',')}`);
      }
      assert.equal(answers.filter((a) => a[9] === 1).length, given - Math.floor(given / 5));  // every fifth wrong
      const after = await h.prefs(page);
      for (const k of Object.keys(after))
        if (/^(nivo|omogucen|zvezdica|high|rbvidea)/.test(k)) assert.equal(after[k], before[k], k);
      assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
      if (!whole) return;

      assert.ok(given > 40, `no count of answers ends it before its minutes: ${given}`);
      await h.sleep(800);
      if (shots) await page.screenshot({ path: path.join(shots, `web-practice-end-${name}.png`) });

      // The end screen: the facts practised, the newly fluent and a word of praise.
      for (const o of ['practisedLine', 'fluentLine', 'praiseLine']) {
        const shown = await h.find(page, o);
        assert.ok(shown.found && shown.text, `${o} shows a text`);
      }
      const practised = Number(/(\d+)/.exec(western((await h.find(page, 'practisedLine')).text))?.[1]);
      assert.ok(practised >= 12 && practised <= given, `facts practised: ${practised}`);
      // Every answer stored, each marked placement or practice.
      assert.equal((await storedAnswers(page)).filter((a) => a[13] === 1 || a[13] === 2).length, given);
    } finally {
      await browser.close();
    }
  });
}
