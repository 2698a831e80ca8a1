#include "ifc/core/QuestionBox.h"

namespace IFC {

namespace {
// Until a message box is available nobody can answer, and an unanswered question counts as No.
bool answerNo(const std::u16string&, const std::u16string&) { return false; }
}  // namespace

QuestionBox askQuestion = answerNo;

}  // namespace IFC
