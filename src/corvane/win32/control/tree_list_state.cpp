// TreeList's view state: what the core's saved state reads of the tree view
// and sets in it.
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"

namespace corvane {

std::string TreeList::saveState() const {
    return saveViewState();
}

bool TreeList::restoreState(std::string_view bytes) {
    return restoreViewState(bytes);
}

bool TreeList::nodeOpen(NodeId node) const {
    return isExpanded(node);
}

NodeId TreeList::topNode() const {
    return nodeOf(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

// Closed first, then opened in tree order, so that each node above has its
// item by the time a node below opens.
void TreeList::showOpenNodes(const std::vector<NodeId>& open) {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    collapseAll();
    for (NodeId node : open) setExpanded(node, true);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    repaintTree();
}

void TreeList::scrollToTop(NodeId node) {
    if (const HTREEITEM item = itemOf(node))
        SendMessageW(tree_, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item));
}

}  // namespace corvane
