// The idiom quiz of stage 2: a dropping passing just below the flier may stop
// the ball and put up a question; releasing 1, 2 or 3 answers it.
#include "game/quiz.h"

#include <algorithm>
#include <cmath>

#include "game/ball.h"
#include "game/colours.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/clear.h"

namespace {

constexpr int16_t QuestionsPerStage = 25;
constexpr int32_t RevealMs = 5000;  // the answer box stays, and no new question comes, this long
constexpr int LineChars = 30;       // a question longer than this goes on two lines

// Keys a player may let go of while reading the question without answering it:
// the fire key, quitting, the arrows, the music and the pause.
constexpr int16_t NotAnswers[] = {VkSpace, VkEscape, VkUp, VkDown, VkZ, VkControl};

// Left and right edge of the answer box around choice 1, 2 and 3.
constexpr int32_t BoxEdges[3][2] = {{115, 250}, {250, 385}, {385, 520}};

// A draw of the random number after reseeding, as every random choice does.
float FreshRnd() {
  Randomize();
  return Rnd();
}

// The questions are used up: the game is lost where it stands.
void QuizOver() {
  Game.QuizOn = false;
  Game.AnimTick = GetTick();
  Game.GameOver = true;
  DrawGameOver();
}

// A row not asked yet in this attempt; at most 25 of the 40 are ever used, so
// one is always left.
void AskNewQuestion() {
  int16_t n;
  do {
    // In double, 40 * r stays below 40 for every r below 1.
    n = int16_t(std::min(39.0, std::floor(40.0 * FreshRnd())));
  } while (Game.QuizUsed[n]);
  Game.QuizUsed[n] = true;
  Game.QuizNo = n;
  Game.QuizOn = true;
  Game.QuizAsked = Game.QuizAsked + 1;
}

// The dropping came by and the dice said yes: play stops for a question.
void StopForQuestion() {
  for (Actor& d : Game.Drops) {
    d.Live = false;
    d.Y = 0;
  }
  Actor& ball = BallInPlay();
  ball.DX = 0;
  ball.DY = 0;
  // Below the rows, so the question is not asked with the ball up at the flier.
  if (ball.Y < 135) ball.Y = 145;
  Game.QuizRight = false;
  if (Game.QuizAsked == QuestionsPerStage)
    QuizOver();
  else
    AskNewQuestion();
}

// The quiz texts: 16 points in white, in the window's bold face.
void SetQuizPen() {
  SetFontSize(16);
  SetForeColor(White);
}

void DrawChoiceLine() { DrawText(120, 310, QuizTable[Game.QuizNo].choices); }

void DrawQuestion() {
  SetQuizPen();
  const char* question = QuizTable[Game.QuizNo].question;
  DrawText(20, 250, QuizLine(question, 0));
  DrawText(20, 280, QuizLine(question, 1));
  DrawChoiceLine();
}

// The red box around the right choice, filled so the marked idiom stands out
// under the white choice line drawn over it.
void DrawAnswerBox() {
  if (TickPassed(Game.AnswerTick, RevealMs)) Game.QuizReveal = false;  // still drawn this once
  const int32_t* edges = BoxEdges[QuizTable[Game.QuizNo].key - Vk1];
  SetForeColor(Red);
  SetFillColor(Red);
  DrawRoundedBox(edges[0], 300, edges[1], 340, 10, 10);
  SetQuizPen();
  DrawChoiceLine();
}

}  // namespace

void ResetQuiz() {
  Game.QuizReveal = false;
  Game.QuizRight = false;
  Game.QuizAsked = 0;
  std::fill(std::begin(Game.QuizUsed), std::end(Game.QuizUsed), false);
}

void QuizTrigger() {
  if (Game.Stage != 2 || BallInPlay().DX == 0 || Game.QuizOn || !TickPassed(Game.AnswerTick, RevealMs))
    return;
  // A dropping falls 6 pixels a frame, so it is in this band in exactly one
  // frame; a dead one rests at y 0 and never is. Once a question stops play all
  // droppings rest at 0, so one frame asks at most once.
  for (const Actor& d : Game.Drops)
    if (d.Y >= 100 && d.Y <= 105 && FreshRnd() < 0.3f) StopForQuestion();
}

void DrawQuiz() {
  if (Game.QuizOn) DrawQuestion();
  if (Game.QuizReveal) DrawAnswerBox();
}

void AnswerQuiz(int16_t vk) {
  if (!Game.QuizOn || std::find(std::begin(NotAnswers), std::end(NotAnswers), vk) != std::end(NotAnswers))
    return;
  const QuizRow& row = QuizTable[Game.QuizNo];
  if (vk == row.key || vk == row.padKey) {
    PlayCue(CueChime);
    Game.QuizRight = true;
  } else {
    PlayCue(CueBuzzer);
    if (Game.QuizAsked == QuestionsPerStage) {
      QuizOver();
      return;
    }
  }
  ThrowBallUp();
  Game.QuizOn = false;
  Game.AnswerTick = GetTick();
  Game.QuizReveal = true;
}

std::string QuizLine(const char* question, int line) {
  // Count characters, not bytes: a UTF-8 character starts at every byte that
  // is not a continuation byte (10xxxxxx).
  std::string text = question;
  size_t cut = text.size();
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((uint8_t(text[i]) & 0xC0) == 0x80) continue;
    if (chars == LineChars) {
      cut = i;
      break;
    }
    ++chars;
  }
  return line == 0 ? text.substr(0, cut) : text.substr(cut);
}
