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

// Every occurrence of tag replaced in one left-to-right pass. This gives what replacing the first
// occurrence again and again gives, without rescanning the text from the start each time: a tag
// cannot overlap itself (it starts with "<" and has no other "<"), and the line ends put in its place
// contain neither "<" nor ">", so they never join the characters around them into a new occurrence.
// "<b<br>r>" gives "<b\r\nr>" either way.
std::string replaceEvery(std::string_view text, std::string_view tag, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(tag); found != std::string_view::npos; found = text.find(tag, from)) {
        result.append(text.substr(from, found - from)).append(lineEnd);
        from = found + tag.size();
    }
    return result.append(text.substr(from));
}

// The text with every tag removed. Each search starts where the last one stopped, so every character
// is looked at once. A "<" without a ">" behind it ends the tags: it and the rest stay as text, so
// "a<b>c<d" gives "ac<d".
std::string removeTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', from)) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        result.append(text.substr(from, open - from));
        from = close + 1;
    }
    return result.append(text.substr(from));
}

}  // namespace

// The line ends go in before the tags are removed, so a break inside the span of another tag goes
// with that tag: "a<B <br> c>d" gives "ad".
std::string MarkupToPlainText(std::string_view markup) {
    std::string text(markup);
    for (const LineEndTag& row : kLineEndTags) text = replaceEvery(text, row.tag, row.lineEnd);
    return removeTags(text);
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
