// What a tree view keeps of each node it shows, apart from the model: whether
// the node is expanded, and how wide its label was when the view last
// measured it. Four bytes a node, in an array indexed by the nodes' ids that
// grows as far as the last node given a state: a node past it is collapsed
// and unmeasured, so that adding nodes costs the view nothing here.
#pragma once

#include <cstddef>
#include <cstdint>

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
    void clear() { states_.clear(); }

    bool isExpanded(NodeId node) const { return (word(node) & ExpandedBit) != 0; }
    void setExpanded(NodeId node, bool expanded) {
        std::uint32_t& state = stateOf(node);
        state = expanded ? (state | ExpandedBit) : (state & ~ExpandedBit);
    }
    // The measured width, or -1 when the label is to be measured.
    int labelWidth(NodeId node) const { return static_cast<int>(word(node) & WidthBits) - 1; }
    // A width from 0 to MaxLabelWidth, or -1 to have the label measured again.
    void setLabelWidth(NodeId node, int width) {
        std::uint32_t& state = stateOf(node);
        state = (state & ExpandedBit) | static_cast<std::uint32_t>(width + 1);
    }
    // Every label is to be measured again: the view's font changed.
    void forgetLabelWidths();

    std::size_t memoryUsage() const { return states_.memoryUsage(); }

private:
    std::uint32_t word(NodeId node) const { return node < states_.size() ? states_[node] : 0; }
    std::uint32_t& stateOf(NodeId node) {
        if (node >= states_.size()) growTo(std::size_t{node} + 1);
        return states_[node];
    }

    // The top bit is the expanded flag; the rest holds the width plus one, so
    // that 0 is "not measured".
    static constexpr std::uint32_t ExpandedBit = 0x80000000u;
    static constexpr std::uint32_t WidthBits = 0x7FFFFFFFu;

    SegmentedArray<std::uint32_t> states_;
};

}  // namespace corvane
