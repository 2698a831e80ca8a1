#pragma once
// The desktop's modal question box, with no owner window. The IFC library asks its questions through it.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Style bits and answers as the Windows message box defines them.
inline constexpr int kMessageBoxOk = 0x0;
inline constexpr int kMessageBoxYesNo = 0x4;
inline constexpr int kMessageBoxButtonMask = 0xF;
inline constexpr int kMessageBoxIconError = 0x10;
inline constexpr int kMessageBoxIconQuestion = 0x20;
inline constexpr int kMessageBoxIconWarning = 0x30;
inline constexpr int kMessageBoxIconInformation = 0x40;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Shows the box and answers the button pressed.
// On Windows this is the system's box unless a handler is installed. Elsewhere there is no system box: the
// program that runs the process answers through its handler, and its handler serves every library of the
// process (the program exports it under the name "cleavix_message_box"). Without any handler the text goes
// to the standard error stream and the answer is No (OK for a box without Yes and No).
int messageBox(const std::u16string& text, const std::u16string& caption, int style);

using MessageBoxHandler = std::function<int(std::u16string_view text, std::u16string_view caption, int style)>;
// Installs the handler that answers every box of the process; an empty handler removes it.
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
