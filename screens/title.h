// The title sequence and its two questions.
#pragma once

// MoveFlier, while Stage is 0: grows the pictures and shows the questions.
void RunTitle();
// Form_KeyDown, Y or N on the title.
void AnswerTitle(bool yes);
