// The view's state as bytes (view_state.h): the column widths, the sort,
// the open nodes, the selected node and the top row, nodes found again by
// the plain text of their first cells.
#include <algorithm>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/control/view_state.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {

std::function<std::string(NodeId)> ControlCore::stateKey() const {
    return [this](NodeId node) {
        return MarkupToReadableText(CellOfText(shownNodes().text(node), 0, settings_.separator));
    };
}

std::string ControlCore::saveViewState() const {
    const TreeNodes& nodes = shownNodes();
    ViewState state;
    for (int column = 0; column < columns_.Count(); ++column) {
        state.columnWidths.push_back(columns_.Items(column).width());
    }
    state.sortColumn = sortColumn_;
    state.sortOrder = sortOrder_;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        if (nodes.hasChildren(node) && nodeOpen(node)) state.openNodes.push_back(node);
    }
    state.selectedNode = selectedNode();
    state.topNode = topNode();
    return EncodeViewState(nodes, state, stateKey());
}

// The nodes are found before anything changes, in the order they had when
// the state was saved; the sort then moves them, ids and all.
//
// An open node whose children are promised, as in a tree loaded anew, is
// asked for them, as opening it would ask; the nodes are then found again,
// those among its children too. Every round settles at least one promise (a
// handler that fails keeps its node's), so the rounds end.
bool ControlCore::restoreViewState(std::string_view bytes) {
    std::optional<ViewState> state = DecodeViewState(shownNodes(), bytes, stateKey());
    if (!state) return false;
    const auto askPromisedChildren = [this](const std::vector<NodeId>& open) {
        const TreeNodes& nodes = shownNodes();
        bool settled = false;
        for (const NodeId node : open) {
            if (!nodes.contains(node) || !nodes.childrenPromised(node)) continue;
            nodeOpening(node);
            settled = settled || !nodes.contains(node) || !nodes.childrenPromised(node);
        }
        return settled;
    };
    while (askPromisedChildren(state->openNodes)) {
        if (std::optional<ViewState> again = DecodeViewState(shownNodes(), bytes, stateKey())) state = again;
    }
    const std::size_t widths = std::min<std::size_t>(state->columnWidths.size(), columns_.Count());
    for (std::size_t column = 0; column < widths; ++column) {
        columns_.Items(static_cast<int>(column)).setWidth(state->columnWidths[column]);
    }
    if (state->sortColumn != sortColumn_ || state->sortOrder != sortOrder_) {
        setSortColumn(state->sortColumn, state->sortOrder);
    }
    showOpenNodes(state->openNodes);
    if (state->selectedNode != NoNode) selectNode(state->selectedNode);
    if (state->topNode != NoNode) scrollToTop(state->topNode);
    return true;
}

}  // namespace corvane
