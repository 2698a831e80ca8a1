#pragma once
// Wide text is UTF-16 on every platform (std::u16string), narrow text is UTF-8.
// These are the only conversions between the two; the operating-system calls use them at the boundary.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Ill-formed input (a lone surrogate, a broken UTF-8 sequence) becomes U+FFFD; nothing is dropped silently.
std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

// An integer as decimal text ("-17"), for the messages that name an entity or a line.
std::u16string intToUtf16(std::int64_t value);

// A single byte in an ISO 8859 code page (1 to 9), or in the default code page (0: Latin-1), as a UTF-16 unit.
char16_t singleByteToUtf16(unsigned char byte, int iso8859Part);

}  // namespace platform
