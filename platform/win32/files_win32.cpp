// Raw file reads and atomic writes on Windows. Every
// path arrives as UTF-8 and goes to the system as UTF-16, so a folder named
// in Japanese works whatever the player's code page.
#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/system.h"
#include "platform/win32/win32.h"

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

// The process that made a temporary file of ours beside `stem`, from its name
// alone (UniqueName's): 0 for any other name.
DWORD MakerOf(const std::wstring& name, const std::wstring& stem) {
  std::wsmatch fields;
  std::wstring rest = name.compare(0, stem.size(), stem) == 0 ? name.substr(stem.size()) : L"";
  if (!std::regex_match(rest, fields, std::wregex(LR"(\.([0-9]{1,10})-[0-9a-f]+-[0-9]+\.tmp)"))) return 0;
  return DWORD(std::stoull(fields[1].str()));
}

// A process we may not look at is taken as running.
bool StillRuns(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  bool runs = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

// A save killed between making its temporary and the rename leaves it behind,
// holding a game nobody will read. Only our own names are cleared, only plain
// files (never a link or a folder), only once their process has ended.
void ClearStaleTemporaries(const std::wstring& target) {
  std::wstring folder = target.substr(0, target.find_last_of(L'\\') + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    DWORD maker = MakerOf(found.cFileName, target.substr(folder.size()));
    if (maker == 0 || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        StillRuns(maker))
      continue;
    DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

HANDLE CreateUnique(const std::wstring& base, DWORD flags, std::wstring* name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    *name = UniqueName(base);
    HANDLE h = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing, std::string* why) {
  *missing = false;
  Handle f{CreateFileW(WinPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    *missing = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
    // A folder cannot be opened as a file at all: say what it is, not "access denied".
    DWORD attributes = GetFileAttributesW(WinPath(path).c_str());
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    *why = folder ? "is a directory" : SystemReason(e);
    return -1;
  }
  if (!IsRegularFile(f.h)) {
    *why = "is not a regular file";
    return -1;
  }
  std::size_t got = 0;
  while (got < size) {
    DWORD n = 0;
    DWORD want = DWORD(std::min<std::size_t>(size - got, 1u << 30));
    if (!ReadFile(f.h, static_cast<char*>(buf) + got, want, &n, nullptr)) {
      *why = SystemReason(GetLastError());
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return long(got);
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  std::wstring target = WinPath(path), tmp;
  ClearStaleTemporaries(target);
  Handle f{CreateUnique(target, FILE_ATTRIBUTE_NORMAL, &tmp)};
  auto fail = [&](const char* what, const std::string& name) {
    DWORD e = GetLastError();
    *why = std::string(what) + " " + PlaceName(name) + ": " + SystemReason(e);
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

// The refused record is moved aside whole, whatever it is: a rename keeps the
// thing itself and follows nothing, and without leave to replace, the system
// refuses a name that is taken.
bool KeepAsBackup(const std::string& path, const std::string& backup, std::string* why) {
  if (MoveFileExW(WinPath(path).c_str(), WinPath(backup).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  DWORD e = GetLastError();
  if (e == ERROR_FILE_NOT_FOUND) return true;  // nothing left to keep
  *why = "cannot keep " + PlaceName(path) + " as " + PlaceName(backup) + ": " + SystemReason(e);
  return false;
}

bool MakeFolders(const std::string& path, std::vector<std::string>* made, std::string* why) {
  made->clear();
  for (std::size_t at = path.find('/', 3); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string part = path.substr(0, at);
    if (CreateDirectoryW(WinPath(part).c_str(), nullptr)) {
      made->push_back(part);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
      *why = "cannot make the folder " + PlaceName(part) + ": " + SystemReason(GetLastError());
      RemoveFolders(*made);
      made->clear();
      return false;
    }
  }
  return true;
}

void RemoveFolders(const std::vector<std::string>& made) {
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
    RemoveDirectoryW(WinPath(*folder).c_str());
}

// Shown whole (Windows paths are short enough) and as the player sees them in
// Explorer and types them: with backslashes. The game keeps '/' inside.
std::string PlaceName(const std::string& path) {
  std::string shown = ShownText(path);
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
}
