// SDL scancodes as the Windows virtual-key codes the game was written for.
// Any key counts for the quiz, so none may be dropped: the Japanese keys, the
// lock keys and the rest have their real codes, and a key nobody has named
// comes as OtherKey.
#include "platform/sdl/sdl_keys.h"

#include <utility>

namespace {

struct Run {
  SDL_Scancode first, last;
  int16_t vk;  // of the first; the others follow in order
};
constexpr Run runs[] = {
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, 124},
};

constexpr std::pair<SDL_Scancode, int16_t> keys[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_MENU, 93},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},  // 半角/全角 on a Japanese keyboard under X
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    // The Japanese keyboard, as its Windows layout names them.
    {SDL_SCANCODE_INTERNATIONAL1, 226},  // ろ
    {SDL_SCANCODE_INTERNATIONAL2, 242},  // カタカナ/ひらがな (かな)
    {SDL_SCANCODE_INTERNATIONAL3, 220},  // ¥
    {SDL_SCANCODE_INTERNATIONAL4, 28},   // 変換
    {SDL_SCANCODE_INTERNATIONAL5, 29},   // 無変換
    {SDL_SCANCODE_LANG1, 21},            // かな, or the Korean 한/영
    {SDL_SCANCODE_LANG2, 25},            // 漢字, or the Korean 한자
    {SDL_SCANCODE_LANG3, 242},           // カタカナ
    {SDL_SCANCODE_LANG4, 242},           // ひらがな
    {SDL_SCANCODE_LANG5, 243},           // 半角/全角
    {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
};

}  // namespace

int16_t VirtualKey(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return int16_t('A' + (key.sym - SDLK_a));
  SDL_Scancode sc = key.scancode;
  for (const Run& run : runs)
    if (sc >= run.first && sc <= run.last) return int16_t(run.vk + (sc - run.first));
  for (const auto& [code, vk] : keys)
    if (code == sc) return vk;
  // Letter keys under a layout whose letter is not a-z (Cyrillic, Greek) keep
  // their place.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return int16_t('A' + (sc - SDL_SCANCODE_A));
  return OtherKey;
}
