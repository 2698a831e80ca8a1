// The host's progress dialog driven through the stages of one model.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "plugin/ProgressBar.h"

namespace {

// ProgressBar keeps its title and stages in static state, so each test starts with both cleared
// and leaves the title empty for the next.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        ProgressBar::dialogTitle.clear();
        ProgressBar::resetStages();
    }
    ~ProgressBarTest() override { ProgressBar::dialogTitle.clear(); }

    const ProgressRecord& last() const { return stage.host.progress.back(); }
    // Texts of every message box the host has shown, in order.
    std::vector<std::u16string> shownTexts() const {
        std::vector<std::u16string> texts;
        for (const MessageBoxRecord& box : stage.host.messageBoxes) texts.push_back(box.text);
        return texts;
    }

    InProcessHost stage;
};

// The overall bar is the sum of the finished stages' weights plus the percent of the current
// stage's weight, truncated. With stages 50 and 10, percent 41 gives 50 + 41 * 10 / 100 = 54.
// Stages 50, 10 and 40 at 50 percent give 60 + 20 = 80. The current bar shows the percent itself.
TEST_F(ProgressBarTest, MapsTheStageOntoTheOverallBar) {
    struct Case {
        std::vector<std::int32_t> stages;  // weights of the stages started after the reset
        std::int32_t percent;
        std::int32_t overall;
    };
    const Case cases[] = {
        {{50, 10}, 1, 50},  {{50, 10}, 2, 50},  {{50, 10}, 10, 51},   {{50, 10}, 20, 52},     {{50, 10}, 41, 54},
        {{50, 10}, 50, 55}, {{50, 10}, 70, 57}, {{50, 10}, 100, 60},  {{50}, 0, 0},           {{50}, 33, 16},
        {{50}, 80, 40},     {{60, 40}, 0, 60},  {{60, 40}, 100, 100}, {{50, 10, 40}, 50, 80},
    };
    // The dialog is opened once; only the stages are reset between cases.
    ProgressBar::show(u"Saving");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "percent " << c.percent << " in stage " << c.stages.size());
        ProgressBar::resetStages();
        for (std::int32_t weight : c.stages) ProgressBar::startStage(weight, u"Stage");
        EXPECT_TRUE(ProgressBar::update(c.percent));
        EXPECT_EQ(last().overall, c.overall);
        EXPECT_EQ(last().current, c.percent);
    }
    ProgressBar::close();
    EXPECT_TRUE(stage.host.messageBoxes.empty());
}

TEST_F(ProgressBarTest, OneModelFromShowToClose) {
    ProgressBar::show(u"Saving D:\\a.ifc");
    ProgressBar::startStage(50, u"Reading file");
    ProgressBar::setFileTitle(native(u"D:\\p\\a.ifc"));
    EXPECT_TRUE(ProgressBar::update(40));
    ProgressBar::close();

    // Show, one update and hide reach the host as three records. The update's 20 is 40 percent of
    // the 50 weight, and its label joins the stage name and the file name.
    ASSERT_EQ(stage.host.progress.size(), 3u);
    const ProgressRecord& shown = stage.host.progress[0];
    EXPECT_EQ(shown.kind, ProgressRecord::Kind::Show);
    EXPECT_EQ(shown.title, u"Saving D:\\a.ifc");
    EXPECT_EQ(shown.mode, 1);
    const ProgressRecord& update = stage.host.progress[1];
    EXPECT_EQ(update.overall, 20);
    EXPECT_EQ(update.title, u"Overall progress");
    EXPECT_EQ(update.currentLabel, u"Reading file: a.ifc");
    const ProgressRecord& hidden = stage.host.progress[2];
    EXPECT_EQ(hidden.kind, ProgressRecord::Kind::Hide);
    EXPECT_EQ(hidden.title, u"Saving D:\\a.ifc");
    EXPECT_TRUE(stage.host.messageBoxes.empty());
    EXPECT_EQ(stage.host.wrongHandleCalls, 0);
}

// After a '|' the rest of the path is kept with its folders; otherwise only the file name follows
// the stage name.
TEST_F(ProgressBarTest, FileTitles) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"D:\\p\\house.qzn|models\\a.ifc", u"Stage: models\\a.ifc"},
        {u"D:\\p\\a.ifc", u"Stage: a.ifc"},
        {u"a.ifc", u"Stage: a.ifc"},
    };
    for (const auto& [path, title] : cases) {
        ProgressBar::startStage(10, u"Stage");
        ProgressBar::setFileTitle(native(path));
        EXPECT_EQ(ProgressBar::currentTitle, native(title));
    }
}

TEST_F(ProgressBarTest, MisuseIsReported) {
    // A second show keeps the first title and reports instead of reaching the host, and so does a
    // second close. Each update without an open bar reports and returns false, which gives four
    // texts but only three host records.
    ProgressBar::show(u"first");
    ProgressBar::show(u"second");
    EXPECT_EQ(ProgressBar::dialogTitle, u"first");
    ProgressBar::close();
    ProgressBar::close();
    EXPECT_FALSE(ProgressBar::update(10));
    // An empty title opens the host's dialog but not the bar.
    ProgressBar::show(u"");
    EXPECT_FALSE(ProgressBar::update(10));
    EXPECT_EQ(shownTexts(),
              (std::vector<std::u16string>{u"Progress bar alredy initialized ", u"No progress bar initialized ",
                                           u"No progress bar initialized ", u"No progress bar initialized "}));
    EXPECT_EQ(stage.host.progress.size(), 3u);  // show, hide, show
}

TEST_F(ProgressBarTest, CancelInTheHostsDialog) {
    // The host's dialog reports cancel from its second update on, so update returns false then and
    // on every later update.
    stage.host.cancelAtUpdate(2);
    ProgressBar::show(u"Saving");
    ProgressBar::startStage(100, u"Reading file");
    EXPECT_TRUE(ProgressBar::update(1));
    EXPECT_FALSE(ProgressBar::update(2));
    EXPECT_FALSE(ProgressBar::update(3));
    ProgressBar::close();
    EXPECT_TRUE(stage.host.messageBoxes.empty());
}

// Without update_progress_bar every update answers stop and shows no message box; the title is
// cleared by hand because no fixture runs here.
TEST(ProgressBarWithoutHost, UpdatesAnswerStopWithoutTheHostsBar) {
    InProcessHost stage({"update_progress_bar"});
    ProgressBar::dialogTitle.clear();
    ProgressBar::show(u"Saving");
    EXPECT_FALSE(ProgressBar::update(10));
    ProgressBar::close();
    EXPECT_TRUE(stage.host.messageBoxes.empty());
}

}  // namespace
