// Start-up, the 30-ms frame loop and the failure path.
#include "app/run_game.h"

#include "app/draw_frame.h"
#include "app/fail_and_end.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/modes.h"
#include "game/music.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/input.h"
#include "screens/records.h"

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
  Game.Stage = 0;
  PlaceFlier();
}

}  // namespace

void StartUp() {
  Assets.DataFolder = DataDir();
  Assets.RecordFolder = RecordDir(&Assets.NoRecordWhy);
  Assets.OldRecordFolder = OldRecordDir();
  ReadRecord();
  InitDisplay();
  InitSound(Assets.DataFolder);
  Game.WaitStart = true;
  for (PictureId pic : LoadOrder) Assets.Surf[pic] = LoadSurface(pic);
  for (PictureId pic : KeyOrder) SetColorKey(Assets.Surf[pic]);
  SeedRandomSource();
  SetEventHandlers({Form_KeyDown, Form_KeyUp, Form_MouseMove, Form_Hidden});
  Session.DrawOn = true;
  Session.Running = true;
  Session.FrameTick = GetTick();
  SetTitleState();
}

void AdvancePulse() {
  if ((Game.Stage == 2 && !Game.QuizRight) || (Game.Stage >= 3 && Game.WallLeft[0] > 0))
    Game.Pulse = 0;
  else
    Game.Pulse = Game.Pulse + 1;
  if (Game.Pulse > 31) Game.Pulse = 0;
}

bool FrameDue() { return TickReached(Session.FrameTick, FrameMs); }

void LoopPass() {
  // Wait on the event queue rather than spin; a late frame is not made up.
  while (!FrameDue()) WaitEvents(FrameMs - int32_t(TicksSince(Session.FrameTick)));
  Session.FrameTick = GetTick();
  AdvancePulse();
  if (PlayGoesOn()) ReleaseDrop();
  DrawFrame();
  if (Session.MusicOn && TickPassed(Session.MusicTick, 1000)) {
    KeepMusic();
    Session.MusicTick = GetTick();
  }
  DoEvents();
}

void RunGame() {
  try {
    StartUp();
    while (Session.Running) LoopPass();
  } catch (const std::exception& failure) {
    FailAndEnd(failure.what());
  }
  // Running is never cleared; this is where the loop would lead if it were.
  FailAndEnd("the frame loop stopped");
}
