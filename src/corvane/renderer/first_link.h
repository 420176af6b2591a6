// The link a markup text leads to first, for acting on a text's links
// without a pointer (from the keyboard, say).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The target of the first link in the text, in text order, read as the
// renderer reads it: a tag of letter A opens a link and its href value is
// the target; hash tags ("<#...>") are text, as they are drawn. A link with
// an empty target is no link, as under the pointer; one that shows nothing
// (no text, hidden) still counts. Empty when the text holds no link.
//     "<B>Audi</B> <A href="https://www.audi.com">www</A>"  ->  https://www.audi.com
std::string FirstLinkTarget(std::string_view markup);

}  // namespace corvane
