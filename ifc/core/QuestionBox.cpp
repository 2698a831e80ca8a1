/*
 * Routes the library's Yes/No questions to the desktop message box by default.
 */
#include "ifc/core/QuestionBox.h"

#include "platform/MessageBox.h"

namespace IFC {

namespace {
// Any answer other than kAnswerYes counts as No.
bool askDesktop(const std::u16string& text, const std::u16string& caption) {
    return platform::messageBox(text, caption, platform::kMessageBoxYesNo | platform::kMessageBoxIconQuestion) ==
           platform::kAnswerYes;
}
}  // namespace

QuestionBox askQuestion = askDesktop;

}  // namespace IFC
