// The title: the two title pictures grow into place over the walking flier,
// then the music question and, when a game was saved, the continue question.
#include "screens/title.h"

#include "game/colours.h"
#include "game/music.h"
#include "game/pictures.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/system.h"
#include "screens/records.h"

namespace {

constexpr int32_t GrowMs = 100, QuestionMs = 1000, AnswerGuardMs = 500;
constexpr int32_t Pin1 = 40, Pin2 = 220;  // where each picture's top comes to rest
constexpr int32_t GrownRight = 570;
constexpr RECT Seed{70, 70, 90, 80};  // where a picture starts when the flier passes x 70
constexpr const char* YesNo = "はい・・・Ｙキー　いいえ・・・Ｎキー";

// The rectangle first sinks to its pin line (invisible while it has no
// width), then widens from x 70 until it is as wide as the picture.
void Grow(RECT& r, int32_t pin) {
  if (!TickPassed(Game.AnimTick, GrowMs)) return;
  Game.AnimTick = GetTick();
  if (r.Top < pin) {
    r.Top += 5;
    r.Bottom += 5;
    return;
  }
  r.Left = 70;
  r.Top = pin;
  r.Right += 20;
  r.Bottom += 5;
  if (r.Right >= GrownRight) Game.TitleStep = int16_t(Game.TitleStep + 1);
}

void RestartAtFlier(RECT& r) {
  if (Game.Flier.X == 70 && r.Left == 0) {
    Game.AnimTick = GetTick();
    r = Seed;
  }
}

void DrawGrown(PictureId pic, const RECT& r) { BltStretch(r, Assets.Surf[pic], WholeRect(Assets.Surf[pic])); }

void DrawQuestion(const char* question) {
  SetFontSize(20);
  SetForeColor(White);
  DrawText(100, 250, question);
  DrawText(150, 300, YesNo);
}

void FirstPicture() {
  RestartAtFlier(Game.TitleRect1);
  Grow(Game.TitleRect1, Pin1);
  DrawGrown(PicTitle1, Game.TitleRect1);
}

void SecondPicture() {
  DrawWhole(PicTitle1, 70, 40);
  RestartAtFlier(Game.TitleRect2);
  Grow(Game.TitleRect2, Pin2);
  if (Game.TitleRect2.Left == 70) DrawGrown(PicTitle2, Game.TitleRect2);
}

void MusicQuestion() {
  DrawWhole(PicTitle1, 70, 40);
  DrawWhole(PicTitle2, 70, 220);
  DrawWhole(PicRogo, 200, 400);
  if (TickPassed(Game.AnimTick, QuestionMs)) DrawQuestion("ＢＧＭを使いますか？");
}

// A new game from stage 1; the best time is the saved one.
void StartFromStageOne() {
  Game.Stage = 1;
  Session.BestTime = SavedBestTime();
  InitStage();
}

// The saved stage starts again from 0; the stages before it keep their times.
void ContinueGame() {
  Game.Stage = int16_t(Session.SaveData[0]);
  for (int n = 1; n <= 4; ++n) Game.StageTime[n] = Session.SaveData[n];
  Game.StageTime[Game.Stage] = 0;
  InitStage();
}

void AnswerMusic(bool yes) {
  ReleaseSurface(Assets.Surf[PicTitle1]);
  ReleaseSurface(Assets.Surf[PicTitle2]);
  if (yes) {
    Session.BgmOn = true;
    PlayMusic(Assets.DataFolder + "d01.mid");
    Session.MusicTick = GetTick();
    Session.MusicOn = true;
  }
  if (SavedGameExists()) {
    Game.AnswerTick = GetTick();
    Game.TitleStep = 3;
  } else {
    StartFromStageOne();
  }
}

// The key repeat of the music answer must not answer this question too.
void AnswerContinue(bool yes) {
  if (!TickPassed(Game.AnswerTick, AnswerGuardMs)) return;
  if (yes)
    ContinueGame();
  else
    StartFromStageOne();
}

}  // namespace

void RunTitle() {
  switch (Game.TitleStep) {
    case 0: FirstPicture(); break;
    case 1: SecondPicture(); break;
    case 2: MusicQuestion(); break;
    case 3: DrawQuestion("前回の続きからゲームを始めますか？"); break;
    default: break;
  }
}

void AnswerTitle(bool yes) {
  if (Game.Stage != 0) return;
  if (Game.TitleStep == 2)
    AnswerMusic(yes);
  else if (Game.TitleStep == 3)
    AnswerContinue(yes);
}
