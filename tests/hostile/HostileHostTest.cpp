// The plugin's commands on every hostile file, in the stand-in host run as a program: the host refuses the model
// or the plugin shows the user a message; nothing crashes, and a command that failed leaves no file behind.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <filesystem>
#include <fstream>
#include <string>

#include "hostile/HostFolder.h"
#include "hostile/HostileFiles.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class HostileHostTest : public ::testing::TestWithParam<hostile::HostileFile> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.hostFound()) << "run by ctest: CLEAVIX_BUILD_DIR names the build folder";
        folder = host.root;
        fs::create_directories(folder / "models" / "inner");
        fs::create_directories(folder / "out");
    }

    HostRun run(const std::string& arguments) const { return host.run(arguments); }
    static std::string shellQuoted(const fs::path& path) { return hostile::HostFolder::quoted(path); }
    static std::vector<std::string> filesIn(const fs::path& root) { return hostile::HostFolder::filesIn(root); }

    hostile::HostFolder host;
    fs::path folder;
};

TEST_P(HostileHostTest, CommandsEndInAMessageAndLeaveNoPartialOutput) {
    const hostile::HostileFile& file = GetParam();
    const fs::path model = folder / "models" / "inner" / file.name;
    std::string bytes = file.bytes("IFC2X3");
    // The viewer offers the plugin's commands for a model with objects only: a wall ahead of the hostile part.
    const size_t data = bytes.find("DATA;\n");
    if (data != std::string::npos && file.name.ends_with(".ifc"))
        bytes.insert(data + 6, "#999999=IFCWALL('0Wall000000000000000000',$,'Wall',$,$,$,$,$);\n");
    std::ofstream(model, std::ios::binary) << bytes;
    // A zip archive's member is also opened by name, as the viewer's archives are.
    std::string models = shellQuoted(model);
    if (file.name == "member-path-up.ifczip") {
        fs::copy_file(model, folder / "models" / "inner" / "archive.qzn");
        models += " " + shellQuoted((folder / "models" / "inner" / "archive.qzn").string() + "|../../escaped.ifc");
    }

    for (const std::string command : {"save-active", "separate-storeys"}) {
        SCOPED_TRACE(command);
        const HostRun result = run("--out " + shellQuoted(folder / "out" / "result.ifc") + " --answer yes --click " +
                                   command + " " + models);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_LE(result.status, 1) << result.output;
        const bool refused = contains(result.output, "cannot load the model");
        const bool reported = contains(result.output, "message box");
        // A model the viewer found no object in leaves the commands disabled: nothing to run.
        const bool unavailable = contains(result.output, "the control is disabled");
        EXPECT_TRUE(refused || reported || unavailable || result.status == 0) << result.output;
        // Whatever happened, only whole outputs are in the output folder, and nothing was made beside the model.
        for (const std::string& name : filesIn(folder / "out")) {
            EXPECT_FALSE(name.front() == '~' || name.ends_with(".tmp")) << name;
            if (result.status != 0) ADD_FAILURE() << "a failed command left " << name << "\n" << result.output;
        }
        std::vector<std::string> beside = filesIn(folder / "models");
        EXPECT_LE(beside.size(), 2u) << beside.front();
        EXPECT_FALSE(fs::exists(folder / "escaped.ifc"));
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileHostTest, ::testing::ValuesIn(hostile::hostileFiles()),
                         hostile::NamedAfterTheCase());

}  // namespace
#endif
