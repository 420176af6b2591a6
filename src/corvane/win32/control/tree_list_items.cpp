// TreeList's tree items: the model's nodes as the tree view holds them, each
// change of the model applied to the items it touches, and the tree view's
// questions about an item's text and picture.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/control/node_states.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/wide_text.h"

namespace corvane {
namespace {

LPARAM ParamOf(NodeId node) {
    return static_cast<LPARAM>(node);
}

}  // namespace

// A new node becomes a tree item, in its place among its siblings' items,
// when its parent's children are items: a root always, a child once its
// parent has expanded. A parent that had no children gets its button.
void TreeList::nodeAdded(NodeId node) {
    items_.resize(std::size_t{node} + 1, nullptr);
    const NodeId parent = nodes().parent(node);
    const NodeId previous = nodes().previousSibling(node);
    const HTREEITEM after = previous == NoNode ? TVI_FIRST : items_[previous];
    if (parent == NoNode) {
        insertItem(node, TVI_ROOT, after);
        return;
    }
    const HTREEITEM parentItem = items_[parent];
    if (!parentItem) return;
    if (nodes().childCount(parent) == 1) {
        TVITEMW button{};
        button.mask = TVIF_CHILDREN | TVIF_HANDLE;
        button.hItem = parentItem;
        button.cChildren = 1;
        SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&button));
        if (isExpanded(parent)) expandItem(parent);
    } else if (items_[previous == NoNode ? nodes().nextSibling(node) : previous]) {
        insertItem(node, parentItem, after);
    }
}

// Deleting an item deletes its children's items too. A selection inside
// goes where file managers move it (TreeNodes::heirOf), not where the tree
// view would.
void TreeList::nodeRemoving(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item) return;
    mouseLeft();
    forgetCutCells();
    const NodeId selected = selectedNode();
    if (selected != NoNode && nodes().isInSubtree(selected, node))
        SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET,
                     reinterpret_cast<LPARAM>(itemOf(nodes().heirOf(node))));
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    forgetItems(node);
}

void TreeList::nodeRemoved(NodeId, NodeId parent) {
    const HTREEITEM parentItem = itemOf(parent);
    if (parentItem && !nodes().mayHaveChildren(parent)) {
        TVITEMW button{};
        button.mask = TVIF_CHILDREN | TVIF_HANDLE;
        button.hItem = parentItem;
        button.cChildren = 0;
        SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&button));
    }
    repaintTree();
}

void TreeList::nodeMoving(NodeId) {}

void TreeList::nodeMoved(NodeId, NodeId) {
    rebuildItems();
}

void TreeList::childrenReordered(NodeId, bool) {
    rebuildItems();
}

void TreeList::forgetItems(NodeId node) {
    nodes().forEachInPostOrder(node, [this](NodeId gone) {
        if (gone < items_.size()) items_[gone] = nullptr;
    });
}

void TreeList::rebuildItems() {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    mouseLeft();
    forgetCutCells();
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    items_.assign(nodes().size(), nullptr);
    try {
        for (NodeId root = nodes().firstRoot(); root != NoNode; root = nodes().nextSibling(root)) {
            insertItem(root, TVI_ROOT);
        }
        for (NodeId root = nodes().firstRoot(); root != NoNode; root = nodes().nextSibling(root)) {
            if (isExpanded(root)) expandItem(root);
        }
    } catch (...) {
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        throw;
    }
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    repaintTree();
}

// The tree measures a label again when its text is given anew.
void TreeList::nodeChanged(NodeId node, NodeChange change) {
    const HTREEITEM item = itemOf(node);
    if (change == NodeChange::Text && item) {
        TVITEMW label{};
        label.mask = TVIF_TEXT | TVIF_HANDLE;
        label.hItem = item;
        label.pszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&label));
    }
    repaintRow(item);
}

void TreeList::nodesCleared() {
    deleteItems();
    repaintTree();
}

void TreeList::updateBegan() {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
}

void TreeList::updateEnded() {
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    repaintTree();
}

void TreeList::deleteItems() {
    mouseLeft();
    forgetCutCells();
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    items_.clear();
    states_->clear();
}

// The roots become tree items at once, their children when they first
// expand.
void TreeList::nodesReplaced() {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    deleteItems();
    items_.assign(nodes().size(), nullptr);
    try {
        for (NodeId root = nodes().firstRoot(); root != NoNode; root = nodes().nextSibling(root)) {
            insertItem(root, TVI_ROOT);
        }
    } catch (...) {
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        throw;
    }
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    repaintTree();
}

HTREEITEM TreeList::insertItem(NodeId node, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.lParam = ParamOf(node);
    insert.item.cChildren = nodes().hasChildren(node) ? 1 : 0;
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item) throw std::runtime_error("Unable to insert an item");
    items_[node] = item;
    return item;
}

void TreeList::insertChildren(NodeId node) {
    if (!nodes().contains(node) || !nodes().hasChildren(node)) return;
    if (items_[nodes().firstChild(node)]) return;
    const HTREEITEM parent = items_[node];
    for (NodeId child = nodes().firstChild(node); child != NoNode; child = nodes().nextSibling(child)) {
        insertItem(child, parent);
    }
    for (NodeId child = nodes().firstChild(node); child != NoNode; child = nodes().nextSibling(child)) {
        if (isExpanded(child)) expandItem(child);
    }
}

void TreeList::expandItem(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item || !nodes().hasChildren(node)) return;
    insertChildren(node);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

HTREEITEM TreeList::itemOf(NodeId node) const {
    return node < items_.size() ? items_[node] : nullptr;
}

NodeId TreeList::nodeOf(HTREEITEM item) const {
    if (!item) return NoNode;
    TVITEMW query{};
    query.mask = TVIF_PARAM | TVIF_HANDLE;
    query.hItem = item;
    if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return NoNode;
    return static_cast<NodeId>(query.lParam);
}

// The plain text of the whole node, separators and all, for the tree's own
// use: keyboard search, screen readers and the label it measures.
void TreeList::answerTextRequest(NMTVDISPINFOW& request) const {
    if (!request.item.pszText || request.item.cchTextMax <= 0) return;
    const NodeId node = nodeOf(request.item.hItem);
    const std::wstring text = nodes().contains(node) ? ToWideText(NodeDisplayText(nodes().text(node))) : L"";
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(request.item.cchTextMax - 1));
    std::copy_n(text.data(), length, request.item.pszText);
    request.item.pszText[length] = L'\0';
}

// The node's picture, selected or not; the tree's "no picture" is
// I_IMAGENONE, the node store's -1 being the tree's I_IMAGECALLBACK.
void TreeList::answerImageRequest(NMTVDISPINFOW& request) const {
    const NodeId node = nodeOf(request.item.hItem);
    const int index = nodes().contains(node) ? nodes().imageIndex(node) : -1;
    request.item.iImage = request.item.iSelectedImage = index >= 0 ? index : I_IMAGENONE;
}

// TVM_GETITEMRECT takes the item in the rectangle it fills: the whole row,
// or the label alone.
RECT TreeList::itemRect(HTREEITEM item, bool label) const {
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    if (!item || !SendMessageW(tree_, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&rect))) return RECT{};
    return rect;
}

// A row is one item high; some comctl32 builds give its rectangle one pixel
// short at the bottom.
RECT TreeList::rowRect(HTREEITEM item) const {
    RECT row = itemRect(item, false);
    if (row.bottom > row.top) row.bottom = row.top + itemHeight();
    return row;
}

int TreeList::firstCellLeft(HTREEITEM item) const {
    return itemRect(item, true).left;
}

std::optional<ControlCore::RowSpan> TreeList::rowSpanAt(NodeId node, int, int) const {
    const HTREEITEM item = itemOf(node);
    const RECT row = rowRect(item);
    if (row.bottom <= row.top) return std::nullopt;
    return RowSpan{row.top, row.bottom, firstCellLeft(item)};
}

TRect TreeList::cellRect(NodeId node, int column) const {
    const std::optional<RowSpan> row = rowSpanAt(node, 0, 0);
    if (!row) return {};
    return cellGeometry().cell(column, row->firstCellLeft, row->top, row->bottom);
}

}  // namespace corvane
