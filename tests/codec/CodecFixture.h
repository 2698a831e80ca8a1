#pragma once
// A folder of its own for each test, and a record of what the user would see: the messages of the error callback,
// the questions (answered from a script) and the progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/IfcParser.h"

class CodecFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes to the file of that name in the test's folder and returns its path.
    std::u16string writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::u16string& path) const;
    // A parser, with the codec schema's classes, that stands before the first token of the text.
    IfcParser& tokens(const std::string& text);
    // The kind name of the token the parser would read next.
    std::u16string nextKind();
    bool anyMessageContains(const std::u16string& text) const;

public:
    static std::int32_t recordError(std::string key, std::u16string message, std::int32_t more);
    static bool recordProgress(std::int32_t percent);

    // One entry per message shown (the parts of a collected message joined by a blank).
    static std::vector<std::u16string> messages;
    static int questions;
    // The answers to the questions, in order; No once none is left.
    static std::deque<bool> answers;
    static std::vector<std::int32_t> progress;
    // The progress callback answers false (cancel) at this call; never when -1.
    static int cancelAt;

protected:
    std::filesystem::path folder;
    std::unique_ptr<IfcParser> parser;
};
