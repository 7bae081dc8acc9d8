// The two endings of a stage: the flier falls and the clear banner grows out
// of where it landed; or the game-over picture is uncovered.
#include "screens/clear.h"

#include "game/colours.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"

namespace {

constexpr int32_t FallMs = 50, GrowMs = 100, RevealMs = 100;
constexpr int16_t FallDY = 15;
constexpr int16_t Landed = 480;     // the flier is down once its top is here
constexpr int16_t LandedAt = 485;   // where the last fall step leaves it
constexpr int32_t GrowUntil = 240;  // the banner grows while its top is this low
constexpr int16_t HoldSteps = 50;   // growth and hold steps before the sequence ends
constexpr int32_t OverW = 450;

// The flier keeps the pose and the facing it had when it was hit.
void FallStep() {
  ClipBlit(FlierPose(Game.Flier.Pose), Game.Flier.X, Game.Flier.Y);
  BltFast(ClipX, ClipY, Assets.Surf[Game.Flier.GoingRight ? PicPoRight : PicPoLeft], ClipSrc);
  Game.Flier.Y = int16_t(Game.Flier.Y + FallDY);
  if (Game.Flier.Y >= 470) Game.Flier.Y = LandedAt;
  Game.ClearRect = RECT{Game.Flier.X, 480, Game.Flier.X, 480};
  Game.ClearTick = GetTick();
  Game.ClearSteps = 0;
}

// Every step widens the banner by 26 and heightens it by 4, shifting it by s
// so that it ends up near the middle wherever the flier landed.
void GrowStep() {
  Game.ClearTick = GetTick();
  if (!Game.SavePrompt) Game.ClearSteps = int16_t(Game.ClearSteps + 1);
  int16_t s = int16_t((Game.Flier.X - 55) / 20);  // truncated toward zero
  if (Game.ClearRect.Top >= GrowUntil) {
    Game.ClearRect.Left = Game.ClearRect.Left - s;
    Game.ClearRect.Right = Game.ClearRect.Right - s + 26;
    Game.ClearRect.Top = Game.ClearRect.Top - 12;
    Game.ClearRect.Bottom = Game.ClearRect.Bottom - 12 + 4;
  }
}

// One surface serves the whole sequence; it is made again only when the
// picture wanted changes, since decoding it every frame would cost the frame.
void DrawBanner() {
  PictureId wanted = Game.Stage == 4 ? PicGClear : PicClear;
  if (!Assets.ClearSurf || Assets.ClearSurf->pic != wanted) {
    ReleaseSurface(Assets.ClearSurf);
    Assets.ClearSurf = LoadSurface(wanted);
    SetColorKey(Assets.ClearSurf);
  }
  BltStretch(Game.ClearRect, Assets.ClearSurf, WholeRect(Assets.ClearSurf));
}

void NextStage() {
  Game.Stage = int16_t(Game.Stage + 1);
  Game.Flier.Hits = 0;
  if (Game.Stage == 2) ResetQuiz();
  Game.ClearSteps = 0;
  InitStage();
}

}  // namespace

void RunClear() {
  if (Game.Flier.Y < Landed && TickPassed(Game.ClearTick, FallMs)) FallStep();
  if (Game.Flier.Y < Landed) return;
  Game.Flier.Placed = false;
  if (TickPassed(Game.ClearTick, GrowMs)) GrowStep();
  DrawBanner();
  if (Game.ClearSteps < HoldSteps) return;
  if (Game.Stage == 4) {
    Game.Completed = true;
    Game.ClearSteps = HoldSteps;
  } else {
    NextStage();
  }
}

void DrawGameOver() {
  if (!Game.GameOver) return;
  if (TickPassed(Game.AnimTick, RevealMs)) {
    Game.OverRect.Right = Game.OverRect.Right + 30;
    if (Game.OverRect.Right >= OverW) Game.OverRect.Right = OverW;
    Game.AnimTick = GetTick();
  }
  Game.OverRect.Bottom = Assets.Surf[PicGameOver]->h;
  BltFast(95, 220, Assets.Surf[PicGameOver], Game.OverRect);
  if (Game.OverRect.Right == OverW) {
    SetFontSize(20);
    SetForeColor(LightBlue);
    DrawText(70, 290, "SHIFTキーを押すとゲームを再開します。");
  }
}
