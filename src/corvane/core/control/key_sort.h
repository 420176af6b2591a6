// Items put in the order of their sort keys (sort_keys.h), equal keys keeping
// the order the items came in, whichever the direction. The keys of a group
// lie one after another in one buffer, and the sort moves small entries: the
// first eight bytes of each key after the part every key of the group shares,
// as one integer compared first, and the item's place. Only keys that tie on
// those bytes are compared further. The buffers are kept from one group to
// the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/sort_order.h"
#include "corvane/core/model/node_id.h"

namespace corvane {

class KeySort {
public:
    // Starts a new group.
    void clear();
    // The key of the group's next item.
    void add(std::string_view key);
    // Puts the items, whose keys were added in their order, in the order of
    // their keys.
    void sort(std::vector<NodeId>& items, SortOrder order);

private:
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t item;
    };

    std::string_view key(std::uint32_t item) const;
    // How many bytes every key of the group begins with.
    std::size_t sharedLength() const;

    std::string keys_;
    std::vector<std::size_t> ends_;
    std::vector<Entry> entries_;
    std::vector<NodeId> sorted_;
};

}  // namespace corvane
