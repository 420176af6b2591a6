#include "corvane/core/control/visible_rows.h"

#include <algorithm>

namespace corvane {

void VisibleRows::rebuild(const TreeNodes& nodes) {
    rows_.clear();
    for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root)) {
        rows_.push_back(root);
        appendVisibleDescendants(nodes, root, rows_);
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

// Walks the subtree in tree order with a loop: into the children of an
// expanded node, else on to the next sibling, climbing back towards node when
// a level runs out.
void VisibleRows::appendVisibleDescendants(const TreeNodes& nodes, NodeId node, std::vector<NodeId>& out) {
    if (!nodes.isExpanded(node)) return;
    NodeId current = nodes.firstChild(node);
    while (current != NoNode) {
        out.push_back(current);
        if (nodes.isExpanded(current) && nodes.hasChildren(current)) {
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

void VisibleRows::expanded(const TreeNodes& nodes, std::size_t row) {
    std::vector<NodeId> descendants;
    appendVisibleDescendants(nodes, rows_[row], descendants);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row + 1), descendants.begin(),
                 descendants.end());
}

void VisibleRows::collapsed(const TreeNodes& nodes, std::size_t row) {
    const int level = nodes.level(rows_[row]);
    auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row + 1);
    auto last = std::find_if(first, rows_.end(), [&](NodeId node) { return nodes.level(node) <= level; });
    if (first == last) return;
    rows_.erase(first, last);
}

}  // namespace corvane
