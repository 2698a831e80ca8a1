// Every damaged statement through the library as the plugin drives it, with IFC2X3's classes: the user is told once
// and asked; No leaves the model unread; after a Yes nothing more is shown, the damage stays inside its statement and
// the output of the whole model is valid and reads back without a problem.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "hostile/DamagedStatements.h"
#include "hostile/HostileFiles.h"
#include "hostile/ReadingFixture.h"
#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "schemas/StepTextChecks.h"

namespace {

namespace fs = std::filesystem;

class DamagedStatements : public hostile::ReadingFixture<damaged::DamagedStatement> {
protected:
    // Reads the text as the plugin reads a file, the user giving these answers.
    IfcParser& readText(const std::string& text, std::deque<bool> answers) {
        const fs::path path = folder / "model.ifc";
        std::ofstream(path, std::ios::binary) << text;
        return read(path, std::move(answers));
    }

    // Marks every product kept, as saving the whole model does, and writes the output.
    std::string writeWhole() {
        StepIdList keep;
        for (const auto& [number, entity] : model->getEntityMap())
            if (dynamic_cast<IFC::VirtualIfcProduct*>(entity)) keep.push_back({number, number});
        model->markOutput(keep, {});
        const fs::path output = folder / "whole.ifc";
        EXPECT_TRUE(IfcModel::writeFile(output.u16string()));
        return damaged::fileText(output);
    }
};

TEST_P(DamagedStatements, NoLeavesTheModelUnread) {
    const damaged::DamagedStatement& c = GetParam();
    if (c.message.empty()) GTEST_SKIP() << "nothing is asked";
    const IfcParser& parser = readText(damaged::damagedModel(c), {false});
    EXPECT_EQ(parser.status, IfcParser::kFailed);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.message);
    EXPECT_EQ(questions, 1);
}

TEST_P(DamagedStatements, AfterAYesTheOutputIsValidAndKeepsTheRest) {
    const damaged::DamagedStatement& c = GetParam();
    const IfcParser& parser = readText(damaged::damagedModel(c), {true});
    ASSERT_EQ(parser.status, IfcParser::kParsed);
    // Told once, asked once, then silence: the problem's consequences inside its statement, the second pass and the
    // references it left empty are all part of the same answer.
    if (c.message.empty()) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(questions, 0);
    } else {
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_EQ(questions, 1);
    }

    const std::string text = writeWhole();
    const std::string lines = withoutNumbers(text);
    for (const std::string& kept : c.written) EXPECT_NE(lines.find(kept), std::string::npos) << kept << "\n" << lines;
    for (const std::string& lost : c.gone) EXPECT_EQ(lines.find(lost), std::string::npos) << lost << "\n" << lines;
    EXPECT_TRUE(undefinedReferences(text).empty()) << text;
    EXPECT_EQ(emptyRequiredAggregates(text), std::vector<std::string>()) << text;
    EXPECT_EQ(starsOutsideDerived(text), std::vector<std::string>()) << text;

    // What was written reads back without a problem.
    const std::string written = text;
    EXPECT_EQ(readText(written, {}).status, IfcParser::kParsed);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(DamagedStatements, DamageInEveryStatementIsOneProblem) {
    for (const auto& [name, text] : damaged::damageEverywhere()) {
        SCOPED_TRACE(name);
        ASSERT_EQ(readText(text, {true}).status, IfcParser::kParsed);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(questions, 1);
        const std::string output = writeWhole();
        EXPECT_TRUE(undefinedReferences(output).empty()) << output;
        EXPECT_EQ(emptyRequiredAggregates(output), std::vector<std::string>()) << output;
        EXPECT_EQ(starsOutsideDerived(output), std::vector<std::string>()) << output;
    }
}

TEST_F(DamagedStatements, TheValidModelReadsWithoutAProblem) {
    EXPECT_EQ(readText(damaged::validModel(), {}).status, IfcParser::kParsed);
    EXPECT_TRUE(shown.empty());
    const std::string text = writeWhole();
    EXPECT_EQ(instanceCounts(text), instanceCounts(damaged::validModel()));
}

INSTANTIATE_TEST_SUITE_P(Statements, DamagedStatements, ::testing::ValuesIn(damaged::damagedStatements()),
                         hostile::NamedAfterTheCase());

}  // namespace
