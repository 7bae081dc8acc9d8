// Plays the browser build in the system's Chromium as a player would, and
// checks what the canvas shows; measures the first picture, the first frame
// and the frames per second. Usage: node drive.mjs <site url>
// The site must be served over http (tests/web/browser_test.sh does it). The
// service worker is kept out: here every file comes from the server, so that
// one can be taken away (offline.mjs plays from the worker's copy).
import {chromium} from 'playwright-core';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import assert from 'node:assert/strict';
import {countPixels, endShown, PaddleRow, showingCost, ShowFrameMs, Shown, sleep, step, TitleWaitMs, until} from './page_tools.mjs';

const url = process.argv[2];
const recordKey = 'poron-breaker/record.dat';
const profile = mkdtempSync(join(tmpdir(), 'poron-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: {width: 800, height: 600},
  serviceWorkers: 'block',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = context.pages()[0] || await context.newPage();
const problems = [], consoleLines = [];
page.on('pageerror', (e) => problems.push(String(e)));
page.on('console', (m) => {
  consoleLines.push(m.type() + ': ' + m.text());
  if (m.type() === 'error') problems.push(m.text());
});

// The canvas's pixels in a rectangle that pass a named colour test.
const count = (x1, y1, x2, y2, colour) => page.evaluate(countPixels, {rect: [x1, y1, x2, y2], colour});
const shows = async (what) => (await page.evaluate(countPixels, Shown[what])).n > Shown[what].over;

const ended = () => page.evaluate(endShown);
const endTitle = () => page.locator('#end-title').textContent();
// Canvas coordinates to the page's: the canvas is scaled to the window.
async function moveTo(x, y) {
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.move(box.x + x * box.width / 640, box.y + y * box.height / 480);
}
async function press(key) {
  await page.keyboard.press(key);
  await sleep(150);
}
// The page's running figures: what a game frame cost, and how much of it the
// canvas took (the RGB565 conversion and putImageData).
async function reportFrameCost(what) {
  const s = await page.evaluate(() => Poron.stats);
  console.log(`  ${what}: ${s.frames} frames, ${(s.frameMs / s.frames).toFixed(3)} ms a frame, of which ` +
              `${(s.presentMs / s.presents).toFixed(3)} ms to the canvas (conversion ` +
              `${(s.convertMs / s.presents).toFixed(3)} ms)`);
}
// Whether the page has asked for the tune, in any encoding.
const tuneAsked = () => page.evaluate(() => performance.getEntriesByType('resource').some((r) => /\/data\/d01\./.test(r.name)));
async function answerMusic(key) {
  await until('the music question', () => shows('musicQuestion'), TitleWaitMs);
  await press(key);
}

// Frames a second over a stretch of play, against the browser's own rate.
async function measureFrameRate(ms, on = page) {
  const [frames, at, hz] = await on.evaluate(async (ms) => {
    const frames = Poron.stats.frames, at = performance.now();
    let callbacks = 0;
    const count = () => { callbacks++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    await new Promise((r) => setTimeout(r, ms));
    const now = performance.now();
    return [Poron.stats.frames - frames, now - at, callbacks * 1000 / (now - at)];
  }, ms);
  return {perSecond: frames * 1000 / at, hz};
}

// How the program was compiled: as it streamed in, or from its whole bytes.
await page.addInitScript(() => {
  window.compiledBy = [];
  const streaming = WebAssembly.instantiateStreaming, whole = WebAssembly.instantiate;
  WebAssembly.instantiateStreaming = (...a) => (window.compiledBy.push('streaming'), streaming(...a));
  WebAssembly.instantiate = (...a) => (window.compiledBy.push('whole'), whole(...a));
});

try {
  // First a trivial page at the same address: its first paint is the floor
  // of any page in this browser, on this machine, at this moment.
  const trivial = new URL('a-trivial-page.html', url).href;
  await page.route(trivial, (route) => route.fulfill({
    contentType: 'text/html; charset=utf-8',
    body: '<!DOCTYPE html><html lang="ja"><meta charset="utf-8"><link rel="icon" href="data:,"><title>ポロン</title>' +
          '<p>ポロンブレイカー</p></html>',
  }));
  await page.goto(trivial);
  const firstPaint = () => page.evaluate(() =>
      (performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint') || {}).startTime);
  await until('the trivial page\'s first paint', firstPaint);
  const floor = await firstPaint();
  await page.unroute(trivial);

  step('the first visit: a picture at once, every file fetched together, then the title at the desktop\'s pace');
  await page.goto(url);
  assert.equal(await page.evaluate(() => document.documentElement.translate), false, 'the page is not to be translated');
  await until('the first frame', () => page.evaluate(() => Poron.stats.presents > 0));
  const start = await page.evaluate(async () => ({
    // The loading picture is the page's first content (the full-screen
    // button comes with the glue): its paint, as the browser timed it.
    picture: (performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint') || {startTime: Infinity})
                 .startTime,
    // What could hold the first paint back: a style sheet or script the
    // browser must wait for, a picture to fetch or decode.
    blocking: performance.getEntriesByType('resource').filter((r) => r.renderBlockingStatus === 'blocking')
                  .map((r) => new URL(r.name).pathname),
    images: document.querySelectorAll('#loading image, #loading img').length,
    frame: Poron.stats.firstFrameAt,
    started: Poron.stats.startedAt,
    loadingGone: getComputedStyle(document.getElementById('loading')).display === 'none',
    bar: Number(document.getElementById('loading').getAttribute('aria-valuenow')),
    fetched: performance.getEntriesByType('resource').map((r) => ({
      file: new URL(r.name).pathname.slice(1), start: r.startTime, end: r.responseEnd})),
    compiledBy: window.compiledBy,
  }));
  console.log(`  loading picture ${start.picture.toFixed(0)} ms (a trivial page's first paint ${floor.toFixed(0)} ms), ` +
              `first frame ${start.frame.toFixed(0)} ms after navigation`);
  // Within half a second, or on a loaded machine, close to the trivial page's.
  assert.ok(start.picture < Math.max(500, floor + 250) && start.picture < start.frame,
            'the loading picture is painted within half a second');
  assert.deepEqual(start.blocking, [], 'nothing the first paint waits for');
  assert.equal(start.images, 0, 'the loading picture drawn in the page, with nothing to fetch or decode');
  assert.ok(start.loadingGone && start.bar === 100, 'the loading picture goes at the first frame, its bar full');
  assert.equal(await page.evaluate(() => document.elementFromPoint(400, 300).id), 'screen', 'the game in sight');
  const needed = start.fetched.filter((f) => /^(poron\.\w+\.wasm|data\/poron-gothic\.\w+\.woff2|data\/\w+\.\w+\.opus)$/.test(f.file) &&
                                             !f.file.startsWith('data/d01'));
  assert.equal(needed.length, 7, 'the program, the font and the five cues: ' + JSON.stringify(start.fetched));
  assert.ok(Math.max(...needed.map((f) => f.start)) < Math.min(...needed.map((f) => f.end)), 'all asked for at once');
  assert.deepEqual(start.compiledBy, ['streaming'], 'the program compiled as it streamed in');
  assert.equal(await page.evaluate(() => Poron.audioState()), 'none', 'no sound before the player does anything');
  // Past the start's own hitches (the tune decoded, the first texts drawn).
  await sleep(2000);
  const rate = await measureFrameRate(10000);
  console.log(`  ${rate.perSecond.toFixed(2)} frames a second at ${rate.hz.toFixed(1)} animation frames a second`);
  assert.ok(Math.abs(rate.perSecond - 1000 / 30) <= 0.5, `a frame every 30 ms (${rate.perSecond.toFixed(2)} a second)`);

  step('in a 1920x1080 window a frame is shown without waiting for the browser, and the picture fills it');
  await page.setViewportSize({width: 1920, height: 1080});
  const showing = await showingCost((fn) => page.evaluate(fn));
  console.log(`  showing a frame in 1920x1080: ${showing.toFixed(2)} ms`);
  assert.ok(showing < ShowFrameMs, `showing a frame takes ${showing.toFixed(2)} ms`);
  assert.deepEqual(await page.locator('#screen').boundingBox(), {x: 240, y: 0, width: 1440, height: 1080});
  await page.setViewportSize({width: 800, height: 600});

  step('the full-screen button enters full screen, steps out of the way, and leaves it');
  await page.click('#full');
  await until('full screen', () => page.evaluate(() => document.fullscreenElement !== null));
  await page.mouse.move(400, 300);  // the pointer back over the picture
  await until('the button out of sight in full screen',
              async () => await page.$eval('#full', (b) => getComputedStyle(b).opacity) === '0');
  await page.click('#full');
  await until('the window again', () => page.evaluate(() => document.fullscreenElement === null));
  assert.notEqual(await page.$eval('#full', (b) => getComputedStyle(b).opacity), '0');

  step('the title grows (over a stored record one byte short)');
  await page.evaluate((key) => localStorage.setItem(key, '02' + '00'.repeat(22)), recordKey);
  await page.reload();
  await until('the first frame', () => page.evaluate(() => Poron.stats.presents > 0));
  const early = (await count(70, 40, 570, 400, 'nonBlack')).n;
  const grown = async () => (await count(70, 40, 570, 400, 'nonBlack')).n > early + 5000;
  await until('the title pictures to grow', grown);
  assert.equal(await page.locator('.touch-key').count(), 0, 'no touch buttons where there is a mouse');
  assert.equal(await page.evaluate(() => Poron.soundsLoaded().cues), 5, 'the five cues decoded');

  step('N answers the music question and stage 1 shows its prompt: the short record is none; no tune fetched');
  await answerMusic('n');
  await until('the green SHIFT prompt', () => shows('shiftPrompt'));
  assert.equal(await tuneAsked(), false, 'the tune is not fetched for a player who answers N');
  assert.ok(consoleLines.some((line) => /localStorage "poron-breaker\/record\.dat": is too short \(23 bytes\)/.test(line)),
            'a warning on the console, naming the storage key');

  step('SHIFT starts and the paddle follows the mouse');
  await press('Shift');
  await until('the prompt to go', async () => (await count(...Shown.shiftPrompt.rect, 'green')).n < 50);
  for (const x of [150, 450]) {
    await moveTo(x, 300);
    await sleep(200);
    const pad = await page.evaluate(countPixels, PaddleRow);
    assert.ok(pad.n > 200 && Math.abs(pad.meanX - x) < 60, `paddle under x ${x} (found ${pad.meanX})`);
  }

  step('the browser keeps its shortcuts; Ctrl pauses and resumes as on the desktop, even as their first key');
  await page.evaluate(() => {
    window.keysSeen = [];
    // Listening after the page's own handler: sees what it decided.
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
  });
  await press('Control+Equal');
  await until('the pause notice', () => shows('pauseNotice'));
  await press('Control+Minus');
  await until('play to go on', async () => !(await shows('pauseNotice')));
  await press('Space');
  await press('a');
  const kept = [['Control', true], ['=', false], ['Control', true], ['-', false], [' ', true], ['a', false]];
  assert.deepEqual(await page.evaluate(() => window.keysSeen), kept, 'only the game\'s keys kept from the browser');

  await reportFrameCost('title and stage 1');

  step('Esc in stage 1 ends the game with the overlay');
  await press('Escape');
  await until('the end overlay', ended);
  assert.match(await endTitle(), /ended/);
  assert.equal(await page.evaluate(() => Poron.ended.status), 0);
  assert.ok(await page.evaluate(() => getComputedStyle(document.getElementById('end')).fontFamily.startsWith('"Poron Gothic"') &&
                                      document.fonts.check('18px "Poron Gothic"', 'ゲームを終了しました')),
            'the overlay in the game\'s face');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again', 'the play-again button has the focus');

  step('Enter on the ended page starts the game again');
  await page.evaluate(() => { window.beforeAgain = true; });
  await page.keyboard.press('Enter');
  await until('a new page', () => page.evaluate(() => window.beforeAgain === undefined).catch(() => false));
  await until('the first frame again',
              () => page.evaluate(() => Poron.stats.presents > 0 && Poron.ended === null).catch(() => false));

  step('a saved stage-2 game is offered, continued, and saved again with Esc and Y; Y fetches the tune, which says it is coming');
  await page.evaluate((key) => localStorage.setItem(key, '02' + '00'.repeat(23)), recordKey);
  let releaseTune;
  const tuneHeld = new Promise((resolve) => { releaseTune = resolve; });
  await page.route('**/data/d01.*', async (route) => {
    await tuneHeld;
    await route.continue();
  });
  await page.reload();
  await answerMusic('y');
  assert.equal(await page.evaluate(() => Poron.audioState()), 'running', 'the key press wakes the sound');
  await until('the note that the tune is coming', () => page.evaluate(() =>
      !document.getElementById('tune-note').hidden && /読み込み中/.test(document.getElementById('tune-note').textContent)));
  releaseTune();
  await until('the tune playing, the note gone', () => page.evaluate(() =>
      Poron.soundsLoaded().tune && Poron.musicPlaying() && document.getElementById('tune-note').hidden));
  await page.unroute('**/data/d01.*');
  const continueQuestion = async () => (await count(420, 250, 620, 280, 'white')).n > 100;
  await until('the continue question', continueQuestion);
  await sleep(600);  // answers within half a second of the last are not taken
  await press('y');
  await until('the stage-2 prompt', () => shows('shiftPrompt'));
  await page.evaluate((key) => localStorage.removeItem(key), recordKey);
  await press('Escape');
  await until('the save question', async () => (await count(50, 250, 600, 300, 'white')).n > 200);
  await press('y');
  await until('the end overlay', ended);
  const saved = await page.evaluate((key) => localStorage.getItem(key), recordKey);
  assert.ok(saved && saved.length === 48 && saved.startsWith('02000000'), `stage 2 saved (${saved})`);

  step('a reload offers the continue question; a tune that cannot come is said so, and the game goes on');
  await page.route('**/data/d01.*', (route) => route.abort('internetdisconnected'));
  await page.reload();
  await answerMusic('y');
  await until('the note that the tune did not come', () => page.evaluate(() =>
      !document.getElementById('tune-note').hidden && /読み込めません/.test(document.getElementById('tune-note').textContent)));
  assert.equal(await page.evaluate(() => Poron.musicPlaying()), false, 'no music waiting for ever');
  await until('the continue question after the reload', continueQuestion);
  await page.unroute('**/data/d01.*');
  problems.splice(0, problems.length, ...problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)));

  assert.deepEqual(problems, [], 'no errors on the page');
  assert.ok(!consoleLines.some((line) => /AudioContext/.test(line)), 'no warning about the sound being started');

  step('animation frames at 30 a second (a phone saving power): still a game frame every 30 ms');
  const slow = await context.newPage();
  await slow.addInitScript(() => {
    // Every other vsync, as such a phone calls back.
    const everyVsync = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => everyVsync(() => everyVsync(callback));
  });
  await slow.goto(url);
  await until('the first frame', () => slow.evaluate(() => Poron.stats.presents > 0));
  await sleep(2000);
  const slowRate = await measureFrameRate(10000, slow);
  console.log(`  ${slowRate.perSecond.toFixed(2)} frames a second at ${slowRate.hz.toFixed(1)} animation frames a second`);
  assert.ok(slowRate.hz < 31, `the page's animation frames at 30 a second (${slowRate.hz.toFixed(1)})`);
  // More game frames than animation frames, as only two in one can give;
  // a busy machine may miss a few of either.
  assert.ok(slowRate.perSecond > slowRate.hz + 2 && Math.abs(slowRate.perSecond - 1000 / 30) <= 1,
            `a frame every 30 ms (${slowRate.perSecond.toFixed(2)} a second)`);
  await slow.close();

  step('a sound file the server does not have ends the start, its name on the overlay');
  await page.route('**/data/Buzz03.*', (route) => route.fulfill({status: 404, body: ''}));
  await page.reload();
  await until('the failure overlay', ended);
  assert.equal(await page.evaluate(() => Poron.ended.status), 1);
  assert.match(await endTitle(), /error/);
  assert.match(await page.locator('#end-why').textContent(), /cannot load sound file data\/Buzz03\.wav: HTTP 404 \(data\/Buzz03\./);
  console.log('browser drive: passed');
} catch (e) {
  // What the page showed and said, for whoever reads the failure.
  const shot = join(tmpdir(), 'poron-drive-failure.png');
  await page.screenshot({path: shot}).catch(() => {});
  console.log('page console:\n  ' + consoleLines.slice(-20).join('\n  ') + '\nscreenshot: ' + shot);
  throw e;
} finally {
  await context.close();
  rmSync(profile, {recursive: true, force: true});
}
