// The small text routines with which the renderer reads tags, attribute
// values, colours and numbers out of markup. Pure functions on byte strings;
// positions count from 1 and 0 means "not found". Case folding touches only
// the letters a to z.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/renderer/color.h"

namespace corvane {

// Position of the first case-insensitive occurrence of pattern in text, or 0.
std::int32_t PosNoCase(std::string_view pattern, std::string_view text);

// The whole number at the start of text: leading blanks, one sign, decimal
// digits or (without a sign) "$" and hexadecimal digits. The sign counts only
// when the digits run to the end, so "-5px" gives 5.
std::int32_t ParseIntValue(std::string_view text);

// Whether all of text reads as one number the way ParseIntValue reads it:
// leading blanks, then either a sign or "$", then at least one digit of the
// base, and nothing after the digits. " 7", "+7" and "$1F" do; "12abc",
// "7 ", "$" and "-$5" do not.
bool ReadsAsWholeNumber(std::string_view text);

// The value of an exact, lower-case colour name such as "clred", else 0.
TColor ColorNameToColor(std::string_view name);

// 16 x the first character's digit value + the second's, where a digit's value
// is its code - 48, less 7 more above 10: "FF" gives 255, "ff" gives 799.
std::int32_t HexPairToByte(std::string_view text);

// "#RRGGBB" to a colour; the first character is dropped whatever it is.
TColor HexToColor(std::string_view text);

// Turns the first "<#" ... ">" into text by dropping that "<" and the first
// ">" behind it: "a<#12>b" gives "a#12b".
std::string UnwrapHashTag(std::string_view text);

// Upper-cases a to z only.
inline char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

}  // namespace corvane
