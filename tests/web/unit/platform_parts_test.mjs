// The learning-platform parts of the page (page_platform.js) in Node.js: the
// saved state of a learner's progress (its size for a full progress under
// each run-time's limit, whole sections only when short, strict reading),
// each learner's own part of the storage, and the search for the run-time's
// API object. How the saved state meets the progress already in the browser
// is the game's (tests/web/unit/browser_history_test.cpp).
//   node --test tests/web/unit/platform_parts_test.mjs
import test from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const p = createRequire(import.meta.url)(path.resolve(here, '../../../backends/web/page/page_platform.js'));

// A stand-in for localStorage.
function storage(items = {}) {
  const m = new Map(Object.entries(items));
  return {
    get length() { return m.size; },
    key: (i) => [...m.keys()][i] ?? null,
    getItem: (k) => (m.has(k) ? m.get(k) : null),
    setItem: (k, v) => { m.set(k, String(v)); },
    removeItem: (k) => { m.delete(k); },
    map: m,
  };
}

// Everything a learner who finished the game has stored.
function fullProgress() {
  const v = { prvi: 1, prviUlaz: 'aaa', jezik: 'local_de', tezina: 3, oduzimanje: 1, mnozenje: 1, deljenje: 0,
              vibr: 1, zvuk: 1, music: 2 };
  for (let d = 1; d <= 3; ++d) {
    v['omogucen' + d] = 30;
    v['nivo' + d] = 30;
    for (let l = 1; l <= 30; ++l) v['zvezdica' + d + l] = 3;
  }
  // The best scores at the most a stored integer holds.
  for (let l = 1; l <= 30; ++l) v['high' + l] = 2147483647;
  return v;
}

test('a full progress fits either run-time\'s saved state whole and reads back the same', () => {
  const v = fullProgress();
  for (const limit of [4096, 64000]) {
    const text = p.packProgress(v, Math.floor(limit * 0.9));
    console.log(`saved state of a full progress: ${text.length} characters (limit ${limit})`);
    assert.ok(text.length < limit / 4, `${text.length} characters`);
    assert.deepEqual(p.unpackProgress(text).values, v);
  }
});

test('a short limit leaves off whole sections from the least valuable end', () => {
  const full = p.packProgress(fullProgress(), 100000);
  const sections = full.split(';');
  for (let n = 1; n < sections.length; ++n) {
    const whole = sections.slice(0, n + 1).join(';');
    for (const limit of [whole.length, whole.length + 1]) {
      const text = p.packProgress(fullProgress(), limit);
      assert.equal(text, whole, `limit ${limit}`);
      assert.ok(!p.unpackProgress(text).error);
    }
  }
  assert.equal(p.packProgress(fullProgress(), sections[0].length + sections[1].length), 'SS1');
});

test('a saved state is read strictly: any fault and nothing of it is taken', () => {
  const good = p.packProgress(fullProgress(), 100000);
  for (const [text, why] of [
    ['garbage', /not a saved state/],
    ['SS2;u1.1.1', /newer build/],
    ['SS0;u1.1.1', /unknown version/],
    ['SS1;u1.1', /unlocked/],
    ['SS1;u31.1.1', /unlocked/],
    ['SS1;u1.1.1;u1.1.1', /twice/],
    ['SS1;z' + '3'.repeat(89), /stars/],
    ['SS1;z' + '4'.repeat(90), /stars/],
    ['SS1;llocal_xx', /language/],
    ['SS1;h' + '1.'.repeat(29) + '99999999999', /scores/],
    ['SS1;x1', /unknown section/],
    ['SS1;u1.1.1;', /unknown section/],
    [good.slice(0, good.indexOf(';c') - 5), /stars/],  // a record cut in half
    [good.replace(/;llocal_de/, ';llocal_d'), /language/],
    [good + '\n', /markers/],
  ]) assert.match(p.unpackProgress(text).error || '', why, JSON.stringify(text));
  assert.deepEqual(p.unpackProgress(''), { values: null });
  assert.deepEqual(p.unpackProgress('SS1').values, {});
});

test('each learner sees only their own part of the storage', () => {
  const base = storage({ 'sum-siege/prvi': 'i:1' });
  const a = p.namespacedStorage(base, 'sum-siege~learner-' + p.learnerHash('pupil-a') + '/');
  const b = p.namespacedStorage(base, 'sum-siege~learner-' + p.learnerHash('pupil-b') + '/');
  assert.notEqual(p.learnerHash('pupil-a'), p.learnerHash('pupil-b'));
  assert.equal(a.length, 0);
  a.setItem('sum-siege/prvi', 'i:1');
  a.setItem('sum-siege/nivo1', 'i:4');
  assert.deepEqual([a.length, a.key(0), a.key(1), a.key(2)], [2, 'sum-siege/prvi', 'sum-siege/nivo1', null]);
  assert.deepEqual([b.length, b.getItem('sum-siege/nivo1')], [0, null]);
  // Another tab's write is seen once the list is read again.
  base.setItem('sum-siege~learner-' + p.learnerHash('pupil-a') + '/sum-siege/zvuk', 'i:0');
  a.forget();
  assert.equal(a.length, 3);
  assert.equal(a.inside('sum-siege~learner-' + p.learnerHash('pupil-a') + '/sum-siege/zvuk'), 'sum-siege/zvuk');
  for (const k of ['sum-siege/zvuk', 'sum-siege~learner-' + p.learnerHash('pupil-b') + '/x', null])
    assert.equal(a.inside(k), null);
  a.removeItem('sum-siege/nivo1');
  assert.equal(a.length, 2);
  assert.equal(base.getItem('sum-siege/prvi'), 'i:1');
});

test('the run-time is found up the parents, a bounded way, then through the opener', () => {
  const api12 = { LMSInitialize() {} }, api2004 = { Initialize() {} };
  // A chain of windows, the page first; `at` puts an object on one of them.
  const chain = (n, at = {}) => {
    const wins = [];
    for (let i = 0; i < n; ++i) wins.push({ ...(at[i] || {}) });
    wins.forEach((w, i) => { w.parent = wins[i + 1] || w; });
    return wins[0];
  };
  for (const [win, version] of [
    [chain(2, { 1: { API: api12 } }), '1.2'],
    [chain(3, { 2: { API_1484_11: api2004 } }), '2004'],
    [chain(2, { 1: { API: api12, API_1484_11: api2004 } }), '2004'],
    [chain(8, { 7: { API: api12 } }), '1.2'],
    [chain(9, { 8: { API: api12 } }), null],
    [chain(2, { 1: { API: { notAnApi: true } } }), null],
    [{ ...chain(1), opener: chain(2, { 1: { API: api12 } }) }, '1.2'],
  ]) assert.equal(p.findApi(win)?.version ?? null, version);
  // A window of another site refuses to be looked at: no platform there.
  const foreign = chain(1);
  foreign.parent = new Proxy({}, { get() { throw new Error('blocked'); } });
  assert.equal(p.findApi(foreign), null);
});

test('time spans as each run-time writes them', () => {
  for (const [s, v12, v2004] of [[0, '0000:00:00.00', 'PT0S'], [3.456, '0000:00:03.46', 'PT3.46S'],
                                 [65.5, '0000:01:05.50', 'PT1M5.5S'], [3725, '0001:02:05.00', 'PT1H2M5S']]) {
    assert.equal(p.span('1.2', s), v12);
    assert.equal(p.span('2004', s), v2004);
  }
});

test('the learner\'s first name from the platform\'s "Lastname, Firstname"', () => {
  for (const [name, first] of [['Horvat, Ana', 'Ana'], ['  Horvat ,  Ana Marija ', 'Ana Marija'], ['Ana', 'Ana'],
                               [' Ana Horvat ', 'Ana Horvat'], ['Horvat,', 'Horvat,'], ['', ''],
                               ['van der Berg, Jan, Jr.', 'Jan, Jr.']])
    assert.equal(p.firstName(name), first, name);
});

test('launch data: the parents\' choice and the class program, or nothing of it when faulty', () => {
  for (const [text, want] of [
    ['', { parentsShown: false, program: '' }],
    ['parents=shown', { parentsShown: true, program: '' }],
    ['v=1;ops=3,4;facts=to9;ms=3000;parents=shown', { parentsShown: true, program: 'ops=3,4;facts=to9;ms=3000' }],
    [' ops=2 ; parents=hidden ', { parentsShown: false, program: 'ops=2' }],
    ['v=2;ops=3', { parentsShown: false, program: '', error: 'it is from a newer build (version 2)' }],
    ['v=x;ops=3', { parentsShown: false, program: '', error: 'its version "x" is not a number' }],
    ['parents=shown;<script>', { parentsShown: false, program: '', error: 'a part is not "name=value": "<script>"' }],
    ['ops=' + '1,'.repeat(120), { parentsShown: false, program: '', error: 'it is 244 characters long, more than 200' }],
  ]) assert.deepEqual(p.readLaunchData(text), want, text);
});

// A run-time holding `cmi` (element: value) whose SetValue of interactions
// stops at `accepts` of them; every call kept.
function runtime2004(cmi = {}, accepts = Infinity) {
  const values = new Map(Object.entries(cmi));
  let error = '0';
  const api = {
    calls: [],
    Initialize: () => 'true',
    GetValue(k) { api.calls.push(['get', k]); error = values.has(k) ? '0' : '403'; return values.get(k) ?? ''; },
    SetValue(k, v) {
      api.calls.push(['set', k, v]);
      const m = /^cmi\.interactions\.(\d+)\.id$/.exec(k);
      if (m && Number(m[1]) >= accepts) { error = '351'; return 'false'; }
      values.set(k, v);
      error = '0';
      return 'true';
    },
    Commit: () => { error = '0'; return 'true'; },
    Terminate: () => 'true',
    GetLastError: () => error,
    GetErrorString: () => '',
    values,
  };
  return api;
}
const quiet = () => { const lines = []; return { lines, log: (l) => lines.push(l), warn: (l) => lines.push(l), error: (l) => lines.push(l) }; };

test('answers are reported up to the cap, then count in the score only; the commit goes through', () => {
  for (const [accepts, reported] of [[Infinity, 250], [40, 40]]) {
    const api = runtime2004({ 'cmi.entry': 'ab-initio', 'cmi.interactions._count': '0', 'cmi.objectives._count': '0' },
                            accepts);
    const log = quiet();
    const platform = p.findPlatform({ API_1484_11: api }, storage(), log);
    for (let i = 0; i < 300; ++i) platform.answer(1, 2, 3, i % 2 ? 5 : 6, 5, i % 2 === 1, 900);
    assert.equal(platform.levelEnded(true), true);
    const ids = [...api.values.keys()].filter((k) => /^cmi\.interactions\.\d+\.id$/.test(k));
    assert.equal(ids.length, reported);
    assert.equal(api.values.get('cmi.interactions.0.type'), 'numeric');
    assert.equal(api.values.get('cmi.interactions.0.correct_responses.0.pattern'), '5[:]5');
    assert.equal(api.values.get('cmi.score.raw'), '50');  // every answer counted
    // The first attempt read no saved state.
    assert.ok(!api.calls.some(([c, k]) => c === 'get' && k === 'cmi.suspend_data'));
  }
});

test('objectives keep their places across attempts and follow the pupil\'s fluency', () => {
  const api = runtime2004({ 'cmi.entry': 'resume', 'cmi.suspend_data': '', 'cmi.interactions._count': '0',
                            'cmi.objectives._count': '1', 'cmi.objectives.0.id': 'division' });
  const platform = p.findPlatform({ API_1484_11: api }, storage(), quiet());
  platform.fluency = () => [{ op: 3, score: 100, done: true }, { op: 4, score: 37, done: false }, { op: 9, score: 5, done: false }];
  platform.save();
  const v = (k) => api.values.get(k);
  assert.deepEqual([v('cmi.objectives.0.id'), v('cmi.objectives.1.id'), v('cmi.objectives.2.id')],
                   ['division', 'multiplication', undefined]);
  assert.deepEqual([v('cmi.objectives.1.score.raw'), v('cmi.objectives.1.score.scaled'), v('cmi.objectives.1.success_status')],
                   ['100', '1', 'passed']);
  assert.deepEqual([v('cmi.objectives.0.score.raw'), v('cmi.objectives.0.score.scaled'), v('cmi.objectives.0.completion_status')],
                   ['37', '0.37', 'incomplete']);
  assert.equal(v('cmi.success_status'), 'passed');  // the program's first operation is done
});
