/*
 * Plays the game from its live state: each Play call reads Game, decides mouse and key events, and
 * hands every one both to the headless backend and to `queued`, so the caller gets back exactly
 * what this frame sent. The paddle aims at the falling ball's landing point, otherwise at a live
 * item, otherwise under the ball, always searching outward for a spot outside the danger
 * intervals. Mouse position, the held fire key and the continue answer persist between frames and
 * are cleared only by Reset. Format and Parse turn a recorded timeline into text and back.
 */
#include "tests/support/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/ball.h"
#include "game/drops.h"
#include "game/quiz.h"
#include "game/shots.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/keys.h"
#include "screens/clear.h"
#include "screens/records.h"

namespace autoplayer {
namespace {

using headless::Event;

// Holds only the current Play call's events; Play clears it first.
std::vector<Event> queued;
// Remembered across frames so a mouse move or a fire-key change is sent only when it differs from
// last time.
bool spaceDown;
int lastMouse = -1;
bool continueSaved;

void Queue(Event e) {
  headless::Push(e);
  queued.push_back(e);
}
void Tap(int16_t vk) {
  Queue({Event::KeyDown, vk});
  Queue({Event::KeyUp, vk});
}

// Where the falling ball will cross the paddle line, following the side bounces.
int LandingX(const Actor& b) {
  // Steps the ball up to 400 times until y reaches 420, flipping dx outside 1..610. E.g. x 600, dx
  // 8, y 400, DY 8: 608 at y 408, 616 at y 416, then dx flips and x returns 608 at y 424.
  int x = b.X, y = b.Y, dx = b.DX;
  for (int i = 0; i < 400 && y < 420; ++i) {
    if (x < 1 || x > 610) dx = -dx;
    x += dx;
    y += b.DY;
  }
  return x;
}

struct Interval {
  int lo, hi;  // PadX values strictly between lo and hi are struck
};

// PadX values at which a falling dropping or block would strike the bare paddle.
std::vector<Interval> Dangers() {
  std::vector<Interval> out;
  // With any shield up nothing counts as dangerous, so the paddle takes hits freely.
  if (Game.ShieldCount > 0) return out;
  for (const Actor& d : Game.Drops)
    if (d.Live && d.Y > 200) out.push_back({d.X - 64, d.X + 30});
  if (Game.Stage == 4)
    for (auto& column : Game.WallFall)
      for (const Actor& w : column)
        if (w.Live && w.DY > 0 && w.Y > 200) out.push_back({w.X - 64, w.X + 53});
  return out;
}

bool Safe(int padX, const std::vector<Interval>& dangers) {
  for (const Interval& d : dangers)
    if (padX > d.lo && padX < d.hi) return false;
  return true;
}

// The safe paddle place nearest to `want`, preferring the range [lo, hi].
int Choose(int want, int lo, int hi, const std::vector<Interval>& dangers) {
  // First searches outward within [lo, hi] clipped to the screen, then anywhere on it; returns
  // `want` unchanged only if no spot is safe.
  for (int off = 0; off < 640; ++off)
    for (int x : {want - off, want + off})
      if (x >= std::max(lo, 0) && x <= std::min(hi, 639) && Safe(x, dangers)) return x;
  for (int off = 0; off < 640; ++off)
    for (int x : {want - off, want + off})
      if (x >= 0 && x <= 639 && Safe(x, dangers)) return x;
  return want;
}

int PaddleTarget() {
  auto dangers = Dangers();
  // The ball index is capped at 2.
  const Actor& b = Game.Balls[std::min<int>(Game.BallNo, 2)];
  if (b.DY > 0) {
    int x = LandingX(b);
    // Prefers the paddle's left edge 22 left of the landing point, allowing 60 left to 16 right.
    return Choose(x - 22, x - 60, x + 16, dangers);
  }
  if (Game.Item.Live) return Choose(Game.Item.X + 18, Game.Item.X - 60, Game.Item.X + 96, dangers);
  return Choose(std::clamp<int>(b.X - 22, 0, 639), 0, 639, dangers);
}

// Straight up, when something is about to fall into the paddle's column.
bool WantShot() {
  // Firing only from stage 3, with ammunition left and fewer than three shields.
  if (Game.Stage < 3 || Game.ShotsFired >= Game.AmmoLimit || Game.ShieldCount >= 3) return false;
  // The paddle's middle, 32 right of PadX.
  int column = int(Game.PadX) + 32;
  for (const Actor& d : Game.Drops)
    if (d.Live && column >= d.X - 10 && column <= d.X + 30) return true;
  if (Game.Stage == 4)
    for (auto& c : Game.WallFall)
      for (const Actor& w : c)
        if (w.Live && w.DY > 0 && column >= w.X - 10 && column <= w.X + 53) return true;
  return false;
}

}  // namespace

void Reset(bool continueSaved_) {
  queued.clear();
  spaceDown = false;
  lastMouse = -1;
  continueSaved = continueSaved_;
}

std::vector<Event> Play() {
  queued.clear();
  int32_t now = headless::Tick();
  if (Game.Stage == 0) {
    if (Game.TitleStep == 2) Tap(VkN);
    // The continue question is answered only once 600 ticks have passed since AnswerTick.
    if (Game.TitleStep == 3 && now > Game.AnswerTick + 600) Tap(continueSaved ? VkY : VkN);
    return queued;
  }
  // Sends nothing at all while the game is completed or the save prompt is up.
  if (Game.Completed || Game.SavePrompt) return queued;
  if (Game.Paused) Tap(VkControl);  // whoever paused, play goes on
  if (Game.QuizOn) Tap(QuizTable[Game.QuizNo].key);
  // SHIFT starts a stage whose time is still zero, or answers game over once its picture's right
  // edge reaches 450.
  if ((Game.WaitStart && Game.StageTime[Game.Stage] == 0) || (Game.GameOver && Game.OverRect.Right == 450))
    Tap(VkShift);
  int target = PaddleTarget();
  if (target != lastMouse) {
    Queue({Event::MouseMove, target, 300});
    lastMouse = target;
  }
  bool shoot = WantShot();
  if (shoot != spaceDown) {
    Queue({shoot ? Event::KeyDown : Event::KeyUp, VkSpace});
    spaceDown = shoot;
  }
  return queued;
}

std::string Format(const std::vector<Input>& inputs) {
  std::ostringstream out;
  for (const Input& in : inputs)
    out << in.frame << ' ' << int(in.event.kind) << ' ' << in.event.a << ' ' << in.event.b << '\n';
  return out.str();
}

std::vector<Input> Parse(const std::string& text) {
  std::vector<Input> out;
  std::istringstream in(text);
  Input i{};
  int kind;
  // Reads until the first incomplete line; `i` is reused, so each entry is a copy.
  while (in >> i.frame >> kind >> i.event.a >> i.event.b) {
    i.event.kind = Event::Kind(kind);
    out.push_back(i);
  }
  return out;
}

}  // namespace autoplayer
