// Nodes built aside to take the place of a tree view's nodes all at once, as a
// loader builds them; the view keeps its own until they are handed over, so
// that a load that cannot finish leaves the view as it was. A root is a
// visible row from the moment it is added, as no node is expanded here: its
// row is known then, and its label is measured while its text is still in the
// processor's cache, not in a walk over the nodes when the view needs them.
#pragma once

#include <string_view>

#include "corvane/platform/tree_nodes.h"
#include "corvane/platform/visible_rows.h"

namespace corvane {

class TreeViewBase;

class NewNodes {
public:
    explicit NewNodes(TreeViewBase& view);

    const TreeNodes& nodes() const { return nodes_; }
    // Takes over bytes that texts added later lie in (TreeNodes::adoptTexts).
    void adoptTexts(ByteBlock bytes) { nodes_.adoptTexts(std::move(bytes)); }
    NodeId addRoot(std::string_view text);
    NodeId addChild(NodeId parent, std::string_view text) { return nodes_.addChild(parent, text); }
    // The view takes the nodes and their rows in place of its own.
    void handOver();

private:
    TreeViewBase& view_;
    TreeNodes nodes_;
    VisibleRows rows_;
};

}  // namespace corvane
