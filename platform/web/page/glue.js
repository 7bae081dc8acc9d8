// The page's half of Poron Breaker: the canvas, Web Audio, the record in
// localStorage, the overlay at the end (input.js brings the player's keys,
// mouse and fingers), and the loading:
// every file the first frame needs is fetched at once, the program compiled
// as it streams in, and it starts once the font and the cues have come too;
// the tune only once the player asks for music.
// The program (poron.js) calls into the global Poron.
'use strict';

const Poron = (() => {
  const Width = 640, Height = 480;
  // The tune by its name without the encoding, which the page picks (soundFiles).
  const TuneName = 'data/d01';
  const FontFile = 'data/poron-gothic.woff2';
  const FontFamily = 'Poron Gothic';
  const ProgramFile = 'poron.wasm';

  const self = {
    // What the program names (PoronNamePage), handed over as it loads: the
    // kinds of the input queued in events. No input is queued before.
    names: {events: null},
    events: [],
    stats: {cues: 0, frames: 0, frameMs: 0, presents: 0, presentMs: 0, convertMs: 0, startedAt: 0, startUpMs: 0,
            firstFrameAt: 0},
    ended: null,
  };
  let canvas, ctx2d, textCanvas, textCtx, pendingMask;
  // The cues in the program's order, as the build names them (start).
  let cueFiles = [];
  // Each file's name on the site, which carries its bytes' hash (start).
  let siteNames = {};
  const named = (file) => siteNames[file] || file;
  let audio = null, cues = {}, problems = {}, tune = null, tuneFile = null, tuneState = 'none';
  let slots = [], music = null;

  // ---- display ----------------------------------------------------------------
  // The canvas is kept in memory (willReadFrequently), not on the GPU: in a
  // browser that composites in software, as WebKitGTK does without a GPU,
  // putting a frame into a GPU canvas waited for the compositor (20 to 30 ms
  // at 1280x960 and more), and the game's frames with it. The page's style
  // stretches it to the window; the browser's compositor does that anyway.
  self.initDisplay = () => {
    canvas = document.getElementById('screen');
    ctx2d = canvas && canvas.getContext('2d', {alpha: false, willReadFrequently: true});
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
    if (s.presents === 0) firstFrame(start);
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
    const font = (bold ? 'bold ' : '') + (points * 96 / 72) + 'px "' + FontFamily + '"';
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
  // input.js hears the player's hands; this queues what they did for the
  // program, under the names the program gave (kind: 'keyDown', 'mouseMove'...).
  self.queue = (kind, a, b = 0) => {
    if (self.names.events && !self.ended) self.events.push([self.names.events[kind], a, b]);
  };
  const running = () => self.stats.startedAt > 0 && !self.ended;
  // What is queued, handed to the game now rather than at the next animation
  // frame, between two frames as every yield is.
  self.takeInput = () => {
    if (running()) window.Module._PoronTakeInput();
  };
  // Where the game has the paddle, and how far right it goes, for a finger
  // that steers it from there; null while the game is not running.
  self.paddle = () => {
    if (!running()) return null;
    self.takeInput();  // moves still queued count first
    return running() ? {x: window.Module._PoronPaddleX(), rightmost: window.Module._PoronPaddleRightmost()} : null;
  };

  // ---- sound ------------------------------------------------------------------
  // Browsers keep audio silent until the player has done something, and warn
  // of a context made before: the cues are decoded as soon as they come (into
  // buffers any context can play), and the context is made on the first key,
  // click or touch. The tune is half of what a visit would fetch and is needed
  // only once the player has chosen music: it is fetched then, a play asked
  // for before it has come begins when it has, and the page says meanwhile
  // that it is on its way.
  const SoundRate = 48000;
  let decoder = null;
  function decodeSound(bytes) {
    if (!decoder) decoder = new OfflineAudioContext(1, 1, SoundRate);
    return decoder.decodeAudioData(bytes);
  }
  // Opus where the browser plays it (a tenth of the WAVs, half the Vorbis
  // tune), else the WAVs and the tune in Vorbis.
  function soundFiles() {
    const probe = document.createElement('audio');
    const can = (type) => probe.canPlayType(type) !== '';
    const opus = can('audio/ogg; codecs="opus"');
    return {
      cue: (file) => opus ? file.replace(/\.wav$/, '.opus') : file,
      tune: opus ? TuneName + '.opus' : can('audio/ogg; codecs="vorbis"') ? TuneName + '.ogg' : null,
    };
  }
  function wakeAudio() {
    if (!audio) {
      // Only a gesture may start it; made at any other time it would stay
      // silent and the browser would warn.
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      audio = new AudioContext();
      for (const s of slots) connectSlot(s);
      if (music === 'waiting' && tune) startTune();
    }
    if (audio.state === 'suspended') audio.resume();
  }
  function connectSlot(s) {
    s.left = audio.createGain();
    s.right = audio.createGain();
    const merger = audio.createChannelMerger(2);
    s.left.connect(merger, 0, 0);
    s.right.connect(merger, 0, 1);
    merger.connect(audio.destination);
    s.left.gain.value = s.pan[0];
    s.right.gain.value = s.pan[1];
  }
  async function loadCues(files) {
    await Promise.all(cueFiles.map(async (name) => {
      try {
        cues[name] = await decodeSound(await fetchCounted(files.cue(name), loading));
      } catch (e) {
        problems[name] = String(e.message || e);
      }
    }));
    slots = cueFiles.map((name) => ({buffer: cues[name], pan: [1, 1], left: null, right: null, source: null}));
  }
  // Without the tune the game is only quieter. Offline, a player who never
  // chose music before has no copy of it: the game goes on without it, and
  // the page says why.
  const tuneCount = {waiting: 0, got: 0, length: 0, show: () => showTuneNote()};
  const TuneFailureNoteMs = 6000;
  let tuneFailedAt = 0;
  async function loadTune() {
    tuneState = 'loading';
    try {
      tune = await decodeSound(await fetchCounted(tuneFile, tuneCount));
      tuneState = 'ready';
      keepOffline([named(tuneFile)]);
      if (music === 'waiting' && audio) startTune();
    } catch (e) {
      tuneState = 'failed';
      tuneFailedAt = performance.now();
      if (music === 'waiting') music = null;
      console.warn('poron: no music: ' + named(tuneFile) + ': ' + (e.message || e));
      setTimeout(showTuneNote, TuneFailureNoteMs);
    }
    showTuneNote();
  }
  // While a tune asked for is on its way: how much has come; when it could
  // not come, for a while: that it did not, and when it will.
  function showTuneNote() {
    const note = document.getElementById('tune-note');
    if (!note) return;
    let text = '';
    if (music === 'waiting' && tuneState === 'loading') {
      const part = tuneCount.length ? Math.min(1, tuneCount.got / tuneCount.length) : 0;
      text = '♪ ＢＧＭを読み込み中… ' + Math.round(100 * part) + '% / Loading the music';
    } else if (tuneState === 'failed' && performance.now() - tuneFailedAt < TuneFailureNoteMs) {
      text = '♪ ＢＧＭを読み込めませんでした。接続があるときに選ぶと、次からはオフラインでも流れます。' +
             ' / The music could not be loaded: chosen once online, it plays offline too.';
    }
    note.textContent = text;
    note.hidden = text === '';
  }
  function startTune() {
    const source = audio.createBufferSource();
    source.buffer = tune;
    source.connect(audio.destination);
    source.onended = () => { if (music === source) music = null; };
    music = source;
    source.start();
  }
  // For the driven test: what arrived, and whether the player has woken the sound.
  self.soundsLoaded = () => ({cues: Object.keys(cues).length, tune: tune !== null, tuneState});
  self.audioState = () => audio ? audio.state : 'none';
  self.soundProblem = (file) => problems[file] || (cues[file] ? '' : 'not loaded');
  self.setPan = (slot, left, right) => {
    const s = slots[slot];
    s.pan = [left, right];
    if (s.left) {
      s.left.gain.value = left;
      s.right.gain.value = right;
    }
  };
  self.playCue = (slot) => {
    const s = slots[slot];
    if (!s || !s.buffer || s.source || !audio) return;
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
  // Music is asked for: the tune is fetched now, once.
  self.musicOpen = (name) => {
    if (name !== TuneName || !tuneFile || tuneState === 'failed') return false;
    if (tuneState === 'none') loadTune();
    return true;
  };
  self.musicPlay = () => {
    if (music) return;
    if (tune && audio) startTune();
    else if (tuneState !== 'failed') music = 'waiting';
    showTuneNote();
  };
  self.musicStop = () => {
    if (music && music !== 'waiting') music.stop();
    music = null;
    showTuneNote();
  };
  self.musicClose = self.musicStop;
  // A tune still on its way counts as playing: the game must not start it again.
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
  // A refused entry is kept as it is stored, whatever it holds, and never over
  // one kept before: 1 when copied, 0 when the browser refuses, -2 when there
  // is none, -3 when `to` is taken.
  self.copyRecord = (from, to) => {
    let value, taken;
    try {
      value = localStorage.getItem(from);
      taken = localStorage.getItem(to) !== null;
    } catch (e) {
      return 0;
    }
    if (value === null) return -2;
    if (taken) return -3;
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
    document.getElementById('loading').hidden = true;
    document.getElementById('again').focus();
  };
  // Again from the start, in a tab and in the installed app alike (which has
  // no reload button of its own): the page loads anew, from the offline copy
  // when there is no network.
  self.playAgain = () => location.reload();

  // ---- loading ----------------------------------------------------------------
  // The bar counts the bytes of the program, the font and the cues, once each
  // has said its length.
  const loading = {waiting: 0, got: 0, length: 0, bar: null, show: showProgress};
  function showProgress() {
    if (loading.waiting > 0 || !loading.bar || loading.length === 0) return;
    const part = Math.min(1, loading.got / loading.length);
    loading.bar.setAttribute('width', String(Math.round(400 * part)));
    document.getElementById('loading').setAttribute('aria-valuenow', String(Math.round(100 * part)));
  }
  // Fetches a file by its name on the site, counting its bytes into `count`
  // as they come; the answer's body for streaming, or its bytes.
  async function fetchCounted(file, count, asStream = false) {
    count.waiting++;
    let answer;
    try {
      answer = await fetch(named(file));
      if (!answer.ok) throw new Error('HTTP ' + answer.status + ' (' + named(file) + ')');
    } finally {
      count.waiting--;
    }
    count.length += Number(answer.headers.get('Content-Length')) || 0;
    const counted = answer.body.pipeThrough(new TransformStream({
      transform(chunk, to) {
        count.got += chunk.byteLength;
        count.show();
        to.enqueue(chunk);
      },
    }));
    // Streamed, the program compiles as it arrives; its type is said here, so
    // a server that names it otherwise does not stop that.
    if (asStream) return new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
    return new Response(counted).arrayBuffer();
  }
  async function loadFont() {
    const face = new FontFace(FontFamily, await fetchCounted(FontFile, loading));
    document.fonts.add(await face.load());
  }
  // The program's own loader asks for the compiled module here.
  function compile(program, imports, done) {
    program.then((answer) => WebAssembly.instantiateStreaming(answer, imports))
        .then((result) => done(result.instance, result.module))
        .catch((e) => self.showEnd(1, 'cannot load ' + ProgramFile + ': ' + (e.message || e)));
    return {};
  }
  function firstFrame(at) {
    self.stats.firstFrameAt = at;
    document.getElementById('loading').hidden = true;
  }
  // Once playing, the page is kept for offline play by its service worker,
  // told which sounds this browser fetched, as they may come before it does.
  let worker = null;
  function keepOffline(files) {
    if (worker) worker.then((ready) => ready && ready.active.postMessage({keep: files}));
  }
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return null;
    return navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).catch((e) => {
      console.info('poron: no offline copy: ' + (e.message || e));
      return null;
    });
  }

  // ---- start ------------------------------------------------------------------
  // The cues in the program's order and the site's names of the files.
  self.start = async ({cues: cueList, files: names}) => {
    cueFiles = cueList;
    siteNames = names;
    loading.bar = document.getElementById('loading-bar');
    const button = document.getElementById('full');
    button.hidden = !document.fullscreenEnabled;
    button.addEventListener('click', () => {
      self.toggleFullScreen();
      button.blur();
    });
    document.addEventListener('fullscreenchange', () => {
      const full = document.fullscreenElement !== null;
      button.classList.toggle('full-screen', full);
      button.textContent = full ? '全画面を終了' : '全画面';
      button.title = full ? '全画面を終了 / Leave full screen' : '全画面 / Full screen';
    });
    // Any first gesture may wake the sound, whatever the game makes of it.
    for (const kind of ['keydown', 'mousedown', 'pointerup', 'touchend']) window.addEventListener(kind, wakeAudio, true);
    // Out of sight, out of hearing: the sound's clock stops with the page.
    document.addEventListener('visibilitychange', () => {
      if (!audio || audio.state === 'closed') return;
      (document.visibilityState === 'hidden' ? audio.suspend() : audio.resume()).catch(() => {});
    });
    document.getElementById('again').addEventListener('click', () => self.playAgain());

    const files = soundFiles();
    tuneFile = files.tune;
    const program = fetchCounted(ProgramFile, loading, true);
    program.catch(() => {});  // said by compile(), once the program's loader asks
    const started = new Promise((resolve, reject) => {
      window.Module = {
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
        instantiateWasm: (imports, done) => compile(program, imports, done),
        onRuntimeInitialized: resolve,
        onAbort: (what) => self.showEnd(1, 'the program stopped: ' + what),
      };
      const script = document.createElement('script');
      script.src = named('poron.js');
      script.onerror = () => reject(new Error('cannot load poron.js'));
      document.body.appendChild(script);
    });
    const font = loadFont().catch((e) => {
      throw new Error('cannot load the font ' + FontFile + ': ' + (e.message || e));
    });
    try {
      await Promise.all([started, font, loadCues(files)]);
    } catch (e) {
      self.showEnd(1, e.message || String(e));
      return;
    }
    window.Module._PoronNamePage();
    self.stats.startedAt = performance.now();
    window.Module.callMain([]);
    self.stats.startUpMs = performance.now() - self.stats.startedAt;
    worker = registerWorker();
    keepOffline(cueFiles.map((name) => named(files.cue(name))));
  };

  // ---- full screen ------------------------------------------------------------
  // In and out again, from the page's button (a click or a tap of its own: the
  // game's keys are never taken for it).
  self.toggleFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
    if (canvas) canvas.focus();
  };
  return self;
})();
