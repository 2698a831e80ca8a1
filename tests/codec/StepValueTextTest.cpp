/*
 * Checks the text StepValueText writes for STEP values. formatReal and formatNumber write into a
 * caller's buffer of kNumberRoom characters and return the count written; appendString and
 * appendUtf8String append a quoted, escaped string. The helpers below wrap each call into a
 * std::string so the cases compare whole outputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ifc/core/StepValueText.h"

namespace {

std::string real(double value) {
    char buffer[StepValueText::kNumberRoom];
    // The buffer holds no terminator; the returned count bounds the string.
    return std::string(buffer, StepValueText::formatReal(value, buffer));
}

std::string number(double value) {
    char buffer[StepValueText::kNumberRoom];
    return std::string(buffer, StepValueText::formatNumber(value, buffer));
}

std::string text(const char16_t* value) {
    std::string out;
    StepValueText::appendString(value, out);
    return out;
}

std::string utf8(const char* value) {
    std::string out;
    StepValueText::appendUtf8String(value, out);
    return out;
}

// Whole values within the 32-bit integer range get their digits and a point; others get a mantissa
// of at most 15 significant digits and a signed exponent. So 2147483647 gives "2147483647." but
// 2147483648 gives "2.147483648E+09", and -0 gives "0.".
TEST(StepValueText, RealForms) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.0, "3."},
        {-7.0, "-7."},
        {0.0, "0."},
        {-0.0, "0."},
        {2147483647.0, "2147483647."},
        {-2147483648.0, "-2147483648."},
        {0.5, "5.E-01"},
        {0.1, "1.E-01"},
        {1.5, "1.5E+00"},
        {-0.25, "-2.5E-01"},
        {100.25, "1.0025E+02"},
        {1.0 / 3.0, "3.33333333333333E-01"},
        {3.141592653589793, "3.14159265358979E+00"},
        {2147483648.0, "2.147483648E+09"},
        {-2147483649.0, "-2.147483649E+09"},
        {3e9, "3.E+09"},
        {1e300, "1.E+300"},
        {-1e-300, "-1.E-300"},
        {2147483647.5, "2.1474836475E+09"},
    };
    for (const auto& c : cases) EXPECT_EQ(real(c.value), c.expected) << c.value;
}

TEST(StepValueText, RealsThatStepCannotExpressStayReadable) {
    // NaN becomes "0." and the infinities the largest finite value in 15 digits, which still reads
    // back as finite (checked below).
    EXPECT_EQ(real(std::numeric_limits<double>::quiet_NaN()), "0.");
    EXPECT_EQ(real(std::numeric_limits<double>::infinity()), "1.79769313486231E+308");
    EXPECT_EQ(real(-std::numeric_limits<double>::infinity()), "-1.79769313486231E+308");
    EXPECT_TRUE(std::isfinite(std::stod("1.79769313486231E+308")));
    EXPECT_EQ(real(1e10), "1.E+10");
    EXPECT_EQ(real(-1e19), "-1.E+19");
}

// The short form stays only where it reads back to the same value and is valid STEP text;
// otherwise the real form above is written.
TEST(StepValueText, NumberKeepsTheShortFormOnlyWhereItIsExactAndValid) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {5.0, "5"},
        {2.5, "2.5"},
        {999999.0, "999999"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
        {1234567.0, "1234567"},        // the short form would be 1.23457e+06
        {0.00001, "1.E-05"},           // 1e-05 is no STEP number
        {1.2345678, "1.2345678E+00"},  // the short form would lose digits
        {1e10, "1.E+10"},              // whole, but beyond what an INTEGER holds
        {-3.25, "-3.25"},
        {std::numeric_limits<double>::quiet_NaN(), "0."},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.value), c.expected) << c.value;
}

TEST(StepValueText, StringEscapes) {
    const struct {
        const char16_t* value;
        const char* expected;
    } cases[] = {
        {u"It's", "'It''s'"},
        {u"a\\b", "'a\\\\b'"},
        {u"\u00C4", "'\\X2\\00C4\\X0\\'"},
        {u"\u00C4\u00D6", "'\\X2\\00C4\\X0\\\\X2\\00D6\\X0\\'"},
        {u"A\nB", "'A\\X2\\000A\\X0\\B'"},
        {u"\u20AC", "'\\X2\\20AC\\X0\\'"},
        {u"'\u00E9", "'''\\X2\\00E9\\X0\\'"},
        {u"\U0001F600", "'\\X2\\D83D\\X0\\\\X2\\DE00\\X0\\'"},
        {u"\t", "'\\X2\\0009\\X0\\'"},
        {u"", "''"},
        {nullptr, "''"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.value), c.expected);
}

TEST(StepValueText, Utf8TextIsEscapedPerUtf16Unit) {
    // "$" and the other printable ASCII characters pass unchanged.
    EXPECT_EQ(utf8("2O2Fr$t4X7Zf8NOew3FLOH"), "'2O2Fr$t4X7Zf8NOew3FLOH'");
    EXPECT_EQ(utf8("a'b\\c"), "'a''b\\\\c'");
    // U+00C3 is the two bytes C3 83 in UTF-8: one group for the character, not one per byte.
    EXPECT_EQ(utf8("x\xC3\x83y"), "'x\\X2\\00C3\\X0\\y'");
    EXPECT_EQ(utf8("\xE2\x82\xAC"), "'\\X2\\20AC\\X0\\'");
    EXPECT_EQ(utf8(""), "''");
    EXPECT_EQ(utf8(nullptr), "''");
}

}  // namespace
