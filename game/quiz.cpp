// The idiom quiz of stage 2: a dropping passing just below the flier may stop
// the ball and put up a question; releasing 1, 2 or 3 answers it.
#include "game/quiz.h"

#include <algorithm>
#include <cmath>

#include "game/ball.h"
#include "game/colours.h"
#include "game/drops.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "screens/clear.h"

bool QuizOn;
int16_t QuizNo;
bool QuizUsed[40];
int16_t QuizAsked;
bool QuizRight, QuizReveal;
int32_t AnswerTick;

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
  QuizOn = false;
  AnimTick = GetTick();
  GameOver = true;
  DrawGameOver();
}

// A row not asked yet in this attempt; at most 25 of the 40 are ever used, so
// one is always left.
void AskNewQuestion() {
  int16_t n;
  do {
    // In double, 40 * r stays below 40 for every r below 1.
    n = int16_t(std::min(39.0, std::floor(40.0 * FreshRnd())));
  } while (QuizUsed[n]);
  QuizUsed[n] = true;
  QuizNo = n;
  QuizOn = true;
  QuizAsked = QuizAsked + 1;
}

// The dropping came by and the dice said yes: play stops for a question.
void StopForQuestion() {
  for (Actor& d : Drops) {
    d.Live = false;
    d.Y = 0;
  }
  Actor& ball = Balls[BallNo];
  ball.DX = 0;
  ball.DY = 0;
  // Below the rows, so the question is not asked with the ball up at the flier.
  if (ball.Y < 135) ball.Y = 145;
  QuizRight = false;
  if (QuizAsked == QuestionsPerStage)
    QuizOver();
  else
    AskNewQuestion();
}

// The quiz texts: 16 points in white, in the window's bold face.
void SetQuizPen() {
  SetFontSize(16);
  SetForeColor(White);
}

void DrawChoiceLine() { DrawText(120, 310, QuizTable[QuizNo].choices); }

void DrawQuestion() {
  SetQuizPen();
  const char* question = QuizTable[QuizNo].question;
  DrawText(20, 250, QuizLine(question, 0));
  DrawText(20, 280, QuizLine(question, 1));
  DrawChoiceLine();
}

// The red box around the right choice, filled so the marked idiom stands out
// under the white choice line drawn over it.
void DrawAnswerBox() {
  if (TickPassed(AnswerTick, RevealMs)) QuizReveal = false;  // still drawn this once
  const int32_t* edges = BoxEdges[QuizTable[QuizNo].key - Vk1];
  SetForeColor(Red);
  SetFillColor(Red);
  DrawRoundedBox(edges[0], 300, edges[1], 340, 10, 10);
  SetQuizPen();
  DrawChoiceLine();
}

}  // namespace

void ResetQuiz() {
  QuizReveal = false;
  QuizRight = false;
  QuizAsked = 0;
  std::fill(std::begin(QuizUsed), std::end(QuizUsed), false);
}

void QuizTrigger() {
  if (Stage != 2 || Balls[BallNo].DX == 0 || QuizOn || !TickPassed(AnswerTick, RevealMs)) return;
  // A dropping falls 6 pixels a frame, so it is in this band in exactly one
  // frame; a dead one rests at y 0 and never is. Once a question stops play all
  // droppings rest at 0, so one frame asks at most once.
  for (const Actor& d : Drops)
    if (d.Y >= 100 && d.Y <= 105 && FreshRnd() < 0.3f) StopForQuestion();
}

void DrawQuiz() {
  if (QuizOn) DrawQuestion();
  if (QuizReveal) DrawAnswerBox();
}

void AnswerQuiz(int16_t vk) {
  if (!QuizOn || std::find(std::begin(NotAnswers), std::end(NotAnswers), vk) != std::end(NotAnswers)) return;
  const QuizRow& row = QuizTable[QuizNo];
  if (vk == row.key || vk == row.padKey) {
    PlayCue(CueChime);
    QuizRight = true;
  } else {
    PlayCue(CueBuzzer);
    if (QuizAsked == QuestionsPerStage) {
      QuizOver();
      return;
    }
  }
  ThrowBallUp();
  QuizOn = false;
  AnswerTick = GetTick();
  QuizReveal = true;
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
