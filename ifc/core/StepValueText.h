#pragma once
// The text forms of attribute values in an ISO 10303-21 file, as the writer puts them out. They write into a caller's
// character buffer and never allocate: the writer formats every number of a file of hundreds of MB through them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace StepValueText {

// Room that every number form fits in.
inline constexpr std::size_t kNumberRoom = 32;

// A REAL. A whole number within the 32-bit range is its digits and a point ("3.", "-7.", "0." also for -0.0);
// any other value has the form of 15 significant digits in scientific notation with the trailing zeros of the
// mantissa dropped ("5.E-01", "1.0025E+02", "3.E+09"). Values that STEP cannot express keep the file readable:
// an infinity becomes the largest finite value of its sign, and NaN "0." (what the reader makes of the word NAN).
char* formatReal(double value, char* out);

// A NUMBER (the count measures). Whole numbers within the 32-bit range are their digits ("5", "1234567"). Other
// values keep the short form of 6 significant digits ("2.5", "0.0001") when it gives the value back exactly and
// is a valid STEP number; otherwise they take the REAL form, so no digit is lost and no "1e-05" is written.
char* formatNumber(double value, char* out);

// The signed decimal digits.
char* formatInteger(std::int32_t value, char* out);

// Appends a STRING value between apostrophes: characters 32 to 126 as they are, with an apostrophe or a backslash
// doubled; every other UTF-16 unit as its own group \X2\hhhh\X0\ (upper-case hexadecimal). Stops at the first zero
// unit.
void appendString(const char16_t* text, std::string& out);

// The same for a UTF-8 text (a GlobalId): it is escaped unit by unit of its UTF-16 form, so a non-ASCII character
// gives the same groups as in a STRING.
void appendUtf8String(const char* text, std::string& out);

}  // namespace StepValueText
