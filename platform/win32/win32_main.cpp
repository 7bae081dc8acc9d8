// The program's entry on Windows. The arguments come as UTF-16 (the wide
// entry, linked with -municode) so none is lost to the player's code page.
#include "platform/win32/win32.h"

#include "app/run_game.h"

int wmain(int, wchar_t**) { RunGame(); }
