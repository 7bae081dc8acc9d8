// Raw file reads, atomic writes and the game's folders on Windows. Every
// path arrives as UTF-8 and goes to the system as UTF-16, so a folder named
// in Japanese works whatever the player's code page.
#include "platform/win32/win32.h"

#include <algorithm>
#include <cstdio>

#include "platform/system.h"
#include "platform/win32/files_win32.h"

namespace {

// Closes a handle on every way out of a scope.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// A plain file on a disk: not a folder, a device, a pipe or a console,
// whose read could block or never end.
bool IsRegularFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string Slashed(std::wstring folder) {
  std::replace(folder.begin(), folder.end(), L'\\', L'/');
  std::string dir = Narrow(folder);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A name no earlier run can have left behind: the process, the moment and a
// count. CREATE_NEW refuses a name that exists, so a stale or planted file
// (or link) under it is never followed nor reused.
std::wstring UniqueName(const std::wstring& base) {
  static unsigned count;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  wchar_t tail[64];
  std::swprintf(tail, 64, L".%lu-%llx-%u.tmp", GetCurrentProcessId(), (unsigned long long)now.QuadPart,
                ++count);
  return base + tail;
}

HANDLE CreateUnique(const std::wstring& base, DWORD flags, std::wstring* name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    *name = UniqueName(base);
    HANDLE h = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

bool CanWriteIn(const std::string& dir) {
  std::wstring probe;
  Handle h{CreateUnique(WinPath(dir) + L"poron-probe", FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                        &probe)};
  return h.h != INVALID_HANDLE_VALUE;
}

std::string RoamingAppData() {
  wchar_t* path = nullptr;
  std::string dir;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) dir = Slashed(path);
  CoTaskMemFree(path);
  return dir;
}

}  // namespace

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing) {
  *missing = false;
  Handle f{CreateFileW(WinPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    *missing = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
    return -1;
  }
  if (!IsRegularFile(f.h)) return -1;
  std::size_t got = 0;
  while (got < size) {
    DWORD n = 0;
    DWORD want = DWORD(std::min<std::size_t>(size - got, 1u << 30));
    if (!ReadFile(f.h, static_cast<char*>(buf) + got, want, &n, nullptr)) return -1;
    if (n == 0) break;
    got += n;
  }
  return long(got);
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  std::wstring target = WinPath(path), tmp;
  Handle f{CreateUnique(target, FILE_ATTRIBUTE_NORMAL, &tmp)};
  auto fail = [&](const char* what, const std::string& name) {
    DWORD e = GetLastError();
    *why = std::string(what) + " " + name + ": " + SystemReason(e);
    if (f.h != INVALID_HANDLE_VALUE) CloseHandle(f.h);
    f.h = INVALID_HANDLE_VALUE;
    if (!tmp.empty()) DeleteFileW(tmp.c_str());
    return false;
  };
  if (f.h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    tmp.clear();  // it was never ours
    SetLastError(e);
    return fail("cannot create a temporary file beside", path);
  }
  std::string tmpName = Narrow(tmp);
  std::size_t done = 0;
  while (done < size) {
    DWORD n = 0;
    DWORD want = DWORD(std::min<std::size_t>(size - done, 1u << 30));
    if (!WriteFile(f.h, static_cast<const char*>(data) + done, want, &n, nullptr) || n == 0)
      return fail("cannot write", tmpName);
    done += n;
  }
  if (!FlushFileBuffers(f.h)) return fail("cannot flush", tmpName);
  HANDLE h = f.h;
  f.h = INVALID_HANDLE_VALUE;
  if (!CloseHandle(h)) return fail("cannot flush", tmpName);
  if (!MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail("cannot replace", path);
  return true;
}

std::string DataDir() { return ProgramDir() + "data/"; }

std::string ChooseRecordDir(const std::string& programDir, const std::string& appData) {
  if (CanWriteIn(programDir) || appData.empty()) return programDir;
  std::string dir = appData + "PoronBreaker/";
  // A failure to make it shows up, with its reason, at the first save.
  CreateDirectoryW(WinPath(dir).c_str(), nullptr);
  return dir;
}

// Beside the program, as the game always kept it, when that folder can be
// written (an unpacked zip); under Program Files, the player's roaming
// application data instead, so a save never fails for want of a place.
std::string RecordDir() {
  static const std::string dir = ChooseRecordDir(ProgramDir(), RoamingAppData());
  return dir;
}
