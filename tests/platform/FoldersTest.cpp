// The application-data folders.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"

namespace {

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    // Records the variable's current value, or nullopt when it is unset, before changing it. A
    // null value unsets the variable instead of setting it.
    void set(const char* name, std::optional<std::string> value) {
        saved_.emplace_back(name, platform::getEnvironment(name));
        if (value)
            platform::setEnvironment(name, *value);
        else
            platform::unsetEnvironment(name);
    }
    // Restores in reverse order. When one name is set twice, its original value, saved first, is
    // written last and wins.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                platform::setEnvironment(it->first, *it->second);
            else
                platform::unsetEnvironment(it->first);
        }
    }

private:
    // Names are kept as raw pointers, so they must outlive the object; every caller here passes a
    // string literal.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// With the override variables set, a full path is used with any trailing separator dropped
// ("/tmp/common/" gives "/tmp/common"). An empty or relative value yields an empty string.
TEST(Folders, OverriddenForTests) {
    struct Case {
        std::optional<std::string> local;
        std::optional<std::string> common;
        std::u16string localFolder;
        std::u16string commonFolder;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\Users\\u\\AppData\\Local", "C:\\ProgramData\\", u"C:\\Users\\u\\AppData\\Local", u"C:\\ProgramData"},
        {"", "relative", u"", u""},
    };
#else
    const Case cases[] = {
        {"/tmp/local", "/tmp/common/", u"/tmp/local", u"/tmp/common"},
        // Set but empty, or not a full path: the lookup failed.
        {"", "relative/folder", u"", u""},
    };
#endif
    for (const Case& c : cases) {
        // A new ScopedEnvironment in each pass puts both variables back before the next case.
        ScopedEnvironment environment;
        environment.set("CLEAVIX_LOCAL_APPDATA", c.local);
        environment.set("CLEAVIX_COMMON_APPDATA", c.common);
        EXPECT_EQ(platform::localAppDataFolder(), c.localFolder);
        EXPECT_EQ(platform::commonAppDataFolder(), c.commonFolder);
    }
}

#ifdef _WIN32
TEST(Folders, TheSystemsFolders) {
    ScopedEnvironment environment;
    environment.set("CLEAVIX_LOCAL_APPDATA", std::nullopt);
    environment.set("CLEAVIX_COMMON_APPDATA", std::nullopt);
    // Each system folder must be an existing drive-rooted path such as "C:\..." with no trailing
    // backslash, and the two folders must differ.
    for (const std::u16string& folder : {platform::localAppDataFolder(), platform::commonAppDataFolder()}) {
        ASSERT_GE(folder.size(), 3u);
        EXPECT_EQ(folder.substr(1, 2), u":\\");
        EXPECT_NE(folder.back(), u'\\');
        EXPECT_TRUE(platform::isDirectory(folder)) << platform::utf16ToUtf8(folder);
    }
    EXPECT_NE(platform::localAppDataFolder(), platform::commonAppDataFolder());
}
#else
// With the override unset, XDG_DATA_HOME is used when it holds a full path. When it is unset,
// empty or relative, the folder falls back to HOME plus "/.local/share", and a trailing slash on
// HOME is not doubled. The common folder then falls back to /var/lib.
TEST(Folders, TheUsersDataFolder) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::u16string folder;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", u"/x/data"},
        {std::nullopt, "/home/u", u"/home/u/.local/share"},
        {"", "/home/u/", u"/home/u/.local/share"},
        {"relative", "/home/u", u"/home/u/.local/share"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.set("CLEAVIX_LOCAL_APPDATA", std::nullopt);
        environment.set("XDG_DATA_HOME", c.dataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(platform::localAppDataFolder(), c.folder);
    }
    ScopedEnvironment environment;
    environment.set("CLEAVIX_COMMON_APPDATA", std::nullopt);
    EXPECT_EQ(platform::commonAppDataFolder(), u"/var/lib");
}
#endif

}  // namespace
