// The plain-text form of a markup text (MarkupToPlainText, plain_text.h) given
// piece by piece instead of as one string, for a caller that only looks at it
// once, such as one adding up its width, and may stop early.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "corvane/renderer/byte_search.h"

namespace corvane {
namespace plain_text {

// The first `Byte` at or after `from`, or npos.
template <char Byte>
std::size_t Find(std::string_view text, std::size_t from) {
    const std::size_t at = FindFirstOf<Byte>(text, from);
    return at < text.size() ? at : std::string_view::npos;
}

struct LineEndTag {
    std::string_view tag;
    std::string_view lineEnd;
};

inline constexpr std::array<LineEndTag, 4> LineEndTags{{
    {"<br>", "\r\n"},
    {"<BR>", "\r"},
    {"<hr>", "\r"},
    {"<HR>", "\r"},
}};

constexpr bool FourCharactersEach() {
    for (const LineEndTag& row : LineEndTags) {
        if (row.tag.size() != 4) return false;
    }
    return true;
}
static_assert(FourCharactersEach(), "LineEndTagAt looks at four characters");

// The line-end tag that starts at `at`, if any. No two of them can overlap, nor can one begin inside
// another: each has a single "<", its first character. Each is four characters, "<" to ">", which
// turns nearly every other place down before the table is looked at.
inline const LineEndTag* LineEndTagAt(std::string_view text, std::size_t at) {
    const std::string_view candidate = text.substr(at, 4);
    if (candidate.size() < 4 || candidate.front() != '<' || candidate.back() != '>') return nullptr;
    for (const LineEndTag& row : LineEndTags) {
        if (candidate == row.tag) return &row;
    }
    return nullptr;
}

// Where the tag opened by the "<" at `open` ends: at the first ">" behind it that does not end a
// line-end tag, since those have become line ends by the time tags are removed; npos when none does.
// "a<B <br> c>d": the tag ends at the ">" after "c".
inline std::size_t TagEnd(std::string_view text, std::size_t open) {
    for (std::size_t close = Find<'>'>(text, open + 1); close != std::string_view::npos;
         close = Find<'>'>(text, close + 1)) {
        if (close < 3 || !LineEndTagAt(text, close - 3)) return close;
    }
    return std::string_view::npos;
}

// The text with every line-end tag replaced by its line end, piece by piece.
template <typename Piece>
bool ForEachPieceWithLineEnds(std::string_view text, Piece& piece) {
    std::size_t from = 0;
    for (std::size_t open = Find<'<'>(text, 0); open != std::string_view::npos;
         open = Find<'<'>(text, open + 1)) {
        const LineEndTag* tag = LineEndTagAt(text, open);
        if (!tag) continue;
        if (open > from && !piece(text.substr(from, open - from))) return false;
        if (!piece(tag->lineEnd)) return false;
        from = open + tag->tag.size();
    }
    return from == text.size() || piece(text.substr(from));
}

}  // namespace plain_text

// Calls piece(std::string_view) with each piece of the plain text in order, never with an empty one,
// as long as it returns true; the pieces one after another are MarkupToPlainText(markup). Returns
// whether every piece was seen.
//
// One pass, as if the line ends went in first and the tags were removed afterwards: a break inside
// the span of another tag goes with that tag, "a<B <br> c>d" gives "ad", and a "<" without an end keeps
// the rest as text with its line ends in, "a<B <br>c" gives "a<B \r\nc".
template <typename Piece>
bool ForEachPlainTextPiece(std::string_view markup, Piece&& piece) {
    using namespace plain_text;
    std::size_t from = 0;
    for (std::size_t open = Find<'<'>(markup, 0); open != std::string_view::npos;
         open = Find<'<'>(markup, from)) {
        if (open > from && !piece(markup.substr(from, open - from))) return false;
        if (const LineEndTag* tag = LineEndTagAt(markup, open)) {
            if (!piece(tag->lineEnd)) return false;
            from = open + tag->tag.size();
            continue;
        }
        const std::size_t close = TagEnd(markup, open);
        if (close == std::string_view::npos) return ForEachPieceWithLineEnds(markup.substr(open), piece);
        from = close + 1;
    }
    return from == markup.size() || piece(markup.substr(from));
}

}  // namespace corvane
