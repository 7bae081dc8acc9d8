// Plays the browser build in the system's Chromium as a player would, and
// checks what the canvas shows. Usage: node drive.mjs <site url>
// The site must be served over http (tests/web/browser_test.sh does it).
import {chromium} from 'playwright-core';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import assert from 'node:assert/strict';
import {countPixels, endShown, PaddleRow, Shown, sleep, step, TitleWaitMs, until} from './page_tools.mjs';

const url = process.argv[2];
const recordKey = 'poron-breaker/record.dat';
const profile = mkdtempSync(join(tmpdir(), 'poron-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: {width: 800, height: 600},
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
async function answerMusic(key) {
  await until('the music question', () => shows('musicQuestion'), TitleWaitMs);
  await press(key);
}

try {
  step('the title grows (over a stored record one byte short)');
  await page.goto(url);
  await page.evaluate((key) => localStorage.setItem(key, '02' + '00'.repeat(22)), recordKey);
  await page.reload();
  await until('the first frame', () => page.evaluate(() => Poron.stats.presents > 0));
  const early = (await count(70, 40, 570, 400, 'nonBlack')).n;
  const grown = async () => (await count(70, 40, 570, 400, 'nonBlack')).n > early + 5000;
  await until('the title pictures to grow', grown);
  assert.equal(await page.locator('.touch-key').count(), 0, 'no touch buttons where there is a mouse');
  const sounds = await page.evaluate(() => Poron.soundsLoaded());
  assert.deepEqual(sounds, {cues: 5, tune: true}, 'the five cues and the tune decoded');

  step('N answers the music question and stage 1 shows its prompt: the short record is none');
  await answerMusic('n');
  await until('the green SHIFT prompt', () => shows('shiftPrompt'));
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

  step('a saved stage-2 game is offered, continued, and saved again with Esc and Y');
  await page.evaluate((key) => localStorage.setItem(key, '02' + '00'.repeat(23)), recordKey);
  await page.reload();
  await answerMusic('y');
  assert.equal(await page.evaluate(() => Poron.audioState()), 'running', 'the key press wakes the sound');
  assert.ok(await page.evaluate(() => Poron.musicPlaying()), 'the tune plays');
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

  step('a reload offers the continue question');
  await page.reload();
  await answerMusic('n');
  await until('the continue question after the reload', continueQuestion);

  assert.deepEqual(problems, [], 'no errors on the page');

  step('a sound file the server does not have ends the start, its name on the overlay');
  await page.route('**/data/Buzz03.wav', (route) => route.fulfill({status: 404, body: ''}));
  await page.reload();
  await until('the failure overlay', ended);
  assert.equal(await page.evaluate(() => Poron.ended.status), 1);
  assert.match(await endTitle(), /error/);
  assert.match(await page.locator('#end-why').textContent(), /cannot load sound file data\/Buzz03\.wav: HTTP 404/);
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
