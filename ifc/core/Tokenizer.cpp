#include "ifc/core/Tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

#include "ifc/core/InputFileStream.h"
#include "ifc/core/InputZipFileStream.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

using FileStream::InputStream;

// Escapes look a few bytes ahead, so the buffer may not be smaller than this.
constexpr std::uint64_t kSmallestBuffer = 64;

enum CharClass : unsigned char {
    kBlank = 1,
    kLetter = 2,
    kDigit = 4,
    kStringPlain = 8,  // taken as it is inside a string
    kHex = 16,
    kRealEnd = 32,  // ends the text of a REAL
    kSemicolon = 64,
    kNumberTail = 128,  // after the digits of an INTEGER, makes the text no number
};

constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r', '_'}) table[c] |= kBlank;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kLetter;
    for (int c = 'a'; c <= 'z'; ++c) table[c] |= kLetter;
    for (int c = '0'; c <= '9'; ++c) table[c] |= kDigit | kHex;
    for (int c = 'A'; c <= 'F'; ++c) table[c] |= kHex;
    for (int c = 'a'; c <= 'f'; ++c) table[c] |= kHex;
    // A ";" inside a text is looked at: it may be where a text that is not closed runs into the next statement.
    for (int c = 0; c < 0x80; ++c)
        if (c != '\'' && c != '\\' && c != '\n' && c != ';') table[c] |= kStringPlain;
    // A REAL runs to the end of its parameter; ";" too, so that a broken number cannot swallow the next statement.
    for (unsigned char c : {',', ')', ';'}) table[c] |= kRealEnd;
    table[';'] |= kSemicolon;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kNumberTail;
    for (int c = 'a'; c <= 'z'; ++c) table[c] |= kNumberTail;
    for (unsigned char c : {'+', '-', '#'}) table[c] |= kNumberTail;
    return table;
}();

constexpr bool isA(int c, unsigned char mask) { return c >= 0 && (kClass[static_cast<unsigned char>(c)] & mask) != 0; }

int hexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendWidened(std::u16string& text, const unsigned char* from, const unsigned char* to) {
    const std::size_t old = text.size();
    text.resize(old + static_cast<std::size_t>(to - from));
    char16_t* out = text.data() + old;
    while (from < to) *out++ = *from++;
}

std::u16string widened(std::string_view bytes) {
    std::u16string text;
    appendWidened(text, reinterpret_cast<const unsigned char*>(bytes.data()),
                  reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size()));
    return text;
}

void appendCodePoint(std::u16string& text, char32_t cp) {
    if (cp < 0x10000) {
        text.push_back(static_cast<char16_t>(cp));
    } else if (cp <= 0x10FFFF) {
        cp -= 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        text.push_back(u'\uFFFD');
    }
}

// A byte above 127 standing unescaped in a string. Conforming files have none, but many writers put UTF-8
// there: a well-formed UTF-8 sequence stands for the character it encodes, any other byte for the character
// of the current ISO 8859 part (Latin-1 unless a \P directive chose another).
void readHighByte(InputStream& s, std::u16string& text, int iso8859Part) {
    const unsigned char lead = *s.cursor();
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 1;
    if (length > 1 && s.ensure(length)) {
        const unsigned char* p = s.cursor();
        char32_t cp = lead & (0x7F >> length);
        bool wellFormed = true;
        for (std::size_t i = 1; i < length && wellFormed; ++i) {
            wellFormed = (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (wellFormed && cp >= smallest && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
            appendCodePoint(text, cp);
            s.advance(p + length);
            return;
        }
    }
    text.push_back(platform::singleByteToUtf16(*s.cursor(), iso8859Part));
    s.advance(s.cursor() + 1);
}

// After \X2\ (4 digits, one UTF-16 unit each) or \X4\ (8 digits, one code point each): the groups while they
// last, then the closing \X0\. An incomplete group ends the run and is read as plain text, so that a
// missing \X0\ cannot swallow the closing apostrophe.
void readHexGroups(InputStream& s, std::u16string& text, std::size_t digits) {
    for (;;) {
        s.ensure(digits);
        const unsigned char* p = s.cursor();
        if (static_cast<std::size_t>(s.limit() - p) < digits) break;
        char32_t value = 0;
        std::size_t i = 0;
        for (; i < digits && isA(p[i], kHex); ++i) value = value * 16 + static_cast<char32_t>(hexValue(p[i]));
        if (i < digits) break;
        if (digits == 4)
            text.push_back(static_cast<char16_t>(value));
        else
            appendCodePoint(text, value);
        s.advance(p + digits);
    }
    if (s.ensure(4) && std::memcmp(s.cursor(), "\\X0\\", 4) == 0) s.advance(s.cursor() + 4);
}

// The escape after a backslash (already consumed) inside a string.
void readEscape(InputStream& s, std::u16string& text, int& iso8859Part) {
    s.ensure(4);
    const unsigned char* p = s.cursor();
    const auto available = static_cast<std::size_t>(s.limit() - p);
    const auto at = [&](std::size_t i) -> int { return i < available ? p[i] : -1; };
    const int c = at(0);
    if (c == '\\') {
        text.push_back(u'\\');
        s.advance(p + 1);
    } else if (c == 'S' && at(1) == '\\' && at(2) >= 0) {
        text.push_back(platform::singleByteToUtf16(static_cast<unsigned char>(at(2) + 128), iso8859Part));
        s.advance(p + 3);
    } else if (c == 'P' && isA(at(1), kLetter) && at(1) <= 'Z' && at(2) == '\\') {
        iso8859Part = at(1) - 'A' + 1;
        s.advance(p + 3);
    } else if (c == 'X') {
        const int form = at(1);
        if (form == '\\' && isA(at(2), kHex) && isA(at(3), kHex)) {
            const int byte = hexValue(at(2)) * 16 + hexValue(at(3));
            text.push_back(platform::singleByteToUtf16(static_cast<unsigned char>(byte), iso8859Part));
            s.advance(p + 4);
        } else if ((form == '2' || form == '4') && at(2) == '\\') {
            s.advance(p + 3);
            readHexGroups(s, text, form == '2' ? 4 : 8);
        } else if (form == '0' && at(2) == '\\') {
            s.advance(p + 3);  // a closing \X0\ without its opening: nothing to add
        } else {
            s.advance(p + 1);  // "\X" before anything else is dropped
        }
    } else {
        text.push_back(u'\\');  // a lone backslash stands as written; the byte after it is read normally
    }
}

enum class RealText { Valid, NotANumber, OutOfRange };

// The value of a REAL's text: sign, digits, point, digits, exponent, then nothing but the blanks some writers pad
// their numbers with.
RealText parseReal(std::string_view text, double& value) {
    const char* first = text.data();
    const char* const last = first + text.size();
    if (first < last && *first == '+') ++first;
    value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) return RealText::NotANumber;
    if (!std::all_of(result.ptr, last, [](char c) { return isA(c, kBlank); })) return RealText::NotANumber;
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double it is 0; too large it has no value.
        const char* exponent = std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        if (exponent + 1 >= result.ptr || exponent[1] != '-') return RealText::OutOfRange;
        value = 0.0;
    }
    return RealText::Valid;
}

// The words that readWord does not give as entity names.
bool isKeyword(std::string_view word) {
    return word == "inf" || word == "ISO" || word == "END" || word == "DATA" || word == "HEADER" || word == "ENDSEC";
}

std::u16string decimal(std::int64_t value) { return widened(std::to_string(value)); }

// Reading the header stops here when the input ends before ENDSEC.
struct HeaderTruncated {};

}  // namespace

Tokenizer::Tokenizer(const std::u16string& path, std::uint64_t bufferSize, IFC::ErrorCallback callback)
    : errorCallback(callback) {
    bufferSize = std::max(bufferSize, kSmallestBuffer);
    const std::u16string type = platform::getFileExtension(path);
    if (type == u".ifc") {
        stream = std::make_unique<FileStream::InputFileStream>(path, callback, bufferSize);
    } else if (type == u".ifczip" || type == u".qzn") {
        stream = std::make_unique<FileStream::InputZipFileStream>(path, callback, bufferSize);
    } else {
        if (errorCallback) errorCallback("could_not_open_file_extension", u" " + path, 0);
        return;
    }
    tokens.reserve(64);
    // A UTF-8 byte order mark is no part of the exchange structure.
    if (stream->isOpen() && stream->ensure(3) && std::memcmp(stream->cursor(), "\xEF\xBB\xBF", 3) == 0) {
        stream->advance(stream->cursor() + 3);
        stream->clearStatement();
    }
}

Tokenizer::~Tokenizer() {
    releaseTokens();
    for (Pool& pool : pool_)
        for (Token* token : pool.tokens) delete token;
}

template <class T>
void Tokenizer::grow(Pool& pool) {
    auto fresh = std::make_unique<T>();
    pool.tokens.push_back(fresh.get());
    fresh.release();
}

template <class T>
T* Tokenizer::make() {
    Pool& pool = pool_[static_cast<std::size_t>(T::kKind)];
    if (pool.inUse == pool.tokens.size()) grow<T>(pool);
    Token* token = pool.tokens[pool.inUse];
    tokens.push_back(token);
    ++pool.inUse;
    return static_cast<T*>(token);
}

void Tokenizer::releaseTokens() {
    for (Pool& pool : pool_) pool.inUse = 0;
    tokens.clear();
    statementEnd_ = nullptr;
    depth_ = 0;
    // A header read through peekToken waits here and belongs to nobody else.
    if (lookahead && lookahead->is<HeaderToken>()) delete lookahead;
    lookahead = nullptr;
}

void Tokenizer::report(const std::u16string& message) {
    if (errorCallback) errorCallback(std::string(), message, 0);
}

void Tokenizer::readingProblem(const std::u16string& message) {
    if (onReadingProblem)
        onReadingProblem(message);
    else
        report(message);
}

Token* Tokenizer::peekToken() {
    if (!lookahead) lookahead = nextToken();
    return lookahead;
}

Token* Tokenizer::nextToken() {
    if (lookahead) {
        Token* token = lookahead;
        lookahead = nullptr;
        return token;
    }
    try {
        if (!stream) return make<EndOfFileToken>();
        return readToken();
    } catch (const std::bad_alloc&) {
        report(u"Not enough memory space. Try to run 64-bit Tarvelo");
    } catch (const std::exception& e) {
        report(platform::utf8ToUtf16(e.what()));
    }
    failed = true;
    return &failureToken_;
}

Token* Tokenizer::readToken() {
    InputStream& s = *stream;
    for (;;) {
        // Nothing after a statement's ";" belongs to it: until the release the ";" is the last byte read.
        if (s.peek() < 0) return statementEnd_ ? statementEnd_ : make<EndOfFileToken>();
        if (s.atSemicolon()) {
            if (statementEnd_) return statementEnd_;
            s.clearStatement();
        }
        skipBlanks();
        const int b = s.peek();
        if (b < 0) return make<EndOfFileToken>();
        switch (b) {
            case ';': {
                s.get();
                argumentCount = 0;
                depth_ = 0;
                Token* token = make<SemicolonToken>();
                if (statementsEndAtSemicolon) statementEnd_ = token;
                return token;
            }
            case '#': {
                Token* token = readIdentifier();
                ++argumentCount;
                return token;
            }
            case '=': s.get(); return make<EqualToken>();
            case '(':
                // Refused before anything is made of it: a file of brackets must not cost more than its size.
                if (depth_ == kMaxNesting) {
                    readingProblem(u"Error occured. Values are nested deeper than " + decimal(kMaxNesting) +
                                   u" levels. Line: " + decimal(line) + u".");
                    skipToStatementEnd();
                    continue;
                }
                ++depth_;
                s.get();
                return make<OpenBracketToken>();
            case ')':
                if (depth_ > 0) --depth_;
                s.get();
                return make<CloseBracketToken>();
            case '\'': return readString();
            case '"': return readBinary();
            case ',':
                ++argumentCount;
                s.get();
                continue;
            case '.':
                // Some writers leave out the digit before the point (".5"); no enumeration literal starts with a
                // digit, so a point followed by one begins a REAL.
                if (s.ensure(2) && isA(s.cursor()[1], kDigit)) return readNumber();
                return readEnumeration();
            case '$':
            case '*': s.get(); return make<EmptyParameterToken>();
            case '/': {
                s.get();
                const int next = s.get();
                if (next == '*') {
                    if (!skipComment()) return make<EndOfFileToken>();
                    continue;
                }
                if (next < 0) return make<EndOfFileToken>();
                line += next == '\n';
                return make<UnknownSignToken>();
            }
            case '-':
            case '+': return readNumber();
            default:
                if (isA(b, kDigit)) return readNumber();
                if (isA(b, kLetter)) return readWord();
                s.get();
                return make<UnknownSignToken>();
        }
    }
}

bool Tokenizer::semicolonEndsStatement() {
    // What follows a ";" between statements is short: a line break, an indentation, now and then a comment. A longer
    // gap is not looked through, and the ";" then stays part of the text.
    constexpr std::size_t kWindow = 64;
    InputStream& s = *stream;
    const bool wholeRest = !s.ensure(kWindow + 1);
    const unsigned char* p = s.cursor() + 1;
    // The same window wherever the buffer ends, so that the answer depends on the file alone.
    const unsigned char* const end = wholeRest ? s.limit() : p + kWindow;
    for (;;) {
        while (p < end && isA(*p, kBlank)) ++p;
        if (end - p < 2 || p[0] != '/' || p[1] != '*') break;
        const unsigned char* close = p + 2;
        while (close + 1 < end && !(close[0] == '*' && close[1] == '/')) ++close;
        if (close + 1 >= end) return false;
        p = close + 2;
    }
    // At the end of the input a text ends anyway; within the DATA section (and the temporary copy, which is all
    // DATA) the ";" is the last statement's end.
    if (p == end) return wholeRest && statementsEndAtSemicolon;
    if (*p == '#') {
        const unsigned char* digits = ++p;
        while (p < end && isA(*p, kDigit)) ++p;
        if (p == digits) return false;
        while (p < end && isA(*p, kBlank)) ++p;
        return p < end && *p == '=';
    }
    return end - p >= 6 && std::memcmp(p, "ENDSEC", 6) == 0;
}

void Tokenizer::skipToStatementEnd() {
    InputStream& s = *stream;
    bool inText = false;
    for (int c = s.peek(); c >= 0; c = s.peek()) {
        if (inText) {
            if (c == ';' && semicolonEndsStatement()) inText = false;
            if (c == '\'') {
                s.get();
                // A doubled quote stands for one inside the text.
                inText = s.peek() == '\'';
                if (inText) s.get();
                continue;
            }
        }
        if (!inText) {
            if (c == ';') return;
            if (c == '\'') inText = true;
            if (c == '/' && s.ensure(2) && s.cursor()[1] == '*') {
                s.advance(s.cursor() + 2);
                if (!skipComment()) return;
                continue;
            }
        }
        line += c == '\n';
        s.get();
    }
}

Token* Tokenizer::unreadable(const std::u16string& message) {
    readingProblem(message);
    return make<EmptyParameterToken>();
}

void Tokenizer::skipBlanks() {
    InputStream& s = *stream;
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        while (p < end && (kClass[*p] & kBlank)) line += *p++ == '\n';
        s.advance(p);
        if (p < end || !s.refill()) return;
    }
}

bool Tokenizer::skipComment() {
    InputStream& s = *stream;
    bool star = false;
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        while (p < end) {
            const unsigned char c = *p++;
            if (c == '/' && star) {
                s.advance(p);
                return true;
            }
            star = c == '*';
            line += c == '\n';
        }
        s.advance(p);
        if (!s.refill()) return false;
    }
}

Token* Tokenizer::readWord() {
    InputStream& s = *stream;
    {
        // The usual word, an entity name that ends inside the buffer, is taken where it stands.
        const unsigned char* const start = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* p = start;
        while (p < end && (kClass[*p] & (kLetter | kDigit))) ++p;
        if (p < end && *p != '_') {
            const std::string_view word(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
            if (!isKeyword(word)) {
                auto* token = make<EntityNameToken>();
                token->name.assign(word);
                s.advance(p);
                return token;
            }
        }
    }
    scratch_.clear();
    // A single "_" after a letter or digit joins the word and is dropped (FILE_NAME reads as FILENAME);
    // a second one in a row ends the word.
    bool underscoreAllowed = false;
    bool ended = false;
    while (!ended) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        while (p < end) {
            const unsigned char* run = p;
            while (p < end && (kClass[*p] & (kLetter | kDigit))) ++p;
            if (p != run) {
                scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
                underscoreAllowed = true;
            }
            if (p == end) break;
            if (*p != '_' || !underscoreAllowed) {
                ended = true;
                break;
            }
            underscoreAllowed = false;
            ++p;
        }
        s.advance(p);
        if (!ended && !s.refill()) break;
    }

    switch (scratch_.size()) {
        case 3:
            if (scratch_ == "inf") {
                auto* token = make<RealDataTypeToken>();
                token->value = std::numeric_limits<double>::infinity();
                return token;
            }
            if (scratch_ == "ISO") {
                readToSemicolon();
                auto* token = make<IsoToken>();
                token->text.clear();
                appendWidened(token->text, reinterpret_cast<const unsigned char*>(scratch_.data()),
                              reinterpret_cast<const unsigned char*>(scratch_.data() + scratch_.size()));
                return token;
            }
            if (scratch_ == "END") {
                readToSemicolon();
                auto* token = make<EndIsoToken>();
                token->text.assign(scratch_);
                return token;
            }
            break;
        case 4:
            if (scratch_ == "DATA") return make<DataToken>();
            break;
        case 6:
            // Within the DATA section the word is no section: read as one, it would take the statements after it.
            if (scratch_ == "HEADER" && !readingHeader_ && !statementsEndAtSemicolon) return readHeader();
            if (scratch_ == "ENDSEC") return make<EndsecToken>();
            break;
        default: break;
    }
    auto* token = make<EntityNameToken>();
    token->name.assign(scratch_);
    return token;
}

void Tokenizer::readToSemicolon() {
    InputStream& s = *stream;
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        while (p < end && !(kClass[*p] & kSemicolon)) line += *p++ == '\n';
        scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        s.advance(p);
        if (p < end || !s.refill()) return;
    }
}

Token* Tokenizer::readNumber() {
    if (Token* token = readNumberInPlace()) return token;
    InputStream& s = *stream;
    scratch_.clear();
    const int first = s.peek();
    if (first == '-' || first == '+') scratch_.push_back(static_cast<char>(s.get()));
    const std::size_t digitsFrom = scratch_.size();
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        while (p < end && (kClass[*p] & kDigit)) ++p;
        scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        s.advance(p);
        if (p < end || !s.refill()) break;
    }

    if (s.peek() == '.') {
        // The text runs to the end of the parameter (writers may pad it).
        for (;;) {
            const unsigned char* p = s.cursor();
            const unsigned char* const end = s.limit();
            const unsigned char* run = p;
            while (p < end && !(kClass[*p] & kRealEnd)) line += *p++ == '\n';
            scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            s.advance(p);
            if (p < end || !s.refill()) break;
        }
        double value = 0.0;
        switch (parseReal(scratch_, value)) {
            case RealText::NotANumber: return badNumber(u"Not a number");
            case RealText::OutOfRange: return badNumber(u"Number out of range");
            case RealText::Valid: break;
        }
        auto* token = make<RealDataTypeToken>();
        token->value = value;
        return token;
    }

    // An INTEGER is its sign and digits; digits run on by letters or signs (1E3, +-1) are no number at all.
    if (scratch_.size() == digitsFrom || isA(s.peek(), kNumberTail)) {
        for (int c = s.peek(); isA(c, kNumberTail | kDigit) || c == '.'; c = s.peek())
            scratch_.push_back(static_cast<char>(s.get()));
        return badNumber(u"Not a number");
    }
    const bool negative = scratch_[0] == '-';
    std::uint64_t magnitude = 0;
    for (char c : std::string_view(scratch_).substr(digitsFrom)) {
        // Past 32 bits the value is out of range whatever follows; stop before 64 bits could overflow.
        if (magnitude <= 0xFFFFFFFFu) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    const std::uint64_t largest = negative ? 0x80000000u : 0x7FFFFFFFu;
    if (magnitude > largest) return badNumber(u"Number out of range");
    auto* token = make<IntegerDataTypeToken>();
    token->value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                                      : static_cast<std::int64_t>(magnitude));
    return token;
}

Token* Tokenizer::readNumberInPlace() {
    InputStream& s = *stream;
    const unsigned char* const start = s.cursor();
    const unsigned char* const end = s.limit();
    const unsigned char* p = start;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const unsigned char* const digits = p;
    std::uint64_t magnitude = 0;
    for (; p < end && (kClass[*p] & kDigit); ++p)
        if (magnitude <= 0xFFFFFFFFu) magnitude = magnitude * 10 + (*p - '0');
    if (p == end) return nullptr;
    if (*p == '.') {
        const unsigned char* text = p;
        while (text < end && !(kClass[*text] & kRealEnd)) ++text;
        // A text that runs to the block end, or over lines, takes the general way (which counts the lines), and so
        // does one that is to be reported.
        if (text == end || std::find(p, text, '\n') != text) return nullptr;
        double value = 0.0;
        if (parseReal(std::string_view(reinterpret_cast<const char*>(start), text - start), value) != RealText::Valid)
            return nullptr;
        auto* token = make<RealDataTypeToken>();
        token->value = value;
        s.advance(text);
        return token;
    }
    if (p == digits || (kClass[*p] & kNumberTail) || magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) return nullptr;
    auto* token = make<IntegerDataTypeToken>();
    token->value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                                      : static_cast<std::int64_t>(magnitude));
    s.advance(p);
    return token;
}

Token* Tokenizer::readIdentifier() {
    InputStream& s = *stream;
    s.get();
    scratch_.clear();
    std::uint64_t value = 0;
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        for (; p < end && (kClass[*p] & kDigit); ++p)
            if (value <= 0xFFFFFFFFu) value = value * 10 + (*p - '0');
        // The digits are only kept for a number out of range (and across a block end, where the buffer will not
        // hold them any more).
        if (p == end || value > 0x7FFFFFFFu)
            scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        s.advance(p);
        if (p < end || !s.refill()) break;
    }
    auto* token = make<IdentifierToken>();
    // Instance numbers are positive 32-bit values; anything larger must not wrap onto the negative marks. Whoever
    // reads the token decides what a number out of range means where it stands.
    if (value > 0x7FFFFFFFu) {
        token->id = -1;
        token->digitsOutOfRange = scratch_;
    } else {
        token->id = static_cast<std::int32_t>(value);
    }
    return token;
}

Token* Tokenizer::badNumber(std::u16string_view problem) {
    constexpr std::size_t kShown = 40;
    std::string_view text = scratch_;
    while (!text.empty() && isA(text.back(), kBlank)) text.remove_suffix(1);
    std::u16string shown = widened(text.substr(0, kShown));
    if (text.size() > kShown) shown += u"...";
    return unreadable(u"Error occured. " + std::u16string(problem) + u". Line: " + decimal(line) + u". Got: " + shown +
                      u".");
}

Token* Tokenizer::readString() {
    InputStream& s = *stream;
    s.get();
    auto* token = make<WstringToken>();
    std::u16string& text = token->text;
    text.clear();
    int iso8859Part = 0;
    const std::int64_t firstLine = line;
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        while (p < end && (kClass[*p] & kStringPlain)) ++p;
        if (p != run) appendWidened(text, run, p);
        s.advance(p);
        if (p == end) {
            if (!s.refill()) break;
            continue;
        }
        const unsigned char c = *p;
        if (c >= 0x80) {
            readHighByte(s, text, iso8859Part);
            continue;
        }
        if (c == ';') {
            if (semicolonEndsStatement()) {
                // The text was not closed where its writer meant (a quote lost, or taken by an escape): read on, it
                // would take the statements after it for its characters. The ";" stays to end the statement.
                return unreadable(u"Error occured. A text is not closed before the end of its statement. Line: " +
                                  decimal(firstLine) + u".");
            }
            // The look-ahead may have moved the buffer.
            s.advance(s.cursor() + 1);
            text.push_back(u';');
            continue;
        }
        s.advance(p + 1);
        if (c == '\'') {
            if (s.peek() != '\'') break;
            s.get();
            text.push_back(u'\'');
        } else if (c == '\n') {
            ++line;
            text.push_back(u'\n');
        } else {
            readEscape(s, text, iso8859Part);
        }
    }
    return token;
}

Token* Tokenizer::readEnumeration() {
    InputStream& s = *stream;
    s.get();
    auto* token = make<EnumerationToken>();
    token->text.clear();
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        while (p < end && *p != '.' && *p != ';') line += *p++ == '\n';
        appendWidened(token->text, run, p);
        s.advance(p);
        if (p < end && *p == '.') {
            s.advance(p + 1);
            return token;
        }
        if (p < end) {
            return unreadable(
                u"Error occured. An enumeration value is not closed before the end of its statement. Line: " +
                decimal(line) + u".");
        }
        if (!s.refill()) return token;
    }
}

Token* Tokenizer::readBinary() {
    InputStream& s = *stream;
    s.get();
    auto* token = make<BinaryDataTypeToken>();
    token->text.clear();
    for (;;) {
        const unsigned char* p = s.cursor();
        const unsigned char* const end = s.limit();
        const unsigned char* run = p;
        while (p < end && (kClass[*p] & kHex)) ++p;
        token->text.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        s.advance(p);
        if (p < end || !s.refill()) break;
    }
    if (s.peek() == '"') s.get();
    return token;
}

// ---- The HEADER section, read by position: FILE_DESCRIPTION, FILE_NAME, FILE_SCHEMA. Reading stops at ENDSEC
// wherever it stands, and fails at the end of input instead of waiting for a bracket that never comes.

Token* Tokenizer::readHeader() {
    endsecSeen_ = false;
    readingHeader_ = true;
    struct EndOfHeader {
        bool& readingHeader;
        ~EndOfHeader() { readingHeader = false; }
    } endOfHeader{readingHeader_};
    try {
        return readHeaderSection();
    } catch (const HeaderTruncated&) {
        failed = true;
        report(u"Unable to read the HEADER section: the file ends before ENDSEC.");
        return make<EndOfFileToken>();
    }
}

Token* Tokenizer::headerNext() {
    Token* token = nextToken();
    if (token->is<EndOfFileToken>()) throw HeaderTruncated{};
    if (token->is<EndsecToken>()) endsecSeen_ = true;
    return token;
}

Token* Tokenizer::headerPeek() {
    Token* token = peekToken();
    if (token->is<EndOfFileToken>()) throw HeaderTruncated{};
    return token;
}

bool Tokenizer::headerSkipPastOpenBracket() {
    while (!endsecSeen_)
        if (headerNext()->is<OpenBracketToken>()) return true;
    return false;
}

std::u16string Tokenizer::readHeaderText() {
    if (endsecSeen_ || headerPeek()->is<EndsecToken>()) return {};
    Token* token = nextToken();
    if (const auto* text = token->as<WstringToken>()) return text->text;
    return {};  // "$", "*", ")" or anything else that is no text
}

void Tokenizer::readHeaderTextList(std::vector<std::u16string>& texts) {
    while (!endsecSeen_) {
        const Token* next = headerPeek();
        if (next->is<CloseBracketToken>() || next->is<EndsecToken>()) return;
        texts.push_back(readHeaderText());
    }
}

HeaderToken* Tokenizer::readHeaderSection() {
    auto header = std::make_unique<HeaderToken>();
    const auto take = [this] {
        if (!endsecSeen_) headerNext();
    };
    if (headerSkipPastOpenBracket()) {  // FILE_DESCRIPTION (
        take();                         // (
        readHeaderTextList(header->descriptions);
        take();  // )
        header->implementationLevel = readHeaderText();
    }
    if (headerSkipPastOpenBracket()) {  // ) ; FILE_NAME (
        header->name = readHeaderText();
        header->timeStamp = readHeaderText();
        take();  // (
        readHeaderTextList(header->authors);
        take();  // )
        take();  // (
        readHeaderTextList(header->organizations);
        take();  // )
        header->preprocessorVersion = readHeaderText();
        header->originatingSystem = readHeaderText();
        header->authorization = readHeaderText();
    }
    if (headerSkipPastOpenBracket()) {  // ) ; FILE_SCHEMA (
        take();                         // (
        header->schemaIdentifier = readHeaderText();
    }
    while (!endsecSeen_) headerNext();  // the rest, and any further header entities
    if (peekToken()->is<SemicolonToken>()) nextToken();
    return header.release();
}
