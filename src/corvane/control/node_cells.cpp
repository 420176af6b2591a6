/*
 * Cuts a text into cells, one per call, shortening the caller's view each time.
 */
#include "corvane/control/node_cells.h"

namespace corvane {

std::string_view SplitCell(std::string_view& rest, std::string_view separator) {
    // An empty separator would match at 0 and never shorten the rest.
    const std::size_t found = separator.empty() ? std::string_view::npos : rest.find(separator);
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
