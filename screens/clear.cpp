// The two endings of a stage: the flier falls and the clear banner grows out
// of where it landed; or the game-over picture is uncovered.
#include "screens/clear.h"

#include "game/colours.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"

int32_t ClearTick;
RECT ClearRect;
int16_t ClearSteps;
RECT OverRect;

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
  ClipBlit(FlierPose(Flier.Pose), Flier.X, Flier.Y);
  BltFast(ClipX, ClipY, Surf[Flier.GoingRight ? PicPoRight : PicPoLeft], ClipSrc);
  Flier.Y = int16_t(Flier.Y + FallDY);
  if (Flier.Y >= 470) Flier.Y = LandedAt;
  ClearRect = RECT{Flier.X, 480, Flier.X, 480};
  ClearTick = GetTick();
  ClearSteps = 0;
}

// Every step widens the banner by 26 and heightens it by 4, shifting it by s
// so that it ends up near the middle wherever the flier landed.
void GrowStep() {
  ClearTick = GetTick();
  if (!SavePrompt) ClearSteps = int16_t(ClearSteps + 1);
  int16_t s = int16_t((Flier.X - 55) / 20);  // truncated toward zero
  if (ClearRect.Top >= GrowUntil) {
    ClearRect.Left = ClearRect.Left - s;
    ClearRect.Right = ClearRect.Right - s + 26;
    ClearRect.Top = ClearRect.Top - 12;
    ClearRect.Bottom = ClearRect.Bottom - 12 + 4;
  }
}

// One surface serves the whole sequence; it is made again only when the
// picture wanted changes, since decoding it every frame would cost the frame.
void DrawBanner() {
  PictureId wanted = Stage == 4 ? PicGClear : PicClear;
  if (!ClearSurf || ClearSurf->pic != wanted) {
    ReleaseSurface(ClearSurf);
    ClearSurf = LoadSurface(wanted);
    SetColorKey(ClearSurf);
  }
  BltStretch(ClearRect, ClearSurf, WholeRect(ClearSurf));
}

void NextStage() {
  Stage = int16_t(Stage + 1);
  Flier.Hits = 0;
  if (Stage == 2) ResetQuiz();
  ClearSteps = 0;
  InitStage();
}

}  // namespace

void RunClear() {
  if (Flier.Y < Landed && TickPassed(ClearTick, FallMs)) FallStep();
  if (Flier.Y < Landed) return;
  Flier.Placed = false;
  if (TickPassed(ClearTick, GrowMs)) GrowStep();
  DrawBanner();
  if (ClearSteps < HoldSteps) return;
  if (Stage == 4) {
    Completed = true;
    ClearSteps = HoldSteps;
  } else {
    NextStage();
  }
}

void DrawGameOver() {
  if (!GameOver) return;
  if (TickPassed(AnimTick, RevealMs)) {
    OverRect.Right = OverRect.Right + 30;
    if (OverRect.Right >= OverW) OverRect.Right = OverW;
    AnimTick = GetTick();
  }
  OverRect.Bottom = Surf[PicGameOver]->h;
  BltFast(95, 220, Surf[PicGameOver], OverRect);
  if (OverRect.Right == OverW) {
    SetFontSize(20);
    SetForeColor(LightBlue);
    DrawText(70, 290, "SHIFTキーを押すとゲームを再開します。");
  }
}
