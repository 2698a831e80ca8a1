// The stand-in host's functions, called as the plugin calls them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "HostFunctionLookUp.h"
#include "host/Host.h"
#include "platform/HostLookup.h"
#include "platform/MessageBox.h"
#include "plugin/HostApi.h"

namespace {

// This is the callback given to the ribbon controls. It counts its calls and, through the same
// lookup the plugin uses, asks clicked_button for the control being clicked, passing the handle of
// the active host.
int clicksSeen = 0;
std::int32_t idSeen = 0;
void onClick() {
    ++clicksSeen;
    idSeen = lookUp<HostApi::clicked_button_t>("clicked_button")(Host::active()->handle);
}

// omit takes one name out of this host's lookup. Every name from functionNames then resolves
// except select, and a name the host never offered resolves to null.
TEST(Host, OffersEveryFunctionThroughItsTable) {
    Host host;
    host.omit("select");
    for (const std::string& name : Host::functionNames())
        EXPECT_EQ(platform::findHostFunction(name.c_str()) == nullptr, name == "select") << name;
    EXPECT_EQ(platform::findHostFunction("no_such_function"), nullptr);
}

TEST(Host, RecordsTheRibbon) {
    Host host;
    const HostHandle h = host.handle;
    // Each create call returns the new control's id. The drop-down gets the group as its parent,
    // while the button and checkbox are made with -1 and get onClick, which click runs later.
    const std::int32_t group = lookUp<HostApi::create_group_t>("create_group")(h, 0, u"Cleavix");
    const std::int32_t list = lookUp<HostApi::create_sub_button_t>("create_sub_button")(h, group, 1);
    const std::int32_t button = lookUp<HostApi::create_small_button_t>("create_small_button")(h, -1, &onClick);
    const std::int32_t box = lookUp<HostApi::create_checkbox_t>("create_checkbox")(h, -1, &onClick);
    // add_button appends to the drop-down's items in call order, so the items are the button, then
    // the box.
    lookUp<HostApi::add_button_t>("add_button")(h, list, button);
    lookUp<HostApi::add_button_t>("add_button")(h, list, box);
    lookUp<HostApi::set_button_text_t>("set_button_text")(h, button, u"Save", u"Saves");
    lookUp<HostApi::set_button_image_t>("set_button_image")(h, button, u"/d/save.png");
    lookUp<HostApi::set_button_small_image_t>("set_button_small_image")(h, button, u"/d/save_small.png");
    lookUp<HostApi::enable_button_t>("enable_button")(h, button, false);
    lookUp<HostApi::set_button_down_t>("set_button_down")(h, box, true);

    // Group, drop-down, button and checkbox make four recorded controls. find looks them up by id,
    // and findByText by the text given to set_button_text, not by its hint.
    ASSERT_EQ(host.ribbon.controls().size(), 4u);
    EXPECT_EQ(host.ribbon.find(group)->text, u"Cleavix");
    EXPECT_EQ(host.ribbon.find(list)->kind, RibbonControl::Kind::DropDown);
    EXPECT_EQ(host.ribbon.find(list)->parent, group);
    EXPECT_EQ(host.ribbon.find(list)->items, (std::vector<std::int32_t>{button, box}));
    const RibbonControl& save = *host.ribbon.find(button);
    EXPECT_EQ(save.hint, u"Saves");
    EXPECT_EQ(save.image, u"/d/save.png");
    EXPECT_EQ(save.smallImage, u"/d/save_small.png");
    EXPECT_FALSE(save.enabled);
    EXPECT_TRUE(host.ribbon.find(box)->down);
    EXPECT_EQ(host.ribbon.findByText(u"Save"), &save);

    // click runs the control's callback and returns whether it had one; during the call
    // clicked_button reported the box's id.
    EXPECT_TRUE(host.click(box));
    EXPECT_EQ(clicksSeen, 1);
    EXPECT_EQ(idSeen, box);
    EXPECT_FALSE(host.click(group));  // a group carries no callback
    EXPECT_EQ(host.wrongHandleCalls, 0);
    // A call passing 0 instead of host.handle is counted in wrongHandleCalls.
    lookUp<HostApi::enable_button_t>("enable_button")(0, button, true);
    EXPECT_EQ(host.wrongHandleCalls, 1);
}

TEST(Host, AnswersMessageBoxesAsScripted) {
    Host host;
    const auto messageBox = lookUp<HostApi::message_box_t>("message_box");
    // A queued answer serves only the next box. With the queue empty, the same style 52 box gets
    // No and a style 16 box gets Ok. The desktop messageBox, called outside the table, is recorded
    // too, as the fourth record, with Source::Desktop.
    host.queueAnswer(platform::kAnswerYes);
    EXPECT_EQ(messageBox(host.handle, u"Files", u"Replace?", 52), platform::kAnswerYes);
    EXPECT_EQ(messageBox(host.handle, u"Files", u"Replace?", 52), platform::kAnswerNo);
    EXPECT_EQ(messageBox(host.handle, u"Error", u"Failed", 16), platform::kAnswerOk);
    EXPECT_EQ(platform::messageBox(u"Go on?", u"IFC Parser", 0x24), platform::kAnswerNo);
    ASSERT_EQ(host.messageBoxes.size(), 4u);
    EXPECT_EQ(host.messageBoxes[2].text, u"Failed");
    EXPECT_EQ(host.messageBoxes[2].style, 16);
    EXPECT_EQ(host.messageBoxes[3].source, MessageBoxRecord::Source::Desktop);
    EXPECT_EQ(host.messageBoxes[3].caption, u"IFC Parser");
}

TEST(Host, ProgressDialogCancelsAtTheGivenUpdate) {
    Host host;
    // From the third update on, update returns false until the dialog is hidden and shown again.
    // The records are show, four updates, hide, show and one update, eight in all, so progress[1]
    // is the first update and progress[5] the hide.
    host.cancelAtUpdate(3);
    const auto show = lookUp<HostApi::show_progress_bar_t>("show_progress_bar");
    const auto update = lookUp<HostApi::update_progress_bar_t>("update_progress_bar");
    show(host.handle, true, 1, u"Saving");
    EXPECT_TRUE(update(host.handle, 1, u"Overall", 2, u"Reading"));
    EXPECT_TRUE(update(host.handle, 3, u"Overall", 4, nullptr));
    EXPECT_FALSE(update(host.handle, 5, u"Overall", 6, nullptr));
    EXPECT_FALSE(update(host.handle, 7, u"Overall", 8, nullptr));
    show(host.handle, false, 1, u"Saving");
    show(host.handle, true, 1, u"Again");
    EXPECT_TRUE(update(host.handle, 9, u"Overall", 10, nullptr));
    ASSERT_EQ(host.progress.size(), 8u);
    EXPECT_EQ(host.progress[1].overall, 1);
    EXPECT_EQ(host.progress[1].currentLabel, u"Reading");
    EXPECT_EQ(host.progress[5].kind, ProgressRecord::Kind::Hide);
}

TEST(Host, TextsAndBrokenFunctions) {
    Host host;
    host.texts = {{"error_caption", u"Error"}};
    const auto getText = lookUp<HostApi::get_text_t>("get_text");
    // get_text returns the stored text for a known key; an unknown key gives null and is added to
    // missingTexts.
    EXPECT_EQ(std::u16string(getText(host.handle, "error_caption")), u"Error");
    EXPECT_EQ(getText(host.handle, "missing"), nullptr);
    EXPECT_EQ(host.missingTexts, std::set<std::string>{"missing"});
    // load_texts returns false for a file it cannot read, and the one text set above stays.
    EXPECT_FALSE(lookUp<HostApi::load_texts_t>("load_texts")(host.handle, u"/no/such/lang.en"));
    EXPECT_EQ(host.texts.size(), 1u);  // a file that fails to load leaves the texts as they were

    // failOn makes the named function throw std::runtime_error when called through the table.
    host.failOn("invalidate");
    EXPECT_THROW(lookUp<HostApi::invalidate_t>("invalidate")(host.handle), std::runtime_error);
}

}  // namespace
