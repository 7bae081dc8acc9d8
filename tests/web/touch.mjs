// Plays the browser build by touch alone, as on a phone, in the system's
// Chromium with touch emulation: standing (390x844) and lying (844x390).
// Usage: node touch.mjs <site url>
import {chromium} from 'playwright-core';
import assert from 'node:assert/strict';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {countPixels, endShown, PaddleRow, scriptsRan, Shown, sleep, step, TitleWaitMs, until} from './page_tools.mjs';

const url = process.argv[2];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

const overlap = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The buttons stand apart from the picture and from each other, big enough
// for a finger, and leave the full-screen button in sight and in reach; Esc
// stands further apart from every other.
async function checkLayout(page, standing) {
  const layout = await page.evaluate(() => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height};
    };
    const full = document.getElementById('full').getBoundingClientRect();
    const hit = document.elementFromPoint(full.x + full.width / 2, full.y + full.height / 2);
    return {
      screen: box(document.getElementById('screen')),
      keys: Array.from(document.querySelectorAll('.touch-key'),
                       (b) => ({text: b.textContent, fits: b.scrollWidth <= b.clientWidth, ...box(b)})),
      full: box(document.getElementById('full')),
      fullOnTop: hit !== null && hit.closest('#full') !== null,
      view: {width: innerWidth, height: innerHeight},
      scrolls: document.scrollingElement.scrollHeight > innerHeight ||
               document.scrollingElement.scrollWidth > innerWidth,
    };
  });
  const {view} = layout;
  const inView = (r) => r.x >= 0 && r.y >= 0 && r.x + r.width <= view.width && r.y + r.height <= view.height;
  assert.equal(layout.keys.length, 10, 'SHIFT, Ctrl, Esc, Y, N, Z, 1, 2, 3 and fire');
  assert.ok(!layout.scrolls, 'the page does not scroll');
  const s = layout.screen;
  assert.ok(inView(s) && (standing ? s.width >= view.width - 1 : s.height >= view.height - 1),
            `the picture as ${standing ? 'wide' : 'high'} as the screen (${s.width}x${s.height})`);
  layout.keys.forEach((k, i) => {
    assert.ok(k.width >= 44 && k.height >= 44, `${k.text}: ${k.width}x${k.height}, big enough for a finger`);
    assert.ok(inView(k) && k.fits, `${k.text} is on the screen, its label inside it`);
    assert.ok(standing ? k.y >= s.y + s.height : k.x + k.width <= s.x || k.x >= s.x + s.width,
              `${k.text} is ${standing ? 'below' : 'beside'} the picture`);
    assert.ok(!overlap(k, layout.full), `${k.text} leaves the full-screen button free`);
    for (const other of layout.keys.slice(i + 1))
      assert.ok(!overlap(k, other), `${k.text} and ${other.text} apart`);
  });
  assert.ok(inView(layout.full) && layout.full.width >= 44 && layout.full.height >= 44 && layout.fullOnTop,
            'the full-screen button is on the screen, big enough and nothing covers it');
  const esc = layout.keys.find((k) => k.text.startsWith('Esc'));
  const gap = (a, b) => Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height), a.y - (b.y + b.height));
  for (const other of [...layout.keys.filter((k) => k !== esc), {text: '全画面', ...layout.full}])
    assert.ok(gap(esc, other) >= EscGap, `Esc ${gap(esc, other)} px from ${other.text}, at least ${EscGap}`);
}
const EscGap = 24;

// Every event the page hands the program, kept for the drive to read.
const logEvents = (page) => page.evaluate(() => {
  window.eventLog = [];
  const push = Poron.events.push.bind(Poron.events);
  Poron.events.push = (e) => {
    window.eventLog.push(e.slice());
    return push(e);
  };
});
const takeEvents = (page) => page.evaluate(() => window.eventLog.splice(0));
// What came since the last look: paddle moves only, nothing that fires.
async function onlyMoves(page, what) {
  const [events, {mouseMove: MouseMove}] =
      await Promise.all([takeEvents(page), page.evaluate(() => Poron.names.events)]);
  const moves = events.length > 0 && events.every((e) => e[0] === MouseMove);
  assert.ok(moves, what + ': ' + JSON.stringify(events));
}
const shows = async (page, what) => (await page.evaluate(countPixels, Shown[what])).n > Shown[what].over;

async function tapKey(page, text) {
  const b = page.locator('.touch-key', {hasText: text});
  const r = await b.boundingBox();
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  await sleep(150);
}

// A finger put on the picture at x1 and dragged to each x in turn, in the
// picture's own 640-wide coordinates, held there while `check(x, i)` looks.
async function drag(page, cdp, xs, check) {
  const s = await page.locator('#screen').boundingBox();
  const at = (x) => ({x: s.x + x * s.width / 640, y: s.y + 200 * s.height / 480, id: 1});
  let from = xs[0];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(from)]});
  await check(from, 0);
  for (const [n, to] of xs.slice(1).entries()) {
    for (let i = 1; i <= 8; i++) {
      const x = from + (to - from) * i / 8;
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [at(x)]});
      await sleep(20);
    }
    await check(to, n + 1);
    from = to;
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Two fingers spread apart from 40 to 300 px.
async function pinch(cdp, mid) {
  const fingers = (d) => [{x: mid.x - d / 2, y: mid.y, id: 1}, {x: mid.x + d / 2, y: mid.y, id: 2}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(40)});
  for (let d = 50; d <= 300; d += 10) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(d)});
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await sleep(300);
}

async function play(width, height, [answer, vk]) {
  const standing = height > width;
  const phone = {viewport: {width, height}, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = [], at = `${width}x${height}`;
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
  try {
    step(`${at}: the buttons ${standing ? 'below' : 'beside'} the picture`);
    await page.goto(url);
    await scriptsRan((fn) => page.evaluate(fn));
    await checkLayout(page, standing);
    await logEvents(page);

    step(`${at}: ${answer} by its button answers the music question, with the keyboard's key codes`);
    await until('the music question', () => shows(page, 'musicQuestion'), TitleWaitMs);
    await takeEvents(page);
    await tapKey(page, answer);
    const {keyDown: KeyDown, keyUp: KeyUp} = await page.evaluate(() => Poron.names.events);
    assert.deepEqual(await takeEvents(page), [[KeyDown, vk, 0], [KeyUp, vk, 0]]);
    await until('the stage-1 prompt', () => shows(page, 'shiftPrompt'));

    step(`${at}: a finger steers the paddle by its movement, the whole field from the picture's middle half`);
    await takeEvents(page);
    const cdp = await context.newCDPSession(page);
    // Dragged, the paddle goes twice as far as the finger over the picture,
    // stops at each end (its middle 32 right of its x), and turns back with
    // the finger at once; put down, the finger moves nothing.
    const paddleMiddle = async (x) => {
      const pad = await page.evaluate(countPixels, PaddleRow);
      return pad.n > 200 && Math.abs(pad.meanX - (x + 32)) < 12;
    };
    const paddleAt = [11, 0, 575, 275];
    await drag(page, cdp, [480, 160, 460, 310], async (x, i) => {
      if (i === 0) assert.deepEqual(await takeEvents(page), [], 'a finger put down moves nothing');
      await until(`the paddle at ${paddleAt[i]} with the finger at ${x}`, () => paddleMiddle(paddleAt[i]), 3000);
    });
    await onlyMoves(page, 'the finger only moves the paddle');

    step(`${at}: SHIFT starts, the paddle under the first ball, where a finger put down leaves it`);
    await tapKey(page, 'SHIFT');
    await until('the prompt to go', async () => !(await shows(page, 'shiftPrompt')));
    await takeEvents(page);
    await drag(page, cdp, [300], async () => {
      assert.deepEqual(await takeEvents(page), [], 'a finger put down moves nothing');
      await until('the paddle at 11', () => paddleMiddle(11), 3000);
    });
    assert.equal(await page.evaluate(() => visualViewport.scale), 1, 'the drag did not zoom');

    step(`${at}: a double tap and a pinch on the picture neither zoom nor scroll`);
    const s = await page.locator('#screen').boundingBox();
    const mid = {x: s.x + s.width / 2, y: s.y + s.height / 2};
    for (let i = 0; i < 2; i++) await page.touchscreen.tap(mid.x, mid.y);
    await pinch(cdp, mid);
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0]);
    await onlyMoves(page, 'taps on the picture never fire');

    step(`${at}: Ctrl pauses; a tap on Esc does nothing, held it quits, its bar filling`);
    await tapKey(page, 'Ctrl');
    await until('the pause notice', () => shows(page, 'pauseNotice'));
    await takeEvents(page);
    await tapKey(page, 'Esc');
    const escKey = page.locator('#key-esc');
    await until('the tap over', async () => !(await escKey.evaluate((b) => b.classList.contains('down'))));
    assert.deepEqual(await takeEvents(page), [], 'a tap on Esc sends nothing');
    const e = await escKey.boundingBox();
    const onEsc = {x: e.x + e.width / 2, y: e.y + e.height / 2, id: 1};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [onEsc]});
    await until('the bar part-filled', () => escKey.evaluate((b) => {
      const filled = new DOMMatrix(getComputedStyle(b, '::after').transform).a;
      return b.classList.contains('holding') && filled > 0.1 && filled < 0.9;
    }), 3000);
    await until('the end overlay', () => page.evaluate(endShown));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    assert.equal((await page.evaluate(endShown)).status, 0);

    step(`${at}: the play-again button answers a tap: the game starts again`);
    const again = await page.locator('#again').boundingBox();
    await page.evaluate(() => { window.beforeAgain = true; });
    await page.touchscreen.tap(again.x + again.width / 2, again.y + again.height / 2);
    await until('a new page', () => page.evaluate(() => window.beforeAgain === undefined).catch(() => false));
    await until('the first frame again',
                () => page.evaluate(() => Poron.stats.presents > 0 && Poron.ended === null).catch(() => false));

    step(`${at}: the full-screen button answers a tap`);
    const full = await page.locator('#full').boundingBox();
    await page.touchscreen.tap(full.x + full.width / 2, full.y + full.height / 2);
    await until('full screen', () => page.evaluate(() => document.fullscreenElement !== null), 3000);
    assert.deepEqual(problems, [], 'no errors on the page');
  } catch (e) {
    const shot = join(tmpdir(), `poron-touch-${width}x${height}-failure.png`);
    await page.screenshot({path: shot}).catch(() => {});
    console.log('screenshot: ' + shot);
    throw e;
  } finally {
    await context.close();
  }
}

// A desktop's screen that is touched: the buttons come with the first touch.
async function firstTouch() {
  const context = await browser.newContext({viewport: {width: 1024, height: 768}});
  try {
    const page = await context.newPage();
    await page.goto(url);
    await scriptsRan((fn) => page.evaluate(fn));
    const buttons = () => page.locator('.touch-key').count();
    assert.equal(await buttons(), 0, 'no buttons before a touch');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 500, y: 400, id: 1}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await until('the buttons', async () => (await buttons()) === 10, 3000);
    step('a desktop touched for the first time shows the buttons');
  } finally {
    await context.close();
  }
}

// All at once: each phone waits some 16 s for the title to grow.
try {
  await Promise.all([play(390, 844, ['Ｙ', 89]), play(844, 390, ['Ｎ', 78]), firstTouch()]);
  console.log('touch drive: passed');
} finally {
  await browser.close();
}
