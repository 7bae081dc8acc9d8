// The page's clock, its input, the record in localStorage and the end of the
// program. The JavaScript side lives in page/glue.js as the global Poron.
#include <emscripten.h>

#include <cstdio>

#include "platform/events.h"
#include "platform/leave_program.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/web/web.h"

// The JavaScript side, in page/glue.js; clang-format would mangle it.
// clang-format off
// The next queued input event as kind, a, b; false when there is none.
EM_JS(int, JsTakeEvent, (int32_t* out), {
  const e = Poron.events.shift();
  if (!e) return 0;
  HEAP32[out >> 2] = e[0];
  HEAP32[(out >> 2) + 1] = e[1];
  HEAP32[(out >> 2) + 2] = e[2];
  return 1;
});
// The stored record as bytes: the count, or -1 when it cannot be read, -2 when
// there is none.
EM_JS(int, JsReadRecord, (const char* key, uint8_t* buf, int size), {
  return Poron.readRecord(UTF8ToString(key), HEAPU8.subarray(buf, buf + size));
});
// Stores the bytes; false when the browser refuses (storage full or off).
EM_JS(int, JsWriteRecord, (const char* key, const uint8_t* data, int size), {
  return Poron.writeRecord(UTF8ToString(key), HEAPU8.slice(data, data + size)) ? 1 : 0;
});
// Copies an entry as it stands: 1 when copied, 0 when the browser refuses,
// -2 when there is none, -3 when the copy's key is taken.
EM_JS(int, JsCopyRecord, (const char* from, const char* to), {
  return Poron.copyRecord(UTF8ToString(from), UTF8ToString(to));
});
EM_JS(void, JsShowEnd, (int status, const char* why), { Poron.showEnd(status, UTF8ToString(why)); });
// The names the page must share with the program, so that it holds no copy
// (the key codes the build writes into the page, from the same header).
EM_JS(void, JsNameInput, (int keyDown, int keyUp, int mouseMove, int buttonDown, int buttonUp, int focusLost,
                          int hidden), {
  Poron.names.events = {keyDown, keyUp, mouseMove, buttonDown, buttonUp, focusLost, hidden};
});
// clang-format on

namespace {

int64_t tick;

// The record is one localStorage entry per file name, the folder left out:
// the page has only one.
std::string StorageKey(const std::string& path) {
  return "poron-breaker/" + path.substr(path.find_last_of('/') + 1);
}

std::string NotKept(const std::string& path) {
  return "the browser would not keep " + StorageKey(path) + " in its local storage";
}

}  // namespace

void web::SetTick(int64_t ms) { tick = ms; }

// The due time of the frame the game is in, not the moment it runs, so that
// frames are always 30 ms apart to the game, wherever the screen's vsyncs fall.
int32_t GetTick() { return int32_t(uint32_t(uint64_t(tick))); }

void SeedRandomSource() {
  SeedRandom(uint64_t(emscripten_get_now() * 1000) ^ uint64_t(emscripten_random() * 4294967296.0));
}

// The page queues its input as the program names it (PoronNamePage).
void DoEvents() {
  int32_t e[3];
  while (JsTakeEvent(e)) DispatchInput({InputEvent::Kind(e[0]), e[1], e[2]});
}

// The browser cannot be waited on: the animation frames pace the game, so a
// wait only hands over what has come.
void WaitEvents(int32_t) { DoEvents(); }

// The page's console (console.warn) takes the game's UTF-8 as it is.
void Warn(const std::string& text) { std::fprintf(stderr, "poron: %s\n", text.c_str()); }

std::string ProgramDir() { return "./"; }
std::string DataDir() { return "./data/"; }
std::string RecordDir(std::string*) { return "./"; }
std::string OldRecordDir() { return ""; }
// localStorage has no folders to make.
bool MakeFolders(const std::string&, std::vector<std::string>* made, std::string*) {
  made->clear();
  return true;
}
void RemoveFolders(const std::vector<std::string>&) {}
// The console is read by a player who can only find the storage key.
std::string PlaceName(const std::string& path) { return "localStorage \"" + StorageKey(path) + "\""; }
void SetFailureDialog(bool) {}
void SetWindowed(bool) {}

long ReadFileBytes(const std::string& path, void* buf, std::size_t size, bool* missing, std::string* why) {
  int got = JsReadRecord(StorageKey(path).c_str(), static_cast<uint8_t*>(buf), int(size));
  *missing = got == -2;
  if (got == -1) *why = "is not a record the game wrote (not hexadecimal bytes)";
  return got < 0 ? -1 : long(got);
}

// A refused entry is copied to the backup's key as it is stored, before the
// first save over it: one that is not hex at all is kept whole too. An entry
// kept there before is never replaced.
bool KeepAsBackup(const std::string& path, const std::string& backup, std::string* why) {
  int copied = JsCopyRecord(StorageKey(path).c_str(), StorageKey(backup).c_str());
  if (copied == 1 || copied == -2) return true;
  *why = copied == -3 ? PlaceName(backup) + " is taken" : NotKept(backup);
  return false;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* why) {
  if (JsWriteRecord(StorageKey(path).c_str(), static_cast<const uint8_t*>(data), int(size))) return true;
  *why = NotKept(path);
  return false;
}

void LeaveProgram(int status, const std::string& why) {
  JsShowEnd(status, why.c_str());
  throw web::Ended{};
}

EMSCRIPTEN_KEEPALIVE void PoronNamePage() {
  using K = InputEvent;
  JsNameInput(K::KeyDown, K::KeyUp, K::MouseMove, K::ButtonDown, K::ButtonUp, K::FocusLost, K::Hidden);
}
