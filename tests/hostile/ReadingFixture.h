#pragma once
// The library reading a file as the plugin drives it, in a folder of the test's own: every message the user would be
// shown and every question asked, the questions answered from a script (No once it runs out).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/QuestionBox.h"
#include "platform/Text.h"
#include "testschema/TestSchema.h"

namespace hostile {

template <class Case>
class ReadingFixture : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("cleavix_hostile_test_" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        shown.clear();
        IFC::askQuestion = answer;
    }
    void TearDown() override {
        IfcModel::current = nullptr;
        model.reset();
        IfcParser::ignoreErrors = false;
        std::filesystem::remove_all(folder);
    }

    // Reads the file as the plugin does, the user giving these answers; what was shown and asked starts anew, as after
    // loading the library. The test schema stands in for the classes of a file that names "HOSTILE".
    IfcParser& read(const std::filesystem::path& path, std::deque<bool> answers = {}) {
        shown.clear();
        questions = 0;
        scripted = std::move(answers);
        IfcParser::ignoreErrors = false;
        IfcModel::current = nullptr;
        model = std::make_unique<IfcModel>(record);
        model->parser->continueQuestion = u"Continue?";
        if (model->readSchemaId(path.u16string()) == u"HOSTILE")
            TESTSCHEMA::registerFactories(model->parser->factories);
        IfcModel::current = model.get();
        IfcModel::openFile(path.u16string());
        return *model->parser;
    }

    // Everything shown, a message a line.
    static std::string shownText() {
        std::string text;
        for (const std::string& message : shown) text += message + "\n";
        return text;
    }

    static inline std::vector<std::string> shown;
    static inline int questions = 0;
    std::filesystem::path folder;
    std::unique_ptr<IfcModel> model;

private:
    static std::int32_t record(std::string key, std::u16string message, std::int32_t more) {
        static std::string collected;
        collected += key + (key.empty() ? "" : " ") + platform::utf16ToUtf8(message);
        if (more) {
            collected += " ";
            return 0;
        }
        shown.push_back(collected);
        collected.clear();
        return 0;
    }
    static bool answer(const std::u16string&, const std::u16string&) {
        ++questions;
        if (scripted.empty()) return false;
        const bool yes = scripted.front();
        scripted.pop_front();
        return yes;
    }

    static inline std::deque<bool> scripted;
};

}  // namespace hostile
