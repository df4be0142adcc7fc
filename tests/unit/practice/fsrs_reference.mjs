// Prints the reference table of fsrs_reference_test.cpp: for each answer
// sequence (grade and whole days since the previous answer), the stability,
// difficulty, predicted recall at the moment of the answer and the next
// interval after each answer, as an independent implementation of the same
// memory model computes them (the npm package pinned in package.json and
// package-lock.json, its random spread of intervals off).
//
//   cd tests/unit/practice && npm ci && node fsrs_reference.mjs
//
// Paste its output over the table in the test.
import { FSRSAlgorithm, generatorParameters, default_w } from 'ts-fsrs';

const params = generatorParameters({
  w: default_w,
  request_retention: 0.9,
  maximum_interval: 60,
  enable_fuzz: false,
  enable_short_term: true,
});
const algo = new FSRSAlgorithm(params);

// [name, [[grade, days since the previous answer], ...]]; the first answer's
// days are ignored. Grades: 1 Again, 2 Hard, 3 Good, 4 Easy.
const sequences = [
  ['FirstAgain', [[1, 0]]],
  ['FirstHard', [[2, 0]]],
  ['FirstGood', [[3, 0]]],
  ['FirstEasy', [[4, 0]]],
  ['GoodOnTime', [[3, 0], [3, 2], [3, 8], [3, 21], [3, 60], [3, 60]]],
  ['EasyRunReachesTheCap', [[4, 0], [4, 8], [4, 40], [4, 60]]],
  ['LapseAfterAMonth', [[3, 0], [3, 3], [3, 10], [1, 30], [3, 1], [3, 3]]],
  ['SameDayRepeats', [[1, 0], [1, 0], [3, 0], [3, 0], [4, 0], [3, 1]]],
  ['HardAndEasyMixed', [[2, 0], [2, 1], [4, 2], [2, 5], [4, 7], [3, 12]]],
  ['LateReviews', [[3, 0], [3, 20], [2, 90], [1, 200], [3, 2]]],
  ['EarlyReviews', [[3, 0], [3, 1], [3, 1], [3, 1], [3, 1], [4, 1]]],
  ['RepeatedLapses', [[1, 0], [1, 1], [1, 1], [2, 2], [1, 3], [4, 1]]],
  ['HardStreak', [[3, 0], [2, 3], [2, 3], [2, 4], [2, 5], [2, 6]]],
];

const fmt = (x) => Number(x).toPrecision(10);
const out = [];
for (const [name, steps] of sequences) {
  let state = null;
  const rows = [];
  for (const [grade, days] of steps) {
    const t = state ? days : 0;
    const r = state ? algo.forgetting_curve(t, state.stability) : 1;
    state = algo.next_state(state, t, grade);
    const ivl = algo.next_interval(state.stability, t);
    rows.push(`{${grade}, ${t}, ${fmt(r)}, ${fmt(state.stability)}, ${fmt(state.difficulty)}, ${ivl}}`);
  }
  out.push(`    {"${name}", {${rows.join(',\n        ')}}},`);
}
console.log(out.join('\n'));
