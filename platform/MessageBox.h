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

// The name under which a program exports the entry that answers every box of the process:
// int (const char16_t* text, const char16_t* caption, int style).
inline constexpr const char* kMessageBoxEntrySymbol = "cleavix_message_box";

// Shows the box and answers the button pressed.
// A program that answers the boxes itself (the stand-in host) installs its handler and exports the entry
// above, so that its handler serves every library of the process, each of which has its own copy of this
// layer. Without such a program, Windows shows the system's box; elsewhere there is no system box, and when
// no handler answers anywhere the text goes to the standard error stream and the answer is No (OK for a box
// without Yes and No).
int messageBox(const std::u16string& text, const std::u16string& caption, int style);

using MessageBoxHandler = std::function<int(std::u16string_view text, std::u16string_view caption, int style)>;
// Installs the handler that answers every box of the process; an empty handler removes it.
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
