// Plays the browser build in Chromium, Firefox ESR and WebKitGTK through their
// own driving interfaces: the title, N to the music question, the stage-1
// prompt drawn, the browser's zoom keys left to it; SHIFT, then the page
// hidden in play: paused at once and silent, still paused when shown until
// Ctrl; the touch Esc, which a tap or a slide leaves alone and a hold ends the
// game; Enter on the ended page plays again, and Esc on the title ends it.
// Usage: node --experimental-websocket engines.mjs chromium|phone|firefox <site url>
//        node engines.mjs webkit <site url> <MiniBrowser>   (on a display)
// phone is Chromium on a phone's standing screen, by touch.
import assert from 'node:assert/strict';
import {countPixels, endShown, showingCost, ShowFrameMs, Shown, step, TitleWaitMs, until} from './page_tools.mjs';
import {chromium, firefox, Key, webkit} from './webdriver.mjs';

const [engine, url, miniBrowser] = process.argv.slice(2);
const open = {
  chromium: () => chromium(),
  phone: () => chromium({phone: true}),
  firefox: () => firefox(),
  webkit: () => webkit(miniBrowser),
};
const browser = await open[engine]();
// WebKitGTK's driver has no touch: its pointer is a mouse on the touch buttons.
const finger = engine === 'phone' || engine === 'firefox' ? 'touch' : 'mouse';
const shows = async (what) => (await browser.run(countPixels, Shown[what])).n > Shown[what].over;
const press = (key) => browser.keys([['down', key], ['up', key]]);
const framesRun = () => browser.run(() => Poron.stats.frames);
// Until `n` more game frames have run.
async function framesPass(n) {
  const from = await framesRun();
  await until(`${n} game frames`, async () => (await framesRun()) >= from + n);
}

try {
  step(`${engine}: the title grows`);
  await browser.go(url);
  await until('the first frame', () => browser.run(() => Poron.stats.presents > 0));

  // Chromium's desktop window is measured by drive.mjs.
  if (browser.view) {
    step(`${engine}: in a 1920x1080 view, a frame is shown without waiting for the browser`);
    const view = await browser.view(1920, 1080);
    const showing = await showingCost((fn) => browser.run(fn));
    console.log(`  showing a frame in ${view.width}x${view.height}: ${showing.toFixed(2)} ms`);
    assert.ok(showing < ShowFrameMs, `showing a frame takes ${showing.toFixed(2)} ms`);
    await browser.view(800, 600);
  }
  await until('the music question', () => shows('musicQuestion'), TitleWaitMs);

  step(`${engine}: N answers and stage 1 shows its prompt`);
  await press('n');
  await until('the green SHIFT prompt', () => shows('shiftPrompt'));

  step(`${engine}: Ctrl+plus is left to the browser, Ctrl alone kept for the game`);
  await browser.run(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
  });
  await browser.keys([['down', Key.Control], ['down', '='], ['up', '='], ['up', Key.Control]]);
  assert.deepEqual(await browser.run(() => window.keysSeen), [['Control', true], ['=', false]]);

  step(`${engine}: hidden in play, the game pauses at once and falls silent; shown, it stays paused until Ctrl`);
  await press(Key.Shift);
  await until('the prompt to go', async () => !(await shows('shiftPrompt')));
  await framesPass(5);  // the stage clock started
  assert.ok(!(await shows('pauseNotice')), 'not paused before');
  // Headless Firefox here has no sound device: its sound never runs, and
  // stays as it was.
  const sound = await browser.run(() => Poron.audioState());
  await browser.hide();
  await until('the page hidden', () => browser.run(() => document.visibilityState === 'hidden'));
  if (sound === 'running')
    await until('the sound suspended', async () => (await browser.run(() => Poron.audioState())) === 'suspended');
  console.log(`  the sound ${sound}, hidden ${await browser.run(() => Poron.audioState())}`);
  await browser.show();
  await until('the page shown', () => browser.run(() => document.visibilityState === 'visible'));
  await until('the pause notice', () => shows('pauseNotice'));
  await framesPass(20);
  assert.ok(await shows('pauseNotice'), 'still paused 20 frames after coming back');
  assert.equal(await browser.run(() => Poron.audioState()), sound, 'the sound as it was');
  await press(Key.Control);
  await until('play to go on', async () => !(await shows('pauseNotice')));

  step(`${engine}: the touch Esc by ${finger}: a tap and a slide do nothing, held it ends the game, its bar filling`);
  await browser.run(() => {
    // The buttons come with the first touch, as on a touched desktop.
    window.dispatchEvent(new PointerEvent('pointerdown', {pointerType: 'touch'}));
    window.eventLog = [];
    const push = Poron.events.push.bind(Poron.events);
    Poron.events.push = (e) => {
      window.eventLog.push(e.slice());
      return push(e);
    };
  });
  const esc = await browser.run(() => {
    const r = document.getElementById('key-esc').getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  });
  const escState = () => browser.run(() => {
    const b = document.getElementById('key-esc');
    const bar = new DOMMatrix(getComputedStyle(b, '::after').transform);
    return {down: b.classList.contains('down'), holding: b.classList.contains('holding'), filled: bar.a,
            escapes: window.eventLog.filter((e) => e[1] === PoronInput.Keys.VkEscape).length};
  });
  await browser.pointer(finger, [['move', esc.x, esc.y], ['down'], ['up']]);
  await until('the tap over', async () => !(await escState()).down);
  assert.equal((await escState()).escapes, 0, 'a tap sends no Esc');
  await browser.pointer(finger, [['move', esc.x, esc.y], ['down']]);
  await until('the hold begun', async () => (await escState()).holding);
  await browser.pointer(finger, [['move', esc.x + 40, esc.y]]);
  await until('the hold given up', async () => !(await escState()).holding);
  await browser.pointer(finger, [['up']]);
  assert.equal((await escState()).escapes, 0, 'a finger sliding off sends no Esc');
  assert.equal(await browser.run(endShown), null, 'still playing');
  await browser.pointer(finger, [['move', esc.x, esc.y], ['down']]);
  await until('the bar part-filled', async () => {
    const s = await escState();
    return s.holding && s.filled > 0.1 && s.filled < 0.9;
  }, 3000);
  await until('the end overlay', () => browser.run(endShown));
  await browser.pointer(finger, [['up']]);
  assert.equal((await browser.run(endShown)).status, 0);

  step(`${engine}: Enter on the ended page plays again; Esc on the title ends it at once`);
  await browser.run(() => { window.beforeAgain = true; });
  await press(Key.Enter);
  await until('a new page', () => browser.run(() => window.beforeAgain === undefined).catch(() => false));
  await until('the first frame again',
              () => browser.run(() => Poron.stats.presents > 0 && Poron.ended === null).catch(() => false));
  await press(Key.Escape);
  await until('the end overlay', () => browser.run(endShown));
  assert.equal((await browser.run(endShown)).status, 0);
  console.log(`${engine} drive: passed`);
} finally {
  await browser.close();
}
