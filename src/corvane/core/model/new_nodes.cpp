#include "corvane/core/model/new_nodes.h"

namespace corvane {

NewNodes::NewNodes(NodeTarget& target) : target_(target) {}

NodeId NewNodes::addRoot(std::string_view text) {
    const NodeId node = nodes_.addRoot(text);
    rows_.rootAdded(node);
    if (const std::optional<int> width = target_.newRootLabelWidth(text)) nodes_.setLabelWidth(node, *width);
    return node;
}

void NewNodes::handOver() {
    target_.replaceNodes(std::move(nodes_), std::move(rows_));
}

}  // namespace corvane
