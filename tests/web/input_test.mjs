// Which keys the page keeps for the game and which it leaves to the browser
// (platform/web/page/input.js, as the build wrote the game's key codes into
// it), as a table; that those codes come from the build alone; and how a
// finger steers the paddle. Run:
//   PORON_PAGE_INPUT=build-web/page/input.js node --test tests/web/input_test.mjs
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

const require = createRequire(import.meta.url);
const repo = resolve(import.meta.dirname, '../..');
const built = resolve(process.env.PORON_PAGE_INPUT || join(repo, 'build-web/page/input.js'));
const {KeyRoute, KeyPairs, Steering} = require(built);

// A keyboard event as the browser gives it: "Ctrl+KeyR" holds Ctrl down, and
// so on; keyCode as Chromium reports it.
function key(combo, keyName, keyCode) {
  const parts = combo.split('+');
  const code = parts.pop();
  const held = new Set(parts);
  // A modifier's own event carries its own flag, as browsers send it on the way down.
  const own = {Control: 'Ctrl', Alt: 'Alt', Meta: 'Meta', Shift: 'Shift'}[keyName];
  if (own) held.add(own);
  return {key: keyName, code, keyCode, ctrlKey: held.has('Ctrl'), altKey: held.has('Alt'),
          metaKey: held.has('Meta'), shiftKey: held.has('Shift')};
}

const Game = (vk) => ({vk, keep: true});     // the game's key, kept from the browser
const Heard = (vk) => ({vk, keep: false});   // the game hears it, the browser acts on it too
const Browser = {vk: 0, keep: false};        // the browser's alone

const table = [
  // the game's own keys
  ['ShiftLeft', 'Shift', 16, Game(16)],
  ['ShiftRight', 'Shift', 16, Game(16)],
  ['ControlLeft', 'Control', 17, Game(17)],
  ['ControlRight', 'Control', 17, Game(17)],
  ['Shift+ControlLeft', 'Control', 17, Game(17)],
  ['Escape', 'Escape', 27, Game(27)],
  ['Space', ' ', 32, Game(32)],
  ['KeyY', 'y', 89, Game(89)],
  ['Shift+KeyY', 'Y', 89, Game(89)],
  ['KeyN', 'n', 78, Game(78)],
  ['KeyZ', 'z', 90, Game(90)],
  ['Digit1', '1', 49, Game(49)],
  ['Digit3', '3', 51, Game(51)],
  ['Numpad2', '2', 98, Game(98)],
  // keys the game does not act on: heard, as on the desktop, and left to the browser
  ['KeyA', 'a', 65, Heard(65)],
  ['Digit4', '4', 52, Heard(52)],
  ['ArrowUp', 'ArrowUp', 38, Heard(38)],
  ['Tab', 'Tab', 9, Heard(9)],
  ['F5', 'F5', 116, Heard(116)],
  ['F12', 'F12', 123, Heard(123)],
  ['AltLeft', 'Alt', 18, Heard(18)],
  ['MetaLeft', 'Meta', 91, Heard(91)],
  ['Equal', '=', 61, Heard(187)],  // Firefox's keyCode for the key Chromium calls 187
  // the browser's full screen, which the desktop keeps from the game too
  ['F11', 'F11', 122, Browser],
  // shortcuts: reload, address bar, zoom, tabs, history
  ['Ctrl+KeyR', 'r', 82, Browser],
  ['Ctrl+Shift+KeyR', 'R', 82, Browser],
  ['Ctrl+KeyL', 'l', 76, Browser],
  ['Ctrl+Equal', '=', 187, Browser],
  ['Ctrl+Shift+Equal', '+', 187, Browser],
  ['Ctrl+NumpadAdd', '+', 107, Browser],
  ['Ctrl+Minus', '-', 189, Browser],
  ['Ctrl+Digit0', '0', 48, Browser],
  ['Meta+Equal', '=', 187, Browser],
  ['Meta+Minus', '-', 189, Browser],
  ['Meta+Digit0', '0', 48, Browser],
  ['Ctrl+KeyT', 't', 84, Browser],
  ['Ctrl+KeyW', 'w', 87, Browser],
  ['Ctrl+Tab', 'Tab', 9, Browser],
  ['Ctrl+Digit1', '1', 49, Browser],
  ['Ctrl+KeyZ', 'z', 90, Browser],
  ['Alt+ArrowLeft', 'ArrowLeft', 37, Browser],
  ['Alt+ArrowRight', 'ArrowRight', 39, Browser],
  ['Alt+Enter', 'Enter', 13, Browser],
  ['Ctrl+Shift+ShiftLeft', 'Shift', 16, Browser],  // Shift added to Ctrl: Ctrl+Shift+T and its kind
  ['Alt+ControlLeft', 'Control', 17, Browser],
  ['Meta+ControlLeft', 'Control', 17, Browser],
];

test('each key goes to the game, to both, or to the browser alone', () => {
  for (const [combo, keyName, keyCode, want] of table)
    assert.deepEqual(KeyRoute(key(combo, keyName, keyCode)), want, combo);
});

// A key comes up where it went down, whatever is held by then.
const pairCases = [
  {what: 'space let go with Ctrl held still comes up in the game',
   keys: [['down', 'Space', ' ', 32], ['down', 'ControlLeft', 'Control', 17], ['up', 'Ctrl+Space', ' ', 32]],
   ups: [Game(32)]},
  {what: 'a shortcut\'s key let go after Ctrl never comes up in the game',
   keys: [['down', 'ControlLeft', 'Control', 17], ['down', 'Ctrl+KeyR', 'r', 82],
          ['up', 'ControlLeft', 'Control', 17], ['up', 'KeyR', 'r', 82]],
   ups: [Game(17), Browser]},
  {what: 'a key whose going down was not seen comes up by the table',
   keys: [['up', 'KeyN', 'n', 78], ['up', 'Ctrl+KeyL', 'l', 76]],
   ups: [Game(78), Browser]},
  {what: 'after the page lost the focus, a key comes up by the table',
   keys: [['down', 'Ctrl+KeyZ', 'z', 90], ['clear'], ['up', 'KeyZ', 'z', 90]],
   ups: [Game(90)]},
];

test('a key comes up where it went down', () => {
  for (const {what, keys, ups} of pairCases) {
    const pairs = KeyPairs();
    const got = [];
    for (const [way, combo, keyName, keyCode] of keys) {
      if (way === 'clear') pairs.clear();
      else if (way === 'down') pairs.down(key(combo, keyName, keyCode));
      else got.push(pairs.up(key(combo, keyName, keyCode)));
    }
    assert.deepEqual(got, ups, what);
  }
});

// The page's own source with a made-up table where the build writes the
// game's: every key it acts on follows the table, so it holds no code of its own.
test('the page takes every key code from the table the build writes', () => {
  const source = readFileSync(join(repo, 'platform/web/page/input.js'), 'utf8');
  const names = [...readFileSync(join(repo, 'platform/keys.h'), 'utf8').matchAll(/\b(Vk\w+) = /g)].map((m) => m[1]);
  const madeUp = Object.fromEntries(names.map((name, i) => [name, 100 + i]));
  assert.ok(source.includes('@PAGE_KEY_CODES@'), 'the place the build writes the table');
  const dir = mkdtempSync(join(tmpdir(), 'poron-input-'));
  try {
    const file = join(dir, 'input.js');
    writeFileSync(file, source.replace('@PAGE_KEY_CODES@', JSON.stringify(madeUp).slice(1, -1)));
    const page = require(file);
    assert.deepEqual({...page.Keys}, madeUp);
    const byArea = {shift: 'VkShift', ctrl: 'VkControl', esc: 'VkEscape', y: 'VkY', n: 'VkN', z: 'VkZ', d1: 'Vk1',
                    d2: 'Vk2', d3: 'Vk3', fire: 'VkSpace'};
    for (const t of page.TouchKeys) assert.equal(t.vk, madeUp[byArea[t.area]], t.area);
    const kept = [];
    for (let code = 0; code < 256; code++) if (page.KeyRoute({key: 'x', code: 'KeyX', keyCode: code}).keep) kept.push(code);
    const game = ['VkShift', 'VkControl', 'VkEscape', 'VkSpace', 'Vk1', 'Vk2', 'Vk3', 'VkNumpad1', 'VkNumpad2',
                  'VkNumpad3', 'VkN', 'VkY', 'VkZ'];
    assert.deepEqual(kept, game.map((name) => madeUp[name]).sort((a, b) => a - b));
    assert.equal(page.KeyRoute({key: '=', code: 'Equal', keyCode: 61}).vk, madeUp.VkOemPlus);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});

// A finger at `from` on a picture `width` wide, the paddle at `paddle`, moved
// to each x in turn: where the paddle goes.
const steeringCases = [
  {what: 'a move right of a tenth of the picture is a fifth of the field',
   paddle: 11, from: 200, width: 390, moves: [239], want: [139]},
  {what: 'from anywhere: half the picture sweeps the whole field',
   paddle: 0, from: 100, width: 520, moves: [100 + 260 * 575 / 640], want: [575]},
  {what: 'the paddle stops at its right end, and the way back moves it at once',
   paddle: 500, from: 300, width: 390, moves: [380, 370], want: [575, 542]},
  {what: 'the same at the left end',
   paddle: 40, from: 300, width: 390, moves: [200, 210], want: [0, 33]},
  {what: 'no move, no jump: the paddle stays where the game put it',
   paddle: 11, from: 350, width: 390, moves: [350], want: [11]},
];

test('a finger steers the paddle by its movement, from where the game has it', () => {
  for (const {what, paddle, from, width, moves, want} of steeringCases) {
    const steer = Steering(paddle, from, width, 575);
    assert.deepEqual(moves.map(steer), want, what);
  }
});
