// The real window, sound device and message loop under a desktop (Wine and
// Xvfb here): the picture shows, the pacing wait sleeps, posted keys and
// pointer moves reach the handlers mapped as the game wants them, focus loss
// forgets held keys, a minimised window is out of sight and out of hearing,
// and the window's close ends the program with status 0.
// Prints one line per check; any failed check ends with status 3.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/win32/win32.h"

namespace {

std::vector<int> keysDown, keysUp;
int32_t lastX = -1, lastY = -1;
int hidden;
int failures;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!ok) ++failures;
}

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto s = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
  return s(kernel) + s(user);
}

struct Second {
  int frames = 0, ms = 0;
  double cpu = 0, flipMs = 0;
};

// A second of frames as the game's loop paces them, each flipped and with a cue.
Second FramesInASecond() {
  Second out;
  int32_t start = GetTick();
  double cpu = CpuSeconds();
  int64_t flipTicks = 0;
  LARGE_INTEGER f0, f1, freq;
  QueryPerformanceFrequency(&freq);
  for (int32_t frameTick = start; GetTick() - start < 1000; ++out.frames) {
    while (GetTick() < frameTick + 30) WaitEvents(frameTick + 30 - GetTick());
    frameTick = GetTick();
    QueryPerformanceCounter(&f0);
    Flip();
    QueryPerformanceCounter(&f1);
    flipTicks += f1.QuadPart - f0.QuadPart;
    PlayCue(0, (out.frames % 3 - 1) * 3200);
    DoEvents();
  }
  out.ms = GetTick() - start;
  out.cpu = CpuSeconds() - cpu;
  out.flipMs = flipTicks * 1000.0 / freq.QuadPart / out.frames;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  SetFailureDialog(false);
  bool windowed = argc > 1 && std::string(argv[1]) == "--windowed";
  SetWindowed(windowed);
  InitDisplay();
  SetEventHandlers({[](int16_t vk) { keysDown.push_back(vk); }, [](int16_t vk) { keysUp.push_back(vk); },
                    [](int32_t x, int32_t y) {
                      lastX = x;
                      lastY = y;
                    },
                    [] { ++hidden; }});
  InitSound(ProgramDir() + "data/");
  Surface& bb = BackBuffer();
  for (int i = 0; i < ScreenW * ScreenH; ++i) bb.px[i] = uint16_t(i);
  // Seconds of frames at the game's pace: the wait must sleep, not spin, and
  // never let frames come faster than the pace. A machine whose cores are all
  // taken can hold the program back for a while, so the count is looked at
  // over up to five seconds, and one second at the pace is enough.
  Second second;
  for (int tries = 0; tries < 5; ++tries) {
    second = FramesInASecond();
    if (second.frames >= 28) break;  // at the pace, or faster, which fails below
  }
  WinRect client;
  GetClientRect(GameWindow(), &client);
  std::printf("client %ldx%ld, %d frames in %d ms, CPU %.0f ms, Flip %.2f ms a frame\n", client.right,
              client.bottom, second.frames, second.ms, second.cpu * 1000, second.flipMs);
  if (windowed) {
    // The largest whole multiple of the screen that fits the work area.
    WinRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    bool multiple = client.right % ScreenW == 0 && client.bottom == client.right / ScreenW * ScreenH;
    int next = client.right / ScreenW + 1;
    Check(multiple && (ScreenW * next > work.right - work.left || ScreenH * next > work.bottom - work.top),
          "the window is the largest whole multiple of 640x480 that fits");
  }
  Check(second.frames >= 28 && second.frames <= 34, "about 33 frames of 30 ms in a second");
  Check(second.cpu < 0.5, "the pacing wait sleeps");
  // Keys as the window receives them.
  HWND w = GameWindow();
  PostMessageW(w, WM_KEYDOWN, VK_SHIFT, 0);
  PostMessageW(w, WM_KEYDOWN, VK_SHIFT, LPARAM(1) << 30);  // an automatic repeat
  PostMessageW(w, WM_KEYDOWN, 'N', 0);
  PostMessageW(w, WM_KEYUP, 'N', LPARAM(3) << 30);
  PostMessageW(w, WM_SYSKEYDOWN, VK_MENU, LPARAM(1) << 29);
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  WaitEvents(50);
  Check(keysDown == std::vector<int>({16, 16, 'N', 18}), "key-downs with the repeat, Alt among them");
  Check(keysUp == std::vector<int>({'N'}), "the key-up");
  const uint8_t* keys = GetKeyboardState();
  Check(keys[16] == 0x80 && keys[1] == 0x80 && keys['N'] == 0x80,
        "held keys, the left button and a tap between two looks in the key state");
  keys = GetKeyboardState();
  Check(keys[16] == 0x80 && keys['N'] == 0, "the tap counts for one look only");
  // The pointer, mapped from the client area to the 640x480 screen.
  Viewport v = FitPicture(client.right, client.bottom);
  PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(v.x + v.w / 2, v.y + v.h / 2));
  WaitEvents(50);
  Check(lastX == 320 && lastY == 240, "the pointer in the middle of the picture is (320, 240)");
  PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 1, client.bottom - 1));
  WaitEvents(50);
  Check(lastX == 639 && lastY == 479, "the pointer in the far corner is clamped to (639, 479)");
  // F11 and Alt+Enter switch the screen and never reach the game.
  size_t downs = keysDown.size(), ups = keysUp.size();
  auto framed = [&] { return (GetWindowLongPtrW(w, GWL_STYLE) & WS_CAPTION) != 0; };
  bool wasFramed = framed();
  PostMessageW(w, WM_KEYDOWN, VK_F11, 0);
  PostMessageW(w, WM_KEYDOWN, VK_F11, LPARAM(1) << 30);
  PostMessageW(w, WM_KEYUP, VK_F11, LPARAM(3) << 30);
  WaitEvents(50);
  bool switched = framed() != wasFramed;
  PostMessageW(w, WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29);
  PostMessageW(w, WM_SYSKEYUP, VK_RETURN, LPARAM(1) << 29 | LPARAM(3) << 30);
  WaitEvents(50);
  Check(switched && framed() == wasFramed, "F11 and Alt+Enter switch the screen and back");
  Check(keysDown.size() == downs && keysUp.size() == ups, "the screen keys never reach the game");
  PostMessageW(w, WM_KILLFOCUS, 0, 0);
  WaitEvents(50);
  keys = GetKeyboardState();
  Check(keys[16] == 0 && keys[1] == 0, "losing the focus forgets held keys");
  Check(hidden == 0, "losing the focus is no going out of sight");
  // Minimised, the game hears it is out of sight and the cues fall silent
  // (with no sound device there are no buffers to ask: volume 1).
  long level = CueBufferVolume(0);
  ShowWindow(w, SW_MINIMIZE);
  WaitEvents(50);
  Check(hidden == 1, "a minimised window reaches the game as out of sight");
  Check(level == 1 ? CueBufferVolume(0) == 1 : CueBufferVolume(0) == DSBVOLUME_MIN,
        "minimised, the cues are silent");
  ShowWindow(w, SW_RESTORE);
  WaitEvents(50);
  Check(hidden == 1 && CueBufferVolume(0) == level, "shown again, the cues sound as before");
  std::printf("cue volume %ld shown, minimised %s\n", level, level == 1 ? "(no sound device)" : "silent");
  bool playing = false;
  MusicOpen(ProgramDir() + "data/d01.mid");
  MusicPlay();
  std::printf("music: status %s\n", MusicStatus(&playing) ? (playing ? "playing" : "not playing") : "none");
  if (failures) {
    RestoreDisplay();
    return 3;
  }
  // The window's close: a player's quit, from the message loop.
  PostMessageW(w, WM_CLOSE, 0, 0);
  for (;;) WaitEvents(100);
}
