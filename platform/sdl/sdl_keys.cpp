// SDL scancodes as the Windows virtual-key codes the game was written for.
// Any key counts for the quiz, so none may be dropped: the Japanese keys, the
// lock keys and the rest have their real codes, and a key nobody has named
// comes as OtherKey.
#include "platform/sdl/sdl_keys.h"

#include <utility>

#include "platform/keys.h"

namespace {

struct Run {
  SDL_Scancode first, last;
  int16_t vk;  // of the first; the others follow in order
};
constexpr Run runs[] = {
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Vk1},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, VkNumpad1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, VkF1},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, VkF13},
};

constexpr std::pair<SDL_Scancode, int16_t> keys[] = {
    {SDL_SCANCODE_0, Vk0},
    {SDL_SCANCODE_KP_0, VkNumpad0},
    {SDL_SCANCODE_LSHIFT, VkShift},
    {SDL_SCANCODE_RSHIFT, VkShift},
    {SDL_SCANCODE_LCTRL, VkControl},
    {SDL_SCANCODE_RCTRL, VkControl},
    {SDL_SCANCODE_LALT, VkMenu},
    {SDL_SCANCODE_RALT, VkMenu},
    {SDL_SCANCODE_PAUSE, VkPause},
    {SDL_SCANCODE_CAPSLOCK, VkCapital},
    {SDL_SCANCODE_ESCAPE, VkEscape},
    {SDL_SCANCODE_SPACE, VkSpace},
    {SDL_SCANCODE_PAGEUP, VkPrior},
    {SDL_SCANCODE_PAGEDOWN, VkNext},
    {SDL_SCANCODE_END, VkEnd},
    {SDL_SCANCODE_HOME, VkHome},
    {SDL_SCANCODE_LEFT, VkLeft},
    {SDL_SCANCODE_UP, VkUp},
    {SDL_SCANCODE_RIGHT, VkRight},
    {SDL_SCANCODE_DOWN, VkDown},
    {SDL_SCANCODE_PRINTSCREEN, VkSnapshot},
    {SDL_SCANCODE_INSERT, VkInsert},
    {SDL_SCANCODE_DELETE, VkDelete},
    {SDL_SCANCODE_BACKSPACE, VkBack},
    {SDL_SCANCODE_TAB, VkTab},
    {SDL_SCANCODE_RETURN, VkReturn},
    {SDL_SCANCODE_KP_ENTER, VkReturn},
    {SDL_SCANCODE_LGUI, VkLWin},
    {SDL_SCANCODE_RGUI, VkRWin},
    {SDL_SCANCODE_APPLICATION, VkApps},
    {SDL_SCANCODE_MENU, VkApps},
    {SDL_SCANCODE_KP_MULTIPLY, VkMultiply},
    {SDL_SCANCODE_KP_PLUS, VkAdd},
    {SDL_SCANCODE_KP_MINUS, VkSubtract},
    {SDL_SCANCODE_KP_PERIOD, VkDecimal},
    {SDL_SCANCODE_KP_DIVIDE, VkDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, VkNumLock},
    {SDL_SCANCODE_SCROLLLOCK, VkScroll},
    {SDL_SCANCODE_SEMICOLON, VkOem1},
    {SDL_SCANCODE_EQUALS, VkOemPlus},
    {SDL_SCANCODE_COMMA, VkOemComma},
    {SDL_SCANCODE_MINUS, VkOemMinus},
    {SDL_SCANCODE_PERIOD, VkOemPeriod},
    {SDL_SCANCODE_SLASH, VkOem2},
    {SDL_SCANCODE_GRAVE, VkOem3},  // 半角/全角 on a Japanese keyboard under X
    {SDL_SCANCODE_LEFTBRACKET, VkOem4},
    {SDL_SCANCODE_BACKSLASH, VkOem5},
    {SDL_SCANCODE_NONUSHASH, VkOem5},
    {SDL_SCANCODE_RIGHTBRACKET, VkOem6},
    {SDL_SCANCODE_APOSTROPHE, VkOem7},
    {SDL_SCANCODE_NONUSBACKSLASH, VkOem102},
    // The Japanese keyboard, as its Windows layout names them.
    {SDL_SCANCODE_INTERNATIONAL1, VkOem102},      // ろ
    {SDL_SCANCODE_INTERNATIONAL2, VkOemCopy},     // カタカナ/ひらがな (かな)
    {SDL_SCANCODE_INTERNATIONAL3, VkOem5},        // ¥
    {SDL_SCANCODE_INTERNATIONAL4, VkConvert},     // 変換
    {SDL_SCANCODE_INTERNATIONAL5, VkNonConvert},  // 無変換
    {SDL_SCANCODE_LANG1, VkKana},                 // かな, or the Korean 한/영
    {SDL_SCANCODE_LANG2, VkKanji},                // 漢字, or the Korean 한자
    {SDL_SCANCODE_LANG3, VkOemCopy},              // カタカナ
    {SDL_SCANCODE_LANG4, VkOemCopy},              // ひらがな
    {SDL_SCANCODE_LANG5, VkOemAuto},              // 半角/全角
    {SDL_SCANCODE_MUTE, VkVolumeMute},
    {SDL_SCANCODE_VOLUMEDOWN, VkVolumeDown},
    {SDL_SCANCODE_VOLUMEUP, VkVolumeUp},
    {SDL_SCANCODE_AUDIONEXT, VkMediaNextTrack},
    {SDL_SCANCODE_AUDIOPREV, VkMediaPrevTrack},
    {SDL_SCANCODE_AUDIOSTOP, VkMediaStop},
    {SDL_SCANCODE_AUDIOPLAY, VkMediaPlayPause},
};

}  // namespace

int16_t VirtualKey(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return int16_t(VkA + (key.sym - SDLK_a));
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
