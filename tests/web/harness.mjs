// Shared pieces of the browser tests: a static server for the built site on
// 127.0.0.1, Debian's Chromium through puppeteer-core, and the page's debug
// hook (window.sumSiege).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.css': 'text/css',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The kinds of file a web host compresses on the way (pictures and fonts are
// compressed already).
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.svg', '.css', '.webmanifest']);

// Serves `root` (and, under /native/, the files of `extra`) on a free port.
// With `gzip`, it sends text, code and data gzipped to a browser that asks
// for it, as a real web host does; without, every file as it is on disk.
export function serve(root, extra = null, { gzip = false } = {}) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let base = root, rel = url;
    if (extra && url.startsWith('/native/')) { base = extra; rel = url.slice('/native'.length); }
    let file = path.join(base, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(base)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      if (gzip && COMPRESSED.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

export function chromiumPath() {
  for (const p of [process.env.SUMSIEGE_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (p && fs.existsSync(p)) return p;
  throw new Error('Chromium not found (apt-get install chromium)');
}

// One browser on a profile folder; the same folder again is a browser restart.
export async function launch(profile, { width = 1280, height = 720, dpr = 1, touch = false, args: extra = [] } = {}) {
  const args = ['--headless=new', '--disable-gpu', '--mute-audio', '--no-first-run',
                '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // The sandbox cannot start as root (a CI container); only then go without.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extra);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), userDataDir: profile, args, headless: true,
    defaultViewport: { width, height, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch },
  });
  return browser;
}

export function tempProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-web-')); }

export async function open(browser, url, log = []) {
  const page = (await browser.pages())[0] || await browser.newPage();
  page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

export async function waitFor(page, fn, arg, timeout = 20000) {
  await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
}

export const state = (page) => page.evaluate(() => window.sumSiege.state());
export const find = (page, name) => page.evaluate((n) => window.sumSiege.find(n), name);
export const prefs = (page) => page.evaluate(() => window.sumSiege.prefs());

export async function waitUsable(page, scene = 0) {
  await waitFor(page, (s) => {
    const st = window.sumSiege && window.sumSiege.state();
    return st && st.scene === s && st.usable && st.picturesPending === 0;
  }, scene);
}

// Waits until an object stands still (a dialog's opening animation is over).
export async function waitSteady(page, name, timeout = 5000) {
  let last = null;
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
    const o = await find(page, name);
    if (o.found && last && Math.abs(o.x - last.x) < 0.5 && Math.abs(o.y - last.y) < 0.5) return;
    last = o.found ? o : null;
  }
  throw new Error(`"${name}" did not come to rest`);
}

// A tap on an object's position, in CSS pixels; by mouse or by finger.
export async function tap(page, name, { touch = false } = {}) {
  const o = await find(page, name);
  if (!o.found) throw new Error(`no active object "${name}" to tap`);
  const dpr = await page.evaluate(() => window.devicePixelRatio || 1);
  const x = o.x / dpr, y = o.y / dpr;
  if (touch) {
    await page.touchscreen.touchStart(x, y);
    await new Promise((r) => setTimeout(r, 60));
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await new Promise((r) => setTimeout(r, 60));
    await page.mouse.up();
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's frame in a learning platform's page, once the page made it
// (null when it never did).
export async function gameFrame(host, timeout = 10000) {
  let game = null;
  for (const end = Date.now() + timeout; !game && Date.now() < end; await sleep(50))
    game = host.frames().find((f) => f.url().endsWith('/index.html')) || null;
  return game;
}

// From the menu to the parents' question (settings, then the parents'
// button); gives its answer as the digits to enter.
export async function openParentsQuestion(page, opts = {}) {
  await tap(page, 'DugmeSettings', opts);
  await waitFor(page, () => window.sumSiege.find('DugmeRoditelji').found);
  await sleep(300);
  await tap(page, 'DugmeRoditelji', opts);
  await waitFor(page, () => /\d+\s*\S+\s*\d+/.test(window.sumSiege.find('Pitanje').text || ''));
  const q = /(\d+)\s*\S+\s*(\d+)/.exec((await find(page, 'Pitanje')).text);
  return String(Number(q[1]) * Number(q[2]));
}

// Taps the digits on the parents' keypad, then OK.
export async function tapParentsAnswer(page, digits, opts = {}) {
  for (const c of digits) {
    await tap(page, `Cifra${c}`, opts);
    await sleep(80);
  }
  await tap(page, 'DugmeOk', opts);
}

// Stores, on `page` (already on the site), a device with two children as
// the game keeps them: Ana (the cat) playing, and a second child (the lion)
// named `second`.
export async function storeTwoChildren(page, second) {
  await page.evaluate((name) => {
    const set = (k, v) => localStorage.setItem('sum-siege/' + k, v);
    set('children.version', 'i:1');
    set('children.list', 's:1,2');
    set('children.current', 'i:1');
    set('children.first', 'i:1');
    set('children.next', 'i:3');
    set('children.1.picture', 'i:0');
    set('children.1.name', 's:Ana');
    set('children.2.picture', 'i:4');
    set('children.2.name', 's:' + name);
  }, second);
}

// Reads the board ("7 + 5", "12 ÷ 3", ...) and gives the right answer.
export function solve(board) {
  const m = /(\d+)\s*([-+x÷])\s*(\d+)/.exec(board);
  if (!m) return null;
  const a = Number(m[1]), b = Number(m[3]);
  return { '+': a + b, '-': a - b, 'x': a * b, '÷': a / b }[m[2]];
}

// The answer button with the right answer to the board's question, while the
// board is up; null otherwise.
export async function rightAnswerButton(page) {
  const board = await find(page, 'jednacina');
  const right = board.found ? solve(board.text) : null;
  if (right === null || !(await find(page, 'HolderZaTablu')).found) return null;
  for (const i of [1, 2, 3]) {
    const t = await find(page, `rez${i}tekst`);
    if (t.found && Number(t.text) === right) return `rez${i}dugme`;
  }
  return null;
}
