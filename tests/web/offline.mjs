// The site visited for the first time and then played offline, and a site
// updated under an open tab, in the system's Chromium with its service worker,
// each from a server of its own (site_server.mjs) that counts what it sends:
// - a first visit answering N fetches each file once, neither the tune nor the
//   install icons, under 500 KB; offline, Y then plays on without music and
//   the page says why;
// - a first visit answering Y fetches the tune then, showing that it comes;
//   offline, Y plays the tune; the browser takes the page for an app;
// - a site dated two days back, visited, then updated in place with the tab
//   open: the open tab runs on as it was, a reload runs the new page, glue
//   and program together, online and then offline.
// All three at once, as each waits for its title. Usage:
//   node offline.mjs <site folder> <the site laid out before naming (build-web/site-plain)>
import {chromium} from 'playwright-core';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import assert from 'node:assert/strict';
import {countPixels, Shown, step, TitleWaitMs, until} from './page_tools.mjs';
import {serve} from './site_server.mjs';

const [site, laidOut] = process.argv.slice(2);
const FirstVisitLimit = 500 * 1000;
const repo = new URL('../../', import.meta.url).pathname;

const options = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: {width: 800, height: 600},
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};
// Each visit in a window of its own (a tab behind another is not drawn). One
// with a profile of its own, not a private one: the browser would not offer
// to install from a private window.
const profile = mkdtempSync(join(tmpdir(), 'poron-offline-'));
const kept = await chromium.launchPersistentContext(profile, options);
const browser = await chromium.launch(options);

// A page in its window; errors on its console fail the drive, but for a
// file that is expected not to come.
async function open(context, url, expectedMissing = /$^/) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error' && !expectedMissing.test(m.text() + ' ' + m.location().url)) page.problems.push(m.text());
  });
  await page.goto(url);
  return page;
}
const shows = async (page, what) => (await page.evaluate(countPixels, Shown[what])).n > Shown[what].over;
const titleDrawn = (page) => page.evaluate(countPixels, {rect: [70, 40, 570, 400], colour: 'nonBlack'})
                                 .then((lit) => lit.n > 5000);
async function answerMusic(page, key) {
  await until('the music question', () => shows(page, 'musicQuestion'), TitleWaitMs);
  await page.keyboard.press(key);
  await until('the stage-1 prompt', () => shows(page, 'shiftPrompt'));
}
const tune = (page) => page.evaluate(() => ({...Poron.soundsLoaded(), playing: Poron.musicPlaying(),
                                              note: document.getElementById('tune-note').hidden ? '' :
                                                  document.getElementById('tune-note').textContent}));
// The worker's copy: one cache, holding the files asked for.
const copied = (page, files) => page.evaluate(async (files) => {
  const names = (await caches.keys()).filter((n) => n.startsWith('poron-'));
  if (names.length !== 1 || !navigator.serviceWorker.controller) return false;
  const cache = await caches.open(names[0]);
  return (await Promise.all(files.map((f) => cache.match(f, {ignoreSearch: true})))).every(Boolean);
}, files);
// The site's name of a file, which carries its bytes' hash.
function siteName(file) {
  const [, dir = '', stem, ext] = /^(.*\/)?([^/]+)\.(\w+)$/.exec(file);
  return dir + readdirSync(join(site, dir)).find((f) => new RegExp(`^${stem}\\.[0-9a-f]{10}\\.${ext}$`).test(f));
}
const StartFiles = ['./', ...['poron.wasm', 'glue.js', 'data/poron-gothic.woff2', 'data/Buzz03.opus'].map(siteName)];
const TuneFile = siteName('data/d01.opus');

// What the server sent: each file's body once (the folder's address and
// index.html are one file), and the total.
function sentOnce(server, what) {
  const bodies = {};
  for (const r of server.requests.filter((r) => r.status === 200)) {
    const file = r.path === '/' ? '/index.html' : r.path;
    bodies[file] = (bodies[file] || 0) + 1;
  }
  const twice = Object.keys(bodies).filter((f) => bodies[f] > 1);
  assert.deepEqual(twice, [], `${what}: each file sent once`);
  console.log(`  ${what}: ${server.sent().toLocaleString('en')} bytes in ${server.requests.length} answers ` +
              `(${Object.keys(bodies).length} files)`);
  return Object.keys(bodies);
}

async function declined() {
  const server = await serve(site);
  const page = await open(await browser.newContext(), server.url, /d01\./);
  step('N on a first visit: the program, the font and the cues, each once; neither the tune nor the install icons');
  await answerMusic(page, 'n');
  await until('the offline copy', () => copied(page, StartFiles), 30000);
  const files = sentOnce(server, 'a first visit answering N');
  assert.deepEqual(files.filter((f) => /\/d01\.|icon-\d+\.png/.test(f)), [], 'no tune, no install icons');
  assert.ok(server.sent() < FirstVisitLimit, `under ${FirstVisitLimit / 1000} KB (${server.sent()})`);

  step('offline after N, Y plays on without music and says why');
  await server.stop();
  await page.reload();
  await answerMusic(page, 'y');
  await until('the note that the music did not come', async () => /読み込めません/.test((await tune(page)).note));
  assert.equal((await tune(page)).playing, false, 'no music waiting for ever');
  assert.deepEqual(page.problems, [], 'no errors on the page');
}

async function chosen() {
  const server = await serve(site);
  const release = server.hold(/\/d01\./);
  const page = await open(kept, server.url);
  step('Y on a first visit: the tune is fetched then, and the page says it is coming');
  await answerMusic(page, 'y');
  await until('the tune asked for', () => server.requests.some((r) => /\/d01\./.test(r.path)));
  await until('the note that it is coming', async () => /読み込み中/.test((await tune(page)).note));
  release();
  await until('the tune playing', async () => {
    const t = await tune(page);
    return t.tune && t.playing && t.note === '';
  });
  await until('the offline copy with the tune', () => copied(page, [...StartFiles, TuneFile]), 30000);
  sentOnce(server, 'a first visit answering Y');

  step('the browser takes it for an app that can be installed');
  const cdp = await kept.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
  const installable = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installable.installabilityErrors, [], 'nothing stands in the way of installing it');

  step('offline after Y, Y plays the tune from the offline copy');
  await server.stop();
  await page.reload();
  await until('the title, offline', () => titleDrawn(page));
  assert.equal(await page.evaluate(() => Poron.soundsLoaded().cues), 5);
  await answerMusic(page, 'y');
  await until('the tune playing offline', async () => (await tune(page)).tune && (await tune(page)).playing);
  assert.deepEqual(page.problems, [], 'no errors on the page');
}

// A second build: the page, its glue and its program each marked, laid out
// and named as make-web.sh does.
function secondBuild(folder) {
  const plain = join(folder, 'plain'), built = join(folder, 'built');
  cpSync(laidOut, plain, {recursive: true});
  appendFileSync(join(plain, 'glue.js'), '\nPoron.mark = "second";\n');
  appendFileSync(join(plain, 'poron.js'), '\nvar programMark = "second";\n');
  const index = join(plain, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</head>', '<meta name="mark" content="second">\n</head>'));
  execFileSync('python3', [join(repo, 'tools/web/name_site.py'), plain, built]);
  return built;
}
const marks = (page) => page.evaluate(() => [document.querySelector('meta[name=mark]')?.content, Poron.mark,
                                             window.programMark].map((m) => m || 'first'));
const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('poron-')));

async function updated() {
  const folder = mkdtempSync(join(tmpdir(), 'poron-update-'));
  const served = join(folder, 'served');
  cpSync(site, served, {recursive: true});
  // Deployed two days ago: a browser takes its files for fresh for hours.
  const then = new Date(Date.now() - 2 * 24 * 3600 * 1000);
  const dateBack = (dir) => {
    for (const e of readdirSync(dir, {withFileTypes: true})) {
      if (e.isDirectory()) dateBack(join(dir, e.name));
      utimesSync(join(dir, e.name), then, then);
    }
  };
  dateBack(served);
  const second = secondBuild(folder);
  const server = await serve(served);
  try {
    step('a site deployed two days ago, visited once');
    const page = await open(await browser.newContext(), server.url);
    await until('the offline copy', () => copied(page, StartFiles), 30000);
    const [first] = await cacheNames(page);

    step('updated in place with the tab open: the open tab runs on, all of the first build');
    rmSync(served, {recursive: true});
    cpSync(second, served, {recursive: true});
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await until('the second build\'s worker in charge', async () => {
      const names = await cacheNames(page);
      return names.length === 1 && names[0] !== first;
    }, 30000);
    assert.deepEqual(await marks(page), ['first', 'first', 'first']);
    // Its own glue, asked for again by its name: the first build's or none, never the second's.
    const glue = await page.evaluate(async () => {
      const name = document.querySelector('script[src^=glue]').getAttribute('src');
      const answer = await fetch(name).catch(() => null);
      if (!answer || !answer.ok) return 'none';
      return (await answer.text()).includes('Poron.mark = "second"') ? 'second' : 'first';
    });
    assert.notEqual(glue, 'second', 'the open tab is never handed the second build\'s glue');
    const frames = await page.evaluate(() => Poron.stats.presents);
    await until('frames going on', () => page.evaluate((n) => Poron.stats.presents > n + 30, frames));

    step('a reload runs the second build: its page, glue and program');
    await page.reload();
    await until('the title', () => titleDrawn(page));
    assert.deepEqual(await marks(page), ['second', 'second', 'second']);

    step('offline, the second build again');
    await server.stop();
    await page.reload();
    await until('the title, offline', () => titleDrawn(page));
    assert.deepEqual(await marks(page), ['second', 'second', 'second']);
    assert.deepEqual(page.problems, [], 'no errors on the page');
  } finally {
    await server.stop();
    rmSync(folder, {recursive: true, force: true});
  }
}

try {
  await Promise.all([declined(), chosen(), updated()]);
  console.log('offline drive: passed');
} finally {
  await Promise.all([kept.close(), browser.close()]);
  rmSync(profile, {recursive: true, force: true});
}
