// What a tree view keeps of each node it shows, apart from the model: whether
// the node is expanded, and how wide its label was when the view last
// measured it. Two bytes a node, in an array indexed by the nodes' ids that
// grows as far as the last node given a state: a node past it is collapsed
// and unmeasured, so that adding nodes costs the view nothing here. The few
// labels too wide for those bytes keep their widths in a table of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "corvane/core/model/node_id.h"
#include "corvane/core/model/segmented_array.h"

namespace corvane {

class NodeStates {
public:
    // The largest label width kept; wider labels are kept as this.
    static constexpr int MaxLabelWidth = 0x3FFFFFFF;

    std::size_t size() const { return states_.size(); }
    // States for every node up to `count`, so that giving them states later
    // takes no more memory. Throws std::bad_alloc without memory, and so do
    // the writers below for a node past the states there are; the states
    // there were stay.
    void growTo(std::size_t count);
    void clear() {
        states_.clear();
        wide_.clear();
    }

    bool isExpanded(NodeId node) const { return (word(node) & ExpandedBit) != 0; }
    void setExpanded(NodeId node, bool expanded) {
        std::uint16_t& state = stateOf(node);
        state = static_cast<std::uint16_t>(expanded ? (state | ExpandedBit) : (state & ~ExpandedBit));
    }
    // The measured width, or -1 when the label is to be measured.
    int labelWidth(NodeId node) const {
        const int kept = word(node) & WidthBits;
        return kept == WidthBits ? wide_.at(node) : kept - 1;
    }
    // A width from 0 to MaxLabelWidth, or -1 to have the label measured again.
    void setLabelWidth(NodeId node, int width);
    // Every label is to be measured again: the view's font changed.
    void forgetLabelWidths();

    std::size_t memoryUsage() const;

private:
    std::uint16_t word(NodeId node) const { return node < states_.size() ? states_[node] : std::uint16_t{0}; }
    std::uint16_t& stateOf(NodeId node) {
        if (node >= states_.size()) growTo(std::size_t{node} + 1);
        return states_[node];
    }

    // The top bit is the expanded flag; the rest holds the width plus one, so
    // that 0 is "not measured", or all ones for a width kept in wide_.
    static constexpr std::uint16_t ExpandedBit = 0x8000u;
    static constexpr std::uint16_t WidthBits = 0x7FFFu;

    SegmentedArray<std::uint16_t> states_;
    std::unordered_map<NodeId, int> wide_;
};

}  // namespace corvane
