// What the drives of the browser build share, whichever browser they steer:
// how to read the game's picture off the canvas, and what it shows when.

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function step(what) { console.log('- ' + what); }

// Waits until `probe` is true, checking every 100 ms. A probe that throws (the
// page's scripts not there yet, a page between two loads) is not yet true.
export async function until(what, probe, ms = 15000) {
  let last = null;
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    try {
      if (await probe()) return;
    } catch (e) {
      last = e;
    }
  }
  throw new Error('timed out waiting for ' + what + (last ? ' (last: ' + last.message + ')' : ''));
}

// The page runs its scripts once its loading picture is painted: a drive
// that touches the page waits for them. `run` runs a function in the page.
export const scriptsRan = (run) =>
  until('the page\'s scripts', () => run(() => typeof Poron === 'object' && typeof PoronInput === 'object'));

// Runs in the page (its source goes to the browser): the canvas pixels in a
// rectangle that pass a colour test, counted, with their mean x.
export function countPixels({rect: [x1, y1, x2, y2], colour}) {
  const tests = {
    white: (r, g, b) => r === 255 && g === 255 && b === 255,
    green: (r, g, b) => r < 40 && g > 215 && b < 40,
    wood: (r, g, b) => r > 180 && g > 110 && g < 200 && b < 130,
    lightBlue: (r, g, b) => r > 100 && r < 160 && g > 100 && g < 160 && b > 230,
    nonBlack: (r, g, b) => r + g + b > 60,
  };
  const test = tests[colour];
  // Nothing shown yet; and the canvas is left for the page to make its own.
  if (typeof Poron !== 'object' || Poron.stats.presents === 0) return {n: 0, meanX: -1};
  const px = document.getElementById('screen').getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
  let n = 0, sumX = 0;
  for (let i = 0; i < px.length; i += 4) {
    if (test(px[i], px[i + 1], px[i + 2])) {
      n++;
      sumX += x1 + (i / 4) % (x2 - x1);
    }
  }
  return {n, meanX: n ? sumX / n : -1};
}

// What the game draws at each point a drive waits for: a rectangle of the
// 640x480 picture, the colour of its text, and how many such pixels say it is there.
export const Shown = {
  // "ＢＧＭを使いますか？" once the title has grown, some 16 s after the start
  musicQuestion: {rect: [100, 250, 400, 280], colour: 'white', over: 200},
  // the green "SHIFTキーを押して下さい。" of a stage waiting to start
  shiftPrompt: {rect: [70, 250, 600, 290], colour: 'green', over: 300},
  // the light-blue "一時停止中" (the game over's light-blue SHIFT line lies lower)
  pauseNotice: {rect: [190, 215, 380, 256], colour: 'lightBlue', over: 500},
};
// The paddle's row, to find it by its wood colour.
export const PaddleRow = {rect: [0, 442, 640, 458], colour: 'wood'};
export const TitleWaitMs = 45000;
// Showing a frame (the conversion and putImageData) never waits for the
// browser's compositor: well under this, in a window of any size.
export const ShowFrameMs = 8;

// What showing a frame took on average over the next 60 frames; `run` runs a
// function in the page.
export async function showingCost(run) {
  const before = await run(() => ({n: Poron.stats.presents, ms: Poron.stats.presentMs}));
  await until('60 frames shown', async () => (await run(() => Poron.stats.presents)) > before.n + 60, 30000);
  const after = await run(() => ({n: Poron.stats.presents, ms: Poron.stats.presentMs}));
  return (after.ms - before.ms) / (after.n - before.n);
}

// The page's end overlay, read in the page: null while the game runs.
export function endShown() {
  const box = document.getElementById('end');
  if (box.hidden) return null;
  return {status: Poron.ended.status, title: document.getElementById('end-title').textContent};
}
