// The entities a text run of markup may hold, and the characters they stand
// for: "&lt;", "&gt;", "&amp;" and "&quot;", their names in any case. No other
// entity is known; "&#233;" is four characters and a "&" like any text.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The run with its entities decoded left to right. A character produced by
// decoding is never decoded again, so "&amp;lt;" gives "&lt;".
std::string DecodeEntities(std::string_view run);

}  // namespace corvane
