// The player's hands on the page: the keyboard, the mouse, and on a touch
// screen a finger on the picture and the buttons around it. Whatever the hand,
// it becomes the events the program takes from Poron.events, so the game never
// knows a phone from a desktop.
'use strict';

const PoronInput = (() => {
  const Width = 640, Height = 480;
  // The game's key codes under their names in platform/keys.h, written in by
  // the build (cmake/web.cmake): the page keeps no copy of its own.
  const Keys = Object.freeze({@PAGE_KEY_CODES@});
  const {VkLButton, VkMButton, VkRButton, VkShift, VkControl, VkEscape, VkSpace, Vk1, Vk2, Vk3, VkNumpad1,
         VkNumpad2, VkNumpad3, VkN, VkY, VkZ, VkOem1, VkOemPlus, VkOemMinus, VkOemComma, VkOemPeriod, VkOem2} = Keys;
  // The mouse's buttons as the browser numbers them (left, middle, right).
  const ButtonKeys = [VkLButton, VkMButton, VkRButton];
  // Keys whose keyCode differs between browsers, by their place on the keyboard.
  const CodeKeys = {Semicolon: VkOem1, Equal: VkOemPlus, Minus: VkOemMinus, Comma: VkOemComma, Period: VkOemPeriod,
                    Slash: VkOem2};
  // What the game acts on: SHIFT, Ctrl, Esc, space, 1 2 3 on the digit row and
  // the keypad, N, Y, Z. Only these are kept from the browser; any other key
  // the game hears as on the desktop, and the browser does with it what it does.
  const GameKeys = new Set([VkShift, VkControl, VkEscape, VkSpace, Vk1, Vk2, Vk3, VkNumpad1, VkNumpad2, VkNumpad3,
                            VkN, VkY, VkZ]);
  // The browser's full-screen key, which never reaches the game on the desktop either.
  const FullScreenKey = 'F11';
  // Once the game has ended, the key that starts it again (as the overlay's button does).
  const PlayAgainKey = 'Enter';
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

  // A finger steers the paddle by how far it moves, from wherever it touches
  // the picture: the paddle goes SteerGain times as far as the finger goes
  // over the picture, from where the game has it, so half the picture's width
  // sweeps the whole field and no end of it asks for the screen's edge. At an
  // end the paddle stops and the finger's way back moves it at once. (The
  // mouse still names the paddle's place, as on the desktop.)
  const SteerGain = 2;
  // At a touch: the paddle's x, the finger's, and the picture's width and the
  // paddle's rightmost x, both in the units they come in.
  function Steering(paddleX, fingerX, pictureWidth, rightmost) {
    let from = fingerX, at = paddleX;
    return (x) => {
      const want = at + (x - from) * SteerGain * Width / pictureWidth;
      const to = Math.max(0, Math.min(rightmost, Math.round(want)));
      if (to !== Math.round(want)) {
        at = to;
        from = x;
      }
      return to;
    };
  }

  // The buttons of a touch screen: each key as the game's own texts name it,
  // with what it does there, in one of two pads (touch.css places the pads
  // and each button by its area). Fire is the space bar, straight up. Esc ends
  // the game where nothing would be saved, so it stands on its own in a
  // corner and asks to be held down a while, its progress shown, before it
  // acts: a finger that brushes it, or rests on it and slides off, does nothing.
  const TouchKeys = [
    {pad: 'keys', area: 'shift', key: 'SHIFT', does: '開始', vk: VkShift},
    {pad: 'keys', area: 'ctrl', key: 'Ctrl', does: '一時停止', vk: VkControl},
    {pad: 'corner', area: 'esc', key: 'Esc', does: '長押しで終了', vk: VkEscape, hold: true},
    {pad: 'keys', area: 'y', key: 'Ｙ', does: 'はい', vk: VkY},
    {pad: 'keys', area: 'n', key: 'Ｎ', does: 'いいえ', vk: VkN},
    {pad: 'keys', area: 'z', key: 'Ｚ', does: 'ＢＧＭ', vk: VkZ},
    {pad: 'play', area: 'd1', key: '１', does: '', vk: Vk1},
    {pad: 'play', area: 'd2', key: '２', does: '', vk: Vk2},
    {pad: 'play', area: 'd3', key: '３', does: '', vk: Vk3},
    {pad: 'play', area: 'fire', key: 'スペース', does: '発射', vk: VkSpace},
  ];
  const HoldMs = 800;
  const HoldSlop = 16;  // CSS px a held finger may wander before it counts as a slide

  // Hooks the page's events to the program's queue; poron is glue.js's Poron.
  function attach(poron) {
    const send = poron.queue;
    const canvas = () => document.getElementById('screen');

    // ---- keys ----
    const pairs = KeyPairs();
    const onKey = (down) => (e) => {
      if (poron.ended) {
        if (down && e.key === PlayAgainKey) poron.playAgain();
        return;
      }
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
    // Out of sight the game takes its pause at once: a hidden page gets no
    // animation frames, so the news cannot wait for the next one.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState !== 'hidden') return;
      send('hidden', 0);
      poron.takeInput();
    });

    // ---- the mouse ----
    const onButton = (down) => (e) => {
      const code = ButtonKeys[e.button];
      // A button let go off the picture must still come up.
      if (poron.ended || code === undefined || (down && e.target !== canvas())) return;
      e.preventDefault();
      send(down ? 'buttonDown' : 'buttonUp', code);
    };
    // The pointer on the picture in its 640x480 pixels; over the black bands
    // beside it, at its edge.
    const pictureAt = (clientX, clientY) => {
      const r = canvas().getBoundingClientRect();
      const clamp = (v, hi) => Math.max(0, Math.min(hi - 1, Math.floor(v)));
      return [clamp((clientX - r.left) * Width / r.width, Width), clamp((clientY - r.top) * Height / r.height, Height)];
    };
    window.addEventListener('mousedown', onButton(true));
    window.addEventListener('mouseup', onButton(false));
    window.addEventListener('mousemove', (e) => send('mouseMove', ...pictureAt(e.clientX, e.clientY)));
    window.addEventListener('contextmenu', (e) => e.target === canvas() && e.preventDefault());

    // ---- touch ----
    // A finger on the picture steers the paddle, and only that: it stays
    // there to steer, so a touch that fired would spend a bullet with every
    // move. The buttons fire.
    let finger = null, steer = null;
    const touchOnly = (handler) => (e) => {
      if (e.pointerType !== 'mouse') handler(e);
    };
    window.addEventListener('pointerdown', touchOnly((e) => {
      showButtons();
      if (e.target !== canvas() || finger !== null || !poron.paddle) return;
      const paddle = poron.paddle();
      if (!paddle) return;
      finger = e.pointerId;
      steer = Steering(paddle.x, e.clientX, canvas().getBoundingClientRect().width, paddle.rightmost);
    }));
    window.addEventListener('pointermove', touchOnly((e) => {
      if (e.pointerId === finger) send('mouseMove', steer(e.clientX), pictureAt(e.clientX, e.clientY)[1]);
    }));
    const lift = touchOnly((e) => {
      if (e.pointerId === finger) finger = null;
    });
    window.addEventListener('pointerup', lift);
    window.addEventListener('pointercancel', lift);
    // No zoom, scroll, pull-to-refresh or mouse events made up from a touch
    // over the game; the full-screen and play-again buttons keep their taps.
    const still = (e) => {
      if (!(e.target instanceof Element && e.target.closest('#full, #again'))) e.preventDefault();
    };
    for (const type of ['touchstart', 'touchmove', 'touchend'])
      window.addEventListener(type, still, {passive: false});

    // A button is held as long as the finger is on it, wherever it slides;
    // one that asks to be held acts only once held still for HoldMs.
    function pressButton(b, t) {
      const up = () => {
        if (!b.classList.contains('down')) return;
        b.classList.remove('down', 'holding', 'held');
        clearTimeout(b.holdTimer);
        if (!t.hold || b.dataset.sent) send('keyUp', t.vk);
        delete b.dataset.sent;
      };
      b.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        if (b.classList.contains('down')) return;
        b.setPointerCapture(e.pointerId);
        b.classList.add('down');
        if (!t.hold) return send('keyDown', t.vk);
        b.style.setProperty('--hold', HoldMs + 'ms');
        b.classList.add('holding');
        b.holdFrom = [e.clientX, e.clientY];
        b.holdTimer = setTimeout(() => {
          b.classList.replace('holding', 'held');
          b.dataset.sent = '1';
          send('keyDown', t.vk);
        }, HoldMs);
      });
      b.addEventListener('pointermove', (e) => {
        if (!b.classList.contains('holding')) return;
        const [x, y] = b.holdFrom;
        if (Math.hypot(e.clientX - x, e.clientY - y) > HoldSlop) up();
      });
      b.addEventListener('pointerup', up);
      b.addEventListener('pointercancel', up);
      b.addEventListener('lostpointercapture', up);
    }
    function buildButtons() {
      const pads = {};
      for (const name of ['keys', 'play', 'corner']) {
        pads[name] = document.createElement('div');
        pads[name].id = name;
        pads[name].className = 'pad';
        document.body.appendChild(pads[name]);
      }
      for (const t of TouchKeys) {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'touch-key' + (t.hold ? ' hold' : '');
        b.id = 'key-' + t.area;
        b.style.gridArea = t.area;
        b.setAttribute('aria-label', t.key + 'キー' + (t.does && '（' + t.does + '）'));
        b.innerHTML = '<b></b><small></small>';
        b.firstChild.textContent = t.key;
        b.lastChild.textContent = t.does;
        pressButton(b, t);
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

  return {Keys, KeyRoute, KeyPairs, Steering, TouchKeys, HoldMs, attach};
})();

// On the page, and in the program's own tests under Node, beside glue.js; the
// routing alone is tested as a module.
if (typeof Poron === 'object')
  PoronInput.attach(Poron);
else
  module.exports = PoronInput;
