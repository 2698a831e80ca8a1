// How reading problems reach the user, and how the user steers the parse after one.
#include <string>
#include <utility>

#include "ifc/core/IfcParser.h"
#include "ifc/core/LogFile.h"
#include "ifc/core/QuestionBox.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"
#include "platform/Text.h"

std::u16string IfcParser::lineText() const { return platform::utf8ToUtf16(std::to_string(tokenizer->line)); }

std::u16string IfcParser::describeTokenKind(std::u16string kindName) {
    static const std::pair<std::u16string_view, std::u16string_view> kWords[] = {
        {u"EmptyParameterToken", u"empty argument"},
        {u"EnumerationToken", u"enumeration value"},
        {u"EntityNameToken", u"entity name"},
        {u"CloseBracketToken", u"closing bracket"},
    };
    for (const auto& [kind, word] : kWords) {
        if (kindName == kind) return std::u16string(word);
    }
    return kindName;
}

namespace {
// A ";" inside a parameter list means the statement lost its closing brackets: the parameters end there, so that
// the statement is reported as malformed and the next one is read from its start.
bool endsParameters(const Token& token) { return token.is<CloseBracketToken>() || token.is<SemicolonToken>(); }
}  // namespace

bool IfcParser::isArgumentUnset() {
    Token* token = peekToken();
    if (token->is<EmptyParameterToken>()) {
        nextToken();
        return true;
    }
    return endsParameters(*token);
}

bool IfcParser::isListEnd() {
    // The end of the input ends a list too: a list still open there would otherwise be read for ever once the user
    // chose to ignore errors.
    if (tokenizer->failed) return true;
    Token* token = peekToken();
    return endsParameters(*token) || token->is<EndOfFileToken>();
}

void IfcParser::closeList() {
    if (peekToken()->is<CloseBracketToken>()) nextToken();
}

std::int32_t IfcParser::reportWrongArgument(std::u16string expected, std::u16string got) {
    noteDamage();
    if (readingProblemsSilenced() || !errorCallback) return 0;
    LogFile& log = LogFile::instance();
    log.writeLine(u"", false);
    log.indent();
    errorCallback("",
                  u"Error occured. Wrong argument(" + platform::intToUtf16(tokenizer->argumentCount) + u"). Line: " +
                      lineText() + u".",
                  1);
    const std::int32_t answer = errorCallback(
        "",
        u"Expected: " + describeTokenKind(std::move(expected)) + u". Got: " + describeTokenKind(std::move(got)) + u".",
        0);
    log.unindent();
    return answer;
}

void IfcParser::reportReadingProblem(const std::u16string& message) {
    noteDamage();
    if (!readingProblemsSilenced()) reportFailure(message);
}

bool IfcParser::readingProblemsSilenced() const {
    // After a Yes nothing more is told; after a No the pass ends with its own message, and what the readers still
    // meet on their way out is the same problem's wake.
    return ignoreErrors || (tokenizer && tokenizer->failed);
}

void IfcParser::readingProblem(const std::u16string& message) {
    reportReadingProblem(message);
    askContinue();
}

bool IfcParser::reportLostReferences() {
    const struct {
        const LostReferences& lost;
        std::u16string_view what;
    } kinds[] = {
        {undefinedReferences, u", which the file does not define ("},
        {wrongKindReferences, u", which is not of the kind expected there ("},
    };
    for (const auto& kind : kinds) {
        if (kind.lost.count == 0) continue;
        readingProblem(kind.lost.first + std::u16string(kind.what) + platform::intToUtf16(kind.lost.count) +
                       (kind.lost.count == 1 ? u" reference)" : u" references)"));
        if (tokenizer->failed) {
            fail(u"Reading was stopped. The model is incomplete and is not used.");
            return false;
        }
    }
    return true;
}

void IfcParser::reportFailure(const std::u16string& message, const std::string& key) {
    if (errorCallback) errorCallback(key, message, 0);
}

void IfcParser::fail(const std::u16string& message) {
    reportFailure(message);
    status = kFailed;
}

void IfcParser::askContinue() {
    if (readingProblemsSilenced()) return;
    if (IFC::askQuestion(continueQuestion, u"IFC Parser")) {
        ignoreErrors = true;
    } else {
        tokenizer->failed = true;
    }
}

bool IfcParser::confirmCancel() {
    if (!IFC::askQuestion(u"Are you sure you want to cancel?", u"Cancel")) return false;
    askContinue();
    return true;
}
