/*
 * Gives each codec test its own temporary folder and a static record of what the user would see:
 * error messages, questions and progress. SetUp resets every static member and installs the
 * scripted question hook, so no test sees another's record; TearDown destroys the parser and
 * removes the folder. recordError and recordProgress are the callbacks handed to each parser and
 * model, so whatever reads a file reports straight into this record. tokens builds a fresh parser
 * over a text by writing it to a file in the folder.
 */
#include "codec/CodecFixture.h"

#include <fstream>
#include <iterator>
#include <random>

#include "codecschema/CodecSchema.h"
#include "ifc/core/QuestionBox.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"

std::vector<std::u16string> CodecFixture::messages;
int CodecFixture::questions = 0;
std::deque<bool> CodecFixture::answers;
std::vector<std::int32_t> CodecFixture::progress;
int CodecFixture::cancelAt = -1;

namespace {

// The parts of a message still open across calls to recordError; SetUp clears it too, so a message
// left open by one test cannot run into the next.
std::u16string collected;

// The question hook SetUp installs: each question is counted, then takes the next scripted answer;
// an empty script answers No (false).
bool answerFromScript(const std::u16string&, const std::u16string&) {
    ++CodecFixture::questions;
    if (CodecFixture::answers.empty()) return false;
    const bool yes = CodecFixture::answers.front();
    CodecFixture::answers.pop_front();
    return yes;
}

}  // namespace

// Appends the key (when not empty) and the message; a nonzero `more` keeps the message open with a
// trailing blank. For example ("K", "a", 1) then ("", "b", 0) records the one message "K a b". It
// always returns 0.
std::int32_t CodecFixture::recordError(std::string key, std::u16string message, std::int32_t more) {
    if (!key.empty()) collected += std::u16string(key.begin(), key.end()) + u" ";
    collected += message;
    if (more) {
        collected += u" ";
        return 0;
    }
    messages.push_back(collected);
    collected.clear();
    return 0;
}

// The count is taken after the push, so cancelAt counts calls from 1: with cancelAt 3 the third
// call answers false. With -1 it never matches, since the size is at least 1.
bool CodecFixture::recordProgress(std::int32_t percent) {
    progress.push_back(percent);
    return static_cast<int>(progress.size()) != cancelAt;
}

void CodecFixture::SetUp() {
    // Tests run in parallel processes: each gets a folder of its own.
    std::random_device random;
    // A random number in the name keeps folders of parallel runs apart.
    folder = std::filesystem::temp_directory_path() / ("cleavix_codec_test_" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    messages.clear();
    collected.clear();
    questions = 0;
    answers.clear();
    progress.clear();
    cancelAt = -1;
    // ignoreErrors is static and some tests set it true, so it is reset at both ends of each test.
    IfcParser::ignoreErrors = false;
    IFC::askQuestion = answerFromScript;
}

void CodecFixture::TearDown() {
    // The parser, whose tokenizer was given a file in the folder, is destroyed before the folder
    // is removed.
    parser.reset();
    IfcParser::ignoreErrors = false;
    std::filesystem::remove_all(folder);
}

std::u16string CodecFixture::writeFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = folder / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.u16string();
}

std::string CodecFixture::readFile(const std::u16string& path) const {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

IfcParser& CodecFixture::tokens(const std::string& text) {
    // Replacing the parser destroys the previous one and its store, and each call overwrites
    // values.ifc; the tokenizer gets a buffer of 1 << 16 = 65536.
    parser = std::make_unique<IfcParser>(recordError, recordProgress);
    CODECTEST::registerFactories(parser->factories);
    parser->tokenizer = std::make_unique<Tokenizer>(writeFile("values.ifc", text), 1 << 16, recordError);
    return *parser;
}

std::u16string CodecFixture::nextKind() { return parser->peekToken()->getKindName(); }

bool CodecFixture::anyMessageContains(const std::u16string& text) const {
    for (const std::u16string& message : messages)
        if (message.find(text) != std::u16string::npos) return true;
    return false;
}
