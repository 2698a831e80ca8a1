// Error texts collected and shown in one host message box.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace {

struct Report {
    std::string key;
    std::u16string message;
    std::int32_t more;
    const char16_t* shown;  // the box's text, or nullptr when no box comes
};

void check(InProcessHost& stage, const std::vector<Report>& reports) {
    for (const Report& report : reports) {
        SCOPED_TRACE(platform::utf16ToUtf8(report.message));
        const size_t before = stage.host.messageBoxes.size();
        const std::int32_t answer = reportError(report.key, report.message, report.more);
        if (!report.shown) {
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(stage.host.messageBoxes.size(), before);
            continue;
        }
        ASSERT_EQ(stage.host.messageBoxes.size(), before + 1);
        const MessageBoxRecord& box = stage.host.messageBoxes.back();
        EXPECT_EQ(box.text, report.shown);
        EXPECT_EQ(box.caption, u"Cleavix error");
        EXPECT_EQ(box.style, platform::kMessageBoxIconError);
        EXPECT_EQ(answer, box.answer);
    }
}

TEST(ReportError, CollectsAndShows) {
    InProcessHost stage;
    check(stage,
          {
              {"", u"first", 1, nullptr},
              {"", u"second", 1, nullptr},
              {"", u"third", 0, u"first second third "},
              {"", u"fourth", 0, u"fourth "},
              {"could_not_open_file", u". File path: D:\\a.ifc", 0, u"Could not open the file . File path: D:\\a.ifc "},
              // A key the texts lack adds only its blank.
              {"no_such_key", u"x", 0, u" x "},
          });
    EXPECT_EQ(stage.host.wrongHandleCalls, 0);
}

TEST(ReportError, ShowsWhatItIsGivenWhileReadingProblemsAreIgnored) {
    // The parser holds ignored reading problems back itself; a failure of opening or writing is still shown.
    InProcessHost stage;
    IfcParser::ignoreErrors = true;
    check(stage, {{"", u"Could not write", 0, u"Could not write "}});
    IfcParser::ignoreErrors = false;
}

TEST(ReportError, WithoutTheHostsMessageBox) {
    InProcessHost stage({"message_box"});
    check(stage, {{"", u"lost", 0, nullptr}});
}

}  // namespace
