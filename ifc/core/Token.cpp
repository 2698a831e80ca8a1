/*
 * Gives each token kind its printable name.
 */
#include "ifc/core/Token.h"

#include <array>

std::u16string_view tokenKindName(TokenKind kind) {
    static constexpr std::array<std::u16string_view, kTokenKindCount> kNames = {
        u"HeaderToken",       u"IsoToken",
        u"EndIsoToken",       u"DataToken",
        u"EndsecToken",       u"EntityNameToken",
        u"IdentifierToken",   u"EnumerationToken",
        u"StringToken",       u"IntegerDataTypeToken",
        u"RealDataTypeToken", u"EmptyParameterToken",
        u"OpenBracketToken",  u"CloseBracketToken",
        u"EqualToken",        u"SemicolonToken",
        u"NewLineToken",      u"EndOfFileToken",
        u"UnknownSignToken",  u"BinaryDataTypeToken",
    };
    // The kind indexes the table directly, so the names must stay in the order of TokenKind's
    // values, with one name for each of the kTokenKindCount kinds.
    return kNames[static_cast<std::size_t>(kind)];
}
