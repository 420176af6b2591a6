// Keys for sorting nodes by a column in natural order: comparing two keys as
// plain byte strings (std::string::compare, unsigned bytes) gives the order
// of their texts, so that a sort compares keys made once per node instead of
// parsing texts at every comparison.
//
// The natural order reads a text as a sequence of elements, compared one by
// one, a text that runs out first coming first:
// - a run of ASCII digits is one number: "Car 9" < "Car 10", and a number
//   of any length ("123456789012345678901234567890") still compares by value.
//   Equal numbers written with different leading zeros compare by their
//   count of leading zeros, fewer first, right there: "7" < "07" < "007" <
//   "8", and "7 b" < "07 a". So two runs tie only when their digits do.
// - a letter a-z or A-Z compares without regard to case, as its upper case:
//   "golf" and "GOLF" tie, "Golf" < "Polo", and "_" (after "Z") > "a".
// - every other character compares by its code point, given as UTF-8 (bytes
//   that are not UTF-8 compare as bytes).
// - a number compares with other characters as the digit "0" does: "a!" <
//   "a1" < "a:".
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The key of a readable text (UTF-8). Each character is kept as it is, a-z
// turned to A-Z; each run of digits becomes '0' (the digit's place in the
// order, which no other character of a key takes), then the count of its
// significant digits, then those digits, then the count of its leading
// zeros. A count is one byte telling how many bytes follow, then those bytes
// from the most significant: so a longer count is a larger one. The digits
// of a run never reach the key as characters, so no run can be taken for
// ordinary text. 0 has no significant digits and one leading zero.
std::string NaturalSortKey(std::string_view readableText);

// The key of cell `column` of a node text (CellOfText, node_cells.h) as it
// reads, entities decoded and tags left out (MarkupToReadableText,
// plain_text.h). A cell of ASCII without '<' and '&', the common case, reads
// as it is written: its key is made straight from the node's text.
std::string CellSortKey(std::string_view nodeText, std::string_view separator, int column);

}  // namespace corvane
