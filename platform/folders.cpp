// Making the record's folder on the first save on a POSIX system: the Linux
// backends' (SDL and headless), and the headless tests' under Node.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files_posix.h"
#include "platform/system.h"

bool MakeFolders(const std::string& path, std::vector<std::string>* made, std::string* why) {
  made->clear();
  std::string folder;
  auto fail = [&](const std::string& what) {
    *why = PlaceName(folder) + ": " + what;
    RemoveFolders(*made);
    made->clear();
    return false;
  };
  // One step at a time, so each folder we make (and only those) is the
  // player's alone, as a folder under their data home should be.
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    if (part.empty()) continue;
    folder = (std::filesystem::path(folder) / part).string();
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fail("not a folder");
      continue;
    }
    if (errno != ENOENT || mkdir(folder.c_str(), 0700) != 0) return fail(PlainReason(errno));
    made->push_back(folder);
    chmod(folder.c_str(), 0700);  // whatever the umask took away
  }
  if (folder.empty()) return fail("not a folder");
  return true;
}

void RemoveFolders(const std::vector<std::string>& made) {
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder) rmdir(folder->c_str());
}
