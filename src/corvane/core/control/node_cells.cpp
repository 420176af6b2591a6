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
    if (separator.front() != ';') return false;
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

// Cuts a text to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutOnCharacterBoundary(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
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

std::string CellPlainText(std::string_view markup) {
    return MarkupToPlainText(markup);
}

std::string CellReadText(std::string_view text, std::string_view separator, int index) {
    return CellPlainText(CellOfText(text, index, separator));
}

std::string CellLinkTarget(std::string_view text, std::string_view separator, int index) {
    return FirstLinkTarget(CellOfText(text, index, separator));
}

std::string RowCopyText(std::string_view text, std::string_view separator, int cells) {
    std::string copied = MarkupToPlainText(text);
    const std::string link = FirstLinkInCells(text, separator, cells);
    if (!link.empty()) copied += '\n' + link;
    return copied;
}

std::string NodeDisplayText(std::string_view text) {
    return CutOnCharacterBoundary(MarkupToPlainText(text), DisplayTextBuffer - 1);
}

}  // namespace corvane
