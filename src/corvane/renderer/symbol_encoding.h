// The Symbol encoding: how text in the "Symbol" face reads. Every byte is one
// character: Greek letters in place of Latin ones, mathematical signs, arrows
// and brackets; $B7 is the bullet that lists use.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// "Symbol" in any case of a-z.
bool IsSymbolFace(std::string_view face);

// Bytes the encoding leaves undefined (controls, $7F to $9F, $F0, $FF) keep
// the character of their own number, so a tab stays a tab.
std::u32string DecodeSymbolText(std::string_view bytes);

}  // namespace corvane
