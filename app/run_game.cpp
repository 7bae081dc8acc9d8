// Start-up, the 30-ms frame loop and the failure path.
#include "app/run_game.h"

#include "app/draw_frame.h"
#include "app/music.h"
#include "game/ball.h"
#include "game/drops.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/state.h"
#include "game/wall.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/input.h"
#include "screens/records.h"

std::string DataFolder, RecordFolder, NoRecordWhy, OldRecordFolder;
int32_t FrameTick;
float DropChance;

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
  SetEventHandlers({Form_KeyDown, Form_KeyUp, Form_MouseMove});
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
  if (!Paused && !SavePrompt && !GameOver && !Cleared && !QuizOn) ReleaseDrop(DropChance);
  DrawFrame();
  if (MusicOn && TickPassed(MusicTick, 1000)) {
    KeepMusic();
    MusicTick = GetTick();
  }
  DoEvents();
}

void FailAndEnd(const std::string& why) {
  RestoreDisplay();
  ReleaseSurface(Surf[PicBlock]);
  ReleaseSurface(Surf[PicHaikei1]);
  EndProgram(1, why);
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
