#pragma once
// Runs the parser over small files written by the tests, with the test schema, and records what the user would
// see: the messages, the questions (answered from a script) and the progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ifc/core/IfcParser.h"

class ParserFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the text as the file model.ifc in the source folder and returns its path.
    std::u16string writeSource(const std::string& text, const std::string& name = "model.ifc");
    // The text of a file with the given instance statements between DATA; and ENDSEC;.
    static std::string fileWith(const std::string& statements);
    // Parses the file with the test schema and then the extra factories registered; the parser stays for the test.
    IfcParser& parse(const std::u16string& path, const FactoryMap& extraFactories = {});
    IfcParser& parseData(const std::string& statements) { return parse(writeSource(fileWith(statements))); }

public:
    // Texts that reached the error callback, one per call with more = 0 (joined with what came before it).
    static std::vector<std::u16string> messages;
    // Questions asked, as text and caption, and the answers to give, in order (No when none is left).
    static std::vector<std::pair<std::u16string, std::u16string>> questions;
    static std::deque<bool> answers;
    // Percentages seen by the progress callback; the callback answers false (stop) once it has seen stopAt calls.
    static std::vector<std::int32_t> progress;
    static int stopAt;

    static bool anyMessageContains(const std::u16string& text);

protected:
    std::filesystem::path sourceFolder;
    std::filesystem::path temporaryFolder;
    std::unique_ptr<IfcParser> parser;

private:
    std::filesystem::path root;
};
