// The rows a tree view shows: every node whose ancestors are all expanded
// (node_states.h), in tree order, one entry of four bytes a row. Expanding a node splices its
// visible descendants in after it, collapsing takes them out; building the
// whole list is one pass over the nodes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "corvane/core/control/node_states.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

class VisibleRows {
public:
    void rebuild(const TreeNodes& nodes, const NodeStates& states);
    void clear();
    // A node that shows after every other row: it is the last row.
    void append(NodeId node) { rows_.push_back(node); }
    // A node that shows just before the given row.
    void insert(std::size_t row, NodeId node);

    std::size_t count() const { return rows_.size(); }
    NodeId node(std::size_t row) const { return row < rows_.size() ? rows_[row] : NoNode; }
    std::optional<std::size_t> rowOf(NodeId node) const;
    // The same, looked for first among the rows near a row where it is
    // likely to be: a view asks for the rows it just worked on.
    std::optional<std::size_t> rowOf(NodeId node, std::size_t near) const;

    // The node at row has just been expanded: its visible descendants follow it.
    void expanded(const TreeNodes& nodes, const NodeStates& states, std::size_t row);
    // How many rows after the row show its node's descendants.
    std::size_t descendantRows(const TreeNodes& nodes, std::size_t row) const;
    // The node at row has just been collapsed: its descendants leave.
    void collapsed(const TreeNodes& nodes, std::size_t row);

private:
    // Appends the visible descendants of node, in tree order, to out.
    static void appendVisibleDescendants(const TreeNodes& nodes, const NodeStates& states, NodeId node,
                                         std::vector<NodeId>& out);

    std::vector<NodeId> rows_;
};

}  // namespace corvane
