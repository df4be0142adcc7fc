// The board read aloud in the browser:
//   node --test tests/web/speech_test.mjs   (SUMSIEGE_SITE=build-web/site)
// With "glasno" on, a battle asks the browser's speechSynthesis for the
// equation with its answers, then the verdict, in the child's language and
// with a voice of it; an answer cuts off the equation still being said, and
// the next equation waits for the verdict to be over. Without a voice for
// the child's language, or without speechSynthesis, the settings say read
// aloud is unavailable. A headless browser may have no voices of its own, so
// the page is given some, and what the page hands speechSynthesis.speak is
// recorded instead of sounding.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const screens = process.env.SUMSIEGE_SCREENS || null;  // where to keep the settings' pictures
const W = 1280, H = 720;

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

// A text table's texts in order, read from the source tree.
function table(language) {
  const xml = fs.readFileSync(path.join(repo, 'assets/Lokalizacija', language + '.xml'), 'utf-8');
  const unescape = (s) => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  return [...xml.matchAll(/<t>([\s\S]*?)<\/t>/g)].map((m) => unescape(m[1]));
}
// Where the spoken texts stand in a table: the verdicts, then the sentences
// of + - x ÷.
const SAID_RIGHT = 30, SAID_NOT_YET = 31, FIRST_SENTENCE = 32;
const OPS = ['+', '-', 'x', '÷'];

// Runs in the page before its scripts. `voices`: the voices the browser
// has, null for a browser without speechSynthesis. They arrive a moment
// after the page loads, with "voiceschanged", as Chromium's do. Every
// sentence handed to speak() is kept in window.said; it "sounds" for 30 ms a
// character, then ends, unless cancel() cuts it off first.
function browserSpeech(voices) {
  if (voices === null) {
    for (const name of ['speechSynthesis', 'SpeechSynthesisUtterance'])
      Object.defineProperty(window, name, { value: undefined, configurable: true, writable: true });
    return;
  }
  const synth = window.speechSynthesis;
  let known = [];
  setTimeout(() => { known = voices; synth.dispatchEvent(new Event('voiceschanged')); }, 300);
  synth.getVoices = () => known;
  // Chromium takes only its own voice objects; these stand in for them.
  Object.defineProperty(SpeechSynthesisUtterance.prototype, 'voice', {
    configurable: true, get() { return this.givenVoice || null; }, set(v) { this.givenVoice = v; },
  });
  window.said = [];
  let sounding = null;
  synth.speak = (u) => {
    const entry = { text: u.text, lang: u.lang, voice: u.voice && u.voice.name, volume: u.volume,
                    at: performance.now(), ended: null, cut: false };
    window.said.push(entry);
    const timer = setTimeout(() => {
      sounding = null;
      entry.ended = performance.now();
      u.dispatchEvent(new Event('end'));
    }, 30 * [...u.text].length);
    sounding = { u, timer, entry };
  };
  synth.cancel = () => {
    if (!sounding) return;
    const { u, timer, entry } = sounding;
    sounding = null;
    clearTimeout(timer);
    entry.cut = true;
    entry.ended = performance.now();
    const e = new Event('error');
    e.error = 'interrupted';
    u.dispatchEvent(e);
  };
}

const VOICES = [
  { name: 'Test German', lang: 'de-DE', localService: true, default: false, voiceURI: 'test-de' },
  { name: 'Test English (US)', lang: 'en-US', localService: false, default: true, voiceURI: 'test-en-us' },
  { name: 'Test English (GB)', lang: 'en_GB', localService: true, default: false, voiceURI: 'test-en-gb' },
  { name: 'Test Arabic', lang: 'ar-SA', localService: true, default: false, voiceURI: 'test-ar' },
];

async function openGame(language, voices, extra = {}) {
  const browser = await h.launch(h.tempProfile(), { width: W, height: H });
  const log = [];
  const page = (await browser.pages())[0];
  page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.evaluateOnNewDocument(browserSpeech, voices);
  // The child's keys are stored before the game first starts, on a file of
  // the same site that is not the game.
  await page.goto(served.url + 'manifest.webmanifest');
  await page.evaluate((items) => {
    for (const [k, v] of Object.entries(items)) localStorage.setItem('sum-siege/' + k, v);
  }, { jezik: 's:' + language, prviUlaz: 's:aaa', ...extra });
  await page.goto(served.url, { waitUntil: 'load' });
  await h.waitUsable(page, 0);
  return { browser, page, log };
}

const said = (page) => page.evaluate(() => window.said.map((e) => ({ ...e })));

// The board's equation and answers, once it is up and answerable.
async function board(page) {
  for (let guard = 0; guard < 100; ++guard) {
    const eq = await h.find(page, 'jednacina');
    const m = eq.found && /(\d+)\s*([-+x÷])\s*(\d+)/.exec(eq.text);
    if (m && (await h.find(page, 'HolderZaTablu')).found) {
      const answers = [];
      for (const i of [1, 2, 3]) answers.push(Number((await h.find(page, `rez${i}tekst`)).text));
      if (answers.every((a) => Number.isFinite(a)))
        return { a: Number(m[1]), op: OPS.indexOf(m[2]), b: Number(m[3]), answers, right: h.solve(eq.text) };
    }
    await h.sleep(100);
  }
  throw new Error('no equation on the board');
}

function sentence(texts, q) {
  const fill = { a: q.a, b: q.b, 1: q.answers[0], 2: q.answers[1], 3: q.answers[2] };
  return texts[FIRST_SENTENCE + q.op].replace(/\{([ab123])\}/g, (_, k) => String(fill[k]));
}

test('a battle with read aloud on has the browser say the board and the verdict in the child\'s language', async () => {
  const cases = [
    // The sentence goes in the chosen voice's own language tag.
    { language: 'local_en', lang: 'en_GB', voice: 'Test English (GB)', answerRight: true },
    { language: 'local_ar', lang: 'ar-SA', voice: 'Test Arabic', answerRight: false },
  ];
  for (const c of cases) {
    const texts = table(c.language);
    const { browser, page, log } = await openGame(c.language, VOICES, { glasno: 'i:1', zvuk: 'i:1' });
    try {
      await h.tap(page, 'DugmePlay');
      await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
      await h.sleep(300);
      await h.tap(page, 'nivoi1');
      await h.waitUsable(page, 1);

      // The first equation, said with its three answers in order.
      const q = await board(page);
      await h.waitFor(page, () => window.said.length >= 1);
      const first = (await said(page))[0];
      assert.equal(first.text, sentence(texts, q), c.language);
      assert.equal(first.lang, c.lang, c.language);
      assert.equal(first.voice, c.voice, c.language);
      assert.ok(first.volume > 0 && first.volume <= 1, `volume ${first.volume}`);

      // An answer while it is still being said cuts it off for the verdict.
      const button = q.answers.findIndex((a) => (a === q.right) === c.answerRight) + 1;
      await h.tap(page, `rez${button}dugme`);
      await h.waitFor(page, () => window.said.length >= 2);
      const [equation, verdict] = await said(page);
      assert.equal(equation.cut, true, 'the equation was cut off');
      assert.equal(verdict.text, texts[c.answerRight ? SAID_RIGHT : SAID_NOT_YET], c.language);
      assert.equal(verdict.lang, c.lang);
      assert.equal(verdict.voice, c.voice);

      // The next equation, the one then on the board, follows once the
      // verdict is over.
      await h.waitFor(page, () => window.said.length >= 3, null, 30000);
      const next = await board(page);
      const again = await said(page);
      assert.equal(again[2].text, sentence(texts, next), c.language);
      assert.equal(again[1].cut, false, 'the verdict was said to its end');
      assert.ok(again[2].at >= again[1].ended, 'the next equation came after the verdict');
      assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await browser.close();
    }
  }
});

test('the settings say read aloud is unavailable where the browser has no voice for the child\'s language', async () => {
  const cases = [
    { name: 'voices-en', language: 'local_en', voices: VOICES, available: true },
    { name: 'voices-ar', language: 'local_ar', voices: VOICES, available: true },
    { name: 'no-arabic-voice', language: 'local_ar', voices: VOICES.filter((v) => !v.lang.startsWith('ar')),
      available: false },
    { name: 'no-voices', language: 'local_en', voices: [], available: false },
    { name: 'no-speech', language: 'local_en', voices: null, available: false },
  ];
  for (const c of cases) {
    const { browser, page, log } = await openGame(c.language, c.voices);
    try {
      if (c.voices === null) assert.equal(await page.evaluate(() => window.speechSynthesis), undefined);
      // The voices have arrived before the settings open.
      await h.sleep(400);
      await h.tap(page, 'DugmeSettings');
      await h.waitFor(page, () => window.sumSiege.find('tekstGlasno').found);
      await h.waitSteady(page, 'tekstGlasno');
      assert.equal((await h.find(page, 'DugmeGlasno')).found, c.available, c.name);
      assert.equal((await h.find(page, 'napomenaGlasno')).found, !c.available, c.name);
      if (!c.available)
        assert.equal((await h.find(page, 'napomenaGlasno')).text.length > 0, true, 'the note has its text');
      if (screens) fs.writeFileSync(path.join(screens, `settings-${c.name}.png`), await page.screenshot());
      assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await browser.close();
    }
  }
});
