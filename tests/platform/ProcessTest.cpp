// Starting another program with a path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/Process.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
TEST(Process, PassesThePathAsOneArgument) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("cleavix-process-" + std::to_string(random()));
    fs::create_directories(folder);
    // Blanks, quotes and shell signs reach the program untouched.
    const fs::path target = folder / "a b \"c\" $(x) ;d.ifc";
    ASSERT_TRUE(platform::startProgram(u"/usr/bin/touch", platform::utf8ToUtf16(target.string())));
    // The program runs on its own; wait for its work rather than for a time.
    for (int i = 0; i < 1000 && !fs::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(Process, AProgramThatDoesNotExist) {
    EXPECT_FALSE(platform::startProgram(u"/no/such/program", u"/tmp/x.ifc"));
}
#endif

}  // namespace
