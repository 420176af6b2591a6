#include "corvane/renderer/plain_text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {
namespace {

struct LineEndTag {
    std::string_view tag;
    std::string_view lineEnd;
};

constexpr std::array<LineEndTag, 4> kLineEndTags{{
    {"<br>", "\r\n"},
    {"<BR>", "\r"},
    {"<hr>", "\r"},
    {"<HR>", "\r"},
}};

constexpr bool fourCharactersEach() {
    for (const LineEndTag& row : kLineEndTags) {
        if (row.tag.size() != 4) return false;
    }
    return true;
}
static_assert(fourCharactersEach(), "lineEndTagAt looks at four characters");

// The line-end tag that starts at `at`, if any. No two of them can overlap, nor can one begin inside
// another: each has a single "<", its first character. Each is four characters, "<" to ">", which
// turns nearly every other place down before the table is looked at.
const LineEndTag* lineEndTagAt(std::string_view text, std::size_t at) {
    const std::string_view candidate = text.substr(at, 4);
    if (candidate.size() < 4 || candidate.front() != '<' || candidate.back() != '>') return nullptr;
    for (const LineEndTag& row : kLineEndTags) {
        if (candidate == row.tag) return &row;
    }
    return nullptr;
}

// The text with every line-end tag replaced by its line end.
void appendWithLineEnds(std::string& out, std::string_view text) {
    std::size_t from = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const LineEndTag* tag = lineEndTagAt(text, open);
        if (!tag) continue;
        out.append(text.substr(from, open - from)).append(tag->lineEnd);
        from = open + tag->tag.size();
    }
    out.append(text.substr(from));
}

// Where the tag opened by the "<" at `open` ends: at the first ">" behind it that does not end a
// line-end tag, since those have become line ends by the time tags are removed; npos when none does.
// "a<B <br> c>d": the tag ends at the ">" after "c".
std::size_t tagEnd(std::string_view text, std::size_t open) {
    for (std::size_t close = text.find('>', open + 1); close != std::string_view::npos;
         close = text.find('>', close + 1)) {
        if (close < 3 || !lineEndTagAt(text, close - 3)) return close;
    }
    return std::string_view::npos;
}

}  // namespace

// One pass, as if the line ends went in first and the tags were removed afterwards: a break inside
// the span of another tag goes with that tag, "a<B <br> c>d" gives "ad", and a "<" without an end keeps
// the rest as text with its line ends in, "a<B <br>c" gives "a<B \r\nc". The text never grows.
std::string MarkupToPlainText(std::string_view markup) {
    std::string text;
    text.reserve(markup.size());
    std::size_t from = 0;
    for (std::size_t open = markup.find('<'); open != std::string_view::npos; open = markup.find('<', from)) {
        text.append(markup.substr(from, open - from));
        if (const LineEndTag* tag = lineEndTagAt(markup, open)) {
            text.append(tag->lineEnd);
            from = open + tag->tag.size();
            continue;
        }
        const std::size_t close = tagEnd(markup, open);
        if (close == std::string_view::npos) {
            appendWithLineEnds(text, markup.substr(open));
            return text;
        }
        from = close + 1;
    }
    return text.append(markup.substr(from));
}

std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // find would report an empty pattern in front of the first character of a text that is not empty.
    // Counting it as absent instead leaves every text unchanged, the empty one included, rather than
    // inserting the replacement everywhere but there.
    const std::size_t found = pattern.empty() ? std::string_view::npos : text.find(pattern);
    if (found == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size() - pattern.size() + replacement.size());
    return result.append(text.substr(0, found))
        .append(replacement)
        .append(text.substr(found + pattern.size()));
}

}  // namespace corvane
