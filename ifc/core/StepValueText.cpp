#include "ifc/core/StepValueText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/Text.h"

namespace StepValueText {

namespace {

// The value as a 32-bit integer when it is a whole number within that range; the range test comes first because
// converting anything outside it (or NaN) to an integer is undefined.
bool asWholeInt32(double value, std::int32_t& whole) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return false;
    whole = static_cast<std::int32_t>(value);
    return static_cast<double>(whole) == value;
}

char* scientific(double value, char* out) {
    char* const end = std::to_chars(out, out + kNumberRoom, value, std::chars_format::scientific, 14).ptr;
    char* const exponent = static_cast<char*>(std::memchr(out, 'e', static_cast<std::size_t>(end - out)));
    *exponent = 'E';
    // The mantissa always has a non-zero digit before its point, so dropping zeros stops at the point at the latest.
    char* mantissaEnd = exponent;
    while (mantissaEnd[-1] == '0') --mantissaEnd;
    const std::size_t exponentLength = static_cast<std::size_t>(end - exponent);
    std::memmove(mantissaEnd, exponent, exponentLength);
    return mantissaEnd + exponentLength;
}

const char kHexDigits[] = "0123456789ABCDEF";

void appendUnit(char16_t unit, std::string& out) {
    if (unit >= 32 && unit <= 126) {
        out.push_back(static_cast<char>(unit));
        if (unit == u'\'' || unit == u'\\') out.push_back(static_cast<char>(unit));
        return;
    }
    const char group[] = {'\\',
                          'X',
                          '2',
                          '\\',
                          kHexDigits[(unit >> 12) & 15],
                          kHexDigits[(unit >> 8) & 15],
                          kHexDigits[(unit >> 4) & 15],
                          kHexDigits[unit & 15],
                          '\\',
                          'X',
                          '0',
                          '\\'};
    out.append(group, sizeof group);
}

}  // namespace

char* formatInteger(std::int32_t value, char* out) { return std::to_chars(out, out + kNumberRoom, value).ptr; }

char* formatReal(double value, char* out) {
    std::int32_t whole = 0;
    if (asWholeInt32(value, whole)) {
        out = formatInteger(whole, out);
        *out++ = '.';
        return out;
    }
    if (std::isnan(value)) {
        *out++ = '0';
        *out++ = '.';
        return out;
    }
    // The largest magnitude whose 15-digit form still reads back as a finite number (the largest double rounds up
    // past it at that precision).
    if (std::isinf(value)) value = std::copysign(1.79769313486231e308, value);
    return scientific(value, out);
}

char* formatNumber(double value, char* out) {
    std::int32_t whole = 0;
    if (asWholeInt32(value, whole)) return formatInteger(whole, out);
    if (std::isfinite(value)) {
        char* const end = std::to_chars(out, out + kNumberRoom, value, std::chars_format::general, 6).ptr;
        const std::string_view text(out, static_cast<std::size_t>(end - out));
        double back = 0.0;
        if (text.find('e') == std::string_view::npos &&
            std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc() && back == value)
            return end;
    }
    return formatReal(value, out);
}

void appendString(const char16_t* text, std::string& out) {
    out.push_back('\'');
    if (text)
        for (; *text; ++text) appendUnit(*text, out);
    out.push_back('\'');
}

void appendUtf8String(const char* text, std::string& out) {
    out.push_back('\'');
    if (text) {
        const char* plain = text;
        while (static_cast<unsigned char>(*plain) >= 32 && static_cast<unsigned char>(*plain) <= 126) ++plain;
        if (*plain == '\0') {
            // The usual GlobalId: 22 characters that need no group. Only the doubling rule can apply.
            for (; *text; ++text) appendUnit(static_cast<char16_t>(static_cast<unsigned char>(*text)), out);
        } else {
            for (char16_t unit : platform::utf8ToUtf16(text)) appendUnit(unit, out);
        }
    }
    out.push_back('\'');
}

}  // namespace StepValueText
