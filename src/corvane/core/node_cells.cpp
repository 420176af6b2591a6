/*
 * Cuts one cell at a time off the front of a text, shrinking the caller's view as it goes. Cells
 * are views into the same bytes, so they last only as long as the text does.
 */
#include "corvane/core/node_cells.h"

#include <array>

#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

// Whether the separator found at `at` is the ";" that ends an entity, which
// the cell's markup reads as one character.
bool ClosesEntity(std::string_view text, std::size_t at, std::string_view separator) {
    if (separator.front() != ';') return false;
    static constexpr std::array<std::string_view, 4> names = {"&lt", "&gt", "&amp", "&quot"};
    for (std::string_view name : names) {
        // In "R&amp;D" the ";" is at 5, and the four bytes from 1 are "&amp".
        if (at >= name.size() && PosNoCase(name, text.substr(at - name.size(), name.size())) == 1)
            return true;
    }
    return false;
}

std::size_t FindSeparator(std::string_view text, std::string_view separator) {
    if (separator.empty()) return std::string_view::npos;
    std::size_t found = text.find(separator);
    while (found != std::string_view::npos && ClosesEntity(text, found, separator)) {
        // Goes on one byte later, not a whole separator: with ";;", the text "a&lt;;;b" gives
        // "a&lt;" and "b".
        found = text.find(separator, found + 1);
    }
    return found;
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

}  // namespace corvane
