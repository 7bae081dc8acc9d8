// Just enough WebDriver to play the page in the system's Firefox ESR (WebDriver
// BiDi over its own remote agent), WebKitGTK (WebKitWebDriver with its
// MiniBrowser) and Chromium (its DevTools protocol, unlike playwright, which
// keeps every page it drives in sight): open a page, run a function in it,
// press keys, put a pointer down and up, hide the page behind another tab
// as a player switching away does, and (Firefox and WebKitGTK) size the
// page's view. Each gives
//   go(url), run(fn, arg) -> fn(arg) as JSON, keys([[down|up, key]...]),
//   pointer(type, [[move, x, y] | [down] | [up]...]) with type mouse or touch,
//   hide(), show(), close(); and view(width, height) -> the view's size as
//   the page sees it.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// WebDriver's names for the keys the drives press.
export const Key = {Escape: '\uE00C', Control: '\uE009', Enter: '\uE007', Shift: '\uE008'};

// The function's source and its argument go over as text, its answer comes back as JSON.
const call = (fn) => `function (arg) { return JSON.stringify((${fn})(JSON.parse(arg))); }`;
const answer = (json) => (json === undefined || json === null ? undefined : JSON.parse(json));
const keyActions = (presses) => [{
  type: 'key', id: 'keyboard',
  actions: presses.map(([way, value]) => ({type: way === 'down' ? 'keyDown' : 'keyUp', value})),
}];
// Pointer steps at viewport CSS pixels, as WebDriver's actions; a source of
// its own for each kind of pointer, whose state lasts from one call to the next.
const pointerActions = (type, steps) => [{
  type: 'pointer', id: 'pointer-' + type, parameters: {pointerType: type},
  actions: steps.map(([what, x, y]) => (what === 'move'
    ? {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0}
    : {type: what === 'down' ? 'pointerDown' : 'pointerUp', button: 0})),
}];

// Requests and answers by id over a WebSocket, as both WebDriver BiDi and the
// DevTools protocol speak; `failed` reads an answer's error, if any.
async function socketSession(address, failed) {
  const socket = new WebSocket(address);
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error('nothing answers at ' + address));
  });
  let lastId = 0;
  const waiting = new Map();
  socket.onmessage = (m) => {
    const message = JSON.parse(m.data);
    const w = waiting.get(message.id);
    if (!w) return;
    waiting.delete(message.id);
    const error = failed(message);
    if (error) w.reject(new Error(error));
    else w.resolve(message.result);
  };
  // A browser that goes away answers nothing more: whoever waits hears so.
  socket.onclose = () => {
    for (const w of waiting.values()) w.reject(new Error('the browser closed the connection'));
    waiting.clear();
  };
  return {
    send: (method, params, more = {}) => new Promise((resolve, reject) => {
      waiting.set(++lastId, {resolve, reject});
      socket.send(JSON.stringify({id: lastId, method, params, ...more}));
    }),
    close: () => socket.close(),
  };
}

// What a browser's program says on standard error once it listens.
function listening(child, pattern, name) {
  return new Promise((resolve, reject) => {
    let said = '';
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const found = pattern.exec(said);
      if (found) resolve(found[1]);
    });
    child.once('exit', (code) => reject(new Error(`${name} ended (${code}) before listening:\n${said}`)));
  });
}

function stopped(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', resolve);
    child.kill();
  });
}

// Firefox in a fresh profile that looks no name up, so it reaches nothing but
// the server on 127.0.0.1 (its remote agent turns the rest of its chatter off).
const FirefoxPrefs = {'network.dns.disabled': true};

// A browser that does not come up is not left behind.
async function orStop(child, open, cleanUp = () => {}) {
  try {
    return await open();
  } catch (e) {
    await stopped(child);
    cleanUp();
    throw e;
  }
}

export async function firefox() {
  const profile = mkdtempSync(join(tmpdir(), 'poron-firefox-'));
  const prefs = Object.entries(FirefoxPrefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${v});\n`);
  writeFileSync(join(profile, 'user.js'), prefs.join(''));
  const args = ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0'];
  const child = spawn('firefox-esr', args, {stdio: ['ignore', 'ignore', 'pipe']});
  return orStop(child, () => firefoxSession(child, profile), () => rmSync(profile, {recursive: true, force: true}));
}

async function firefoxSession(child, profile) {
  const address = await listening(child, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'firefox-esr');
  const socket = await socketSession(address + '/session',
                                     (m) => m.type === 'error' && `${m.error}: ${m.message}`);
  const send = socket.send;
  await send('session.new', {capabilities: {}});
  const context = (await send('browsingContext.getTree', {})).contexts[0].context;
  let front = null;  // the tab in front of the page while it is hidden
  return {
    go: (url) => send('browsingContext.navigate', {context, url, wait: 'complete'}),
    async run(fn, arg = null) {
      const r = await send('script.callFunction', {
        functionDeclaration: call(fn), arguments: [{type: 'string', value: JSON.stringify(arg)}],
        target: {context}, awaitPromise: false,
      });
      if (r.type === 'exception') throw new Error('in the page: ' + r.exceptionDetails.text);
      return answer(r.result.value);
    },
    keys: (presses) => send('input.performActions', {context, actions: keyActions(presses)}),
    pointer: (type, steps) => send('input.performActions', {context, actions: pointerActions(type, steps)}),
    async hide() {
      front = (await send('browsingContext.create', {type: 'tab', background: false})).context;
    },
    async show() {
      await send('browsingContext.activate', {context});
      await send('browsingContext.close', {context: front});
    },
    async view(width, height) {
      await send('browsingContext.setViewport', {context, viewport: {width, height}});
      return viewSize(this);
    },
    async close() {
      await send('browser.close', {}).catch(() => {});
      socket.close();
      await stopped(child);
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

const viewSize = (browser) => browser.run(() => ({width: innerWidth, height: innerHeight}));

const freePort = () => new Promise((resolve) => {
  const server = createServer().listen(0, '127.0.0.1', () => {
    const {port} = server.address();
    server.close(() => resolve(port));
  });
});

// WebKitGTK's MiniBrowser, through WebKitWebDriver; it needs a display.
export async function webkit(miniBrowser) {
  const port = await freePort();
  const child = spawn('WebKitWebDriver', ['--port=' + port], {stdio: 'ignore'});
  return orStop(child, () => webkitSession(child, port, miniBrowser));
}

async function webkitSession(child, port, miniBrowser) {
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, path, body) => {
    const r = await fetch(base + path, {
      method, headers: {'Content-Type': 'application/json'}, body: body && JSON.stringify(body),
    });
    const reply = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${reply.value.error}: ${reply.value.message}`);
    return reply.value;
  };
  for (let i = 0; ; i++) {
    try {
      if ((await request('GET', '/status')).ready) break;
    } catch (e) {
      if (i === 50) throw new Error('WebKitWebDriver does not answer: ' + e.message);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  const {sessionId} = await request('POST', '/session', {
    capabilities: {alwaysMatch: {'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']}}},
  });
  const session = `/session/${sessionId}`;
  let size = null;  // the window's while it is minimised
  return {
    go: (url) => request('POST', session + '/url', {url}),
    run: async (fn, arg = null) => answer(await request('POST', session + '/execute/sync', {
      script: `return (${call(fn)})(arguments[0]);`, args: [JSON.stringify(arg)],
    })),
    keys: (presses) => request('POST', session + '/actions', {actions: keyActions(presses)}),
    pointer: (type, steps) => request('POST', session + '/actions', {actions: pointerActions(type, steps)}),
    // MiniBrowser opens a new tab beside the page, not over it: the window is
    // minimised instead, and given its size back.
    async hide() {
      size = await request('GET', session + '/window/rect');
      await request('POST', session + '/window/minimize', {});
    },
    show: () => request('POST', session + '/window/rect', {width: size.width, height: size.height}),
    // The window is sized, its own bars and borders added to the view asked for.
    async view(width, height) {
      for (let i = 0; i < 3; i++) {
        const seen = await viewSize(this);
        if (seen.width === width && seen.height === height) break;
        const outer = await request('GET', session + '/window/rect');
        await request('POST', session + '/window/rect',
                      {width: outer.width + width - seen.width, height: outer.height + height - seen.height});
      }
      return viewSize(this);
    },
    async close() {
      await request('DELETE', session).catch(() => {});
      await stopped(child);
    },
  };
}

// The DevTools protocol's key events for the keys the drives press.
const ChromiumKeys = {
  [Key.Escape]: {key: 'Escape', code: 'Escape', vk: 27},
  [Key.Control]: {key: 'Control', code: 'ControlLeft', vk: 17, modifier: 2},
  [Key.Shift]: {key: 'Shift', code: 'ShiftLeft', vk: 16, modifier: 8},
  [Key.Enter]: {key: 'Enter', code: 'Enter', vk: 13, text: '\r'},
  n: {key: 'n', code: 'KeyN', vk: 78, text: 'n'},
  y: {key: 'y', code: 'KeyY', vk: 89, text: 'y'},
  '=': {key: '=', code: 'Equal', vk: 187, text: '='},
};

// Chromium on its own, headless, over the DevTools protocol; `phone` makes
// its page a phone's standing screen, touched.
export async function chromium({phone = false} = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'poron-chromium-'));
  const args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--remote-debugging-port=0', '--user-data-dir=' + profile, 'about:blank'];
  const child = spawn('/usr/bin/chromium', args, {stdio: ['ignore', 'ignore', 'pipe']});
  return orStop(child, () => chromiumSession(child, profile, phone), () => rmSync(profile, {recursive: true, force: true}));
}

async function chromiumSession(child, profile, phone) {
  const address = await listening(child, /DevTools listening on (ws:\/\/\S+)/, 'chromium');
  const socket = await socketSession(address, (m) => m.error && `${m.error.code}: ${m.error.message}`);
  const {targetInfos} = await socket.send('Target.getTargets', {});
  const target = targetInfos.find((t) => t.type === 'page').targetId;
  const {sessionId} = await socket.send('Target.attachToTarget', {targetId: target, flatten: true});
  const send = (method, params = {}) => socket.send(method, params, {sessionId});
  await send('Page.enable');
  if (phone) {
    await send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 1, mobile: true});
    await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  }
  let modifiers = 0, front = null, at = [0, 0], touching = false;
  const key = async (way, value) => {
    const k = ChromiumKeys[value];
    if (way === 'up') modifiers &= ~(k.modifier || 0);
    await send('Input.dispatchKeyEvent', {
      type: way === 'down' ? (k.text ? 'keyDown' : 'rawKeyDown') : 'keyUp', modifiers, key: k.key, code: k.code,
      windowsVirtualKeyCode: k.vk, text: way === 'down' && !modifiers ? k.text : undefined,
    });
    if (way === 'down') modifiers |= k.modifier || 0;
  };
  const mouse = {move: 'mouseMoved', down: 'mousePressed', up: 'mouseReleased'};
  const touch = {move: 'touchMove', down: 'touchStart', up: 'touchEnd'};
  return {
    async go(url) {
      const loaded = new Promise((resolve) => {
        const poll = async () => {
          const r = await send('Runtime.evaluate', {expression: 'document.readyState'}).catch(() => null);
          if (r && r.result.value === 'complete') resolve();
          else setTimeout(poll, 100);
        };
        setTimeout(poll, 100);
      });
      await send('Page.navigate', {url});
      await loaded;
    },
    async run(fn, arg = null) {
      const r = await send('Runtime.evaluate', {expression: `(${call(fn)})(${JSON.stringify(JSON.stringify(arg))})`});
      if (r.exceptionDetails) throw new Error('in the page: ' + r.exceptionDetails.text);
      return answer(r.result.value);
    },
    async keys(presses) {
      for (const [way, value] of presses) await key(way, value);
    },
    async pointer(type, steps) {
      for (const [what, x, y] of steps) {
        if (what === 'move') at = [x, y];
        if (type === 'touch') {
          // A finger is only somewhere while it touches.
          if (what === 'move' && !touching) continue;
          touching = what !== 'up';
          await send('Input.dispatchTouchEvent', {type: touch[what], touchPoints: what === 'up' ? [] : [{x: at[0], y: at[1], id: 1}]});
        } else
          await send('Input.dispatchMouseEvent', {type: mouse[what], x: at[0], y: at[1], button: what === 'move' ? 'none' : 'left',
                                                  buttons: what === 'down' ? 1 : 0, clickCount: 1});
      }
    },
    async hide() {
      front = (await socket.send('Target.createTarget', {url: 'about:blank', newWindow: false, background: false})).targetId;
    },
    async show() {
      await socket.send('Target.activateTarget', {targetId: target});
      await socket.send('Target.closeTarget', {targetId: front});
    },
    async close() {
      await socket.send('Browser.close', {}).catch(() => {});
      socket.close();
      await stopped(child);
      // Its helpers may still be writing for a while as it goes; a profile
      // left in the temporary folder fails no drive. Each retry sleeps the
      // whole program longer than the last (fifty of 200 ms came to 255 s
      // once, for a profile that never emptied): two seconds in all.
      try {
        rmSync(profile, {recursive: true, force: true, maxRetries: 5, retryDelay: 100});
      } catch (e) {
        console.warn(`  (the profile ${profile} left behind: ${e.code})`);
      }
    },
  };
}
