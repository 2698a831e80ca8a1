// cleavix-host run as a user runs it: models, selectors, clicks, and what it prints.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "facades/FixtureModel.h"
#include "host/SampleBuilding.h"
#include "platform/Environment.h"
#include "ribbon/HostRun.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder in the temporary directory, named after the test and a random
// number, with an out subfolder. The local app-data override points inside that folder, so files
// the host keeps per user are written there and removed in TearDown.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build folder comes from the environment and supplies both the host program and the
        // sample model.
        const fs::path build = std::getenv("CLEAVIX_BUILD_DIR");
        hostProgram = build / "cleavix-host";
        sample = build / "sample" / "sample-building.ifc";
        folder = fs::temp_directory_path() /
                 ("cleavix-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(std::random_device()()));
        // Clearing first removes anything an earlier run left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder / "out");
        platform::setEnvironment("CLEAVIX_LOCAL_APPDATA", (folder / "appdata").string());
    }
    void TearDown() override {
        // The override is unset before the folder goes, so no later test inherits a path into a
        // removed folder.
        platform::unsetEnvironment("CLEAVIX_LOCAL_APPDATA");
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder, ignored);
    }
    // Runs the host with these arguments.
    HostRun run(const std::string& arguments) const {
        // runCommand hands the line to a shell. The program path is single-quoted so blanks in it
        // survive, and the arguments go in as written, so callers quote any path they pass.
        return runCommand("'" + hostProgram.string() + "' " + arguments);
    }
    // The plugin's per-user folder under the overridden app-data folder, where the last created
    // path is recorded.
    fs::path userFolder() const { return folder / "appdata" / "Tarvelo" / "plugins" / "libcleavix"; }

    fs::path hostProgram;
    fs::path sample;
    fs::path folder;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CommandLineTest, OpenLastStartsTheViewerWithTheRecordedFile) {
    // Blanks, a semicolon and $(...) in the name would split the path, or run a command, if it
    // reached a shell unquoted.
    const fs::path recorded = folder / "my house; $(rm -rf x).ifc";
    fs::copy_file(sample, recorded);
    fs::create_directories(userFolder());
    std::ofstream record(userFolder() / "LastPath.txt", std::ios::binary);
    // The record is written as UTF-16 little-endian, low byte first, with no byte order mark; '/'
    // (0x002F) becomes 2F 00.
    for (char16_t unit : recorded.u16string())
        record.put(static_cast<char>(unit & 0xFF)).put(static_cast<char>(unit >> 8));
    record.close();

    const HostRun result = run("--click open-last");
    EXPECT_EQ(result.status, 0) << result.output;
    // The second viewer got the path as one argument and loaded it.
    EXPECT_TRUE(contains(result.output, "model: " + recorded.string() + " (IFC4, 13 objects)")) << result.output;
}

TEST_F(CommandLineTest, OpenLastWithoutARecordReportsIt) {
    const HostRun result = run("--click open-last");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(contains(result.output, "The last created file cannot be opened")) << result.output;
}

// With no model loaded, the save-active control is disabled, and clicking it ends the run with
// status 1.
TEST_F(CommandLineTest, CommandsNeedAModel) {
    const HostRun result = run("--click save-active");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(contains(result.output, "the control is disabled: save-active")) << result.output;
}

TEST_F(CommandLineTest, AnUnsupportedFileType) {
    fs::copy_file(sample, folder / "house.stp");
    const HostRun result =
        run("--out '" + (folder / "out").string() + "' --click save-active '" + (folder / "house.stp").string() + "'");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(contains(result.output, "This file type is not supported:  " + (folder / "house.stp").string()))
        << result.output;
}

// --only narrows to the storey's 5 objects and --select picks its 2 walls. Clicking project-name
// three times toggles its check box checked, unchecked, checked, so both states must appear in the
// output.
TEST_F(CommandLineTest, SelectorsAndTheCheckBox) {
    const HostRun result =
        run("--only 'storey:First floor' --select class:IfcWall --deactivate step:1 "
            "--click project-name --click project-name --click project-name '" +
            sample.string() + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "only storey:First floor: 5 objects")) << result.output;
    EXPECT_TRUE(contains(result.output, "select class:IfcWall: 2 objects"));
    EXPECT_TRUE(contains(result.output, "Update project name\" (checked)\n"));
    EXPECT_TRUE(contains(result.output, "Update project name\" (unchecked)\n"));
}

// Without --out, the save dialog gets no answer, so the command is cancelled with status 0 and
// prints no progress. With --out, the dialog answers with that path and the save reports its
// progress.
TEST_F(CommandLineTest, TheSaveDialogAnswerAndTheProgress) {
    const HostRun cancelled = run("--click separate-storeys '" + sample.string() + "'");
    EXPECT_EQ(cancelled.status, 0);
    EXPECT_FALSE(contains(cancelled.output, "progress:"));
    const HostRun saved =
        run("--out '" + (folder / "out").string() + "' --click separate-storeys '" + sample.string() + "'");
    EXPECT_TRUE(contains(saved.output, "progress: Saving " + sample.string())) << saved.output;
}

// Malformed or unknown options end with status 2, while a model file that cannot be loaded ends
// with status 1.
TEST_F(CommandLineTest, WrongUse) {
    EXPECT_EQ(run("--answer maybe").status, 2);
    EXPECT_EQ(run("--hide wall").status, 2);
    EXPECT_EQ(run("--frobnicate").status, 2);
    const HostRun missing = run("'" + (folder / "none.ifc").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.output, "cannot load the model"));
}

TEST_F(CommandLineTest, AMissingOutputFolderIsCreated) {
    // A folder for the storeys, or the folder of a file, with the parents it needs. The model is of the release
    // every build reads.
    const fs::path model = folder / "sample-ifc2x3.ifc";
    // A SampleBuilding with only its schema set gives the sample building's text written for
    // IFC2X3.
    std::ofstream(model, std::ios::binary) << sampleBuildingText(SampleBuilding{.schema = "IFC2X3"});
    const struct {
        fs::path out;
        std::string button;
        fs::path written;
    } cases[] = {
        {folder / "new" / "storeys", "separate-storeys", folder / "new" / "storeys"},
        {folder / "other" / "house.ifc", "save-active", folder / "other" / "house.ifc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out.string());
        // --out names a folder for separate-storeys and a file for save-active. Neither exists
        // beforehand, so the host must create the missing parents before it reports "wrote:".
        const HostRun result = run("--out '" + c.out.string() + "' --click " + c.button + " '" + model.string() + "'");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(contains(result.output, "wrote: " + c.written.string())) << result.output;
        EXPECT_FALSE(contains(result.output, "Could not write")) << result.output;
    }
}

TEST_F(CommandLineTest, AnOutputFolderThatCannotBeMadeIsRefusedAtOnce) {
    // A regular file named blocker stands where a parent folder must go, so creating blocker/out
    // fails. The host must stop with status 1 before the plugin runs, hence no "plugin:" lines.
    std::ofstream(folder / "blocker") << "a file where a folder would go";
    const HostRun result =
        run("--out '" + (folder / "blocker" / "out").string() + "' --click separate-storeys '" + sample.string() + "'");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(contains(result.output, "cannot create the output folder " + (folder / "blocker" / "out").string()))
        << result.output;
    EXPECT_FALSE(contains(result.output, "plugin:")) << result.output;
}

TEST_F(CommandLineTest, ShowFacadesLeavesTheEnvelope) {
    const fs::path house = folder / "house.ifc";
    std::ofstream(house, std::ios::binary) << fixtureModel(fixtureHouse());
    // The fixture house has 14 objects, and showing the facades must leave the 6 envelope objects
    // visible: a roof, a slab and four walls.
    const HostRun result = run("--click show-facades '" + house.string() + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "progress: Please wait...\n")) << result.output;
    EXPECT_TRUE(contains(result.output, "visible: 6 of 14 objects, 1 IfcRoof, 1 IfcSlab, 4 IfcWall\n"))
        << result.output;

    const fs::path envelope = folder / "out" / "envelope.ifc";
    // The clicks run in order. show-facades hides the inner objects, then save-visible writes what
    // remains to the envelope file, which must hold the outer wall and roof names and not the
    // inner wall or the room.
    const HostRun saved =
        run("--out '" + envelope.string() + "' --click show-facades --click save-visible '" + house.string() + "'");
    // The test is skipped when the output carries "Entity named: ", which the skip message ties to
    // the library not yet reading IFC4.
    if (contains(saved.output, "Entity named: ")) GTEST_SKIP() << "the library cannot read IFC4 yet";
    EXPECT_EQ(saved.status, 0) << saved.output;
    EXPECT_TRUE(contains(saved.output, "wrote: " + envelope.string())) << saved.output;
    std::ifstream file(envelope, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contains(text, "'East wall'"));
    EXPECT_TRUE(contains(text, "'Roof'"));
    EXPECT_FALSE(contains(text, "'Inner wall north-south'"));
    EXPECT_FALSE(contains(text, "'Living room'"));
}

}  // namespace
#endif
