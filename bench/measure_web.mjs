// The driven half of bench/measure_web.sh, in the system's Chromium:
// - first visits, each in a fresh context with an empty cache, and beside
//   each a trivial page served the same way (its first paint is the floor any
//   page has): the loading picture's paint (the page's first contentful
//   paint), the program's start and the first game frame after navigation,
//   then over 10 s of the title the frames a second and what a frame costs;
//   also with the processor slowed fourfold, where what waits on the page's
//   own work stands out of the noise;
// - what a first visit transfers, the service worker's own fetches included
//   (counted at the server): answering N, and answering Y.
// Usage: node measure_web.mjs <site folder> <visits>
import {createRequire} from 'node:module';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {countPixels, Shown, TitleWaitMs, until} from '../tests/web/page_tools.mjs';
import {serve} from '../tests/web/site_server.mjs';

// playwright-core as the driven tests install it.
const {chromium} = createRequire(new URL('../tests/web/package.json', import.meta.url))('playwright-core');

const [site, visits] = [process.argv[2], Number(process.argv[3])];
const trivialFolder = mkdtempSync(join(tmpdir(), 'poron-trivial-'));
writeFileSync(join(trivialFolder, 'index.html'), '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">' +
              '<title>ポロンブレイカー</title></head><body style="background:#000;color:#fff"><p>ポロンブレイカー</p></body></html>');
const [server, trivial] = [await serve(site), await serve(trivialFolder)];
const options = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};
const browser = await chromium.launch(options);
const paintOf = (page) => page.evaluate(() =>
    (performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint') || {startTime: NaN}).startTime);

// A first visit of the site, or of the trivial page, in a fresh context.
async function visit(url, slowdown, playing) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
  const page = await context.newPage();
  if (slowdown > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  // The first frame as the page shows it, noted on the animation frame after it.
  await page.addInitScript(() => {
    const look = () => {
      if (typeof Poron === 'object' && Poron.stats.presents > 0) window.firstFrameSeen = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(url);
  let run = {};
  if (playing) {
    await until('the first frame', () => page.evaluate(() => Poron.stats.presents > 0), 30000);
    run = await page.evaluate(async (playFor) => {
      const s0 = {...Poron.stats}, t0 = performance.now();
      let callbacks = 0;
      const count = () => { callbacks++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
      await new Promise((r) => setTimeout(r, playFor));
      const s = Poron.stats, ms = performance.now() - t0;
      return {
        started: s.startedAt, startUp: s.startUpMs, firstFrame: window.firstFrameSeen,
        perSecond: (s.frames - s0.frames) * 1000 / ms, hz: callbacks * 1000 / ms,
        frameMs: (s.frameMs - s0.frameMs) / (s.frames - s0.frames),
        canvasMs: (s.presentMs - s0.presentMs) / (s.presents - s0.presents),
      };
    }, slowdown > 1 ? 0 : 10000);
  } else {
    await until('the first paint', async () => !Number.isNaN(await paintOf(page)), 30000);
  }
  run.paint = await paintOf(page);
  await context.close();
  return run;
}

// A first visit as a player makes it, the service worker at work: the title,
// the answer, and the offline copy complete; what the server sent.
async function firstVisitBytes(answer) {
  const profile = mkdtempSync(join(tmpdir(), 'poron-measure-'));
  const context = await chromium.launchPersistentContext(profile, {...options, viewport: {width: 800, height: 600}});
  const page = context.pages()[0] || await context.newPage();
  const before = server.requests.length;
  await page.goto(server.url);
  const shows = async (what) => (await page.evaluate(countPixels, Shown[what])).n > Shown[what].over;
  await until('the music question', () => shows('musicQuestion'), TitleWaitMs);
  await page.keyboard.press(answer);
  if (answer === 'y') await until('the tune', () => page.evaluate(() => Poron.soundsLoaded().tune), 30000);
  // Settled: the worker installed, and nothing asked for over a second.
  await until('the offline copy', () => page.evaluate(async () => !!navigator.serviceWorker.controller), 30000);
  for (let n = -1; n !== server.requests.length; await new Promise((r) => setTimeout(r, 1000))) n = server.requests.length;
  await context.close();
  rmSync(profile, {recursive: true, force: true});
  const answers = server.requests.slice(before);
  return {bytes: answers.reduce((sum, r) => sum + r.bytes, 0), answers: answers.length,
          bodies: answers.filter((r) => r.status === 200).length};
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const row = (what, runs, key, digits, unit) => {
  const v = runs.map((r) => r[key]);
  if (v.some(Number.isNaN)) return console.log(`| ${what} | none | |`);
  console.log(`| ${what} | ${median(v).toFixed(digits)} ${unit} | ${Math.min(...v).toFixed(digits)}–` +
              `${Math.max(...v).toFixed(digits)} |`);
};

try {
  for (const slowdown of [1, 4]) {
    const runs = [], floors = [];
    for (let i = 0; i < visits; i++) {
      floors.push(await visit(trivial.url, slowdown, false));
      runs.push(await visit(server.url, slowdown, true));
    }
    console.log(`\n${visits} first visits, side by side with a trivial page, the processor ${
                slowdown > 1 ? `slowed ${slowdown}-fold` : 'as it is'}: medians (range)\n\n` +
                '| what | median | range |\n|---|---|---|');
    row('a trivial page\'s first paint', floors, 'paint', 0, 'ms');
    row('the loading picture painted (first contentful paint)', runs, 'paint', 0, 'ms');
    row('the program started (after the font and the cues)', runs, 'started', 0, 'ms');
    row('of which the program\'s start-up (pictures unpacked, surfaces made)', runs, 'startUp', 0, 'ms');
    row('the first game frame shown', runs, 'firstFrame', 0, 'ms');
    if (slowdown > 1) continue;
    row('game frames a second', runs, 'perSecond', 2, '');
    row('animation frames a second', runs, 'hz', 1, '');
    row('one game frame, canvas included', runs, 'frameMs', 3, 'ms');
    row('of which to the canvas', runs, 'canvasMs', 3, 'ms');
  }
  console.log('\nA first visit as a player makes it, counted at the server (the service worker\'s fetches included)\n\n' +
              '| answer | bytes | answers | of which files sent |\n|---|---|---|---|');
  for (const answer of ['n', 'y']) {
    const v = await firstVisitBytes(answer);
    console.log(`| ${answer.toUpperCase()} | ${v.bytes.toLocaleString('en')} | ${v.answers} | ${v.bodies} |`);
  }
} finally {
  await browser.close();
  await Promise.all([server.stop(), trivial.stop()]);
  rmSync(trivialFolder, {recursive: true, force: true});
}
