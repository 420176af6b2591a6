// The rows a tree view shows: every node whose ancestors are all expanded, in
// tree order, one entry of four bytes a row. Expanding a node splices its
// visible descendants in after it, collapsing takes them out; building the
// whole list is one pass over the nodes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "corvane/core/model/tree_nodes.h"

namespace corvane {

class VisibleRows {
public:
    void rebuild(const TreeNodes& nodes);
    void clear();
    // A root has just been added after every other node, and no node is
    // expanded: it is the last row.
    void rootAdded(NodeId root) { rows_.push_back(root); }

    std::size_t count() const { return rows_.size(); }
    NodeId node(std::size_t row) const { return row < rows_.size() ? rows_[row] : NoNode; }
    std::optional<std::size_t> rowOf(NodeId node) const;

    // The node at row has just been expanded: its visible descendants follow it.
    void expanded(const TreeNodes& nodes, std::size_t row);
    // The node at row has just been collapsed: its descendants leave.
    void collapsed(const TreeNodes& nodes, std::size_t row);

private:
    // Appends the visible descendants of node, in tree order, to out.
    static void appendVisibleDescendants(const TreeNodes& nodes, NodeId node, std::vector<NodeId>& out);

    std::vector<NodeId> rows_;
};

}  // namespace corvane
