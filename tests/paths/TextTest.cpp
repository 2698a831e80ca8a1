/*
 * Checks the text helpers: UTF-16 and UTF-8 converted both ways, ill-formed input of either kind
 * replaced by U+FFFD, single bytes mapped through an ISO 8859 part chosen by number, and 64-bit
 * integers written as decimal digits.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

TEST(Text, ConvertsBetweenUtf16AndUtf8) {
    // The cases cover UTF-8 sequences of one to four bytes, and the last needs a surrogate pair in
    // UTF-16. The "Grüße" literal is split after \x9F because a following 'e' would otherwise be
    // read as part of the hex escape.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", ""},
        {u"Wall 01", "Wall 01"},
        {u"Grüße",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [wide, narrow] : cases) {
        EXPECT_EQ(platform::utf16ToUtf8(wide), narrow);
        EXPECT_EQ(platform::utf8ToUtf16(narrow), wide);
    }
}

TEST(Text, IllFormedInputBecomesReplacementCharacters) {
    // A lone high surrogate has no code point, so it becomes U+FFFD, written in UTF-8 as EF BF BD.
    EXPECT_EQ(platform::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // 0xFF can never occur in UTF-8; it becomes one replacement while the bytes around it are
    // kept. The literal is split so that 'b' is not taken into the hex escape.
    EXPECT_EQ(platform::utf8ToUtf16("a\xFF"
                                    "b"),
              u"a\uFFFDb");
    // A lead byte whose continuation byte is missing at the end of input still yields exactly one
    // replacement.
    EXPECT_EQ(platform::utf8ToUtf16("\xC3"), u"\uFFFD");
    EXPECT_EQ(platform::utf8ToUtf16("\xC0\x80"), u"\uFFFD");  // overlong form
}

TEST(Text, SingleBytesInIso8859CodePages) {
    EXPECT_EQ(platform::singleByteToUtf16(0x41, 0), u'A');
    // The second argument is the ISO 8859 part number, and 0 behaves like part 1, so 0xE9 maps to
    // é under both.
    EXPECT_EQ(platform::singleByteToUtf16(0xE9, 1), u'\u00E9');
    EXPECT_EQ(platform::singleByteToUtf16(0xE9, 0), u'\u00E9');
    EXPECT_EQ(platform::singleByteToUtf16(0xA3, 2), u'\u0141');
    EXPECT_EQ(platform::singleByteToUtf16(0xC0, 5), u'\u0420');
    EXPECT_EQ(platform::singleByteToUtf16(0xE1, 7), u'\u03B1');
    EXPECT_EQ(platform::singleByteToUtf16(0xFD, 9), u'\u0131');
    EXPECT_EQ(platform::singleByteToUtf16(0xA1, 8), u'\uFFFD');  // unassigned in Hebrew
}

TEST(Text, IntegersAsDecimalText) {
    const std::pair<std::int64_t, std::u16string> cases[] = {
        {0, u"0"},
        {-17, u"-17"},
        {42, u"42"},
        {INT64_MAX, u"9223372036854775807"},
        {INT64_MIN, u"-9223372036854775808"},
    };
    // INT64_MIN is the one case whose magnitude does not fit in int64_t, and INT64_MAX is the
    // longest positive value.
    for (const auto& [value, text] : cases) EXPECT_EQ(platform::intToUtf16(value), text);
}

}  // namespace
