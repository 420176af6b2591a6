// TreeList's tree items: the model's nodes as the tree view holds them, each
// change of the model applied to the items it touches, and the tree view's
// questions about an item's text and picture.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <utility>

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

// Sets a flag for the life of this object, as it was before after.
class FlagSet {
public:
    explicit FlagSet(bool& flag) : flag_(flag), was_(flag) { flag = true; }
    ~FlagSet() { flag_ = was_; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The children's places among their siblings, for the tree view's sort.
using Places = std::unordered_map<NodeId, std::size_t>;

int CALLBACK CompareByPlace(LPARAM first, LPARAM second, LPARAM places) {
    const Places& place = *reinterpret_cast<const Places*>(places);
    const std::size_t a = place.at(static_cast<NodeId>(first));
    const std::size_t b = place.at(static_cast<NodeId>(second));
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// A node's siblings are all items or none: they became items together.
template <typename Visit>
void TreeList::forEachItemBelow(NodeId top, const Visit& visit) const {
    const TreeNodes& tree = nodes();
    NodeId node = top;
    while (true) {
        visit(node);
        const NodeId child = tree.firstChild(node);
        if (child != NoNode && itemOf(child)) {
            node = child;
            continue;
        }
        while (node != top && tree.nextSibling(node) == NoNode) node = tree.parent(node);
        if (node == top) return;
        node = tree.nextSibling(node);
    }
}

bool TreeList::childrenAreItems(NodeId node) const {
    if (node == NoNode) return true;
    const NodeId child = nodes().firstChild(node);
    return child != NoNode && itemOf(child);
}

void TreeList::nodeAdded(NodeId node) {
    items_.resize(std::max(items_.size(), std::size_t{node} + 1), nullptr);
    placeItems(node);
    rowsChanged();
}

// The siblings tell whether the parent's children are items. A parent that
// had no children gets its button, and one marked open shows them.
void TreeList::placeItems(NodeId node) {
    const TreeNodes& tree = nodes();
    const NodeId parent = tree.parent(node);
    const NodeId previous = tree.previousSibling(node);
    const NodeId next = tree.nextSibling(node);
    HTREEITEM parentItem = TVI_ROOT;
    if (parent != NoNode) {
        parentItem = itemOf(parent);
        if (!parentItem) return;
        if (!itemOf(previous) && !itemOf(next)) {
            updateButton(parent);
            if (previous == NoNode && next == NoNode && isExpanded(parent)) expandItem(parent);
            return;
        }
    }
    insertItem(node, parentItem, previous == NoNode ? TVI_FIRST : itemOf(previous));
    if (isExpanded(node)) setOpenState(node, expandItem(node));
}

void TreeList::updateButton(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item) return;
    TVITEMW button{};
    button.mask = TVIF_CHILDREN | TVIF_HANDLE;
    button.hItem = item;
    button.cChildren = nodes().mayHaveChildren(node) ? 1 : 0;
    SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&button));
}

// The tree view deletes an item's children with it, and selects another
// item when the selected one goes.
void TreeList::deleteItem(NodeId node, HTREEITEM item) {
    mouseLeft();
    forgetCutCells();
    {
        const FlagSet quiet(quietSelection_);
        SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    }
    forEachItemBelow(node, [this](NodeId gone) { items_[gone] = nullptr; });
}

// The selection goes where file managers move it, told once the nodes are
// gone.
void TreeList::nodeRemoving(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item) return;
    const NodeId selected = selectedNode();
    if (selected != NoNode && nodes().isInSubtree(selected, node)) heir_ = nodes().heirOf(node);
    deleteItem(node, item);
}

void TreeList::nodeRemoved(NodeId, NodeId parent) {
    updateButton(parent);
    if (heir_) selectQuietly(*std::exchange(heir_, std::nullopt));
    reportSelection();
    rowsChanged();
    repaintTree();
}

// The moved subtree's items go and come back at the new place, the open
// nodes open again and the selected node selected again.
void TreeList::nodeMoving(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item) return;
    const NodeId selected = selectedNode();
    if (selected != NoNode && nodes().isInSubtree(selected, node)) movedSelection_ = selected;
    deleteItem(node, item);
}

void TreeList::nodeMoved(NodeId node, NodeId oldParent) {
    updateButton(oldParent);
    placeItems(node);
    if (movedSelection_ != NoNode) selectQuietly(std::exchange(movedSelection_, NoNode));
    reportSelection();
    rowsChanged();
    repaintTree();
}

// The items are sorted in place, so that the open nodes, the selection and
// the scroll position stay.
void TreeList::childrenReordered(NodeId parent, bool recursive) {
    if (!childrenAreItems(parent)) return;
    const auto sortBelow = [this](NodeId node) {
        if (childrenAreItems(node)) sortItems(node);
    };
    if (!recursive) {
        sortItems(parent);
    } else if (parent != NoNode) {
        forEachItemBelow(parent, sortBelow);
    } else {
        sortItems(NoNode);
        for (NodeId root = nodes().firstRoot(); root != NoNode; root = nodes().nextSibling(root))
            forEachItemBelow(root, sortBelow);
    }
    rowsChanged();
    repaintTree();
}

void TreeList::sortItems(NodeId parent) {
    Places places;
    places.reserve(nodes().childCount(parent));
    for (NodeId child = nodes().firstOf(parent); child != NoNode; child = nodes().nextSibling(child))
        places.emplace(child, places.size());
    TVSORTCB sort{};
    sort.hParent = parent == NoNode ? TVI_ROOT : itemOf(parent);
    sort.lpfnCompare = CompareByPlace;
    sort.lParam = reinterpret_cast<LPARAM>(&places);
    SendMessageW(tree_, TVM_SORTCHILDRENCB, FALSE, reinterpret_cast<LPARAM>(&sort));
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
    } else if (change == NodeChange::Button) {
        updateButton(node);
    }
    repaintRow(item);
}

void TreeList::nodesCleared() {
    deleteItems();
    reportSelection();
    repaintTree();
}

void TreeList::updateBegan() {
    pauseRedraw();
}

void TreeList::updateEnded() {
    resumeRedraw();
}

void TreeList::pauseRedraw() {
    if (redrawPauses_++ == 0) SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
}

void TreeList::resumeRedraw() {
    if (--redrawPauses_ > 0) return;
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    repaintTree();
}

void TreeList::deleteItems() {
    mouseLeft();
    forgetCutCells();
    {
        const FlagSet quiet(quietSelection_);
        SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
    items_.clear();
    states_->clear();
    nodesGone_ = true;
}

// The roots become tree items at once, their children when they first
// expand.
void TreeList::nodesReplaced() {
    pauseRedraw();
    try {
        deleteItems();
        items_.assign(nodes().size(), nullptr);
        for (NodeId root = nodes().firstRoot(); root != NoNode; root = nodes().nextSibling(root)) {
            insertItem(root, TVI_ROOT, TVI_LAST);
        }
    } catch (...) {
        resumeRedraw();
        throw;
    }
    reportSelection();
    resumeRedraw();
}

HTREEITEM TreeList::insertItem(NodeId node, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.lParam = ParamOf(node);
    insert.item.cChildren = nodes().mayHaveChildren(node) ? 1 : 0;
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item) throw std::runtime_error("Unable to insert an item");
    items_[node] = item;
    return item;
}

void TreeList::insertChildren(NodeId node) {
    if (!nodes().contains(node) || !nodes().hasChildren(node) || childrenAreItems(node)) return;
    const HTREEITEM parent = items_[node];
    for (NodeId child = nodes().firstChild(node); child != NoNode; child = nodes().nextSibling(child)) {
        insertItem(child, parent, TVI_LAST);
    }
    for (NodeId child = nodes().firstChild(node); child != NoNode; child = nodes().nextSibling(child)) {
        if (isExpanded(child)) setOpenState(child, expandItem(child));
    }
}

// A node without an item, or without children to wait for, is only marked.
bool TreeList::expandItem(NodeId node) {
    const HTREEITEM item = itemOf(node);
    if (!item || !nodes().mayHaveChildren(node)) return true;
    if (!childrenToShow(node)) return false;
    insertChildren(node);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    return true;
}

bool TreeList::childrenToShow(NodeId node) {
    if (loadedOnly_) return nodes().hasChildren(node);
    return nodeOpening(node);
}

// The tree view may have laid its rows out before the state changed (its
// scroll bar came or went): the range follows again. A node closed over the
// selected one takes the selection, which some tree views do without a
// word.
void TreeList::setOpenState(NodeId node, bool open) {
    if (!nodes().contains(node) || states_->isExpanded(node) == open) return;
    states_->setExpanded(node, open);
    layoutChanged();
    nodeEvent(open ? NodeEvent::Expanded : NodeEvent::Collapsed, node);
    if (!open) reportSelection();
}

// A previous node that is gone is told as none: the program heard of it
// going already, and after a clear or a load its id may name a new node.
void TreeList::reportSelection() {
    if (quietSelection_) return;
    const bool allGone = std::exchange(nodesGone_, false);
    const NodeId now = selectedNode();
    if (now == current_) return;
    const NodeId previous = std::exchange(current_, now);
    const bool gone = allGone || !nodes().contains(previous);
    if (OnCurrentNodeChanged) OnCurrentNodeChanged(this, now, gone ? NoNode : previous);
}

void TreeList::selectQuietly(NodeId node) {
    const FlagSet quiet(quietSelection_);
    if (nodes().contains(node)) {
        selectNode(node);
    } else {
        SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, 0);
    }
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
