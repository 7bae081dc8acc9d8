#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/options.h"
#include "app/run_game.h"
#include "platform/display.h"
#include "platform/system.h"

namespace {

// --help and --version: an answer that could not be written (a full disk, a
// closed pipe) is a failure, not a silent success.
int Answer(const std::string& text) {
  bool written = WriteStandardStream(stdout, text);
  int error = errno;
  if (std::fclose(stdout) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) return 0;
  Warn(std::string("cannot write to standard output: ") + std::strerror(error));
  return 1;
}

}  // namespace

// The program begins here, before any window exists. A bad option starts
// nothing: the usage goes to standard error with status 2.
int main(int argc, char** argv) {
  PrepareStandardStreams();
  Options o = ParseOptions({argv + 1, argv + argc}, std::getenv("PORON_NO_DIALOG"));
  std::string why;
  std::string folder = RecordDir(&why);
  std::string usage =
      UsageText(folder.empty() ? "no folder (" + why + ")" : PlaceName(folder + "record.dat"));
  switch (o.action) {
    case Options::Help: return Answer(usage + "\n");
    case Options::Version: return Answer(VersionText());
    case Options::Bad: Warn(BadArgumentText(o) + "\n" + usage); return 2;
    case Options::Play: break;
  }
  SetWindowed(o.windowed);
  SetFailureDialog(o.dialog);
  RunGame();
}
