// Every damaged statement through the plugin's commands in the stand-in host: the user sees the problem in one box and
// one question, and after a Yes no box more, whatever the command; every output is valid. After a No nothing is
// written.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hostile/DamagedStatements.h"
#include "hostile/HostFolder.h"
#include "hostile/HostileFiles.h"
#include "schemas/StepTextChecks.h"

namespace {

namespace fs = std::filesystem;

// The lines of the host's report that tell of a message box, in order.
std::vector<std::string> boxes(const std::string& output) {
    // Splits the host's report on newlines and keeps a line only when it starts with the words,
    // since rfind from position 0 can match nowhere but the start; a mention later in a line is
    // not counted.
    std::vector<std::string> shown;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("message box", 0) == 0) shown.push_back(line);
    return shown;
}

// Runs once per damaged case; the HostFolder member is built fresh for each test, so every case
// gets its own temporary folder, model and outputs, removed when the test ends.
class DamagedHostTest : public ::testing::TestWithParam<damaged::DamagedStatement> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.hostFound()) << "run by ctest: CLEAVIX_BUILD_DIR names the build folder";
        // The damaged model lands in the folder root, beside the output folders that click
        // creates, and is written in binary so its bytes reach the host as the case made them.
        model = host.root / "model.ifc";
        std::ofstream(model, std::ios::binary) << damaged::damagedModel(GetParam());
    }

    // Runs the command on the model into a new output folder with the answers given (the error box takes one too).
    HostRun click(const std::string& command, const std::string& answers) {
        // Each command gets its own output folder, so files left by an earlier command in the same
        // test are not counted by filesIn; separate-storeys is handed the folder itself, the other
        // commands one result file in it.
        out = host.root / ("out-" + command);
        fs::create_directories(out);
        const fs::path target = command == "separate-storeys" ? out : out / "result.ifc";
        return host.run("--out " + hostile::HostFolder::quoted(target) + " " + answers + " --click " + command + " " +
                        hostile::HostFolder::quoted(model));
    }

    hostile::HostFolder host;
    fs::path model;
    fs::path out;
};

// The four commands each case is clicked through, in this order, against the same damaged model.
const char* const kCommands[] = {"save-active", "save-visible", "export-selected", "separate-storeys"};

TEST_P(DamagedHostTest, OneBoxAndOneQuestionThenValidOutputs) {
    const damaged::DamagedStatement& c = GetParam();
    for (const std::string command : kCommands) {
        SCOPED_TRACE(command);
        // Two Yes answers: one closes the error box, one accepts the question; selecting IfcWall
        // gives export-selected something to export.
        const HostRun result = click(command, "--answer yes --answer yes --select class:IfcWall");
        ASSERT_TRUE(result.exited) << result.output;
        // The host's status tells whether an error was shown.
        EXPECT_EQ(result.status, c.message.empty() ? 0 : 1) << result.output;
        const std::vector<std::string> shown = boxes(result.output);
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty()) << result.output;
        } else {
            // Exactly two boxes, the message and then the question, whose line carries the
            // parser's title; the ASSERT keeps the indexing below inside the vector.
            ASSERT_EQ(shown.size(), 2u) << result.output;
            EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
            EXPECT_NE(shown[1].find("\"IFC Parser\""), std::string::npos) << shown[1];
        }
        // After the Yes each command must leave at least one file, and every file found, however
        // deep in the folder, must pass the same three text checks.
        const std::vector<std::string> outputs = hostile::HostFolder::filesIn(out);
        EXPECT_FALSE(outputs.empty()) << result.output;
        for (const std::string& name : outputs) {
            SCOPED_TRACE(name);
            const std::string text = damaged::fileText(out / name);
            EXPECT_TRUE(undefinedReferences(text).empty()) << text;
            EXPECT_EQ(emptyRequiredAggregates(text), std::vector<std::string>()) << text;
            EXPECT_EQ(starsOutsideDerived(text), std::vector<std::string>()) << text;
        }
    }
}

TEST_P(DamagedHostTest, ANoWritesNothing) {
    const damaged::DamagedStatement& c = GetParam();
    if (c.message.empty()) GTEST_SKIP() << "nothing is asked";
    // The first answer closes the error box, the second declines the question; only save-active is
    // clicked.
    const HostRun result = click("save-active", "--answer yes --answer no");
    ASSERT_TRUE(result.exited) << result.output;
    const std::vector<std::string> shown = boxes(result.output);
    // At least two boxes rather than exactly two, and afterwards an empty output folder: after a
    // No no file may be written.
    ASSERT_GE(shown.size(), 2u) << result.output;
    EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
    EXPECT_TRUE(hostile::HostFolder::filesIn(out).empty()) << result.output;
}

TEST(DamagedEverywhere, OneBoxAndOneQuestionWhateverTheNumberOfStatements) {
    hostile::HostFolder host;
    ASSERT_TRUE(host.hostFound()) << "run by ctest: CLEAVIX_BUILD_DIR names the build folder";
    // One host folder serves every whole-file variant; each gets its own model and output folder
    // named after it, so runs cannot see each other's files.
    for (const auto& [name, text] : damaged::damageEverywhere()) {
        SCOPED_TRACE(name);
        const fs::path model = host.root / (name + ".ifc");
        std::ofstream(model, std::ios::binary) << text;
        const fs::path out = host.root / ("out-" + name);
        const HostRun result =
            host.run("--out " + hostile::HostFolder::quoted(out) +
                     " --answer yes --answer yes --click separate-storeys " + hostile::HostFolder::quoted(model));
        ASSERT_TRUE(result.exited) << result.output;
        // However many statements the damage reaches, the host shows the same two boxes as for a
        // single damaged statement.
        EXPECT_EQ(boxes(result.output).size(), 2u) << result.output;
    }
}

// Each case becomes one instance of both tests above, named by NamedAfterTheCase.
INSTANTIATE_TEST_SUITE_P(Statements, DamagedHostTest, ::testing::ValuesIn(damaged::damagedStatements()),
                         hostile::NamedAfterTheCase());

}  // namespace
#endif
