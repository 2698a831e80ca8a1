// The desktop's question box.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

#ifndef _WIN32
// With no handler installed on this platform, a yes/no question answers No and an OK box answers
// OK. Both texts go to standard error, with the caption in brackets before the text.
TEST(MessageBox, WithoutAHandlerTheAnswerIsNo) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::messageBox(u"Go on?", u"IFC Parser", platform::kMessageBoxYesNo), platform::kAnswerNo);
    EXPECT_EQ(platform::messageBox(u"LogFile is closed.", u"Log", platform::kMessageBoxOk), platform::kAnswerOk);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[IFC Parser] Go on?"), std::string::npos);
    EXPECT_NE(printed.find("LogFile is closed."), std::string::npos);
}
#endif

TEST(MessageBox, TheHandlerAnswers) {
    std::u16string asked;
    // The handler's return value becomes messageBox's result. It is cleared at the end so that
    // later tests get the default behaviour again.
    platform::setMessageBoxHandler([&](std::u16string_view text, std::u16string_view caption, int) {
        asked = std::u16string(caption) + u": " + std::u16string(text);
        return platform::kAnswerYes;
    });
    EXPECT_EQ(platform::messageBox(u"Go on?", u"IFC Parser", platform::kMessageBoxYesNo), platform::kAnswerYes);
    EXPECT_EQ(asked, u"IFC Parser: Go on?");
    platform::setMessageBoxHandler(nullptr);
}

}  // namespace
