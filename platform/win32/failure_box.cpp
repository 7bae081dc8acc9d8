// The failure's message box, for a player who started the game from Explorer
// and reads no standard error: the game's own words in Japanese, and below
// them the reason in English, as the line on standard error gives it.
#include "platform/win32/win32.h"

void ShowFailureBox(const std::string& why) {
  std::wstring text = L"次の理由で、ポロンブレイカーを続けられなくなりました。終了します。\n\n" + Widen(why);
  MessageBoxW(nullptr, text.c_str(), L"Poron Breaker", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
