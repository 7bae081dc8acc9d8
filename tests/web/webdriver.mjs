// Just enough WebDriver to play the page in the system's Firefox ESR (WebDriver
// BiDi over its own remote agent) and WebKitGTK (WebKitWebDriver with its
// MiniBrowser): open a page, run a function in it, press keys, size the
// page's view. Both give
//   go(url), run(fn, arg) -> fn(arg) as JSON, keys([[down|up, key]...]),
//   view(width, height) -> the view's size as the page sees it, close().
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// WebDriver's names for the keys the drives press.
export const Key = {Escape: '\uE00C', Control: '\uE009'};

// The function's source and its argument go over as text, its answer comes back as JSON.
const call = (fn) => `function (arg) { return JSON.stringify((${fn})(JSON.parse(arg))); }`;
const answer = (json) => (json === undefined || json === null ? undefined : JSON.parse(json));
const keyActions = (presses) => [{
  type: 'key', id: 'keyboard',
  actions: presses.map(([way, value]) => ({type: way === 'down' ? 'keyDown' : 'keyUp', value})),
}];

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
  const address = await new Promise((resolve, reject) => {
    let said = '';
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(said);
      if (found) resolve(found[1]);
    });
    child.once('exit', (code) => reject(new Error(`firefox-esr ended (${code}) before listening:\n${said}`)));
  });
  const socket = new WebSocket(address + '/session');
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error('no WebDriver BiDi at ' + address));
  });
  let lastId = 0;
  const waiting = new Map();
  socket.onmessage = (m) => {
    const message = JSON.parse(m.data);
    const w = waiting.get(message.id);
    if (!w) return;
    waiting.delete(message.id);
    if (message.type === 'error') w.reject(new Error(`${message.error}: ${message.message}`));
    else w.resolve(message.result);
  };
  // A browser that goes away answers nothing more: whoever waits hears so.
  socket.onclose = () => {
    for (const w of waiting.values()) w.reject(new Error('the browser closed the connection'));
    waiting.clear();
  };
  const send = (method, params) => new Promise((resolve, reject) => {
    waiting.set(++lastId, {resolve, reject});
    socket.send(JSON.stringify({id: lastId, method, params}));
  });
  await send('session.new', {capabilities: {}});
  const context = (await send('browsingContext.getTree', {})).contexts[0].context;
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
  return {
    go: (url) => request('POST', session + '/url', {url}),
    run: async (fn, arg = null) => answer(await request('POST', session + '/execute/sync', {
      script: `return (${call(fn)})(arguments[0]);`, args: [JSON.stringify(arg)],
    })),
    keys: (presses) => request('POST', session + '/actions', {actions: keyActions(presses)}),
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
