// Measures the web game in Debian's headless Chromium:
//   bash scripts/web-build.sh && (cd tests/web && npm ci) && node bench/web_measure.mjs [build-web/site]
// Sizes of the site (raw and gzipped), the first frame and the first usable
// menu after navigation (cold, and again from the browser's cache and the
// offline copy), the same cold start on a slow phone, from a plain server
// and from one that gzips as web hosts do (Lighthouse's mobile
// figures: 150 ms round trips, 1.6 Mbit/s down, a processor 4 times slower),
// frames per second and time per frame in a battle, and the tab's memory.
// Prints one JSON object.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../tests/web/harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../build-web/site'));
const runs = Number(process.env.RUNS || 5);

function sizes() {
  const out = { files: {}, total: 0, totalGzip: 0 };
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) { walk(p); continue; }
      const body = fs.readFileSync(p);
      const gz = zlib.gzipSync(body, { level: 9 }).length;
      out.total += body.length;
      out.totalGzip += gz;
      const rel = path.relative(site, p);
      if (!rel.includes('/') || rel.startsWith('fonts/')) out.files[rel] = { raw: body.length, gzip: gz };
    }
  };
  walk(site);
  return out;
}

function rendererMemory(browser) {
  // The tab's renderer process: proportional set size, kB.
  const root = browser.process().pid;
  const kids = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number);
    } catch { return []; }
  };
  const all = [];
  const stack = [root];
  while (stack.length) { const p = stack.pop(); all.push(p); stack.push(...kids(p)); }
  // The tab is the largest renderer; the others are spare or helper ones.
  let pss = 0, rss = 0, all_pss = 0;
  for (const pid of all) {
    let cmd = '';
    try { cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'); } catch { continue; }
    if (!cmd.includes('--type=renderer')) continue;
    const roll = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const p = Number(/^Pss:\s+(\d+)/m.exec(roll)[1]);
    all_pss += p;
    if (p > pss) { pss = p; rss = Number(/^Rss:\s+(\d+)/m.exec(roll)[1]); }
  }
  return { tabPssKB: pss, tabRssKB: rss, allRenderersPssKB: all_pss };
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const { server, url } = await h.serve(site);
const result = { site: sizes(), cold: [], cached: [] };
{
  // What the same browser takes for a page with only a full-window canvas.
  const browser = await h.launch(h.tempProfile(), { width: 1920, height: 1080 });
  const page = await h.open(browser, url + 'manifest.webmanifest');
  await page.setContent('<canvas id=c style="position:fixed;inset:0;width:100vw;height:100vh"></canvas><script>' +
    'const c=document.getElementById("c");c.width=innerWidth;c.height=innerHeight;const g=c.getContext("2d");' +
    'let n=0;(function f(){g.fillStyle=n++%2?"#123":"#321";g.fillRect(0,0,c.width,c.height);requestAnimationFrame(f)})()</script>');
  await h.sleep(2000);
  result.baselineCanvasPage = rendererMemory(browser);
  await browser.close();
}
for (let i = 0; i < runs; ++i) {
  const browser = await h.launch(h.tempProfile(), { width: 1920, height: 1080 });
  const page = await h.open(browser, url);
  await h.waitUsable(page, 0);
  result.cold.push(await page.evaluate(() => ({ first: window.sumSiege.stats.firstFrameAt, usable: window.sumSiege.stats.usableAt })));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await h.sleep(1500);  // the offline copy is written
  await page.reload({ waitUntil: 'load' });
  await h.waitUsable(page, 0);
  result.cached.push(await page.evaluate(() => ({ first: window.sumSiege.stats.firstFrameAt, usable: window.sumSiege.stats.usableAt })));

  if (i === 0) {
    result.menuMemory = { ...rendererMemory(browser), wasmHeapBytes: await page.evaluate(() => window.sumSiege.wasmBytes()),
                          jsHeapUsed: (await page.metrics()).JSHeapUsedSize };
    await h.tap(page, 'DugmePlay');
    await h.waitFor(page, () => window.sumSiege.find('nivoi1').found);
    await h.sleep(300);
    await h.tap(page, 'nivoi1');
    await h.waitUsable(page, 1);
    await h.sleep(500);
    await page.evaluate(() => window.sumSiege.resetWindow());
    await h.sleep(5000);
    result.battle = await page.evaluate(() => {
      const s = window.sumSiege.stats;
      const seconds = (performance.now() - s.windowStart) / 1000;
      return { fps: s.windowFrames / seconds, frameMs: s.windowFrameMs / s.windowFrames, canvasMs: s.windowCanvasMs / s.windowFrames };
    });
    result.battleMemory = { ...rendererMemory(browser), wasmHeapBytes: await page.evaluate(() => window.sumSiege.wasmBytes()),
                            jsHeapUsed: (await page.metrics()).JSHeapUsedSize };
  }
  await browser.close();
}
// The slow phone: the page's own figures under Chromium's throttling, from
// a server that sends every file as it is on disk, and again from one that
// gzips code and data on the way as web hosts do.
async function slowPhone(at) {
  const out = [];
  for (let i = 0; i < runs; ++i) {
    const browser = await h.launch(h.tempProfile(), { width: 844, height: 390 });
    const page = (await browser.pages())[0] || await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(at, { waitUntil: 'load' });
    await h.waitFor(page, () => { const s = window.sumSiege && window.sumSiege.state(); return s && s.usable; }, null, 60000);
    out.push(await page.evaluate(() => ({ first: window.sumSiege.stats.firstFrameAt, usable: window.sumSiege.stats.usableAt })));
    await browser.close();
  }
  return out;
}
result.slowPhone = await slowPhone(url);
{
  const host = await h.serve(site, null, { gzip: true });
  result.slowPhoneGzip = await slowPhone(host.url);
  host.server.close();
}
result.slowPhoneMedian = { first: median(result.slowPhone.map((r) => r.first)), usable: median(result.slowPhone.map((r) => r.usable)) };
result.slowPhoneGzipMedian = { first: median(result.slowPhoneGzip.map((r) => r.first)),
                               usable: median(result.slowPhoneGzip.map((r) => r.usable)) };
result.coldMedian = { first: median(result.cold.map((r) => r.first)), usable: median(result.cold.map((r) => r.usable)) };
result.cachedMedian = { first: median(result.cached.map((r) => r.first)), usable: median(result.cached.map((r) => r.usable)) };
server.close();
console.log(JSON.stringify(result, null, 1));
