// Every hostile file through the library as the plugin drives it: read, marked, written, read back. Each must end
// in the answer of its case: read, or refused with a message the user sees; never a crash or a hang (the sanitizer
// build runs these too), and a refused model is never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostile/HostileFiles.h"
#include "hostile/ReadingFixture.h"
#include "hostile/WholeMarking.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"

namespace {

namespace fs = std::filesystem;

using HostileFilesTest = hostile::ReadingFixture<hostile::HostileFile>;

TEST_P(HostileFilesTest, GivesItsAnswer) {
    const hostile::HostileFile& file = GetParam();
    const fs::path source = folder / file.name;
    std::ofstream(source, std::ios::binary) << file.bytes("HOSTILE");

    IfcParser& parser = read(source, {file.answers.begin(), file.answers.end()});
    if (file.message.empty())
        EXPECT_EQ(shownText(), "");
    else
        EXPECT_NE(shownText().find(file.message), std::string::npos) << shownText();
    if (!file.parses) {
        EXPECT_EQ(parser.status, IfcParser::kFailed) << shownText();
        return;
    }
    ASSERT_EQ(parser.status, IfcParser::kParsed) << shownText();

    // The whole marking, then the writer.
    hostile::markKeepingFirstDroppingLast(*model);
    const fs::path output = folder / "output.ifc";
    // The test schema's classes write no attributes, so the output is not read back here (the fuzz round trip does
    // that with classes that write).
    EXPECT_TRUE(IfcModel::writeFile(output.u16string())) << shownText();
    EXPECT_TRUE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, ::testing::ValuesIn(hostile::hostileFiles()),
                         hostile::NamedAfterTheCase());

// Truncated after every byte of a small model: each cut is refused with a message (or read whole when only the
// closing keywords are missing), never a crash or a hang.
TEST_F(HostileFilesTest, CutAfterEveryByte) {
    const std::string model = hostile::smallModel();
    // Cut anywhere before the DATA section's ENDSEC, the model is incomplete.
    const std::size_t end = model.rfind("ENDSEC");
    for (std::size_t cut = 0; cut < model.size(); ++cut) {
        const fs::path source = folder / "cut.ifc";
        std::ofstream(source, std::ios::binary) << model.substr(0, cut);
        const std::int32_t status = read(source).status;
        if (cut < end) {
            EXPECT_EQ(status, IfcParser::kFailed) << cut;
            EXPECT_FALSE(shown.empty()) << cut;
        }
    }
}

}  // namespace
