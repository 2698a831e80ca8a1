// Every hostile file through the library as the plugin drives it: read, marked, written, read back. Each must end
// in the answer of its case: read, or refused with a message the user sees; never a crash or a hang (the sanitizer
// build runs these too), and a refused model is never written.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "hostile/HostileFiles.h"
#include "hostile/WholeMarking.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/QuestionBox.h"
#include "platform/Text.h"
#include "testschema/TestSchema.h"

namespace {

namespace fs = std::filesystem;

std::string shown;
std::deque<bool> answers;

std::int32_t recordError(std::string key, std::u16string message, std::int32_t more) {
    shown += key + (key.empty() ? "" : " ") + platform::utf16ToUtf8(message) + (more ? " " : "\n");
    return 0;
}

bool answerFromScript(const std::u16string&, const std::u16string&) {
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

class HostileFilesTest : public ::testing::TestWithParam<hostile::HostileFile> {
protected:
    void SetUp() override {
        std::random_device random;
        folder = fs::temp_directory_path() / ("cleavix_hostile_test_" + std::to_string(random()));
        fs::create_directories(folder);
        shown.clear();
        IfcParser::ignoreErrors = false;
        IFC::askQuestion = answerFromScript;
    }
    void TearDown() override {
        IfcModel::current = nullptr;
        model.reset();
        IfcParser::ignoreErrors = false;
        fs::remove_all(folder);
    }

    // Reads the file as the plugin does; the test schema stands in for the classes of the file's release.
    IfcParser& read(const fs::path& path) {
        IfcModel::current = nullptr;
        model = std::make_unique<IfcModel>(recordError);
        model->parser->continueQuestion = u"Continue?";
        if (model->readSchemaId(path.u16string()) == u"HOSTILE")
            TESTSCHEMA::registerFactories(model->parser->factories);
        IfcModel::current = model.get();
        IfcModel::openFile(path.u16string());
        return *model->parser;
    }

    fs::path folder;
    std::unique_ptr<IfcModel> model;
};

TEST_P(HostileFilesTest, GivesItsAnswer) {
    const hostile::HostileFile& file = GetParam();
    const fs::path source = folder / file.name;
    std::ofstream(source, std::ios::binary) << file.bytes("HOSTILE");
    answers.assign(file.answers.begin(), file.answers.end());

    IfcParser& parser = read(source);
    if (file.message.empty())
        EXPECT_EQ(shown, "");
    else
        EXPECT_NE(shown.find(file.message), std::string::npos) << shown;
    if (!file.parses) {
        EXPECT_EQ(parser.status, IfcParser::kFailed) << shown;
        return;
    }
    ASSERT_EQ(parser.status, IfcParser::kParsed) << shown;
    if (file.message.empty()) {
        EXPECT_EQ(shown, "");
    }

    // The whole marking, then the writer.
    hostile::markKeepingFirstDroppingLast(*model);
    const fs::path output = folder / "output.ifc";
    // The test schema's classes write no attributes, so the output is not read back here (the fuzz round trip does
    // that with classes that write).
    EXPECT_TRUE(IfcModel::writeFile(output.u16string())) << shown;
    EXPECT_TRUE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, ::testing::ValuesIn(hostile::hostileFiles()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Truncated after every byte of a small model: each cut is refused with a message (or read whole when only the
// closing keywords are missing), never a crash or a hang.
TEST_F(HostileFilesTest, CutAfterEveryByte) {
    const std::string model = hostile::smallModel();
    // Cut anywhere before the DATA section's ENDSEC, the model is incomplete.
    const std::size_t end = model.rfind("ENDSEC");
    for (std::size_t cut = 0; cut < model.size(); ++cut) {
        shown.clear();
        const fs::path source = folder / "cut.ifc";
        std::ofstream(source, std::ios::binary) << model.substr(0, cut);
        const std::int32_t status = read(source).status;
        if (cut < end) {
            EXPECT_EQ(status, IfcParser::kFailed) << cut;
            EXPECT_NE(shown, "") << cut;
        }
    }
}

}  // namespace
