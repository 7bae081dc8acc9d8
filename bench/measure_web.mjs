// The driven half of bench/measure_web.sh: first visits of the site in the
// system's Chromium, each with a fresh profile, and the figures of each.
// Usage: node measure_web.mjs <site folder> <visits>
import {spawn} from 'node:child_process';
import {createRequire} from 'node:module';
import {createServer} from 'node:net';

// playwright-core as the driven tests install it.
const {chromium} = createRequire(new URL('../tests/web/package.json', import.meta.url))('playwright-core');

const [site, visits] = [process.argv[2], Number(process.argv[3])];
const port = await new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                     {stdio: 'ignore'});
await new Promise((r) => setTimeout(r, 1000));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

const runs = [];
try {
  for (let i = 0; i < visits; i++) {
    // A new context: an empty cache, no service worker.
    const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
    const page = await context.newPage();
    // The first frame as the page shows it, noted on the animation frame
    // after it: the same for any version of the page.
    await page.addInitScript(() => {
      const look = () => {
        if (typeof Poron !== 'undefined' && Poron.stats.presents > 0) window.firstFrameSeen = performance.now();
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => Poron.stats.presents > 0, null, {timeout: 30000});
    // The tune has come by now too, so the transfer is the whole visit's.
    await page.waitForFunction(() => Poron.soundsLoaded().tune, null, {timeout: 30000});
    const run = await page.evaluate(async () => {
      // The loading picture's paint; a page without one has none.
      const picture = await new Promise((resolve) => {
        new PerformanceObserver((list) => {
          const shown = list.getEntries().filter((e) => e.identifier === 'loading');
          if (shown.length) resolve(Math.min(...shown.map((e) => e.renderTime)));
        }).observe({type: 'element', buffered: true});
        setTimeout(() => resolve(NaN), 1000);
      });
      const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint').startTime;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const transferred = entries.reduce((sum, e) => sum + e.transferSize, 0);
      const s0 = {...Poron.stats}, t0 = performance.now();
      let callbacks = 0;
      const count = () => { callbacks++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
      await new Promise((r) => setTimeout(r, 10000));
      const s = Poron.stats, ms = performance.now() - t0;
      return {
        paint, picture, started: s.startedAt || NaN, startUp: s.startUpMs || NaN, firstFrame: window.firstFrameSeen,
        transferred,
        perSecond: (s.frames - s0.frames) * 1000 / ms, hz: callbacks * 1000 / ms,
        frameMs: (s.frameMs - s0.frameMs) / (s.frames - s0.frames),
        canvasMs: (s.presentMs - s0.presentMs) / (s.presents - s0.presents),
      };
    });
    runs.push(run);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const figure = (what, key, digits, unit) => {
  const v = runs.map((r) => r[key]);
  if (v.some(Number.isNaN)) return console.log(`| ${what} | none | |`);
  console.log(`| ${what} | ${median(v).toFixed(digits)} ${unit} | ${Math.min(...v).toFixed(digits)}–` +
              `${Math.max(...v).toFixed(digits)} |`);
};
console.log(`\n${visits} first visits, medians (range)\n\n| what | median | range |\n|---|---|---|`);
figure('first contentful paint', 'paint', 0, 'ms');
figure('the loading picture painted', 'picture', 0, 'ms');
figure('the program started (after the font and the cues)', 'started', 0, 'ms');
figure('of which the program\'s start-up (pictures unpacked, surfaces made)', 'startUp', 0, 'ms');
figure('the first game frame shown', 'firstFrame', 0, 'ms');
figure('bytes transferred, the tune included', 'transferred', 0, 'B');
figure('game frames a second', 'perSecond', 2, '');
figure('animation frames a second', 'hz', 1, '');
figure('one game frame, canvas included', 'frameMs', 3, 'ms');
figure('of which to the canvas', 'canvasMs', 3, 'ms');
