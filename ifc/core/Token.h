#pragma once
// The lexical units of an ISO 10303-21 exchange structure, as the tokenizer hands them out.
//
// Consumers tell kinds apart with `kind` (or `as<T>()`, which is a compare, not a dynamic cast: this runs once
// per token of files with tens of millions of tokens); a dynamic cast works too. Every token except a
// HeaderToken belongs to the tokenizer that made it and is recycled by Tokenizer::releaseTokens: copy any value
// you keep before that release.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TokenKind : std::uint8_t {
    Header,
    Iso,
    EndIso,
    Data,
    Endsec,
    EntityName,
    Identifier,
    Enumeration,
    Wstring,
    IntegerDataType,
    RealDataType,
    EmptyParameter,
    OpenBracket,
    CloseBracket,
    Equal,
    Semicolon,
    NewLine,
    EndOfFile,
    UnknownSign,
    BinaryDataType,
};
inline constexpr std::size_t kTokenKindCount = static_cast<std::size_t>(TokenKind::BinaryDataType) + 1;

// The name that messages quote for a kind ("StringToken" for a string, otherwise the class name).
std::u16string_view tokenKindName(TokenKind kind);

class Token {
public:
    virtual ~Token() = default;
    virtual std::u16string getKindName() const = 0;

    template <class T>
    bool is() const {
        return kind == T::kKind;
    }
    // The token as kind T, or null when it is of another kind.
    template <class T>
    T* as() {
        return kind == T::kKind ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return kind == T::kKind ? static_cast<const T*>(this) : nullptr;
    }

    const TokenKind kind;

protected:
    explicit Token(TokenKind k) : kind(k) {}
    Token(const Token&) = default;
};

// Common base of every concrete kind: fixes the kind and its name.
template <TokenKind K>
class TokenOfKind : public Token {
public:
    static constexpr TokenKind kKind = K;
    TokenOfKind() : Token(K) {}
    std::u16string getKindName() const override { return std::u16string(tokenKindName(K)); }
};

// The whole HEADER section, up to and including the ";" after ENDSEC. Owned by whoever receives it.
class HeaderToken final : public TokenOfKind<TokenKind::Header> {
public:
    std::vector<std::u16string> descriptions;  // FILE_DESCRIPTION, first parameter
    std::u16string implementationLevel;        // FILE_DESCRIPTION, second parameter
    std::u16string name;                       // FILE_NAME, parameters one to seven
    std::u16string timeStamp;
    std::vector<std::u16string> authors;
    std::vector<std::u16string> organizations;
    std::u16string preprocessorVersion;
    std::u16string originatingSystem;
    std::u16string authorization;
    std::u16string schemaIdentifier;  // FILE_SCHEMA: the first identifier of its list
};

// "ISO" and the rest of the keyword up to the ";", e.g. ISO-10303-21.
class IsoToken final : public TokenOfKind<TokenKind::Iso> {
public:
    std::u16string text;
};

// "END" and the rest of the keyword up to the ";", e.g. END-ISO-10303-21.
class EndIsoToken final : public TokenOfKind<TokenKind::EndIso> {
public:
    std::string text;
};

class DataToken final : public TokenOfKind<TokenKind::Data> {};
class EndsecToken final : public TokenOfKind<TokenKind::Endsec> {};

// Any other word, as written (underscores dropped), e.g. IFCWALL.
class EntityNameToken final : public TokenOfKind<TokenKind::EntityName> {
public:
    std::string name;
};

// "#" and its digits: 0 to 2147483647. A larger number, which no instance of the library can have, gives the id -1
// and keeps its digits for messages (with any other id, digitsOutOfRange means nothing).
class IdentifierToken final : public TokenOfKind<TokenKind::Identifier> {
public:
    std::int32_t id = 0;
    std::string digitsOutOfRange;
};

// The text between the dots of .T. or .ELEMENT.
class EnumerationToken final : public TokenOfKind<TokenKind::Enumeration> {
public:
    std::u16string text;
};

// A quoted string with its escapes decoded. The text's storage is reused when the token is recycled, so
// reading it (or looking it up in a map keyed by std::u16string) allocates nothing.
class WstringToken final : public TokenOfKind<TokenKind::Wstring> {
public:
    WstringToken() = default;
    explicit WstringToken(std::u16string t) : text(std::move(t)) {}
    std::u16string text;
};

class IntegerDataTypeToken final : public TokenOfKind<TokenKind::IntegerDataType> {
public:
    std::int32_t value = 0;
};

// A number with a decimal point, or the word inf.
class RealDataTypeToken final : public TokenOfKind<TokenKind::RealDataType> {
public:
    double value = 0.0;
};

// "$" or "*".
class EmptyParameterToken final : public TokenOfKind<TokenKind::EmptyParameter> {};
class OpenBracketToken final : public TokenOfKind<TokenKind::OpenBracket> {};
class CloseBracketToken final : public TokenOfKind<TokenKind::CloseBracket> {};
class EqualToken final : public TokenOfKind<TokenKind::Equal> {};
class SemicolonToken final : public TokenOfKind<TokenKind::Semicolon> {};
// Line breaks are skipped as blanks; the kind exists for the names in messages only.
class NewLineToken final : public TokenOfKind<TokenKind::NewLine> {};
// The end of input, and what the tokenizer hands out after a failure of its own.
class EndOfFileToken final : public TokenOfKind<TokenKind::EndOfFile> {};
class UnknownSignToken final : public TokenOfKind<TokenKind::UnknownSign> {};

// A binary literal: the characters between the double quotes, a digit 0-3 (the unused bits of the first
// hexadecimal digit) followed by hexadecimal digits, e.g. "092A" gives text 092A.
class BinaryDataTypeToken final : public TokenOfKind<TokenKind::BinaryDataType> {
public:
    std::string text;
};
