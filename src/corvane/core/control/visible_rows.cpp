#include "corvane/core/control/visible_rows.h"

#include <algorithm>

namespace corvane {

void VisibleRows::rebuild(const TreeNodes& nodes, const NodeStates& states) {
    rows_.clear();
    for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root)) {
        rows_.push_back(root);
        appendVisibleDescendants(nodes, states, root, rows_);
    }
    rows_.shrink_to_fit();
}

void VisibleRows::clear() {
    rows_.clear();
    rows_.shrink_to_fit();
}

std::optional<std::size_t> VisibleRows::rowOf(NodeId node) const {
    auto found = std::find(rows_.begin(), rows_.end(), node);
    if (found == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - rows_.begin());
}

std::optional<std::size_t> VisibleRows::rowOf(NodeId node, std::size_t near) const {
    constexpr std::size_t Nearby = 64;
    const std::size_t from = near > Nearby ? near - Nearby : 0;
    const std::size_t to = std::min(rows_.size(), near + Nearby);
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = rows_.begin() + static_cast<std::ptrdiff_t>(std::max(from, to));
    const auto found = std::find(first, last, node);
    if (found != last) return static_cast<std::size_t>(found - rows_.begin());
    return rowOf(node);
}

// Walks the subtree in tree order with a loop: into the children of an
// expanded node, else on to the next sibling, climbing back towards node when
// a level runs out.
void VisibleRows::appendVisibleDescendants(const TreeNodes& nodes, const NodeStates& states, NodeId node,
                                           std::vector<NodeId>& out) {
    if (!states.isExpanded(node)) return;
    NodeId current = nodes.firstChild(node);
    while (current != NoNode) {
        out.push_back(current);
        if (states.isExpanded(current) && nodes.hasChildren(current)) {
            current = nodes.firstChild(current);
            continue;
        }
        while (current != NoNode && nodes.nextSibling(current) == NoNode) {
            current = nodes.parent(current);
            if (current == node) return;
        }
        if (current != NoNode) current = nodes.nextSibling(current);
    }
}

void VisibleRows::insert(std::size_t row, NodeId node) {
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), node);
}

void VisibleRows::expanded(const TreeNodes& nodes, const NodeStates& states, std::size_t row) {
    std::vector<NodeId> descendants;
    appendVisibleDescendants(nodes, states, rows_[row], descendants);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row + 1), descendants.begin(),
                 descendants.end());
}

std::size_t VisibleRows::descendantRows(const TreeNodes& nodes, std::size_t row) const {
    const int level = nodes.level(rows_[row]);
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row + 1);
    const auto last =
        std::find_if(first, rows_.end(), [&](NodeId node) { return nodes.level(node) <= level; });
    return static_cast<std::size_t>(last - first);
}

void VisibleRows::collapsed(const TreeNodes& nodes, std::size_t row) {
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row + 1);
    rows_.erase(first, first + static_cast<std::ptrdiff_t>(descendantRows(nodes, row)));
}

}  // namespace corvane
