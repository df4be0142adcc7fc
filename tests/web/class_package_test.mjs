// The teacher's page, "A package for your class", in Debian's headless
// Chromium: the program ticked becomes a SCORM 1.2 or 2004 zip made in the
// browser, holding the whole game and a manifest whose item carries the
// program as launch data; that zip, unpacked into the test platform (the
// scorm-again run-time on a host page) and launched with its launch data, is
// played with the class's program.
//   node --test tests/web/class_package_test.mjs   (SUMSIEGE_SITE=build-web/site)
// With SUMSIEGE_SHOTS set to a folder, pictures of the page on a phone and
// of the package in the platform are saved there.
import test from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from './harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, '../..');
const site = path.resolve(process.env.SUMSIEGE_SITE || path.join(repo, 'build-web/site'));
const shots = process.env.SUMSIEGE_SHOTS;
const hostDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-class-host-'));
for (const f of ['scorm12.js', 'scorm2004.js'])
  fs.copyFileSync(path.join(here, 'node_modules/scorm-again/dist', f), path.join(hostDir, f));
fs.copyFileSync(path.join(here, 'platform/host.html'), path.join(hostDir, 'host.html'));

const unzip = (zip, dir) => execFileSync('/usr/bin/python3', ['-c',
  'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None; z.extractall(sys.argv[2]); print("\\n".join(z.namelist()))',
  zip, dir], { encoding: 'utf8' }).trim().split('\n');

let served;
test.before(async () => { served = await h.serve(site); });
test.after(() => served.server.close());

async function tick(page, selector) {
  await page.click(selector);
  await h.sleep(50);
}

for (const [version, button, element, cmi] of [
  ['12', '#scorm12', 'adlcp:datafromlms', (launch) => ({ core: { student_id: 'p1', student_name: 'Kovač, Mia', entry: 'ab-initio' }, launch_data: launch })],
  ['2004', '#scorm2004', 'adlcp:dataFromLMS', (launch) => ({ learner_id: 'p1', learner_name: 'Kovač, Mia', entry: 'ab-initio', launch_data: launch })],
]) {
  test(`SCORM ${version}: the page makes the class's package, and the package plays the class's program`, async () => {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-class-zip-'));
    const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-class-site-'));
    const log = [];
    let browser = await h.launch(h.tempProfile(), { width: 390, height: 844, touch: true, dpr: 2 });
    const program = 'v=1;ops=3,4;facts=within10;ms=6000';
    try {
      const page = await h.open(browser, served.url + 'class/index.html', log);
      if (shots) await page.screenshot({ path: path.join(shots, `class-page-phone.png`), fullPage: true });
      // Nothing ticked: no package to make.
      assert.equal(await page.$eval(button, (b) => b.disabled), true);
      // Multiplication first, then division; within 10; 6 seconds.
      await tick(page, 'input[name=op][value="3"]');
      await tick(page, 'input[name=op][value="4"]');
      await tick(page, 'input[name=facts][value=within10]');
      await tick(page, 'input[name=threshold][value="6000"]');
      assert.equal(await page.$eval('#order', (e) => e.textContent), 'Practised in this order: multiplication, then division.');
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await page.click(button);
      await h.waitFor(page, () => document.getElementById('status').textContent.startsWith('Ready'), undefined, 60000);
      const name = `sum-siege-scorm${version}.zip`;
      const zip = path.join(downloads, name);
      for (const end = Date.now() + 20000; !fs.existsSync(zip) && Date.now() < end;) await h.sleep(100);
      assert.ok(fs.existsSync(zip), 'the zip was downloaded');
      if (shots) await page.screenshot({ path: path.join(shots, `class-page-phone-ready.png`), fullPage: true });

      // The whole game, the same files as the build's own package, and a
      // manifest naming the program.
      const names = unzip(zip, unpacked);
      const built = unzip(path.join(site, '..', name), fs.mkdtempSync(path.join(os.tmpdir(), 'sum-siege-class-built-')));
      assert.deepEqual(names, built);
      for (const f of ['index.html', 'sum-siege.wasm', 'page_platform.js'])
        assert.ok(fs.readFileSync(path.join(unpacked, f)).equals(fs.readFileSync(path.join(site, f))), f);
      const manifest = fs.readFileSync(path.join(unpacked, 'imsmanifest.xml'), 'utf8');
      assert.ok(manifest.includes(`<${element}>${program}</${element}>`), manifest.slice(0, 1500));
      const launch = new RegExp(`<${element}>([^<]*)</${element}>`).exec(manifest)[1];
      assert.equal(launch, program);
      assert.deepEqual(log.filter((l) => l.startsWith('pageerror') || l.startsWith('error')), []);
    } finally {
      await browser.close();
    }

    // The unpacked package in the test platform, launched with its launch data.
    const platform = await h.serve(unpacked, hostDir);
    browser = await h.launch(h.tempProfile());
    try {
      const v = version === '12' ? '1.2' : '2004';
      const url = platform.url + 'native/host.html?' + new URLSearchParams({ v, cmi: JSON.stringify(cmi(program)) });
      const host = await h.open(browser, url, log);
      const game = await h.gameFrame(host);
      assert.ok(game, 'the game\'s frame');
      await h.waitUsable(game, 0);
      const p = await h.prefs(game);
      assert.deepEqual([p.practiceOperations, p.practiceFacts, p.practiceThreshold], ['3,4', 'within10', 6000]);
      assert.equal(await game.evaluate(() => document.getElementById('notice').textContent), 'Sum Siege: Mia');
      if (shots) await host.screenshot({ path: path.join(shots, `class-package-in-platform-${version}.png`) });
    } finally {
      await browser.close();
      platform.server.close();
    }
  });
}
