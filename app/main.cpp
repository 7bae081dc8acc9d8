#include <cstdio>
#include <cstdlib>

#include "app/options.h"
#include "app/run_game.h"
#include "platform/display.h"
#include "platform/system.h"

// The program begins here, before any window exists. A bad option starts
// nothing: the usage goes to standard error with status 2.
int main(int argc, char** argv) {
  Options o = ParseOptions({argv + 1, argv + argc}, std::getenv("PORON_NO_DIALOG"));
  std::string why;
  std::string folder = RecordDir(&why);
  std::string usage = UsageText(folder.empty() ? "no folder (" + why + ")" : folder + "record.dat");
  switch (o.action) {
    case Options::Help: std::fputs(usage.c_str(), stdout); return 0;
    case Options::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case Options::Bad:
      std::fprintf(stderr, "poron: unknown option '%s'\n%s", o.bad.c_str(), usage.c_str());
      return 2;
    case Options::Play: break;
  }
  SetWindowed(o.windowed);
  SetFailureDialog(o.dialog);
  RunGame();
}
