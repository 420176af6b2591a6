// Nodes built aside to take the place of a model's nodes all at once, as a
// loader builds them; the model keeps its own until they are handed over, so
// that a load that cannot finish leaves the tree as it was. Each root is
// told to the model's views as it is added, while its text is still in the
// processor's cache, not in a walk over the nodes when a view needs them.
#pragma once

#include <string_view>

#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

class NewNodes {
public:
    explicit NewNodes(NodeModel& model);
    // Without a hand-over the load is abandoned.
    ~NewNodes();
    NewNodes(const NewNodes&) = delete;
    NewNodes& operator=(const NewNodes&) = delete;

    const TreeNodes& nodes() const { return nodes_; }
    // Takes over bytes that texts added later lie in (TreeNodes::adoptTexts).
    void adoptTexts(ByteBlock bytes) { nodes_.adoptTexts(std::move(bytes)); }
    NodeId addRoot(std::string_view text);
    NodeId addChild(NodeId parent, std::string_view text) { return nodes_.addChild(parent, text); }
    // The model takes the nodes in place of its own.
    void handOver();

private:
    NodeModel& model_;
    TreeNodes nodes_;
    bool handedOver_ = false;
};

}  // namespace corvane
