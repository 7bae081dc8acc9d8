// The title: the two title pictures grow into place over the walking flier,
// then the music question and, when a game was saved, the continue question.
#include "screens/title.h"

#include "game/colours.h"
#include "game/flier.h"
#include "game/quiz.h"
#include "game/stage.h"
#include "game/state.h"
#include "platform/music.h"
#include "platform/system.h"
#include "screens/records.h"

RECT TitleRect1, TitleRect2;

namespace {

constexpr int32_t GrowMs = 100, QuestionMs = 1000, AnswerGuardMs = 500;
constexpr int32_t Pin1 = 40, Pin2 = 220;  // where each picture's top comes to rest
constexpr int32_t GrownRight = 570;
constexpr RECT Seed{70, 70, 90, 80};  // where a picture starts when the flier passes x 70
constexpr const char* YesNo = "はい・・・Ｙキー　いいえ・・・Ｎキー";

// The rectangle first sinks to its pin line (invisible while it has no
// width), then widens from x 70 until it is as wide as the picture.
void Grow(RECT& r, int32_t pin) {
  if (!TickPassed(AnimTick, GrowMs)) return;
  AnimTick = GetTick();
  if (r.Top < pin) {
    r.Top += 5;
    r.Bottom += 5;
    return;
  }
  r.Left = 70;
  r.Top = pin;
  r.Right += 20;
  r.Bottom += 5;
  if (r.Right >= GrownRight) TitleStep = int16_t(TitleStep + 1);
}

void RestartAtFlier(RECT& r) {
  if (Flier.X == 70 && r.Left == 0) {
    AnimTick = GetTick();
    r = Seed;
  }
}

void DrawWhole(PictureId pic, int32_t x, int32_t y) { BltFast(x, y, Surf[pic], WholeRect(Surf[pic])); }
void DrawGrown(PictureId pic, const RECT& r) { BltStretch(r, Surf[pic], WholeRect(Surf[pic])); }

void DrawQuestion(const char* question) {
  SetFontSize(20);
  SetForeColor(White);
  DrawText(100, 250, question);
  DrawText(150, 300, YesNo);
}

void FirstPicture() {
  RestartAtFlier(TitleRect1);
  Grow(TitleRect1, Pin1);
  DrawGrown(PicTitle1, TitleRect1);
}

void SecondPicture() {
  DrawWhole(PicTitle1, 70, 40);
  RestartAtFlier(TitleRect2);
  Grow(TitleRect2, Pin2);
  if (TitleRect2.Left == 70) DrawGrown(PicTitle2, TitleRect2);
}

void MusicQuestion() {
  DrawWhole(PicTitle1, 70, 40);
  DrawWhole(PicTitle2, 70, 220);
  DrawWhole(PicRogo, 200, 400);
  if (TickPassed(AnimTick, QuestionMs)) DrawQuestion("ＢＧＭを使いますか？");
}

// A new game from stage 1; the best time is the saved one.
void StartFromStageOne() {
  Stage = 1;
  BestTime = SavedBestTime();
  InitStage();
}

// The saved stage starts again from 0; the stages before it keep their times.
void ContinueGame() {
  Stage = int16_t(SaveData[0]);
  for (int n = 1; n <= 4; ++n) StageTime[n] = SaveData[n];
  StageTime[Stage] = 0;
  InitStage();
}

void AnswerMusic(bool yes) {
  ReleaseSurface(Surf[PicTitle1]);
  ReleaseSurface(Surf[PicTitle2]);
  if (yes) {
    BgmOn = true;
    PlayMusic(DataFolder + "d01.mid");
    MusicTick = GetTick();
    MusicOn = true;
  }
  if (SavedGameExists()) {
    AnswerTick = GetTick();
    TitleStep = 3;
  } else {
    StartFromStageOne();
  }
}

// The key repeat of the music answer must not answer this question too.
void AnswerContinue(bool yes) {
  if (!TickPassed(AnswerTick, AnswerGuardMs)) return;
  if (yes)
    ContinueGame();
  else
    StartFromStageOne();
}

}  // namespace

void RunTitle() {
  switch (TitleStep) {
    case 0: FirstPicture(); break;
    case 1: SecondPicture(); break;
    case 2: MusicQuestion(); break;
    case 3: DrawQuestion("前回の続きからゲームを始めますか？"); break;
    default: break;
  }
}

void AnswerTitle(bool yes) {
  if (Stage != 0) return;
  if (TitleStep == 2)
    AnswerMusic(yes);
  else if (TitleStep == 3)
    AnswerContinue(yes);
}
