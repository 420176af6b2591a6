/*
 * Builds nodes and their rows apart from the view, then moves both into it.
 */
#include "corvane/platform/new_nodes.h"

#include "corvane/platform/tree_view_base.h"

namespace corvane {

NewNodes::NewNodes(TreeViewBase& view) : view_(view) {}

NodeId NewNodes::addRoot(std::string_view text) {
    const NodeId node = nodes_.addRoot(text);
    rows_.rootAdded(node);
    // When the view gives no width, none is stored for the node.
    if (const std::optional<long long> width = view_.labelWidthFromText(text, view_.labels_))
        nodes_.setLabelWidth(node, LabelWidths::Kept(*width));
    return node;
}

void NewNodes::handOver() {
    view_.replaceNodes(std::move(nodes_), std::move(rows_));
}

}  // namespace corvane
