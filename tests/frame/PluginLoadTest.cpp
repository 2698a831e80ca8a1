// The plugin library loaded into the stand-in host, as the viewer loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FrameTestSupport.h"
#include "host/Host.h"
#include "platform/MessageBox.h"
#include "plugin/EntryPoints.h"

namespace {

namespace fs = std::filesystem;

// The callbacks the plugin registers when every host function is there, in the order the host
// records them; several tests compare against this exact order.
const std::vector<std::string> kAllRegistrations = {"on_measure_change",
                                                    "on_model_clear",
                                                    "on_selection_change",
                                                    "on_hover",
                                                    "on_draw",
                                                    "on_draw_object_click",
                                                    "on_context_menu",
                                                    "on_gallery_item_context_menu",
                                                    "on_tab_change",
                                                    "on_tab_sheet_placement",
                                                    "on_tab_sheet_change",
                                                    "on_plugin_message",
                                                    "on_property_change",
                                                    "on_object_list_changed",
                                                    "on_model_load",
                                                    "on_save_qzn"};

// Everything before the last separator; with no separator rfind gives npos, and substr then
// returns the whole path.
std::u16string folderOf(const std::u16string& path) { return path.substr(0, path.rfind(platform::kPathSeparator)); }

// Looks a drag export up by name and calls it with two arbitrary arguments; -1 marks a missing
// export, so it cannot be mistaken for the plugin's answer of 0.
std::int32_t drag(const Host& host, const char* name) {
    const auto entry = reinterpret_cast<EntryPoints::on_drag>(host.pluginExport(name));
    return entry ? entry(7, 8) : -1;
}

TEST(PluginLoad, WithEveryHostFunction) {
    Host host;
    ASSERT_TRUE(host.loadPlugin(pluginPath())) << host.loadError();

    const PluginDescription& plugin = host.plugin();
    // The description reports API version 5.38 and the plugin's names; web address and email are
    // only checked to be present.
    EXPECT_EQ(plugin.apiVersion[0], 5);
    EXPECT_EQ(plugin.apiVersion[1], 38);
    EXPECT_EQ(plugin.name, u"Cleavix");
    EXPECT_EQ(plugin.name2, u"Cleavix");
    EXPECT_EQ(plugin.producer, u"Korvane");
    EXPECT_FALSE(plugin.webAddress.empty());
    EXPECT_FALSE(plugin.email.empty());
    // The build places the data folder beside the library, where the plugin looks for it.
    const std::u16string dataFolder =
        folderOf(pluginPath()) + platform::kPathSeparator + pluginDataFolderName() + platform::kPathSeparator;
    EXPECT_EQ(plugin.dataFolder, dataFolder);
    EXPECT_TRUE(platform::isDirectory(dataFolder));
    // The language the host reports by default leads the plugin to load lang.en from that data
    // folder.
    EXPECT_EQ(host.textFileLoaded, dataFolder + u"lang.en");

    EXPECT_EQ(host.registrations(), kAllRegistrations);
    // The host counted no call made with a wrong handle during the load.
    EXPECT_EQ(host.wrongHandleCalls, 0);
    EXPECT_TRUE(host.messageBoxes.empty());

    for (const char* name : {"on_drag_enter", "on_drag_over", "on_drop"}) EXPECT_EQ(drag(host, name), 0) << name;

    // Events the plugin passes on with an id it asks for.
    host.calls.clear();
    EXPECT_TRUE(host.fire("on_draw_object_click"));
    EXPECT_TRUE(host.fire("on_gallery_item_context_menu"));
    EXPECT_TRUE(host.fire("on_model_load"));
    std::vector<std::string> expected = {"get_draw_object_id", "clicked_button", "get_all_objects_id",
                                         "get_selected_id",    "get_childs",     "get_all_objects"};
    expected.insert(expected.end(), 8, "enable_button");  // the model load sets the ribbon's state
    EXPECT_EQ(host.calls, expected);
    std::int32_t answer = 0;
    // The plugin message gets two arguments and an out pointer, which the plugin sets to 1.
    EXPECT_TRUE(host.fire("on_plugin_message", 1, 2, &answer));
    EXPECT_EQ(answer, 1);
    // Every registered event fires once more, with no error box and no wrong handle.
    for (const std::string& event : kAllRegistrations) EXPECT_TRUE(host.fire(event)) << event;
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.wrongHandleCalls, 0);
    host.unloadPlugin();
}

// With omitAll the plugin still loads and describes itself, but it registers nothing, adds no
// ribbon controls and makes no host calls; the drag exports answer 0 on their own.
TEST(PluginLoad, WithoutAnyHostFunction) {
    Host host;
    host.omitAll();
    ASSERT_TRUE(host.loadPlugin(pluginPath())) << host.loadError();
    EXPECT_EQ(host.plugin().apiVersion[1], 38);
    EXPECT_EQ(host.plugin().name, u"Cleavix");
    EXPECT_TRUE(host.registrations().empty());
    EXPECT_TRUE(host.ribbon.controls().empty());
    EXPECT_TRUE(host.calls.empty());
    for (const char* name : {"on_drag_enter", "on_drag_over", "on_drop"}) EXPECT_EQ(drag(host, name), 0) << name;
    host.unloadPlugin();
}

// Dropping one host function removes only its registration; the remaining registrations keep their
// relative order.
TEST(PluginLoad, AMissingRegistrationLeavesTheOthersInOrder) {
    Host host;
    host.omit("on_hover");
    ASSERT_TRUE(host.loadPlugin(pluginPath()));
    std::vector<std::string> expected = kAllRegistrations;
    expected.erase(std::find(expected.begin(), expected.end(), "on_hover"));
    EXPECT_EQ(host.registrations(), expected);
}

// The inner scope ends the first host's life, so the library is unloaded before the second load.
TEST(PluginLoad, AReloadStartsAfresh) {
    {
        Host bare;
        bare.omitAll();
        ASSERT_TRUE(bare.loadPlugin(pluginPath()));
        EXPECT_TRUE(bare.registrations().empty());
    }
    // Unloaded with the first host, the library looks the functions up again when it is loaded next.
    Host host;
    ASSERT_TRUE(host.loadPlugin(pluginPath()));
    EXPECT_EQ(host.registrations(), kAllRegistrations);
}

TEST(PluginLoad, FailuresInsideTheHostAreReportedNotThrown) {
    Host host;
    // failOn makes these host functions fail when called. get_language fails during the plugin's
    // start, and clicked_button fails when the gallery context menu fires.
    host.failOn("get_language");
    host.failOn("clicked_button");
    ASSERT_TRUE(host.loadPlugin(pluginPath()));
    // The failure becomes one error-icon message box naming the failing function, instead of an
    // exception reaching the host.
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(u"stand-in host failure in get_language"), std::u16string::npos);
    EXPECT_EQ(host.messageBoxes[0].style, platform::kMessageBoxIconError);
    // The plugin's own start failed; the host still gets the registrations that follow it.
    EXPECT_EQ(host.registrations(), kAllRegistrations);

    EXPECT_TRUE(host.fire("on_gallery_item_context_menu"));
    // The second failure adds a second box that names clicked_button.
    ASSERT_EQ(host.messageBoxes.size(), 2u);
    EXPECT_NE(host.messageBoxes[1].text.find(u"clicked_button"), std::u16string::npos);
}

// A copy of the library in an installation of its own: "<root>/plugins_x64/<library>" with its data in
// "<root>/plugins/<library's base name>_data/".
class Installation {
public:
    // A random number in the temporary folder's name keeps each installation's root apart. The
    // library is copied under plugins_x64, and an empty data folder is made beside it.
    Installation() {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("cleavix-install-" + std::to_string(random()));
        fs::create_directories(root_ / "plugins_x64");
        fs::create_directories(dataFolder());
        fs::copy_file(fs::path(pluginPath()), library());
    }
    // Removes the whole root, with the copied library and the language files in it.
    ~Installation() { fs::remove_all(root_); }
    fs::path library() const { return root_ / "plugins_x64" / fs::path(pluginPath()).filename(); }
    fs::path dataFolder() const { return root_ / "plugins" / fs::path(pluginDataFolderName()); }
    // Writes lang.<code> holding the single line greeting=<text>, which the plugin reads as its
    // greeting text.
    void addLanguage(const std::string& code, const std::string& greeting) const {
        std::ofstream(dataFolder() / ("lang." + code)) << "greeting=" << greeting << "\n";
    }
    // Appending an empty name yields the data folder with a trailing separator, the form in which
    // the plugin reports its data folder.
    std::u16string data(const std::string& name) const { return platform::utf8ToUtf16((dataFolder() / name).string()); }

private:
    fs::path root_;
};

// The plugin asks for lang.<language> first and falls back to lang.en. German exists, so only it
// is read; Polish is absent, so English is read. With no language reported the code is empty and
// "lang." is asked for. Without English both requests fail and nothing loads, yet still no box
// appears.
TEST(PluginLoad, LanguageTextsFallBackToEnglish) {
    struct Case {
        const char* language;  // nullptr: the host does not tell its language
        bool withEnglish;
        std::vector<std::string> filesAsked;
        const char* fileLoaded;
        const char16_t* greeting;
    };
    const Case cases[] = {
        {"de", true, {"lang.de"}, "lang.de", u"Guten Tag"},
        {"pl", true, {"lang.pl", "lang.en"}, "lang.en", u"Hello"},
        {nullptr, true, {"lang.", "lang.en"}, "lang.en", u"Hello"},
        {"pl", false, {"lang.pl", "lang.en"}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "(no language)");
        // A fresh installation for each case, so language files never carry over from one case to
        // the next.
        Installation installation;
        installation.addLanguage("de", "Guten Tag");
        if (c.withEnglish) installation.addLanguage("en", "Hello");
        Host host;
        if (c.language)
            host.language = platform::utf8ToUtf16(c.language);
        else
            host.omit("get_language");
        ASSERT_TRUE(host.loadPlugin(platform::utf8ToUtf16(installation.library().string()))) << host.loadError();

        // Cut at "_x64": the data lies in the plain plugin folder.
        EXPECT_EQ(host.plugin().dataFolder, installation.data(""));
        std::vector<std::u16string> asked;
        for (const std::string& name : c.filesAsked) asked.push_back(installation.data(name));
        EXPECT_EQ(host.textFilesAsked, asked);
        EXPECT_EQ(host.textFileLoaded, c.fileLoaded ? installation.data(c.fileLoaded) : u"");
        const auto greeting = host.texts.find("greeting");
        if (c.greeting) {
            ASSERT_NE(greeting, host.texts.end());
            EXPECT_EQ(greeting->second, c.greeting);
        } else {
            EXPECT_EQ(greeting, host.texts.end());
        }
        EXPECT_TRUE(host.messageBoxes.empty());
    }
}

// The probe library calls its own platform::messageBox. The host still records it as a desktop box
// with text, caption and style unchanged, and it returns the queued yes.
TEST(DesktopMessageBox, AnotherLibrarysQuestionReachesTheHost) {
    Host host;
    host.queueAnswer(platform::kAnswerYes);
    platform::SharedLibrary probe;
    ASSERT_TRUE(probe.open(platform::utf8ToUtf16(MESSAGE_BOX_PROBE_PATH))) << probe.error();
    const auto ask =
        reinterpret_cast<int (*)(const char16_t*, const char16_t*, int)>(probe.symbol("probe_message_box"));
    ASSERT_NE(ask, nullptr);
    const int style = platform::kMessageBoxYesNo | platform::kMessageBoxIconQuestion;
    EXPECT_EQ(ask(u"Go on?", u"IFC Parser", style), platform::kAnswerYes);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].source, MessageBoxRecord::Source::Desktop);
    EXPECT_EQ(host.messageBoxes[0].caption, u"IFC Parser");
    EXPECT_EQ(host.messageBoxes[0].text, u"Go on?");
    EXPECT_EQ(host.messageBoxes[0].style, style);
}

}  // namespace
