#include "ifc/core/QuestionBox.h"

#include "platform/MessageBox.h"

namespace IFC {

namespace {
bool askWithMessageBox(const std::u16string& text, const std::u16string& caption) {
    return platform::messageBox(text, caption, platform::kMessageBoxYesNo | platform::kMessageBoxIconQuestion) ==
           platform::kAnswerYes;
}
}  // namespace

QuestionBox askQuestion = askWithMessageBox;

}  // namespace IFC
