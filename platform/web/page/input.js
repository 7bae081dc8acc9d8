// The player's hands on the page: the keyboard, the mouse, and on a touch
// screen a finger on the picture and the buttons around it. Whatever the hand,
// it becomes the events the program takes from Poron.events, so the game never
// knows a phone from a desktop.
'use strict';

const PoronInput = (() => {
  const Width = 640, Height = 480;
  // Keys whose keyCode differs between browsers, by their place on the keyboard.
  const CodeKeys = {Semicolon: 186, Equal: 187, Minus: 189, Comma: 188, Period: 190, Slash: 191};
  // What the game acts on: SHIFT, Ctrl, Esc, space, 1 2 3 on the digit row and
  // the keypad, N, Y, Z. Only these are kept from the browser; any other key
  // the game hears as on the desktop, and the browser does with it what it does.
  const GameKeys = new Set([16, 17, 27, 32, 49, 50, 51, 97, 98, 99, 78, 89, 90]);
  // The browser's full-screen key, which never reaches the game on the desktop either.
  const FullScreenKey = 'F11';
  const Shortcuts = ['ctrlKey', 'altKey', 'metaKey'];
  const OwnFlag = {Control: 'ctrlKey', Alt: 'altKey', Meta: 'metaKey'};
  const Browser = Object.freeze({vk: 0, keep: false});

  // One key event, as (key, code, keyCode and the modifier flags): vk is the
  // code the game hears (0 for none), keep whether the page stops the browser
  // acting on it. With Ctrl, Alt or ⌘ held a key is the browser's shortcut
  // (reload, address bar, zoom, tabs, history); Ctrl alone is the game's pause.
  function KeyRoute(e) {
    const own = OwnFlag[e.key];
    if (e.key === FullScreenKey || Shortcuts.some((flag) => flag !== own && e[flag])) return Browser;
    const vk = (CodeKeys[e.code] || e.keyCode || 0) & 255;
    return {vk, keep: GameKeys.has(vk)};
  }

  // A key comes up where it went down: a space let go with Ctrl held still
  // stops the firing, and the key of a shortcut never comes up in the game.
  function KeyPairs() {
    const downs = new Map();
    const id = (e) => e.code || e.key;
    return {
      down(e) {
        const route = KeyRoute(e);
        downs.set(id(e), route);
        return route;
      },
      up(e) {
        const route = downs.get(id(e)) || KeyRoute(e);
        downs.delete(id(e));
        return route;
      },
      clear: () => downs.clear(),
    };
  }

  // The buttons of a touch screen: each key as the game's own texts name it,
  // with what it does there, in one of two pads (touch.css places the pads
  // and each button by its area). Fire is the space bar, straight up.
  const TouchKeys = [
    {pad: 'keys', area: 'shift', key: 'SHIFT', does: '開始', vk: 16},
    {pad: 'keys', area: 'ctrl', key: 'Ctrl', does: '一時停止', vk: 17},
    {pad: 'keys', area: 'esc', key: 'Esc', does: '終了', vk: 27},
    {pad: 'keys', area: 'y', key: 'Ｙ', does: 'はい', vk: 89},
    {pad: 'keys', area: 'n', key: 'Ｎ', does: 'いいえ', vk: 78},
    {pad: 'keys', area: 'z', key: 'Ｚ', does: 'ＢＧＭ', vk: 90},
    {pad: 'play', area: 'd1', key: '１', does: '', vk: 49},
    {pad: 'play', area: 'd2', key: '２', does: '', vk: 50},
    {pad: 'play', area: 'd3', key: '３', does: '', vk: 51},
    {pad: 'play', area: 'fire', key: 'スペース', does: '発射', vk: 32},
  ];

  // Hooks the page's events to the program's queue; poron is glue.js's Poron.
  function attach(poron) {
    const send = poron.queue;
    const canvas = () => document.getElementById('screen');

    // ---- keys ----
    const pairs = KeyPairs();
    const onKey = (down) => (e) => {
      if (poron.ended) return;
      const route = down ? pairs.down(e) : pairs.up(e);
      if (route.keep) e.preventDefault();
      if (route.vk) send(down ? 'keyDown' : 'keyUp', route.vk);
    };
    window.addEventListener('keydown', onKey(true));
    window.addEventListener('keyup', onKey(false));
    window.addEventListener('blur', () => {
      pairs.clear();
      send('focusLost', 0);
    });

    // ---- the mouse ----
    const onButton = (down) => (e) => {
      const code = poron.names.buttons[e.button];
      // A button let go off the picture must still come up.
      if (poron.ended || code === undefined || (down && e.target !== canvas())) return;
      e.preventDefault();
      send(down ? 'buttonDown' : 'buttonUp', code);
    };
    // Over the black bands beside the picture the pointer stands at its edge.
    const moveTo = (clientX, clientY) => {
      const r = canvas().getBoundingClientRect();
      const clamp = (v, hi) => Math.max(0, Math.min(hi - 1, Math.floor(v)));
      send('mouseMove', clamp((clientX - r.left) * Width / r.width, Width),
           clamp((clientY - r.top) * Height / r.height, Height));
    };
    window.addEventListener('mousedown', onButton(true));
    window.addEventListener('mouseup', onButton(false));
    window.addEventListener('mousemove', (e) => moveTo(e.clientX, e.clientY));
    window.addEventListener('contextmenu', (e) => e.target === canvas() && e.preventDefault());

    // ---- touch ----
    // A finger on the picture moves the paddle as the mouse does, and only
    // that: it stays there to steer, so a touch that fired would spend a bullet
    // with every move. The buttons fire.
    let finger = null;
    const touchOnly = (handler) => (e) => {
      if (e.pointerType !== 'mouse') handler(e);
    };
    window.addEventListener('pointerdown', touchOnly((e) => {
      showButtons();
      if (e.target !== canvas() || finger !== null) return;
      finger = e.pointerId;
      moveTo(e.clientX, e.clientY);
    }));
    window.addEventListener('pointermove', touchOnly((e) => {
      if (e.pointerId === finger) moveTo(e.clientX, e.clientY);
    }));
    const lift = touchOnly((e) => {
      if (e.pointerId === finger) finger = null;
    });
    window.addEventListener('pointerup', lift);
    window.addEventListener('pointercancel', lift);
    // No zoom, scroll, pull-to-refresh or mouse events made up from a touch
    // over the game; the full-screen button keeps its tap.
    const still = (e) => {
      if (!(e.target instanceof Element && e.target.closest('#full'))) e.preventDefault();
    };
    for (const type of ['touchstart', 'touchmove', 'touchend'])
      window.addEventListener(type, still, {passive: false});

    function buildButtons() {
      const pads = {};
      for (const name of ['keys', 'play']) {
        pads[name] = document.createElement('div');
        pads[name].id = name;
        pads[name].className = 'pad';
        document.body.appendChild(pads[name]);
      }
      for (const t of TouchKeys) {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'touch-key';
        b.id = 'key-' + t.area;
        b.style.gridArea = t.area;
        b.setAttribute('aria-label', t.key + 'キー' + (t.does && '（' + t.does + '）'));
        b.innerHTML = '<b></b><small></small>';
        b.firstChild.textContent = t.key;
        b.lastChild.textContent = t.does;
        // Held as long as the finger is on it, wherever it slides.
        b.addEventListener('pointerdown', (e) => {
          e.preventDefault();
          if (b.classList.contains('down')) return;
          b.setPointerCapture(e.pointerId);
          b.classList.add('down');
          send('keyDown', t.vk);
        });
        const up = () => {
          if (!b.classList.contains('down')) return;
          b.classList.remove('down');
          send('keyUp', t.vk);
        };
        b.addEventListener('pointerup', up);
        b.addEventListener('pointercancel', up);
        b.addEventListener('lostpointercapture', up);
        pads[t.pad].appendChild(b);
      }
    }
    let shown = false;
    function showButtons() {
      if (shown) return;
      shown = true;
      buildButtons();
      document.documentElement.classList.add('touch');
    }
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) showButtons();
  }

  return {KeyRoute, KeyPairs, attach};
})();

// On the page, and in the program's own tests under Node, beside glue.js; the
// routing alone is tested as a module.
if (typeof Poron === 'object')
  PoronInput.attach(Poron);
else
  module.exports = PoronInput;
