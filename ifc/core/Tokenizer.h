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
#include <memory>
#include <string>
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
    // Gives every token handed out since the last release back for reuse and clears the lookahead.
    void releaseTokens();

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
    Token* numberOutOfRange(const std::u16string& prefix);
    void report(const std::u16string& message);

    template <class T>
    T* make();

    // Every token of a kind ever made; the first `inUse` are handed out since the last release.
    struct Pool {
        std::vector<Token*> tokens;
        std::size_t inUse = 0;
    };
    std::array<Pool, kTokenKindCount> pool_;
    EndOfFileToken failureToken_;  // handed out when even a token cannot be made
    std::string scratch_;
    bool endsecSeen_ = false;
};
