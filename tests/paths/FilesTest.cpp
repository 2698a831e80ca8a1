/*
 * Exercises the platform file helpers in the real temporary folder. createUniqueFile returns an
 * open FILE* and reports the name it chose through its out argument, so each test closes the
 * handle before it checks or removes that path. openFile takes fopen-style modes, and with the 'x'
 * flag it refuses a path that already exists. Missing paths answer false, a size of -1 and a null
 * handle.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Files.h"
#include "platform/Text.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

TEST(Files, UniqueFilesAreNewAndDistinct) {
    const std::u16string folder = platform::temporaryDirectory();
    ASSERT_TRUE(platform::isDirectory(folder));
    std::set<std::u16string> seen;
    for (int i = 0; i < 5; ++i) {
        std::u16string path;
        std::FILE* file = platform::createUniqueFile(folder, u"cleavix_test_", u".ifc", path);
        ASSERT_NE(file, nullptr);
        // All five files share one folder, prefix and suffix, so a false second member from insert
        // would mean one name was handed out twice.
        EXPECT_TRUE(seen.insert(path).second);
        EXPECT_EQ(path.substr(path.size() - 4), u".ifc");
        std::fputs("x", file);
        std::fclose(file);
        // fclose flushes the single byte written by fputs, so the size on disk reads 1.
        EXPECT_EQ(platform::fileSize(path), 1);
    }
    for (const auto& path : seen) EXPECT_TRUE(platform::removeFile(path));
    for (const auto& path : seen) EXPECT_FALSE(platform::fileExists(path));
}

TEST(Files, ExclusiveCreateRefusesAnExistingFile) {
    std::u16string path;
    std::FILE* file = platform::createUniqueFile(platform::temporaryDirectory(), u"cleavix_test_", u".txt", path);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The 'x' flag makes the open fail on a path that exists. Once the file is removed, the same
    // path opens, which shows the refusal came from the file being there.
    EXPECT_EQ(platform::openFile(path, "wbx"), nullptr);
    EXPECT_TRUE(platform::removeFile(path));
    std::FILE* fresh = platform::openFile(path, "wbx");
    ASSERT_NE(fresh, nullptr);
    std::fclose(fresh);
    EXPECT_TRUE(platform::removeFile(path));
}

#ifndef _WIN32
TEST(Files, PrivateFilesAreTheUsersAlone) {
    // The mask is fixed so the expected permission bits do not depend on the caller's umask.
    // Private must give owner read and write only (0600) and Default 0644 under this mask. The
    // earlier mask is put back at the end.
    const mode_t previous = ::umask(022);
    for (const auto& [access, mode] :
         {std::pair{platform::FileAccess::Private, 0600}, {platform::FileAccess::Default, 0644}}) {
        std::u16string path;
        std::FILE* file =
            platform::createUniqueFile(platform::temporaryDirectory(), u"cleavix_test_", u".ifc", path, access);
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        struct stat st;
        ASSERT_EQ(::stat(platform::utf16ToUtf8(path).c_str(), &st), 0);
        // Masking with 0777 keeps the permission bits and drops the file-type bits that stat also
        // reports.
        EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(mode));
        platform::removeFile(path);
    }
    ::umask(previous);
}
#endif

TEST(Files, MissingFilesAndFolders) {
    const std::u16string missing = platform::temporaryDirectory() + u"cleavix_no_such_file_here";
    EXPECT_FALSE(platform::fileExists(missing));
    EXPECT_FALSE(platform::isDirectory(missing));
    EXPECT_EQ(platform::fileSize(missing), -1);
    EXPECT_EQ(platform::openFile(missing, "rb"), nullptr);
}

}  // namespace
