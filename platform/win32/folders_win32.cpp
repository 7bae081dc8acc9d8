// The game's folders on Windows: the data beside the program, and the
// record beside it too when that folder can be written.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <shlobj.h>  // first: the shell's headers need the system's own RECT

#include <algorithm>

#include "platform/system.h"
#include "platform/win32/files_win32.h"
#include "platform/win32/win32.h"

namespace {

std::string Slashed(std::wstring folder) {
  std::replace(folder.begin(), folder.end(), L'\\', L'/');
  std::string dir = Narrow(folder);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool CanWriteIn(const std::string& dir) {
  std::wstring probe;
  HANDLE h = CreateUnique(WinPath(dir) + L"poron-probe", FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                          &probe);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);  // and the file goes with it
  return true;
}

std::string RoamingAppData() {
  wchar_t* path = nullptr;
  std::string dir;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) dir = Slashed(path);
  CoTaskMemFree(path);
  return dir;
}

}  // namespace

std::string DataDir() { return ProgramDir() + "data/"; }

std::string ChooseRecordDir(const std::string& programDir, const std::string& appData, std::string* old) {
  old->clear();
  if (CanWriteIn(programDir) || appData.empty()) return programDir;
  // A record kept beside the program before is still read, never written.
  *old = programDir;
  return appData + "PoronBreaker/";
}

// Beside the program, as the game always kept it, when that folder can be
// written (an unpacked zip); under Program Files, the player's roaming
// application data instead, so a save never fails for want of a place.
std::string RecordDir(std::string*) {
  std::string old;
  return ChooseRecordDir(ProgramDir(), RoamingAppData(), &old);
}

std::string OldRecordDir() {
  std::string old;
  ChooseRecordDir(ProgramDir(), RoamingAppData(), &old);
  return old;
}
