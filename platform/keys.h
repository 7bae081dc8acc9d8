// The game's key codes: the Windows virtual-key codes it was written for.
// Every backend reports its keyboard and mouse in them, and the key-state
// array is indexed by them (the mouse buttons at 1, 2 and 4). The names are
// Windows' own, so any list of virtual keys explains them.
#pragma once
#include <cstdint>

// Grouped as a keyboard is, which a formatter would undo.
// clang-format off
enum : int16_t {
  VkLButton = 1, VkRButton = 2, VkMButton = 4,
  VkBack = 8, VkTab = 9, VkReturn = 13,
  VkShift = 16, VkControl = 17, VkMenu = 18, VkPause = 19, VkCapital = 20, VkKana = 21, VkKanji = 25,
  VkEscape = 27, VkConvert = 28, VkNonConvert = 29,
  VkSpace = 32, VkPrior = 33, VkNext = 34, VkEnd = 35, VkHome = 36,
  VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkSnapshot = 44, VkInsert = 45, VkDelete = 46,
  Vk0 = '0', Vk1 = '1', Vk2 = '2', Vk3 = '3', Vk9 = '9',  // the digits run from Vk0 to Vk9
  VkA = 'A', VkN = 'N', VkY = 'Y', VkZ = 'Z',               // the letters from VkA to VkZ
  VkLWin = 91, VkRWin = 92, VkApps = 93,
  VkNumpad0 = 96, VkNumpad1 = 97, VkNumpad2 = 98, VkNumpad3 = 99,  // to VkNumpad9, 105
  VkMultiply = 106, VkAdd = 107, VkSubtract = 109, VkDecimal = 110, VkDivide = 111,
  VkF1 = 112, VkF11 = 122, VkF13 = 124,  // F1 to F24 in a row
  VkNumLock = 144, VkScroll = 145,
  VkVolumeMute = 173, VkVolumeDown = 174, VkVolumeUp = 175,
  VkMediaNextTrack = 176, VkMediaPrevTrack = 177, VkMediaStop = 178, VkMediaPlayPause = 179,
  // The keys whose symbols vary with the layout, named by their US place.
  VkOem1 = 186, VkOemPlus = 187, VkOemComma = 188, VkOemMinus = 189, VkOemPeriod = 190, VkOem2 = 191,
  VkOem3 = 192, VkOem4 = 219, VkOem5 = 220, VkOem6 = 221, VkOem7 = 222, VkOem102 = 226,
  VkOemCopy = 242, VkOemAuto = 243,  // カタカナ/ひらがな and 半角/全角 on a Japanese keyboard
};
// clang-format on
