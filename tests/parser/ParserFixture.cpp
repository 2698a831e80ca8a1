/*
 * Gives each test its own source and temporary folders, points the process's temporary-folder
 * variable at the latter, and connects the parser's error, progress and question hooks to static
 * recorders of the fixture. Error texts can arrive in pieces: recordError joins them in a
 * file-level buffer until a call with more = 0 closes one message. A test steers a parse by
 * setting stopAt and answers before calling parse, which builds a fresh parser with the test
 * schema's factories plus any extra ones. SetUp must run before parse; TearDown drops the parser,
 * restores the shared state and deletes the test's folders.
 */
#include "parser/ParserFixture.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "ifc/core/LogFile.h"
#include "ifc/core/QuestionBox.h"
#include "testschema/TestSchema.h"

// Static, so they outlive each test and each parser; SetUp clears them so one test's records never
// reach the next.
std::vector<std::u16string> ParserFixture::messages;
std::vector<std::pair<std::u16string, std::u16string>> ParserFixture::questions;
std::deque<bool> ParserFixture::answers;
std::vector<std::int32_t> ParserFixture::progress;
int ParserFixture::stopAt = -1;

namespace {

// Filled by calls with more set and emptied by the call that closes the message; SetUp clears it
// too, so a half message left by one test cannot prefix the next test's first message.
std::u16string pending;

// Traced: key "E1", message u"a", more 1 leaves "E1 a "; then key "", message u"b", more 0 pushes
// the one message "E1 a b". The key is widened char by char, which keeps ASCII keys as they are.
// The return value is 0 in both branches.
std::int32_t recordError(std::string key, std::u16string message, std::int32_t more) {
    if (!key.empty()) pending += std::u16string(key.begin(), key.end()) + u" ";
    pending += message;
    if (more) {
        pending += u" ";
        return 0;
    }
    ParserFixture::messages.push_back(std::move(pending));
    pending.clear();
    return 0;
}

// Only the call whose count equals stopAt returns false: stopAt = 1 stops at the first report,
// later calls return true again, and with -1 the count never matches.
bool recordProgress(std::int32_t percent) {
    ParserFixture::progress.push_back(percent);
    return static_cast<int>(ParserFixture::progress.size()) != ParserFixture::stopAt;
}

// Each question is recorded, then answered from the front of the script; an empty script answers
// No.
bool answerFromScript(const std::u16string& text, const std::u16string& caption) {
    ParserFixture::questions.emplace_back(text, caption);
    if (ParserFixture::answers.empty()) return false;
    const bool yes = ParserFixture::answers.front();
    ParserFixture::answers.pop_front();
    return yes;
}

// The folder where the tests make their own folders: the system's, as it was before any test changed it.
const std::filesystem::path& testsFolder() {
    // Initialised on the first call, which SetUp makes before it redirects the variable, so later
    // calls still give the system's folder that TearDown restores.
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();
    return folder;
}

// Overwrites TEMP on Windows and TMPDIR elsewhere, so whatever asks the system for its temporary
// folder gets this test's folder.
void setTemporaryFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
    _wputenv_s(L"TEMP", folder.wstring().c_str());
#else
    setenv("TMPDIR", folder.string().c_str(), 1);
#endif
}

}  // namespace

void ParserFixture::SetUp() {
    // Each test has folders of its own: the tests run in parallel processes.
    std::random_device random;
    // The random number keeps the folders of tests running at once in separate processes apart.
    root = testsFolder() / ("cleavix_parser_test_" + std::to_string(random()));
    sourceFolder = root / "source";
    temporaryFolder = root / "temporary";
    std::filesystem::create_directories(sourceFolder);
    std::filesystem::create_directories(temporaryFolder);
    setTemporaryFolder(temporaryFolder);
    messages.clear();
    questions.clear();
    answers.clear();
    progress.clear();
    pending.clear();
    stopAt = -1;
    // The flag is static and a Yes to the continue question can set it, so a value left by an
    // earlier test would hide this test's questions.
    IfcParser::ignoreErrors = false;
    IFC::askQuestion = answerFromScript;
}

void ParserFixture::TearDown() {
    parser.reset();
    // Some tests install a log output that captures their locals; it must not be called once the
    // test is gone.
    LogFile::instance().setOutput(nullptr);
    IfcParser::ignoreErrors = false;
    setTemporaryFolder(testsFolder());
    std::filesystem::remove_all(root);
}

std::u16string ParserFixture::writeSource(const std::string& text, const std::string& name) {
    const std::filesystem::path path = sourceFolder / name;
    // Binary mode writes the newlines as given, so the line numbers the parser reports match the
    // text.
    std::ofstream(path, std::ios::binary) << text;
    return path.u16string();
}

std::string ParserFixture::fileWith(const std::string& statements) {
    return "ISO-10303-21;\n"
           "HEADER;\n"
           "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('model.ifc','2024-05-01T10:00:00',('Author'),('Office'),'pre','sys','');\n"
           "FILE_SCHEMA(('IFC4X1'));\n"
           "ENDSEC;\n"
           "DATA;\n" +
           statements +
           "\nENDSEC;\n"
           "END-ISO-10303-21;\n";
}

IfcParser& ParserFixture::parse(const std::u16string& path, const FactoryMap& extraFactories) {
    // Each call replaces the parser before, so a test that parses twice holds only the last one.
    parser = std::make_unique<IfcParser>(recordError, recordProgress);
    parser->continueQuestion = u"Continue?";
    TESTSCHEMA::registerFactories(parser->factories);
    // Added after the test schema's, so an extra factory of the same name takes its place.
    for (const auto& [name, factory] : extraFactories) parser->factories[name] = factory;
    parser->parseFile(path);
    return *parser;
}

bool ParserFixture::anyMessageContains(const std::u16string& text) {
    for (const auto& message : messages) {
        if (message.find(text) != std::u16string::npos) return true;
    }
    return false;
}
