// Starting another program with a path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;

// A program beside the test that creates the file its argument names.
std::u16string probeProgram() {
    std::u16string path = platform::executablePath();
    path.resize(path.rfind(platform::kPathSeparator) + 1);
    return path + platform::utf8ToUtf16(CREATE_FILE_PROBE);
}

// Starts the program with the path of a file in a new folder; true when the program made exactly that file.
// The program runs on its own: the test waits for its work rather than for a time.
bool makesExactly(const std::u16string& program, const fs::path& name) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("cleavix-process-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path target = folder / name;
    bool made = platform::startProgram(program, target.u16string());
    for (int i = 0; made && i < 3000 && !fs::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    made = made && fs::exists(target) && std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 1;
    fs::remove_all(folder);
    return made;
}

TEST(Process, TheArgumentArrivesWhole) {
    // Blanks, shell signs and letters beyond any one code page arrive as they are.
    EXPECT_TRUE(makesExactly(probeProgram(), u"a b ;$(x) \u00E9t\u00E9 \u0142\u03B1.ifc"));
#ifndef _WIN32
    // Quotes too, where a file name may hold them.
    EXPECT_TRUE(makesExactly(u"/usr/bin/touch", u"a b \"c\" $(x) ;d.ifc"));
#endif
}

TEST(Process, AProgramThatDoesNotExist) {
    EXPECT_FALSE(makesExactly(platform::kPathSeparator + std::u16string(u"no_such_program"), u"x.ifc"));
}

}  // namespace
