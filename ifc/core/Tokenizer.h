#pragma once
// Turns the bytes of an ISO 10303-21 exchange structure into tokens, one per call.
//
// The tokenizer opens its input stream itself, by the path's type (".ifc" plain, ".ifczip" and ".qzn" zipped),
// and owns it. It skips blanks, comments and the commas between parameters, counts lines and parameters for
// messages, decodes strings, and reads the whole HEADER section into one HeaderToken.
//
// Tokens are recycled: every token it hands out (except a HeaderToken, which the receiver owns) stays valid
// until releaseTokens(), which gives them back for reuse. In steady state no token costs a heap allocation.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ifc/core/Callbacks.h"
#include "ifc/core/InputStream.h"
#include "ifc/core/Token.h"

class Tokenizer {
public:
    // Unsupported path types are reported with the key "could_not_open_file_extension" and leave `stream`
    // null; otherwise test stream->isOpen() before the first token.
    Tokenizer(const std::u16string& path, std::uint64_t bufferSize, IFC::ErrorCallback errorCallback);
    ~Tokenizer();
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    // The next token, consumed: the waiting lookahead if there is one. Never null. At the end of input an
    // EndOfFileToken, again at every call. A HeaderToken (for the keyword HEADER) belongs to the caller.
    Token* nextToken();
    // The next token without consuming it: sets `lookahead` when it is empty and returns it.
    Token* peekToken();
    // Gives every token handed out since the last release back for reuse and clears the lookahead; a statement that
    // ended may be followed by the next.
    void releaseTokens();

    // Deeper nesting of brackets than this within one statement is a reading problem: IFC lists nest three deep at
    // most, values written in place one or two levels more.
    static constexpr int kMaxNesting = 32;

    std::unique_ptr<FileStream::InputStream> stream;
    Token* lookahead = nullptr;
    // Set when reading had to be abandoned (a failure inside nextToken, a truncated HEADER section) or by
    // the parser when the user stops; the tokenizer itself never reads it, so calls stay safe.
    bool failed = false;
    // Every token handed out since the last release, in order (never a HeaderToken).
    std::vector<Token*> tokens;
    // Line of the next byte, from 1: for messages.
    std::int64_t line = 1;
    // Commas and "#" references since the last ";": for messages.
    std::int32_t argumentCount = 0;
    IFC::ErrorCallback errorCallback;
    // Where reading problems of the bytes go (a number that is none or out of range, a text or an enumeration value
    // that runs past the end of its statement, nesting too deep); without a handler, to errorCallback. The token
    // handed out for such a value is an EmptyParameterToken.
    std::function<void(const std::u16string& message)> onReadingProblem;
    // Set for the DATA section: a ";" outside a text ends the statement whatever the readers expected, and every
    // further token is that ";" again until releaseTokens.
    bool statementsEndAtSemicolon = false;

private:
    Token* readToken();
    void skipBlanks();
    bool skipComment();
    Token* readWord();
    Token* readNumber();
    // The number at the cursor when all of it lies in the buffer, read without a copy; null, consuming nothing, for
    // the general way (a block end inside it, a REAL over lines, a value out of range).
    Token* readNumberInPlace();
    Token* readIdentifier();
    Token* readString();
    Token* readEnumeration();
    Token* readBinary();
    void readToSemicolon();
    Token* readHeader();
    HeaderToken* readHeaderSection();
    std::u16string readHeaderText();
    void readHeaderTextList(std::vector<std::u16string>& texts);
    Token* headerNext();
    Token* headerPeek();
    bool headerSkipPastOpenBracket();
    // Reports the number text in scratch_ ("Number out of range", "Not a number") and answers the token that stands
    // for it.
    Token* badNumber(std::u16string_view problem);
    // Whether the ";" at the cursor ends a statement by the file's structure: the next instance ("#n="), ENDSEC or
    // (in the DATA section) the end of the input follows it, blanks and comments aside. Used inside texts, where a
    // quote too many or too few would otherwise carry reading into the statements after it.
    bool semicolonEndsStatement();
    // Reads over the rest of a statement whose contents cannot be used, up to its ";" or the end of the input,
    // making no token on the way.
    void skipToStatementEnd();
    // Tells the reading problem and answers the token that stands for the value it spoiled.
    Token* unreadable(const std::u16string& message);
    void readingProblem(const std::u16string& message);
    void report(const std::u16string& message);

    // Every token of a kind ever made; the first `inUse` are handed out since the last release.
    struct Pool {
        std::vector<Token*> tokens;
        std::size_t inUse = 0;
    };
    // Growing the pool, rare, is kept apart, so that making a token stays small enough to stand in place.
    template <class T>
    T* make();
    template <class T>
    void grow(Pool& pool);
    std::array<Pool, kTokenKindCount> pool_;
    EndOfFileToken failureToken_;  // handed out when even a token cannot be made
    std::string scratch_;
    bool endsecSeen_ = false;
    // With statementsEndAtSemicolon: the statement's ";" that has been handed out, and is handed out again until the
    // release; null before.
    Token* statementEnd_ = nullptr;
    // Brackets open in the current statement.
    int depth_ = 0;
    // A HEADER keyword inside the header is a word like any other: read as a header of its own, it would be
    // dropped (and a file of HEADER keywords would nest without bound).
    bool readingHeader_ = false;
};
