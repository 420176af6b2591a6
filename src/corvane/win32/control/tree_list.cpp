// TreeList as an object: its windows and their subclasses, its properties,
// and the tree items that mirror the nodes.
#include "corvane/win32/control/tree_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/outline_file.h"
#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_fonts.h"
#include "corvane/win32/wide_text.h"
#include "corvane/win32/win32_image_list.h"

namespace corvane {
namespace {

// The character Ctrl+C types.
constexpr WPARAM CtrlC = 0x03;

LPARAM ParamOf(NodeId node) {
    return static_cast<LPARAM>(node);
}

}  // namespace

UINT TreeList::ReportErrorsMessage() {
    static const UINT message = RegisterWindowMessageW(L"corvane.TreeList.reportErrors");
    return message;
}

TreeList::TreeList(HWND parent, int left, int top, int width, int height) : parent_(parent) {
    // The tree view and the tooltip; the header comes with the list view.
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TVS_HASBUTTONS |
                                TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            left, top, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tree_) throw std::runtime_error("Cannot create the tree view window");
    // Notifications in UTF-16 whatever the parent's window procedure takes.
    SendMessageW(tree_, TVM_SETUNICODEFORMAT, TRUE, 0);
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(storedItemHeight_), 0);
    SetWindowSubclass(tree_, TreeProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(parent_, ParentProc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
    try {
        createHeader();
        applyFont();
    } catch (...) {
        detach();
        if (header_) DestroyWindow(header_);
        DestroyWindow(tree_);
        throw;
    }
    lastHScrollPos_ = GetScrollPos(tree_, SB_HORZ);
    model_.addObserver(*this);
}

TreeList::~TreeList() {
    model_.removeObserver(*this);
    hideHint();
    detach();
    if (hint_) DestroyWindow(hint_);
    if (header_) DestroyWindow(header_);
    if (tree_) DestroyWindow(tree_);
}

// The subclasses go before the windows: a window destroyed later sends no
// message to a control that is gone.
void TreeList::detach() {
    if (parent_) RemoveWindowSubclass(parent_, ParentProc, reinterpret_cast<UINT_PTR>(this));
    if (tree_) RemoveWindowSubclass(tree_, TreeProc, SubclassId);
    if (header_) RemoveWindowSubclass(header_, HeaderProc, SubclassId);
    if (tree_) KillTimer(tree_, reinterpret_cast<UINT_PTR>(this));
    parent_ = nullptr;
}

LRESULT CALLBACK TreeList::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self) {
    TreeList& list = *reinterpret_cast<TreeList*>(self);
    if (message == WM_NOTIFY) {
        NMHDR& header = *reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header.hwndFrom == list.tree_ && list.treeNotification(header, result)) return result;
        if (header.hwndFrom == list.header_ && list.headerNotification(header, result)) return result;
    } else if (message == WM_NCDESTROY) {
        // The parent goes first, and its children with it.
        list.detach();
        list.tree_ = list.header_ = list.hint_ = nullptr;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK TreeList::TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self) {
    TreeList& list = *reinterpret_cast<TreeList*>(self);
    if (window != list.tree_) return DefSubclassProc(window, message, wParam, lParam);
    return list.treeMessage(message, wParam, lParam);
}

LRESULT CALLBACK TreeList::HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self) {
    TreeList& list = *reinterpret_cast<TreeList*>(self);
    if (window != list.header_) return DefSubclassProc(window, message, wParam, lParam);
    return list.headerMessage(message, wParam, lParam);
}

// The tree scrolls its pixels sideways, but only the first cell moves with
// scrolling: a change of the position repaints the whole tree, whatever
// message scrolled it.
LRESULT TreeList::treeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    switch (message) {
        case WM_MOUSEMOVE:
            mouseMoved(x, y);
            break;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            mouseLeft();
            break;
        case WM_LBUTTONDOWN: {
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            leftButtonPressed(x, y);
            return result;
        }
        case WM_KEYDOWN:
            if (keyPressed(wParam)) return 0;
            break;
        case WM_CHAR:
            // Ctrl+C's character: the copy is done on its key, and the tree's
            // incremental search would look for it among the labels.
            if (wParam == CtrlC) return 0;
            break;
        case WM_SETCURSOR:
            if (linkHover_.onLink() && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorA(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_TIMER:
            if (wParam == reinterpret_cast<UINT_PTR>(this)) {
                blinkTick();
                return 0;
            }
            break;
        case WM_PRINTCLIENT: {
            printing_ = true;
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            printing_ = false;
            return result;
        }
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            // The last column reaches the tree's width; the focus frame follows the focus.
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            repaintTree();
            return result;
        }
        case WM_SHOWWINDOW:
            if (header_) ShowWindow(header_, wParam ? SW_SHOWNA : SW_HIDE);
            break;
        default:
            if (message == ReportErrorsMessage()) {
                reportPendingErrors();
                return 0;
            }
    }
    const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
    const int position = GetScrollPos(tree_, SB_HORZ);
    if (position != lastHScrollPos_) {
        lastHScrollPos_ = position;
        repaintTree();
    }
    return result;
}

bool TreeList::treeNotification(NMHDR& header, LRESULT& result) {
    switch (header.code) {
        case NM_CUSTOMDRAW:
            result = customDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(header));
            return true;
        case TVN_GETDISPINFOW: {
            auto& request = reinterpret_cast<NMTVDISPINFOW&>(header);
            if ((request.item.mask & TVIF_TEXT) != 0) answerTextRequest(request);
            if ((request.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) != 0) answerImageRequest(request);
            result = 0;
            return true;
        }
        case TVN_ITEMEXPANDINGW: {
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            if ((change.action & TVE_EXPAND) != 0) insertChildren(nodeOf(change.itemNew.hItem));
            return false;
        }
        case TVN_ITEMEXPANDEDW: {
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            const NodeId node = nodeOf(change.itemNew.hItem);
            if (nodes().contains(node))
                states_.setExpanded(node, (change.itemNew.state & TVIS_EXPANDED) != 0);
            return false;
        }
        case TVN_SELCHANGEDW: {
            // The tree repaints the labels; the selection fills the whole rows.
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            repaintRow(change.itemOld.hItem);
            repaintRow(change.itemNew.hItem);
            return false;
        }
        default:
            return false;
    }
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

void TreeList::setBounds(int left, int top, int width, int height) {
    MoveWindow(tree_, left, top, width, height, TRUE);
    placeHeader();
}

void TreeList::setSeparator(std::string separator) {
    separator_ = std::move(separator);
    repaintTree();
}

int TreeList::itemHeight() const {
    return static_cast<int>(SendMessageW(tree_, TVM_GETITEMHEIGHT, 0, 0));
}

void TreeList::setItemHeight(int height) {
    if (height == storedItemHeight_) return;
    storedItemHeight_ = height;
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(height), 0);
}

int TreeList::indent() const {
    return static_cast<int>(SendMessageW(tree_, TVM_GETINDENT, 0, 0));
}

void TreeList::setIndent(int indent) {
    SendMessageW(tree_, TVM_SETINDENT, static_cast<WPARAM>(indent), 0);
    repaintTree();
}

void TreeList::setColumnLines(bool lines) {
    if (lines == columnLines_) return;
    columnLines_ = lines;
    cellGap_ = lines ? 4 : 2;
    repaintTree();
}

void TreeList::setAnchorHint(bool hint) {
    anchorHint_ = hint;
    if (!hint) hideHint();
}

void TreeList::setHTMLImages(const ImageList* images) {
    htmlImages_ = images;
    repaintTree();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::setImages(const Win32ImageList* images) {
    images_ = images;
    SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(images ? images->handle() : nullptr));
    // The pictures' height may set the tree's item height: the control's stays.
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(storedItemHeight_), 0);
    repaintTree();
}

void TreeList::setURLColor(TColor color) {
    urlColor_ = color;
    repaintTree();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::setSelectionColor(TColor color) {
    selectionColor_ = color;
    repaintTree();
}

void TreeList::setSelectionFontColor(TColor color) {
    selectionFontColor_ = color;
    repaintTree();
}

void TreeList::setReadableColors(bool readable) {
    if (readable == readableColors_) return;
    readableColors_ = readable;
    repaintTree();
}

void TreeList::setColor(TColor color) {
    color_ = color;
    SendMessageW(tree_, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
    repaintTree();
}

void TreeList::setFont(const Font& font) {
    font_ = font;
    applyFont();
}

// The tree measures its labels and the header its items in the control's
// font; the cells and captions are drawn in their own.
void TreeList::applyFont() {
    HDC dc = GetDC(tree_);
    treeFont_ = RealizeGdiFont(font_, 0, dc);
    ReleaseDC(tree_, dc);
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(treeFont_->handle()), TRUE);
    SendMessageW(header_, WM_SETFONT, reinterpret_cast<WPARAM>(treeFont_->handle()), TRUE);
    // The font sets the tree's item height: the control's stays.
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(storedItemHeight_), 0);
    repaintTree();
}

void TreeList::setNodeImageIndex(NodeId node, int index) {
    if (nodes().contains(node)) model_.setImageIndex(node, index);
}

void TreeList::LoadFromFile(const std::string& fileName) {
    LoadOutlineFile(model_, fileName);
}

// A new node becomes a tree item when its parent's children are items: a
// root always, a child once its parent has expanded. A parent that had no
// children gets its button.
void TreeList::nodeAdded(NodeId node) {
    items_.resize(std::size_t{node} + 1, nullptr);
    const NodeId parent = nodes().parent(node);
    if (parent == NoNode) {
        insertItem(node, TVI_ROOT);
        return;
    }
    const HTREEITEM parentItem = items_[parent];
    if (!parentItem) return;
    if (nodes().firstChild(parent) == node) {
        TVITEMW button{};
        button.mask = TVIF_CHILDREN | TVIF_HANDLE;
        button.hItem = parentItem;
        button.cChildren = 1;
        SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&button));
        if (!states_.isExpanded(parent)) return;
    } else if (!items_[nodes().firstChild(parent)]) {
        return;
    }
    insertItem(node, parentItem);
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
    cutCells_.clear();
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    items_.clear();
    states_.clear();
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

HTREEITEM TreeList::insertItem(NodeId node, HTREEITEM parent) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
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
}

void TreeList::expand(NodeId node) {
    if (!nodes().contains(node)) return;
    std::vector<NodeId> chain;
    for (NodeId above = node; above != NoNode; above = nodes().parent(above)) chain.push_back(above);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        insertChildren(*it);
        if (nodes().hasChildren(*it)) {
            SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items_[*it]));
            states_.setExpanded(*it, true);
        }
    }
}

NodeId TreeList::selectedNode() const {
    return nodeOf(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TreeList::select(NodeId node) {
    if (nodes().contains(node) && nodes().parent(node) != NoNode) expand(nodes().parent(node));
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemOf(node)));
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

NodeId TreeList::nodeAt(int x, int y) const {
    TVHITTESTINFO hit{};
    hit.pt = {x, y};
    return nodeOf(
        reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))));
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

TRect TreeList::cellRect(NodeId node, int column) const {
    const HTREEITEM item = itemOf(node);
    const RECT row = rowRect(item);
    if (row.bottom <= row.top) return {};
    return columns_.geometry(controlWidth(), cellGap_).cell(column, firstCellLeft(item), row.top, row.bottom);
}

// The outer width, as the column geometry takes it: the last column reaches
// the control's width.
int TreeList::controlWidth() const {
    RECT window{};
    GetWindowRect(tree_, &window);
    return window.right - window.left;
}

void TreeList::repaintRow(HTREEITEM item) const {
    const RECT row = rowRect(item);
    if (row.bottom > row.top) InvalidateRect(tree_, &row, FALSE);
}

void TreeList::repaintTree() const {
    InvalidateRect(tree_, nullptr, TRUE);
}

// A column's width dragged in the header is the header's already.
void TreeList::columnsChanged() {
    syncHeaderSections();
    repaintTree();
}

}  // namespace corvane
