// The web game inside a school's learning platform, both run-times (SCORM
// 1.2 and 2004), the platform played by scorm-again (pinned in
// package-lock.json) on a host page that puts its API on the parent window
// and the game's page in a frame, as platforms do:
//   node --test tests/web/platform_test.mjs   (SUMSIEGE_SITE=build-web/site)
// A level won by taps becomes one interaction per answer, a score,
// completion, commits and a finish, with no error of the run-time; a relaunch
// on another device with the saved state finds the progress again; a second
// learner in the same browser starts fresh and leaves the first's alone; a
// failing commit leaves the game playing and the next one goes through; a
// saved state that is garbage or from a newer build is ignored with a log
// line; the learner's language is the first-start language; the parents'
// corner shows only when the launch data asks for it. Every answer is a
// numeric interaction, no call reads what was never written (the platform
// logs nothing, warnings included); a class program in the launch data is
// what the pupil practises, each of its operations an objective carrying
// the pupil's fluency; launch data that is garbage, too long or from a newer
// build is ignored with a log line.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from './harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const hostDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-platform-'));
for (const f of ['scorm12.js', 'scorm2004.js'])
  fs.copyFileSync(path.join(here, 'node_modules/scorm-again/dist', f), path.join(hostDir, f));
fs.copyFileSync(path.join(here, 'platform/host.html'), path.join(hostDir, 'host.html'));
const shots = process.env.SUMSIEGE_SHOTS;

let served;
test.before(async () => { served = await h.serve(site, hostDir); });
test.after(() => served.server.close());

// The learner as each run-time holds them.
const RUNTIMES = {
  '1.2': {
    cmi: (id, name, suspend, language) => ({ core: { student_id: id, student_name: name, entry: suspend ? 'resume' : 'ab-initio' },
                                            ...(suspend ? { suspend_data: suspend } : {}), student_preference: { language } }),
    pattern: (n) => String(n), objective: (done) => ({ status: done ? 'completed' : 'incomplete' }),
    set: 'LMSSetValue', commit: 'LMSCommit', finish: 'LMSFinish', status: 'cmi.core.lesson_status',
    raw: 'cmi.core.score.raw', exit: 'cmi.core.exit', session: 'cmi.core.session_time',
    response: 'student_response', latency: /^\d{4}:\d{2}:\d{2}\.\d{2}$/, when: 'time', wrong: 'wrong',
  },
  '2004': {
    cmi: (id, name, suspend, language) => ({ learner_id: id, learner_name: name, entry: suspend ? 'resume' : 'ab-initio',
                                            ...(suspend ? { suspend_data: suspend } : {}), learner_preference: { language } }),
    pattern: (n) => n + '[:]' + n,
    objective: (done) => ({ completion_status: done ? 'completed' : 'incomplete', success_status: done ? 'passed' : 'unknown' }),
    set: 'SetValue', commit: 'Commit', finish: 'Terminate', status: 'cmi.completion_status',
    raw: 'cmi.score.raw', exit: 'cmi.exit', session: 'cmi.session_time',
    response: 'learner_response', latency: /^PT(\d+H)?(\d+M)?\d+(\.\d+)?S$/, when: 'timestamp', wrong: 'incorrect',
  },
};

async function launchIn(browser, version, { id, name = 'Horvat <i>H</i>, Ana <b>B</b> ', suspend = '', language = '', fail = 0,
                                          launchData = '' }, log) {
  const cmi = { ...RUNTIMES[version].cmi(id, name, suspend, language), launch_data: launchData };
  const url = served.url + 'native/host.html?' + new URLSearchParams({ v: version, cmi: JSON.stringify(cmi), fail });
  const host = await h.open(browser, url, log);
  const game = await h.gameFrame(host);
  assert.ok(game, 'the game\'s frame');
  await h.waitUsable(game, 0);
  return { host, game };
}

// A tap on an object of the game's frame (it fills the host page from its corner).
async function tap(host, game, name) {
  const o = await h.find(game, name);
  if (!o.found) throw new Error(`no active object "${name}" to tap`);
  await host.mouse.move(o.x, o.y);
  await host.mouse.down();
  await h.sleep(60);
  await host.mouse.up();
}

async function winLevelOne(host, game) {
  await tap(host, game, 'DugmePlay');
  await h.waitFor(game, () => window.sumSiege.find('nivoi1').found);
  await h.sleep(300);
  await tap(host, game, 'nivoi1');
  await h.waitUsable(game, 1);
  for (let guard = 0; guard < 300 && !(await h.find(game, 'HolderYouWon')).found; ++guard) {
    const button = await h.rightAnswerButton(game);
    if (button) { await tap(host, game, button); await h.sleep(350); } else await h.sleep(150);
  }
  assert.ok((await h.find(game, 'HolderYouWon')).found, 'won');
  // The answers the game kept (a tap while the board moves is no answer).
  return (await h.state(game)).answers;
}

// A practice session played by taps on the right answers (every fifth
// wrong), `most` answers or to its end screen; the answers given.
async function practise(host, game, most) {
  let given = 0;
  for (let guard = 0; guard < 2000 && given < most && !(await h.find(game, 'HolderPractice')).found; ++guard) {
    const button = (await h.find(game, 'HolderZaTablu')).found ? await h.rightAnswerButton(game) : null;
    if (!button) { await h.sleep(100); continue; }
    let choice = button;
    if (given % 5 === 4) choice = ['rez1dugme', 'rez2dugme', 'rez3dugme'].find((b) => b !== button);
    const before = (await h.state(game)).answers;
    await tap(host, game, choice);
    let taken = false;
    for (let t = 0; t < 20 && !taken; ++t, await h.sleep(50)) taken = (await h.state(game)).answers > before;
    if (taken) { ++given; await h.sleep(250); }
  }
  return given;
}

const calls = (host) => host.evaluate(() => window.calls);
// Everything the platform logged as a warning or an error.
const errors = (host) => host.evaluate(() => window.platformLog.filter(([level]) => Number(level) >= 3));
// Calls the platform answered with an error code.
const refused = async (host) => (await calls(host)).filter((c) => c[c.length - 1] !== '0');
// Closing the frame: the page goes away, as when the learner leaves.
const leave = (host) => host.evaluate(() => document.querySelector('iframe').remove());

for (const version of ['1.2', '2004']) {
  const rt = RUNTIMES[version];

  test(`SCORM ${version}: a level won is reported, and the progress follows the learner`, async () => {
    const profile = h.tempProfile();
    const log = [];
    let browser = await h.launch(profile);
    let suspend;
    try {
      const { host, game } = await launchIn(browser, version, { id: 'pupil-a' }, log);
      // The learner's first name, as text on the page, never markup.
      assert.equal(await game.evaluate(() => document.getElementById('notice').textContent), 'Sum Siege: Ana <b>B</b>');
      assert.equal(await game.evaluate(() => document.querySelectorAll('#notice b').length), 0);
      const answers = await winLevelOne(host, game);
      await h.waitFor(host, (c) => window.calls.some(([n]) => n === c), rt.commit);
      if (shots) await host.screenshot({ path: path.join(shots, `platform-${version}.png`) });
      const set = (await calls(host)).filter(([n]) => n === rt.set);
      const value = (el) => set.filter(([, e]) => e === el).map(([, , v]) => v).pop();
      // One interaction per answer, each naming its fact, all right.
      const ids = set.filter(([, e]) => /^cmi\.interactions\.\d+\.id$/.test(e));
      assert.equal(ids.length, answers);
      for (let i = 0; i < answers; ++i) {
        const n = `cmi.interactions.${i}.`;
        assert.match(value(n + 'id'), /^fact-\d+-(plus|minus|times|divided-by)-\d+$/);
        assert.equal(value(n + 'type'), 'numeric');
        assert.equal(value(n + 'result'), 'correct');
        assert.match(value(n + rt.response), /^\d+$/);
        assert.equal(value(n + 'correct_responses.0.pattern'), rt.pattern(value(n + rt.response)));
        assert.match(value(n + 'latency'), rt.latency);
        assert.ok(value(n + rt.when), 'when it was answered');
      }
      assert.equal(value(rt.raw), '100');
      if (version === '2004') assert.equal(value('cmi.score.scaled'), '1');
      assert.equal(value(rt.status), 'completed');
      assert.equal(value(rt.exit), 'suspend');
      assert.match(value(rt.session), rt.latency);
      const won = await h.prefs(game);
      assert.equal(won.omogucen1, 2);
      assert.ok(won.zvezdica11 >= 1);
      await leave(host);
      await h.waitFor(host, (f) => window.calls.some(([n]) => n === f), rt.finish);
      assert.ok((await calls(host)).filter(([n]) => n !== rt.set).every((c) => c[c.length - 2] !== 'false'), 'every call went through');
      assert.deepEqual(await errors(host), []);
      assert.deepEqual(await refused(host), []);
      // The first attempt read no saved state: there was none to read.
      assert.ok(!(await calls(host)).some(([n, e]) => /GetValue$/.test(n) && e === 'cmi.suspend_data'));
      suspend = await host.evaluate(() => window.runtime.cmi.suspend_data);
      assert.match(suspend, /^SS1;u2\.1\.1;/);

      // A second learner in the same browser starts fresh.
      const second = await launchIn(browser, version, { id: 'pupil-b', name: 'Bo' }, log);
      const fresh = await h.prefs(second.game);
      assert.equal(fresh.omogucen1, 1);
      assert.equal(fresh.zvezdica11, undefined);
      await leave(second.host);
      // The first learner, back without a saved state, finds their own progress here.
      const again = await launchIn(browser, version, { id: 'pupil-a' }, log);
      assert.equal((await h.prefs(again.game)).zvezdica11, won.zvezdica11);
      // The page on its own in this browser has kept none of theirs.
      const alone = await h.open(browser, served.url, log);
      await h.waitUsable(alone, 0);
      assert.equal((await h.prefs(alone)).omogucen1, 1);
    } finally {
      await browser.close();
    }
    // Another device of the school: the saved state brings the progress.
    browser = await h.launch(h.tempProfile());
    try {
      const { host, game } = await launchIn(browser, version, { id: 'pupil-a', suspend }, log);
      const there = await h.prefs(game);
      assert.equal(there.omogucen1, 2);
      assert.ok(there.zvezdica11 >= 1);
      await leave(host);
      await h.waitFor(host, (f) => window.calls.some(([n]) => n === f), rt.finish);
      assert.deepEqual(await errors(host), []);
      assert.deepEqual(await refused(host), []);
      assert.ok(log.some((l) => l.includes('taken from the saved state')));
    } finally {
      await browser.close();
    }
    assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
  });

  test(`SCORM ${version}: a failing commit leaves the game playing, and the next one goes through`, async () => {
    const browser = await h.launch(h.tempProfile());
    const log = [];
    try {
      const { host, game } = await launchIn(browser, version, { id: 'pupil-c', fail: 1 }, log);
      await winLevelOne(host, game);
      await h.waitFor(host, (c) => window.calls.some(([n]) => n === c), rt.commit);
      assert.ok(log.some((l) => l.startsWith('error: Platform: ' + rt.commit + '("") failed: error ')), log.join('\n'));
      // Still playing: the frames go on and the victory screen's button leads on.
      const before = (await h.state(game)).frames;
      await h.sleep(300);
      assert.ok((await h.state(game)).frames > before);
      await leave(host);
      await h.waitFor(host, (f) => window.calls.some(([n]) => n === f), rt.finish);
      const commits = (await calls(host)).filter(([n]) => n === rt.commit);
      assert.equal(commits.length, 2);
      assert.deepEqual([commits[0][2], commits[1][2]], ['false', 'true']);
    } finally {
      await browser.close();
    }
  });

  test(`SCORM ${version}: a saved state that is not whole or from a newer build is ignored`, async () => {
    const browser = await h.launch(h.tempProfile());
    try {
      for (const [suspend, why] of [['<script>alert(1)</script>', 'not a saved state of this game'],
                                    ['SS1;u30.30', 'unlocked: 2 values, not 3'],
                                    ['SS7;u30.30.30', 'saved by a newer build']]) {
        const log = [];
        const { host, game } = await launchIn(browser, version, { id: 'pupil-d', suspend, language: 'de-AT' }, log);
        assert.ok(log.some((l) => l.includes('Platform: the saved state is ignored, ' + why)), log.join('\n'));
        const p = await h.prefs(game);
        assert.equal(p.omogucen1, 1);
        // The learner's language chose the game's first language.
        assert.equal(p.jezik, 'local_de');
        await leave(host);
      }
    } finally {
      await browser.close();
    }
  });

  test(`SCORM ${version}: the class program in the launch data is practised, each operation an objective`, async () => {
    const browser = await h.launch(h.tempProfile());
    const log = [];
    try {
      const launchData = 'v=1;ops=3,4;facts=within10;ms=6000';
      const { host, game } = await launchIn(browser, version, { id: 'pupil-f', launchData }, log);
      const program = await h.prefs(game);
      assert.equal(program.practiceOperations, '3,4');
      assert.equal(program.practiceFacts, 'within10');
      assert.equal(program.practiceThreshold, 6000);
      assert.ok(log.some((l) => l.includes('the class program ops=3,4;facts=within10;ms=6000 is practised')), log.join('\n'));
      await tap(host, game, 'DugmePractice');
      await h.waitUsable(game, 1);
      // The placement's answers and the first of practice, then the pupil leaves.
      assert.equal(await practise(host, game, 16), 16);
      if (shots) await host.screenshot({ path: path.join(shots, `platform-class-${version}.png`) });
      const given = (await h.state(game)).answers;
      const fluency = await game.evaluate(() => window.sumSiege.fluency());
      assert.equal((await h.prefs(game)).practiceOperations, '3,4', 'the session left the class\'s choice as it was');
      await leave(host);
      await h.waitFor(host, (f) => window.calls.some(([n]) => n === f), rt.finish);
      const set = (await calls(host)).filter(([n]) => n === rt.set);
      const value = (el) => set.filter(([, e]) => e === el).map(([, , v]) => v).pop();
      // Placement and practice: every answer a numeric interaction of the program's operations.
      const ids = set.filter(([, e]) => /^cmi\.interactions\.\d+\.id$/.test(e)).map(([, , v]) => v);
      assert.equal(ids.length, given);
      for (const id of ids) assert.match(id, /^fact-\d+-(times|divided-by)-\d+$/);
      for (let i = 0; i < given; ++i) assert.equal(value(`cmi.interactions.${i}.type`), 'numeric');
      // One objective per operation, in the program's order, with the game's own figures.
      assert.deepEqual(fluency.map((f) => f.op), [3, 4]);
      for (const [i, id] of ['multiplication', 'division'].entries()) {
        const o = `cmi.objectives.${i}.`;
        assert.equal(value(o + 'id'), id);
        assert.equal(value(o + 'score.raw'), String(fluency[i].score));
        assert.equal(value(o + 'score.max'), '100');
        for (const [k, v] of Object.entries(rt.objective(fluency[i].done))) assert.equal(value(o + k), v, o + k);
        if (version === '2004') assert.equal(value(o + 'score.scaled'), String(fluency[i].score / 100));
      }
      if (version === '2004') assert.equal(value('cmi.success_status'), fluency[0].done ? 'passed' : 'unknown');
      assert.deepEqual(await errors(host), []);
      assert.deepEqual(await refused(host), []);
    } finally {
      await browser.close();
    }
  });

  test(`SCORM ${version}: launch data that is garbage, too long or from a newer build is ignored`, async () => {
    const browser = await h.launch(h.tempProfile());
    try {
      for (const [launchData, why] of [
        ['<b>ops=3</b>', 'Platform: the launch data is ignored, a part is not "name=value"'],
        ['ops=3;' + 'x'.repeat(300), 'Platform: the launch data is ignored, it is 306 characters long'],
        ['v=2;ops=3,4', 'Platform: the launch data is ignored, it is from a newer build (version 2)'],
        ['ops=3,9;facts=to9', 'Platform: the class program "ops=3,9;facts=to9" is not known here'],
      ]) {
        const log = [];
        const { host, game } = await launchIn(browser, version, { id: 'pupil-g', launchData }, log);
        assert.ok(log.some((l) => l.includes(why)), log.join('\n'));
        assert.equal((await h.prefs(game)).practiceOperations, undefined, launchData);
        await leave(host);
      }
    } finally {
      await browser.close();
    }
  });

  test(`SCORM ${version}: the parents' corner is out of sight unless the launch data asks for it`, async () => {
    const browser = await h.launch(h.tempProfile());
    try {
      for (const [launchData, shown] of [['', false], ['parents=shown', true]]) {
        const { host, game } = await launchIn(browser, version, { id: 'pupil-e', launchData });
        await tap(host, game, 'DugmeSettings');
        await h.waitSteady(game, 'Settings');
        await h.sleep(300);
        assert.equal((await h.find(game, 'DugmeRoditelji')).found, shown, launchData);
        await leave(host);
      }
    } finally {
      await browser.close();
    }
  });
}
