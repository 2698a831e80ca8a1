#pragma once
// The library's own Yes/No questions (the continue and cancel questions of a parse), shown without an owner window.
#include <string>

namespace IFC {

// Shows the text under the caption with Yes and No and a question icon; true when the answer is Yes.
using QuestionBox = bool (*)(const std::u16string& text, const std::u16string& caption);

// The box every question goes through: the desktop's message box. Tests put their own answers here.
extern QuestionBox askQuestion;

}  // namespace IFC
