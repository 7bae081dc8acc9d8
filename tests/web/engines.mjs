// Plays the browser build in Firefox ESR or WebKitGTK through their WebDriver
// interfaces: the title, N to the music question, the stage-1 prompt drawn,
// the browser's zoom keys left to it, and Esc to the end overlay.
// Usage: node --experimental-websocket engines.mjs firefox <site url>
//        node engines.mjs webkit <site url> <MiniBrowser>   (on a display)
import assert from 'node:assert/strict';
import {countPixels, endShown, showingCost, ShowFrameMs, Shown, step, TitleWaitMs, until} from './page_tools.mjs';
import {firefox, Key, webkit} from './webdriver.mjs';

const [engine, url, miniBrowser] = process.argv.slice(2);
const browser = engine === 'firefox' ? await firefox() : await webkit(miniBrowser);
const shows = async (what) => (await browser.run(countPixels, Shown[what])).n > Shown[what].over;
const press = (key) => browser.keys([['down', key], ['up', key]]);

try {
  step(`${engine}: the title grows`);
  await browser.go(url);
  await until('the first frame', () => browser.run(() => Poron.stats.presents > 0));

  step(`${engine}: in a 1920x1080 view, a frame is shown without waiting for the browser`);
  const view = await browser.view(1920, 1080);
  const showing = await showingCost((fn) => browser.run(fn));
  console.log(`  showing a frame in ${view.width}x${view.height}: ${showing.toFixed(2)} ms`);
  assert.ok(showing < ShowFrameMs, `showing a frame takes ${showing.toFixed(2)} ms`);
  await browser.view(800, 600);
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

  step(`${engine}: Esc ends the game with the overlay`);
  await press(Key.Escape);
  await until('the end overlay', () => browser.run(endShown));
  assert.equal((await browser.run(endShown)).status, 0);
  console.log(`${engine} drive: passed`);
} finally {
  await browser.close();
}
