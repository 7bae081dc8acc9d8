// The page's half of Poron Breaker: the canvas, the keyboard and mouse, Web
// Audio, the record in localStorage and the overlay at the end. The program
// (poron.js) calls into the global Poron; it starts once the font and the
// sounds have arrived.
'use strict';

const Poron = (() => {
  const Width = 640, Height = 480;
  const TuneFile = 'data/d01.ogg';
  const FontFile = 'data/ipagp.ttf';
  // Keys whose keyCode differs between browsers, by their place on the keyboard.
  const CodeKeys = {Semicolon: 186, Equal: 187, Minus: 189, Comma: 188, Period: 190, Slash: 191};
  // The browser's own keys the page leaves alone: reload, full screen, tools.
  const PageKeys = new Set(['F5', 'F11', 'F12']);

  const self = {
    // What the program names (PoronNamePage), handed over as it loads: the
    // kinds of the input queued in events, the codes of the mouse buttons
    // (left, middle, right) and the cue files. No input is queued before.
    names: {events: null, buttons: [], cueFiles: []},
    events: [],
    stats: {cues: 0, frames: 0, frameMs: 0, presents: 0, presentMs: 0, convertMs: 0},
    ended: null,
  };
  let canvas, ctx2d, textCanvas, textCtx, pendingMask;
  let audio, cues = {}, problems = {}, tune = null;
  let slots = [], music = null;

  // ---- display ----------------------------------------------------------------
  self.initDisplay = () => {
    canvas = document.getElementById('screen');
    ctx2d = canvas && canvas.getContext('2d', {alpha: false});
    if (!ctx2d) return false;
    canvas.classList.add('playing');
    canvas.focus();
    return true;
  };
  self.restoreDisplay = () => canvas && canvas.classList.remove('playing');
  self.present = (rgba, convertMs) => {
    const start = performance.now();
    ctx2d.putImageData(new ImageData(rgba, Width, Height), 0, 0);
    const s = self.stats;
    s.presents++;
    s.convertMs += convertMs;
    s.presentMs += performance.now() - start + convertMs;
    return true;
  };

  // ---- text -------------------------------------------------------------------
  // Points at 96 dpi; one line high with the pen at the top-left, as the
  // desktop's masks are.
  self.rasterise = (text, points, bold) => {
    if (!textCanvas) {
      textCanvas = document.createElement('canvas');
      textCtx = textCanvas.getContext('2d', {willReadFrequently: true});
    }
    const font = (bold ? 'bold ' : '') + (points * 96 / 72) + 'px IPAPGothic';
    textCtx.font = font;
    const m = textCtx.measureText(text);
    const ascent = Math.ceil(m.fontBoundingBoxAscent), descent = Math.ceil(m.fontBoundingBoxDescent);
    const w = Math.ceil(m.width), h = ascent + descent;
    if (w === 0 || h === 0) return {w: 0, h: 0};
    textCanvas.width = w;
    textCanvas.height = h;
    textCtx.font = font;  // resizing the canvas resets it
    textCtx.fillStyle = '#fff';
    textCtx.textBaseline = 'alphabetic';
    textCtx.fillText(text, 0, ascent);
    pendingMask = textCtx.getImageData(0, 0, w, h).data;
    return {w, h};
  };
  self.takeMask = (to) => {
    for (let i = 0, n = pendingMask.length / 4; i < n; i++) to[i] = pendingMask[4 * i + 3];
    pendingMask = null;
  };

  // ---- input ------------------------------------------------------------------
  const keyCode = (e) => CodeKeys[e.code] || e.keyCode || 0;
  const queue = (kind, a, b) => self.names.events && self.events.push([self.names.events[kind], a, b]);
  const onKey = (down) => (e) => {
    if (self.ended || PageKeys.has(e.key)) return;
    // Space, the arrows and the rest belong to the game, not to the page.
    e.preventDefault();
    if (down) wakeAudio();
    const code = keyCode(e) & 255;
    if (code) queue(down ? 'keyDown' : 'keyUp', code, 0);
  };
  const onButton = (down) => (e) => {
    const code = self.names.buttons[e.button];
    // A button let go off the picture must still come up.
    if (self.ended || code === undefined || (down && e.target !== canvas)) return;
    e.preventDefault();
    if (down) wakeAudio();
    queue(down ? 'buttonDown' : 'buttonUp', code, 0);
  };
  // Over the black bands beside the picture the pointer stands at its edge.
  const onMove = (e) => {
    if (self.ended || !canvas) return;
    const r = canvas.getBoundingClientRect();
    const clamp = (v, hi) => Math.max(0, Math.min(hi - 1, Math.floor(v)));
    const x = clamp((e.clientX - r.left) * Width / r.width, Width);
    const y = clamp((e.clientY - r.top) * Height / r.height, Height);
    queue('mouseMove', x, y);
  };
  window.addEventListener('keydown', onKey(true));
  window.addEventListener('keyup', onKey(false));
  window.addEventListener('mousedown', onButton(true));
  window.addEventListener('mouseup', onButton(false));
  window.addEventListener('mousemove', onMove);
  window.addEventListener('contextmenu', (e) => e.target === canvas && e.preventDefault());
  window.addEventListener('blur', () => queue('focusLost', 0, 0));

  // ---- sound ------------------------------------------------------------------
  // Browsers keep audio silent until the player has done something: the first
  // key (the answer to the music question is one) or click wakes it.
  function wakeAudio() {
    if (audio && audio.state === 'suspended') audio.resume();
  }
  async function fetchDecoded(file) {
    const answer = await fetch(file);
    if (!answer.ok) throw new Error('HTTP ' + answer.status);
    return audio.decodeAudioData(await answer.arrayBuffer());
  }
  self.loadSounds = async () => {
    audio = new AudioContext();
    const cueFiles = self.names.cueFiles;
    await Promise.all(cueFiles.map(async (file) => {
      try {
        cues[file] = await fetchDecoded(file);
      } catch (e) {
        problems[file] = String(e.message || e);
      }
    }));
    // Without the tune the game is only quieter.
    try {
      tune = await fetchDecoded(TuneFile);
    } catch (e) {
      console.warn('poron: no music: ' + TuneFile + ': ' + (e.message || e));
    }
    slots = cueFiles.map((file) => {
      const left = audio.createGain(), right = audio.createGain(), merger = audio.createChannelMerger(2);
      left.connect(merger, 0, 0);
      right.connect(merger, 0, 1);
      merger.connect(audio.destination);
      return {buffer: cues[file], left, right, source: null};
    });
  };
  // For the driven test: what arrived, and whether the player has woken the sound.
  self.soundsLoaded = () => ({cues: Object.keys(cues).length, tune: tune !== null});
  self.audioState = () => audio ? audio.state : 'none';
  self.soundProblem = (file) => problems[file] || (cues[file] ? '' : 'not loaded');
  self.setPan = (slot, left, right) => {
    slots[slot].left.gain.value = left;
    slots[slot].right.gain.value = right;
  };
  self.playCue = (slot) => {
    const s = slots[slot];
    if (!s || !s.buffer || s.source) return;
    self.stats.cues++;
    const source = audio.createBufferSource();
    source.buffer = s.buffer;
    // Both sides hear the whole cue, each through its own gain.
    source.channelCountMode = 'explicit';
    source.connect(s.left);
    source.connect(s.right);
    source.onended = () => { if (s.source === source) s.source = null; };
    s.source = source;
    source.start();
  };
  self.musicOpen = (file) => file === TuneFile && tune !== null;
  self.musicPlay = () => {
    if (music || !tune) return;
    const source = audio.createBufferSource();
    source.buffer = tune;
    source.connect(audio.destination);
    source.onended = () => { if (music === source) music = null; };
    music = source;
    source.start();
  };
  self.musicStop = () => {
    if (music) music.stop();
    music = null;
  };
  self.musicClose = self.musicStop;
  self.musicPlaying = () => music !== null;
  self.shutdownSound = () => {
    self.musicStop();
    for (const s of slots) if (s.source) s.source.stop();
    slots = [];
    if (audio && audio.state !== 'closed') audio.close();
  };

  // ---- the record -------------------------------------------------------------
  // Kept as hex; anything that is not hex reads as a record that cannot be read.
  self.readRecord = (key, to) => {
    let hex;
    try {
      hex = localStorage.getItem(key);
    } catch (e) {
      console.warn('poron: no local storage: ' + e.message);
      return -2;
    }
    if (hex === null) return -2;
    if (!/^([0-9a-f]{2})*$/i.test(hex)) return -1;
    const n = Math.min(hex.length / 2, to.length);
    for (let i = 0; i < n; i++) to[i] = parseInt(hex.substr(2 * i, 2), 16);
    return n;
  };
  const store = (key, value) => {
    try {
      localStorage.setItem(key, value);
      return true;
    } catch (e) {
      console.warn('poron: cannot store ' + key + ': ' + e.message);
      return false;
    }
  };
  self.writeRecord = (key, bytes) => store(key, Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(''));
  // A refused entry is kept as it is stored, whatever it holds: 1 when copied,
  // 0 when the browser refuses, -2 when there is none.
  self.copyRecord = (from, to) => {
    let value;
    try {
      value = localStorage.getItem(from);
    } catch (e) {
      return 0;
    }
    if (value === null) return -2;
    return store(to, value) ? 1 : 0;
  };

  // ---- the end ----------------------------------------------------------------
  self.showEnd = (status, why) => {
    self.ended = {status, why};
    const box = document.getElementById('end');
    document.getElementById('end-title').textContent =
        status === 0 ? 'ゲームを終了しました / The game has ended'
                     : 'エラーで終了しました / The game stopped on an error';
    document.getElementById('end-why').textContent = why;
    box.hidden = false;
  };

  // ---- start ------------------------------------------------------------------
  self.start = async () => {
    try {
      const face = new FontFace('IPAPGothic', 'url(' + FontFile + ')');
      document.fonts.add(await face.load());
    } catch (e) {
      self.showEnd(1, 'cannot load the font ' + FontFile + ': ' + (e.message || e));
      return;
    }
    window.Module = {
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      // The sounds are fetched once the program has named them, and the
      // program starts once they are in.
      onRuntimeInitialized: async () => {
        window.Module._PoronNamePage();
        await self.loadSounds();
        window.Module.callMain([]);
      },
      onAbort: (what) => self.showEnd(1, 'the program stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = 'poron.js';
    script.onerror = () => self.showEnd(1, 'cannot load poron.js');
    document.body.appendChild(script);
  };

  // Full screen needs a click of its own; the game's keys are never taken for it.
  self.fullScreen = (button) => {
    document.documentElement.requestFullscreen().catch(() => {});
    button.blur();
    if (canvas) canvas.focus();
  };
  return self;
})();
