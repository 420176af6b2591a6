// The plain-text form of a markup text, which the tree view uses as a node's own text (for keyboard
// search and screen readers) while the cells themselves are drawn from the markup.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Turns line-break and rule tags into line ends and removes every other tag:
//
//     "<br>" -> CR LF          "<BR>", "<hr>", "<HR>" -> CR
//
// matched exactly as written ("<Br>" is an ordinary tag). A tag is a "<" and everything up to and
// including the first ">" behind it; "<#12>" goes like any other. Everything between tags, a stray
// ">" included, is copied unchanged and entities are not decoded: "x > y <B>z&lt;" gives "x > y z&lt;".
// A "<" with no ">" behind it is kept as text together with the rest: "a < b" stays "a < b". Runs in
// time linear in the length of the markup.
std::string MarkupToPlainText(std::string_view markup);

// What a reader takes the drawn markup for, in UTF-8: the plain text above with, in each run of text
// between tags, the entities the renderer draws as characters decoded (entities.h) and the bytes read
// as the renderer reads them, valid UTF-8 as UTF-8 and any other byte as Windows-1252
// (text_encoding.h). "R&amp;D <B>\x92s</B>" gives "R&D \u2019s". Line ends stay as above.
std::string MarkupToReadableText(std::string_view markup);

// The text with the first exact, case-sensitive occurrence of pattern replaced, or the text unchanged
// when there is none. An empty pattern counts as occurring nowhere, so it gives the text unchanged.
std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace corvane
