// Start-up, the 30-ms frame loop and the failure path.
#include "app/run_game.h"

#include "app/draw_frame.h"
#include "app/fail_and_end.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/music.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/input.h"
#include "screens/records.h"

int32_t FrameTick;

namespace {

// Surfaces in the order they are made, and the ones that get the black key.
constexpr PictureId LoadOrder[] = {PicHaikei1, PicTitle1,   PicTitle2, PicPoRight, PicPoLeft,   PicRogo,
                                   PicBlock,   PicBlock2,   PicBall,   PicPad,     PicBakuhatu, PicFun,
                                   PicBaliyer, PicGameOver, PicTama,   PicKago,    PicBlock3,   PicBlock4};
constexpr PictureId KeyOrder[] = {PicTitle1, PicTitle2, PicPoRight,  PicPoLeft, PicBall,    PicPad,
                                  PicBlock,  PicBlock2, PicBakuhatu, PicFun,    PicBaliyer, PicGameOver,
                                  PicTama,   PicKago,   PicBlock3,   PicBlock4};

// The flier starts off screen to the left, walking in over the title.
void SetTitleState() {
  Stage = 0;
  PlaceFlier();
}

}  // namespace

void StartUp() {
  DataFolder = DataDir();
  RecordFolder = RecordDir(&NoRecordWhy);
  OldRecordFolder = OldRecordDir();
  ReadRecord();
  InitDisplay();
  InitSound(DataFolder);
  WaitStart = true;
  for (PictureId pic : LoadOrder) Surf[pic] = LoadSurface(pic);
  for (PictureId pic : KeyOrder) SetColorKey(Surf[pic]);
  SeedRandomSource();
  SetEventHandlers({Form_KeyDown, Form_KeyUp, Form_MouseMove, Form_Hidden});
  DrawOn = true;
  Running = true;
  FrameTick = GetTick();
  SetTitleState();
}

void AdvancePulse() {
  if ((Stage == 2 && !QuizRight) || (Stage >= 3 && WallLeft[0] > 0))
    Pulse = 0;
  else
    Pulse = Pulse + 1;
  if (Pulse > 31) Pulse = 0;
}

bool FrameDue() { return TickReached(FrameTick, FrameMs); }

void LoopPass() {
  // Wait on the event queue rather than spin; a late frame is not made up.
  while (!FrameDue()) WaitEvents(FrameMs - int32_t(TicksSince(FrameTick)));
  FrameTick = GetTick();
  AdvancePulse();
  if (!Paused && !SavePrompt && !GameOver && !Cleared && !QuizOn) ReleaseDrop();
  DrawFrame();
  if (MusicOn && TickPassed(MusicTick, 1000)) {
    KeepMusic();
    MusicTick = GetTick();
  }
  DoEvents();
}

void RunGame() {
  try {
    StartUp();
    while (Running) LoopPass();
  } catch (const std::exception& failure) {
    FailAndEnd(failure.what());
  }
  // Running is never cleared; this is where the loop would lead if it were.
  FailAndEnd("the frame loop stopped");
}
