// The idiom quiz of stage 2.
#pragma once
#include <cstdint>
#include <string>

#include "game/state.h"

struct QuizRow {
  const char* question;  // up to two lines, split after 30 characters
  const char* choices;   // three idioms after 1, 2 and 3
  int16_t key;           // the right digit on the main keyboard (Vk1 to Vk3)
  int16_t padKey;        // the same digit on the numeric pad (VkNumpad1 to VkNumpad3)
};
extern const QuizRow QuizTable[QuizRows];

// InitStage, the SHIFT start and the step into stage 2: every row available again.
void ResetQuiz();
// DrawFrame after the shield: a dropping in the band below the flier may stop
// play and ask a question.
void QuizTrigger();
// DrawFrame while a question or an answer box is up.
void DrawQuiz();
// Form_KeyUp: a released key answers the question.
void AnswerQuiz(int16_t vk);
// The first and second line of a question as drawn.
std::string QuizLine(const char* question, int line);
