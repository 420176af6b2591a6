// A link's target where a person reads it: the control's hint, a status bar,
// a message. A target may be a megabyte long, and a tooltip lays all of it
// out at every hover, for seconds; nobody reads past the first few hundred
// characters, so that is all that is shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// How many characters a shown target keeps, its ellipsis among them.
constexpr std::size_t LinkHintCharacters = 300;

// The target itself when it has at most LinkHintCharacters characters, else
// its first LinkHintCharacters - 1 and an ellipsis ("\u2026" in UTF-8).
// Characters are counted as a canvas reads the bytes: UTF-8 where valid,
// else Windows-1252; the cut never splits one.
std::string LinkHintText(std::string_view target);

}  // namespace corvane
