// Reading a tag's text and its attribute values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "corvane/renderer/color.h"
#include "corvane/renderer/remaining_markup.h"

namespace corvane {

// The tag at the front of the rest from its character number `first` (1 is
// the "<") up to and including the first ">" of the rest; to the end of the
// rest when there is no ">", empty when the ">" comes before `first`.
//     "<FONT size="9">x"  from 5  ->  T size="9">
std::string TagText(const RemainingMarkup& rest, std::size_t first);

// The text between the first two double quotes behind the first occurrence of
// name (in any case) in the tag text; behind the start of the tag text when
// name does not occur; empty when fewer than two quotes follow. The first
// occurrence counts even inside another attribute's value.
std::string QuotedValue(std::string_view tagText, std::string_view name);

// The tag at the front of the rest, as the tags are told apart: whether it
// closes ("</"), and its letter, the character after the "<" or "</" folded
// to upper case; '\0' when the rest ends before it.
//     "<a href="x">"  ->  opening, 'A'        "</Sub>"  ->  closing, 'S'
struct TagLetter {
    bool closing = false;
    char letter = '\0';
};
TagLetter ReadTagLetter(const RemainingMarkup& rest);

// The target of the link tag at the front of the rest: the value of its
// href, read from the tag's 3rd character. A value written without quotes
// reads as the tag's first quoted value, if any.
std::string LinkTarget(const RemainingMarkup& rest);

// A colour attribute value: a value holding "cl" names a colour (lower-cased
// first, so "clRed" works), a value holding "#" is a hexadecimal colour and
// wins over a name; anything else gives no colour.
std::optional<TColor> ColorValue(std::string_view value);

}  // namespace corvane
