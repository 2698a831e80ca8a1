// Modules of the running process and libraries loaded at run time.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Text.h"

namespace {

// Its address lies inside the test program, so the module containing it must have the executable's
// path.
void functionInThisProgram() {}

TEST(Module, PathsOfTheRunningProgram) {
    const std::u16string executable = platform::executablePath();
    ASSERT_FALSE(executable.empty());
    EXPECT_TRUE(platform::fileExists(executable));
    EXPECT_NE(platform::utf16ToUtf8(executable).find("platform_test"), std::string::npos);
    const platform::ModuleHandle module =
        platform::moduleContaining(reinterpret_cast<const void*>(&functionInThisProgram));
    EXPECT_EQ(platform::modulePath(module), executable);
    // A null module handle gives an empty path.
    EXPECT_EQ(platform::modulePath(nullptr), u"");
}

// A failed open leaves the library closed with a non-empty error text, and a symbol lookup then
// returns null.
TEST(Module, ALibraryThatCannotBeLoaded) {
    platform::SharedLibrary library;
    EXPECT_FALSE(library.open(u"/no/such/library.so"));
    EXPECT_FALSE(library.isOpen());
    EXPECT_FALSE(library.error().empty());
    EXPECT_EQ(library.symbol("anything"), nullptr);
}

}  // namespace
