// Nodes built aside to take the place of a tree's nodes all at once, as a
// loader builds them; the tree keeps its own until they are handed over, so
// that a load that cannot finish leaves the tree as it was. A root is a
// visible row from the moment it is added, as no node is expanded here: its
// row is known then, and its label is measured while its text is still in the
// processor's cache, not in a walk over the nodes when the tree needs them.
#pragma once

#include <optional>
#include <string_view>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/core/control/visible_rows.h"

namespace corvane {

// What the nodes are built for: a tree view of any window system.
class NodeTarget {
public:
    // The label width to keep with a new root, measured while its text is
    // at hand, or nullopt to have it measured when it is needed.
    virtual std::optional<int> newRootLabelWidth(std::string_view text) = 0;
    // Takes the nodes and their rows in place of its own.
    virtual void replaceNodes(TreeNodes&& nodes, VisibleRows&& rows) = 0;

protected:
    NodeTarget() = default;
    NodeTarget(const NodeTarget&) = default;
    NodeTarget& operator=(const NodeTarget&) = default;
    ~NodeTarget() = default;
};

class NewNodes {
public:
    explicit NewNodes(NodeTarget& target);

    const TreeNodes& nodes() const { return nodes_; }
    // Takes over bytes that texts added later lie in (TreeNodes::adoptTexts).
    void adoptTexts(ByteBlock bytes) { nodes_.adoptTexts(std::move(bytes)); }
    NodeId addRoot(std::string_view text);
    NodeId addChild(NodeId parent, std::string_view text) { return nodes_.addChild(parent, text); }
    // The target takes the nodes and their rows in place of its own.
    void handOver();

private:
    NodeTarget& target_;
    TreeNodes nodes_;
    VisibleRows rows_;
};

}  // namespace corvane
