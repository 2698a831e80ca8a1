/*
 * Checks how the path helpers split a path. The extension comes back in lower case, while the stem
 * and file name keep their case. For a path holding '|', the text before it is the container path,
 * and the stem and file name come from the part after it. The cases are written once with
 * backslashes and turned into the platform's separator before use.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// The cases are written with Windows separators; the same logic runs with the platform's own.
std::u16string native(std::u16string path) {
    for (char16_t& c : path)
        if (c == u'\\') c = platform::kPathSeparator;
    return path;
}

struct PathCase {
    std::u16string path;
    std::u16string extension;
    std::u16string stem;
    std::string fileName;
    std::u16string container;
};

TEST(Paths, TakesPathsApart) {
    const PathCase cases[] = {
        {u"D:\\m\\House.IFC", u".ifc", u"House", "House.IFC", u"D:\\m\\House.IFC"},
        {u"D:\\m\\house.ifczip", u".ifczip", u"house", "house.ifczip", u"D:\\m\\house.ifczip"},
        {u"D:\\p\\a.qzn|x\\b.ifc", u".qzn", u"x\\b", "x\\b.ifc", u"D:\\p\\a.qzn"},
        {u"D:\\p\\a.qzn|models\\b.ifc", u".qzn", u"models\\b", "models\\b.ifc", u"D:\\p\\a.qzn"},
        {u"D:\\p\\a.qzn|b", u".qzn", u"b", "b", u"D:\\p\\a.qzn"},
        {u"D:\\p\\a.ifczip|m.ifc", u"czip", u"m", "m.ifc", u"D:\\p\\a.ifczip"},
        {u"D:\\rev.2\\model.ifc", u".ifc", u"model", "model.ifc", u"D:\\rev.2\\model.ifc"},
        {u"D:\\rev.2\\model", u".2\\model", u"model", "model", u"D:\\rev.2\\model"},
        {u"D:\\m\\.ifc", u".ifc", u"", ".ifc", u"D:\\m\\.ifc"},
        {u"D:\\m\\model", u"", u"model", "model", u"D:\\m\\model"},
        {u"a.ifc", u".ifc", u"a", "a.ifc", u"a.ifc"},
        {u"|m.ifc", u"", u"m", "m.ifc", u"|m.ifc"},
        {u"ab|m.ifc", u"ab", u"m", "m.ifc", u"ab"},
        {u"D:\\p\\Ünï.IFC", u".ifc", u"Ünï", "Ünï.IFC", u"D:\\p\\Ünï.IFC"},
    };
    for (const PathCase& c : cases) {
        // Every expected value goes through native as well, so the same table holds on systems
        // whose separator is '/'.
        const std::u16string path = native(c.path);
        SCOPED_TRACE(platform::utf16ToUtf8(path));
        EXPECT_EQ(platform::getFileExtension(path), native(c.extension));
        EXPECT_EQ(platform::getFileStem(path), native(c.stem));
        // The UTF-8 file name is widened, given native separators and narrowed again, so its
        // backslashes change just as the path's do. For example, "x\b.ifc" becomes "x/b.ifc" where
        // the separator is '/'.
        EXPECT_EQ(platform::getFileNameUtf8(path), platform::utf16ToUtf8(native(platform::utf8ToUtf16(c.fileName))));
        EXPECT_EQ(platform::getContainerPath(path), native(c.container));
    }
}

// getFileExtension lowers case (".IFC" gives ".ifc"), so this checks that neither helper lowers
// the caller's string in place.
TEST(Paths, LeavesTheCallersTextUnchanged) {
    const std::u16string path = native(u"D:\\m\\House.IFC");
    const std::u16string copy = path;
    platform::getFileExtension(path);
    platform::getFileStem(path);
    EXPECT_EQ(path, copy);
}

}  // namespace
