// The record of the last created file and the command that opens it.
#include "RibbonTestSupport.h"
#include "plugin/LastCreatedFile.h"

namespace {

// Messages passed to collect, cleared by each test that reads them.
std::vector<std::u16string> reported;
// A reporter for writeLastPath that records each message text and returns 0.
std::int32_t collect(std::string, std::u16string message, std::int32_t) {
    reported.push_back(message);
    return 0;
}

// The record is the raw UTF-16 code units, with nothing added. "D:\out\a.ifc" has 12 units, so 24
// bytes, and each ASCII unit is followed by a zero byte. A later, shorter path replaces the whole
// file: 8 units give 16 bytes, with nothing left over from the first record.
TEST_F(PluginTest, TheRecordHoldsTheCodeUnitsAndNothingElse) {
    const std::u16string user = wide(folder / "user") + sep;
    writeLastPath(user, u"D:\\out\\a.ifc", nullptr);
    const std::string bytes = readBytes(folder / "user" / "LastPath.txt");
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("D\0:\0", 4));
    writeLastPath(user, u"E:\\b.ifc", nullptr);
    EXPECT_EQ(readBytes(folder / "user" / "LastPath.txt"), std::string("E\0:\0\\\0b\0.\0i\0f\0c\0", 16));
}

TEST_F(PluginTest, PrepareFileCreatesTheFolderChain) {
    const fs::path file = folder / "a" / "b" / "c" / "LastPath.txt";
    // The folders a, b and c are created, and the file is created empty.
    EXPECT_TRUE(prepareFile(wide(file)));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    writeBytes(file, "old");
    // Preparing an existing file empties it: the three bytes just written are gone.
    EXPECT_TRUE(prepareFile(wide(file)));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(PluginTest, ARecordThatCannotBeWrittenIsReported) {
    reported.clear();
    writeBytes(folder / "plain", "a file where a folder should be");
    // "plain" is a file, so a path beneath it cannot be opened, and the message names the full
    // record path.
    writeLastPath(wide(folder / "plain") + sep, u"x.ifc", &collect);
    EXPECT_EQ(reported,
              std::vector<std::u16string>{u"Unable to open file: " + wide(folder / "plain") + sep + u"LastPath.txt"});
    // Without a user folder nothing is written anywhere, and the caller learns why.
    reported.clear();
    writeLastPath(u"", u"x.ifc", &collect);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(u"user folder is unknown"), std::u16string::npos);
    // Checked relative to the working folder: an empty user folder must not make the record land
    // there.
    EXPECT_FALSE(fs::exists("LastPath.txt"));
}

TEST_F(PluginTest, OpenLastWithoutARecordedFileSaysSo) {
    // The box text must be exactly the localized message followed by two spaces.
    const std::u16string failure = text("fail_to_open_last_created_file_message") + u"  ";
    plugin->on_button_click(Plugin::openLastButton);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{failure});

    // A recorded file that is gone, and a record longer than a reader takes.
    for (const std::u16string& recorded : {out("gone.ifc"), out(std::string(300, 'x') + ".ifc")}) {
        host.messageBoxes.clear();
        writeLastPath(plugin->userFolder, recorded, nullptr);
        plugin->on_button_click(Plugin::openLastButton);
        EXPECT_EQ(boxTexts(), std::vector<std::u16string>{failure});
    }

    host.messageBoxes.clear();
    const std::u16string userFolder = plugin->userFolder;
    // The folder is cleared only for this step and restored afterwards, so that code running later
    // sees the fixture's folder.
    plugin->userFolder.clear();
    plugin->on_button_click(Plugin::openLastButton);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(u"user folder is unknown"), std::u16string::npos);
    plugin->userFolder = userFolder;
}

}  // namespace
