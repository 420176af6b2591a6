/*
 * Takes the tag at the front of the unread markup apart without consuming it. A link target is
 * found by copying the tag's live characters with TagText and searching that copy with
 * QuotedValue, while ColorValue works on a value already cut out.
 */
#include "corvane/renderer/tag_attributes.h"

#include <algorithm>

#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

// "<A href" is read from its 3rd character.
constexpr std::size_t LinkTextStart = 3;

}  // namespace

std::string TagText(const RemainingMarkup& rest, std::size_t first) {
    std::size_t start = rest.nthFromFront(first - 1);
    std::size_t close = rest.find('>', rest.front());
    if (close == RemainingMarkup::npos) return rest.copy(start, rest.end());
    if (close < start) return {};
    return rest.copy(start, close + 1);
}

std::string QuotedValue(std::string_view tagText, std::string_view name) {
    // PosNoCase counts from 1 and gives 0 for no match, so 1 is taken off and -1 is raised to 0,
    // the start of the text.
    std::size_t from = static_cast<std::size_t>(std::max(PosNoCase(name, tagText) - 1, 0));
    std::size_t open = tagText.find('"', from);
    if (open == std::string_view::npos) return {};
    std::size_t close = tagText.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(tagText.substr(open + 1, close - open - 1));
}

TagLetter ReadTagLetter(const RemainingMarkup& rest) {
    TagLetter tag;
    tag.closing = rest.startsWithNoCase("</");
    const std::size_t letter = rest.nthFromFront(tag.closing ? 2 : 1);
    if (letter < rest.end()) tag.letter = UpperAscii(rest.at(letter));
    return tag;
}

std::string LinkTarget(const RemainingMarkup& rest) {
    return QuotedValue(TagText(rest, LinkTextStart), "href");
}

std::optional<TColor> ColorValue(std::string_view value) {
    std::optional<TColor> color;
    // This test is case-sensitive and runs before the lower-casing: "clRed" passes, "CLRED" does
    // not.
    if (value.find("cl") != std::string_view::npos) {
        std::string lower(value);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
        // An unknown name such as "clfoo" gives colour 0, not an empty result.
        color = ColorNameToColor(lower);
    }
    if (value.find('#') != std::string_view::npos) color = HexToColor(value);
    return color;
}

}  // namespace corvane
