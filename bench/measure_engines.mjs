// The browser build's frames a second in one engine at each window size: for
// each size a browser whose view is set to it, and over 10 s of the title the
// game frames a second, the browser's animation frames a second, and what
// showing a frame took on the page (the conversion and putImageData). Chromium through playwright-core
// (headless, no GPU, as the drives run it), Firefox ESR and WebKitGTK
// through tests/web/webdriver.mjs (WebKitGTK on a display: bench/measure_web.sh
// runs it under xvfb-run).
// Usage: node measure_engines.mjs chromium|firefox|webkit <site url> [MiniBrowser]
import {createRequire} from 'node:module';
import {firefox, webkit} from '../tests/web/webdriver.mjs';

const Sizes = [[660, 560], [1280, 960], [1920, 1080]];
const SettleMs = 2000, MeasureMs = 10000;
const [engine, url, miniBrowser] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Chromium as the drives start it, with the same three calls as the others.
async function chromium() {
  const {chromium} = createRequire(new URL('../tests/web/package.json', import.meta.url))('playwright-core');
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = await browser.newPage();
  return {
    go: (url) => page.goto(url),
    run: (fn, arg = null) => page.evaluate(fn, arg),
    async view(width, height) {
      await page.setViewportSize({width, height});
      return page.evaluate(() => ({width: innerWidth, height: innerHeight}));
    },
    close: () => browser.close(),
  };
}

const snapshot = (browser) => browser.run(() => ({
  at: performance.now(), frames: Poron.stats.frames, presents: Poron.stats.presents, presentMs: Poron.stats.presentMs,
  callbacks: window.callbacks,
}));
console.log(`| engine | view | game frames a second | animation frames a second | showing a frame |`);
console.log(`|---|---|---|---|---|`);
// Each size in a browser of its own: a window grown from another size can
// carry the state of the last (the virtual screen's drawing path among it).
for (const [width, height] of Sizes) {
  const browser = await ({chromium, firefox, webkit}[engine])(miniBrowser);
  try {
    await browser.go(url);
    const view = await browser.view(width, height);
    for (let i = 0; i < 300 && !(await browser.run(() => typeof Poron === 'object' && Poron.stats.presents > 0)); i++)
      await sleep(100);
    await browser.run(() => {
      window.callbacks = 0;
      const count = () => { window.callbacks++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    await sleep(SettleMs);
    const a = await snapshot(browser);
    await sleep(MeasureMs);
    const b = await snapshot(browser);
    const s = (b.at - a.at) / 1000;
    console.log(`| ${engine} | ${view.width}×${view.height} | ${((b.frames - a.frames) / s).toFixed(2)} | ` +
                `${((b.callbacks - a.callbacks) / s).toFixed(1)} | ` +
                `${((b.presentMs - a.presentMs) / (b.presents - a.presents)).toFixed(2)} ms |`);
  } finally {
    await browser.close();
  }
}
