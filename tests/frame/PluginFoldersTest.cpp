// The folders the plugin works out from where its library lies.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/Text.h"
#include "plugin/PluginFolders.h"

namespace {

// Each case traces the three folders from the library path. The data folder is the library's
// folder cut at its last "_x64", with everything after it dropped, plus the base name and "_data".
// The match is case-sensitive, so "_X64" stays. The user and common folders are the given roots
// plus a fixed plugins path and the base name. For "D:\\a_x64\\b\\cleavix.dll" the folder
// "D:\\a_x64\\b" is cut to "D:\\a", giving "D:\\a\\cleavix_data\\".
TEST(PluginFolders, FromTheLibrarysPath) {
    struct Case {
        std::u16string library;
        std::u16string localAppData;
        std::u16string dataFolder;
        std::u16string userFolder;
        std::u16string commonFolder;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\Tarvelo\\plugins_x64\\cleavix.dll", u"L:",
         u"C:\\Program Files\\Tarvelo\\plugins\\cleavix_data\\", u"L:\\Tarvelo\\plugins\\cleavix\\",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        {u"D:\\tools\\plugins\\cleavix.dll", u"L:", u"D:\\tools\\plugins\\cleavix_data\\",
         u"L:\\Tarvelo\\plugins\\cleavix\\", u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        // Cut at the last "_x64", wherever it stands.
        {u"D:\\a_x64\\b\\plugins_x64\\cleavix.dll", u"L:", u"D:\\a_x64\\b\\plugins\\cleavix_data\\",
         u"L:\\Tarvelo\\plugins\\cleavix\\", u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        {u"D:\\a_x64\\b\\cleavix.dll", u"L:", u"D:\\a\\cleavix_data\\", u"L:\\Tarvelo\\plugins\\cleavix\\",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        {u"D:\\P_X64\\cleavix.dll", u"L:", u"D:\\P_X64\\cleavix_data\\", u"L:\\Tarvelo\\plugins\\cleavix\\",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        // The base name ends at the last dot, or is the whole name.
        {u"D:\\p\\cleavix.new.dll", u"L:", u"D:\\p\\cleavix.new_data\\", u"L:\\Tarvelo\\plugins\\cleavix.new\\",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix.new\\"},
        {u"D:\\p\\cleavix", u"L:", u"D:\\p\\cleavix_data\\", u"L:\\Tarvelo\\plugins\\cleavix\\",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        {u"\\opt\\tarvelo\\plugins\\libcleavix.so", u"\\home\\u\\.local\\share",
         u"\\opt\\tarvelo\\plugins\\libcleavix_data\\", u"\\home\\u\\.local\\share\\Tarvelo\\plugins\\libcleavix\\",
         u"C:\\Common\\Tarvelo\\plugins\\libcleavix\\"},
        // An application-data folder that could not be found gives no folder under it.
        {u"D:\\tools\\plugins\\cleavix.dll", u"", u"D:\\tools\\plugins\\cleavix_data\\", u"",
         u"C:\\Common\\Tarvelo\\plugins\\cleavix\\"},
        // Neither does a library whose path could not be found.
        {u"", u"L:", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::utf16ToUtf8(c.library));
        // Inputs and expectations alike go through native, so the cases written with backslashes
        // are compared in the platform's own form. The common root is the same in every case, yet
        // an empty library path empties even the common folder.
        const PluginFolders folders =
            computePluginFolders(native(c.library), native(c.localAppData), native(u"C:\\Common"));
        EXPECT_EQ(folders.dataFolder, native(c.dataFolder));
        EXPECT_EQ(folders.userFolder, native(c.userFolder));
        EXPECT_EQ(folders.commonFolder, native(c.commonFolder));
    }
}

// moduleFileName takes the part after the last separator and moduleBaseName cuts that at its last
// dot. So the dot in folder "p.d" never counts, and a name without a dot is kept whole.
TEST(PluginFolders, ModuleNames) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"D:\\p\\cleavix.dll", u"cleavix"}, {u"D:\\p\\cleavix.new.dll", u"cleavix.new"},
        {u"D:\\p\\cleavix", u"cleavix"},     {u"cleavix.dll", u"cleavix"},
        {u"D:\\p.d\\cleavix", u"cleavix"},
    };
    for (const auto& [path, baseName] : cases) {
        SCOPED_TRACE(platform::utf16ToUtf8(path));
        EXPECT_EQ(moduleBaseName(moduleFileName(native(path))), baseName);
    }
}

}  // namespace
