#include "corvane/core/control/node_states.h"

#include <utility>

namespace corvane {

void NodeStates::growTo(std::size_t count) {
    while (states_.size() < count) states_.push_back(0);
}

// The table of wide labels takes room first, so that a failure leaves the
// width as it was.
void NodeStates::setLabelWidth(NodeId node, int width) {
    std::uint16_t& state = stateOf(node);
    const bool wide = width + 1 >= WidthBits;
    if (wide) wide_[node] = width;
    if (!wide && !wide_.empty()) wide_.erase(node);
    const auto kept = static_cast<std::uint16_t>(wide ? WidthBits : width + 1);
    state = static_cast<std::uint16_t>((state & ExpandedBit) | kept);
}

void NodeStates::forgetLabelWidths() {
    for (std::size_t node = 0; node < states_.size(); ++node) states_[node] &= ExpandedBit;
    wide_.clear();
}

// A wide label's entry as the standard library's hash table keeps it: the
// node and width, a link, and a bucket.
std::size_t NodeStates::memoryUsage() const {
    constexpr std::size_t entry = sizeof(std::pair<const NodeId, int>) + 2 * sizeof(void*);
    return states_.memoryUsage() + wide_.size() * entry + wide_.bucket_count() * sizeof(void*);
}

}  // namespace corvane
