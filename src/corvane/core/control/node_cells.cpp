#include "corvane/core/control/node_cells.h"

#include <array>

#include "corvane/renderer/first_link.h"
#include "corvane/renderer/plain_text.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

// Whether the separator found at `at` is the ";" that ends an entity, which
// the cell's markup reads as one character.
bool ClosesEntity(std::string_view text, std::size_t at, std::string_view separator) {
    if (separator.front() != ';' || at == 0) return false;
    // Each name ends in "t" or "p", in either case: most separators are
    // passed over at this one byte.
    const char last = static_cast<char>(text[at - 1] | 0x20);
    if (last != 't' && last != 'p') return false;
    static constexpr std::array<std::string_view, 4> names = {"&lt", "&gt", "&amp", "&quot"};
    for (std::string_view name : names) {
        if (at >= name.size() && PosNoCase(name, text.substr(at - name.size(), name.size())) == 1)
            return true;
    }
    return false;
}

std::size_t FindSeparator(std::string_view text, std::string_view separator) {
    if (separator.empty()) return std::string_view::npos;
    std::size_t found = text.find(separator);
    while (found != std::string_view::npos && ClosesEntity(text, found, separator)) {
        found = text.find(separator, found + 1);
    }
    return found;
}

// Cuts UTF-8 text to at most `limit` UTF-16 units, the units of a Windows
// text buffer, without splitting a character: one unit for each character
// but those of four bytes, which take a surrogate pair.
std::string CutToUtf16Units(std::string text, std::size_t limit) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        if (units > limit) {
            text.resize(at);
            break;
        }
        at += bytes;
    }
    return text;
}

// A cell as one field of a line of tab-separated values: its line ends and
// tabs become blanks.
std::string AsField(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    }
    return text;
}

}  // namespace

std::string_view SplitCell(std::string_view& rest, std::string_view separator) {
    const std::size_t found = FindSeparator(rest, separator);
    if (found == std::string_view::npos) {
        const std::string_view cell = rest;
        rest = {};
        return cell;
    }
    const std::string_view cell = rest.substr(0, found);
    rest.remove_prefix(found + separator.size());
    return cell;
}

std::string_view CellOfText(std::string_view text, int index, std::string_view separator) {
    std::string_view rest = text;
    std::string_view cell = text;
    for (int i = 0; i <= index; ++i) cell = SplitCell(rest, separator);
    return cell;
}

std::string FirstLinkInCells(std::string_view text, std::string_view separator, int cells) {
    std::string_view rest = text;
    for (int i = 0; i < cells && !rest.empty(); ++i) {
        std::string target = FirstLinkTarget(SplitCell(rest, separator));
        if (!target.empty()) return target;
    }
    return {};
}

std::string CellReadText(std::string_view text, std::string_view separator, int index) {
    return MarkupToReadableText(CellOfText(text, index, separator));
}

std::string CellLinkTarget(std::string_view text, std::string_view separator, int index) {
    return FirstLinkTarget(CellOfText(text, index, separator));
}

std::string RowCopyText(std::string_view text, std::string_view separator, int cells) {
    std::string copied;
    std::string_view rest = text;
    while (!rest.empty()) {
        copied += AsField(MarkupToReadableText(SplitCell(rest, separator)));
        if (!rest.empty()) copied += '\t';
    }
    const std::string link = FirstLinkInCells(text, separator, cells);
    if (!link.empty()) copied += '\n' + link;
    return copied;
}

std::string NodeDisplayText(std::string_view text) {
    return CutToUtf16Units(MarkupToReadableText(text), DisplayTextBuffer - 1);
}

}  // namespace corvane
