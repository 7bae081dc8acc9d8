// The site played offline after one visit, in the system's Chromium: served
// once by a server of its own, kept by its service worker, the server stopped,
// the page reloaded, and the title comes up with its sounds. Also asks the
// browser whether the page can be installed. Usage: node offline.mjs <site folder>
import {chromium} from 'playwright-core';
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {connect, createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import assert from 'node:assert/strict';

const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function step(what) { console.log('- ' + what); }
async function until(what, probe, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await probe()) return;
  throw new Error('timed out waiting for ' + what);
}
const port = await new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});
const url = `http://127.0.0.1:${port}/`;
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                     {stdio: 'ignore'});
const reachable = () => new Promise((resolve) => {
  const socket = connect(port, '127.0.0.1', () => {
    socket.destroy();
    resolve(true);
  });
  socket.on('error', () => resolve(false));
});
await until('the server', reachable);

const profile = mkdtempSync(join(tmpdir(), 'poron-offline-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: {width: 800, height: 600},
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = context.pages()[0] || await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(String(e)));
page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
// The title is drawn: the flier and the growing words over the night sky.
const titleDrawn = () => page.evaluate(() => {
  const px = document.getElementById('screen').getContext('2d').getImageData(70, 40, 500, 360).data;
  let lit = 0;
  for (let i = 0; i < px.length; i += 4) lit += px[i] + px[i + 1] + px[i + 2] > 60;
  return Poron.stats.presents > 30 && lit > 5000;
});

try {
  step('the first visit, from the server: the worker keeps the page and the sounds it chose');
  await page.goto(url);
  await until('the title', titleDrawn);
  const kept = () => page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('poron-'));
    if (names.length !== 1 || !navigator.serviceWorker.controller) return false;
    const cache = await caches.open(names[0]);
    const files = ['./', 'poron.wasm', 'poron.js', 'glue.js', 'data/poron-gothic.woff2', 'data/Buzz03.opus', 'data/d01.opus'];
    return (await Promise.all(files.map((f) => cache.match(f)))).every(Boolean);
  });
  await until('the offline copy', kept);

  step('the browser takes it for an app that can be installed');
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
  const installable = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installable.installabilityErrors, [], 'nothing stands in the way of installing it');

  step('the server gone, a reload brings the title back, with its sounds');
  server.kill();
  await until('the server to stop', async () => !(await reachable()));
  await page.reload();
  await until('the title, offline', titleDrawn);
  await until('the sounds, offline', () => page.evaluate(() => Poron.soundsLoaded().tune));
  assert.equal(await page.evaluate(() => Poron.soundsLoaded().cues), 5);
  assert.deepEqual(problems, [], 'no errors on the page');
  console.log('offline drive: passed');
} finally {
  server.kill();
  await context.close();
  rmSync(profile, {recursive: true, force: true});
}
