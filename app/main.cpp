#include "app/run_game.h"

// The program begins here, before any window exists.
int main() { RunGame(); }
