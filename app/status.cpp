// The status texts and prompts of the play screen, drawn over everything else
// at the end of every stage frame: prompts in the middle of the field, key
// hints at the bottom centre, counters on the right, stage and times on the left.
#include "app/status.h"

#include "game/colours.h"
#include "game/modes.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/system.h"
#include "screens/records.h"

namespace {

constexpr uint32_t Keep = 0xFFFFFFFF;  // the colour of the text before stays

// Where and how each text goes, by its number in the drawing order. A size of
// 0 or the colour Keep leaves the pen as the text before left it: the best
// time shares the total's size, its label the best time's white.
struct Place {
  int32_t x, y;
  int size;
  uint32_t colour;
};
constexpr Place Places[20] = {
    {},                         // (texts count from 1)
    {70, 250, 28, Green},       // 1 SHIFT prompt
    {200, 200, 32, Yellow},     // 2 stage banner
    {70, 100, 20, White},       // 3 restart question
    {100, 150, 20, White},      // 4 its answers
    {100, 300, 25, Red},        // 5 new record
    {50, 250, 16, White},       // 6 save question
    {150, 280, 16, White},      // 7 its answers
    {200, 220, 24, LightBlue},  // 8 pause notice
    {70, 270, 24, LightBlue},   // 9 how to resume
    {180, 340, 18, Green},      // 10 pause hint
    {180, 370, 18, Green},      // 11 quit hint
    {450, 340, 16, Yellow},     // 12 flier's life
    {450, 370, 16, Yellow},     // 13 barriers
    {450, 400, 16, Yellow},     // 14 questions left
    {450, 400, 16, Yellow},     // 15 bullets left
    {20, 320, 18, Cyan},        // 16 stage label
    {10, 340, 22, Yellow},      // 17 total time
    {10, 370, 0, White},        // 18 best time
    {10, 400, 12, Keep},        // 19 its label
};

void Say(int n, const std::string& text) {
  const Place& p = Places[n];
  if (p.size) SetFontSize(p.size);
  if (p.colour != Keep) SetForeColor(p.colour);
  DrawText(p.x, p.y, text);
}

// Stage 4 won, the clear picture up in the middle for a while, and a total
// that beats the best.
bool NewRecordShown() {
  return Game.Stage == 4 && Game.ClearRect.Top <= 240 && Game.ClearSteps > 10 &&
         Game.TotalTime < Session.BestTime;
}

// The new record blinks with a 200-ms half period.
void BlinkRecord() {
  if (TickPassed(Game.AnimTick, 200)) {
    Game.RecordBlink = !Game.RecordBlink;
    Game.AnimTick = GetTick();
  }
}

void DrawPrompts() {
  SetFontBold(true);
  if (Game.WaitStart && Game.Balls[0].Live) {
    Say(1, "SHIFTキーを押して下さい。");
    Say(2, "ＳＴＡＧＥ　" + NumberText(Game.Stage));
  }
  if (Game.Completed) {
    Say(3, "最初からゲームを始めますか？");
    Say(4, "はい・・・Ｙキー　　いいえ・・・Ｎキー");
  }
  if (NewRecordShown()) {
    BlinkRecord();
    SetFontBold(true);
    if (Game.RecordBlink)
      Say(5, "ＮＥＷ　ＲＥＣＯＲＤ　！！　" + ShownTimeText(Game.TotalTime, MostRecordLineTime));
  }
  if (Game.SavePrompt) {
    Say(6, "ゲームを保存しますか？　以前のデータに上書きされます。");
    Say(7, "はい・・・Ｙキー　いいえ・・・Ｎキー");
  }
  if (Game.Paused) {
    Say(8, "一時停止中");
    Say(9, "Ctrlキーを押すとゲームを再開します。");
  } else if (StageUnderWay()) {
    Say(10, "Ctrlキー・・・一時停止");
  }
  Say(11, "Escキー・・・終了");
}

void DrawCounters() {
  Say(12, "ポロンのライフ：" + NumberText(3 - Game.Flier.Hits));
  Say(13, "バリヤーの数：" + NumberText(Game.ShieldCount));
  if (Game.Stage == 2) Say(14, "残り" + NumberText(25 - Game.QuizAsked) + "問");
  if (Game.Stage >= 3) Say(15, "残り弾：" + NumberText(Game.AmmoLimit - Game.ShotsFired) + "発");
}

void DrawTimes() {
  if (!Game.Cleared) Say(16, "STAGE" + NumberText(Game.Stage));
  Say(17, ShownTimeText(Game.TotalTime));
  Say(18, ShownTimeText(Session.BestTime));
  Say(19, "（ベストタイム）");
}

}  // namespace

void DrawStatus() {
  DrawPrompts();
  DrawCounters();
  // The clock and the total are brought up to date here, after the prompts and
  // before the stage label and the times that show them.
  RunClock();
  DrawTimes();
}
