// TreeList as an object: its windows and their subclasses, its properties,
// and the view's selection and expanded nodes.
#include "corvane/win32/control/tree_list.h"

#include <stdexcept>

#include "corvane/core/control/cell_cache.h"
#include "corvane/core/control/node_states.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/desktop_font.h"
#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_fonts.h"
#include "corvane/win32/win32_image_list.h"

namespace corvane {
namespace {

// The character Ctrl+C types.
constexpr WPARAM CtrlC = 0x03;

}  // namespace

UINT TreeList::ReportErrorsMessage() {
    static const UINT message = RegisterWindowMessageW(L"corvane.TreeList.reportErrors");
    return message;
}

TreeList::TreeList(HWND parent, int left, int top, int width, int height)
    : parent_(parent), states_(std::make_unique<NodeStates>()) {
    // The tree view and the tooltip; the header comes with the list view.
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    // The control scrolls sideways itself (tree_list_scrolling.cpp).
    tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TVS_HASBUTTONS |
                                TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_NOHSCROLL,
                            left, top, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tree_) throw std::runtime_error("Cannot create the tree view window");
    // Notifications in UTF-16 whatever the parent's window procedure takes.
    SendMessageW(tree_, TVM_SETUNICODEFORMAT, TRUE, 0);
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(settings().itemHeight), 0);
    SetWindowSubclass(tree_, ScrollLayerProc, ScrollLayerId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(tree_, TreeProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(parent_, ParentProc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
    try {
        createHeader();
        followFont(DesktopMessageFont());
    } catch (...) {
        detach();
        if (header_) DestroyWindow(header_);
        DestroyWindow(tree_);
        throw;
    }
    lastVScrollPos_ = GetScrollPos(tree_, SB_VERT);
    model_.addObserver(*this);
    listenToRemovals();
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
    if (tree_) RemoveWindowSubclass(tree_, ScrollLayerProc, ScrollLayerId);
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
    } else if (message == WM_SETTINGCHANGE) {
        list.desktopSettingsChanged();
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

// After every message the tree may have scrolled (followScrolling).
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
            if (!inTreeColumn(x) && onTreeButton(x, y)) {
                // Hidden under a cell: the press is one on the row.
                SetFocus(tree_);
                leftPressed(x, y);
                return 0;
            }
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            leftPressed(x, y);
            return result;
        }
        case WM_LBUTTONDBLCLK:
            if (!leftDoubleClicked(x, y, inTreeColumn(x) && onTreeButton(x, y))) return 0;
            break;
        case WM_RBUTTONDOWN:
            // Before the tree's own handling, which ends in the context menu:
            // it only marks the row while the button is down.
            rightPressed(x, y);
            break;
        case WM_KEYDOWN:
            if (keyPressed(wParam)) return 0;
            break;
        case WM_CHAR:
            // Ctrl+C's character: the copy is done on its key, and the tree's
            // incremental search would look for it among the labels.
            if (wParam == CtrlC) return 0;
            break;
        case WM_SETCURSOR:
            if (onLink() && LOWORD(lParam) == HTCLIENT) {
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
        case WM_SYSCOLORCHANGE:
            // The desktop's colours may realise the cells differently.
            cellCache().clear();
            break;
        case WM_SETTINGCHANGE:
            desktopSettingsChanged();
            break;
        case WM_SETFONT:
            // A font the program gives the tree is the control's; the control
            // gives the tree its own realised font in turn.
            if (!treeFont_ || reinterpret_cast<HFONT>(wParam) != treeFont_->handle()) {
                if (const std::optional<Font> font =
                        FontOfGdiFont(reinterpret_cast<HFONT>(wParam), controlFont().color)) {
                    setControlFont(*font);
                }
                return 0;
            }
            break;
        default:
            if (message == ReportErrorsMessage()) {
                reportPendingErrors();
                return 0;
            }
    }
    const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
    followScrolling();
    return result;
}

// The rows moving under a pointer that stays (a scroll by the wheel, the
// scroll bars or the keys, either way) count as a move of the pointer.
void TreeList::followScrolling() {
    const int vertical = GetScrollPos(tree_, SB_VERT);
    const bool scrolled = horizontalPosition_ != lastHScrollPos_ || vertical != lastVScrollPos_;
    lastHScrollPos_ = horizontalPosition_;
    lastVScrollPos_ = vertical;
    if (!scrolled) return;
    if (const std::optional<PointerPosition> pointer = pointerPosition()) mouseMoved(pointer->x, pointer->y);
}

// The desktop's fonts may realise the cells' fonts differently, and its
// message font may be another now.
void TreeList::desktopSettingsChanged() {
    cellCache().clear();
    followFont(DesktopMessageFont());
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
            // Refused when a node's promised children did not come.
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            const NodeId node = nodeOf(change.itemNew.hItem);
            if ((change.action & TVE_EXPAND) == 0 || !nodes().contains(node)) return false;
            if (!childrenToShow(node)) {
                result = TRUE;
                return true;
            }
            insertChildren(node);
            return false;
        }
        case TVN_ITEMEXPANDEDW: {
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            setOpenState(nodeOf(change.itemNew.hItem), (change.itemNew.state & TVIS_EXPANDED) != 0);
            layoutChanged();
            return false;
        }
        case TVN_SELCHANGEDW: {
            // The tree repaints the labels; the selection fills the whole rows.
            if (quietSelection_) return false;
            const auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
            repaintRow(change.itemOld.hItem);
            repaintRow(change.itemNew.hItem);
            if (change.action == TVC_BYKEYBOARD) labelIntoView(change.itemNew.hItem);
            reportSelection();
            return false;
        }
        default:
            return false;
    }
}

void TreeList::SetBounds(int left, int top, int width, int height) {
    MoveWindow(tree_, left, top, width, height, TRUE);
    placeHeader();
}

int TreeList::itemHeight() const {
    return static_cast<int>(SendMessageW(tree_, TVM_GETITEMHEIGHT, 0, 0));
}

void TreeList::setItemHeight(int height) {
    if (height == settings().itemHeight) return;
    writableSettings().itemHeight = height;
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(height), 0);
}

int TreeList::indent() const {
    return static_cast<int>(SendMessageW(tree_, TVM_GETINDENT, 0, 0));
}

void TreeList::setIndent(int indent) {
    SendMessageW(tree_, TVM_SETINDENT, static_cast<WPARAM>(indent), 0);
    repaintTree();
}

void TreeList::setHTMLImages(const ImageList* images) {
    writableSettings().htmlImages = images;
    repaintTree();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::setImages(const Win32ImageList* images) {
    images_ = images;
    SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(images ? images->handle() : nullptr));
    // The pictures' height may set the tree's item height: the control's stays.
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(settings().itemHeight), 0);
    repaintTree();
}

int TreeList::nodeImageWidth() const {
    return images_ ? images_->width() : 0;
}

void TreeList::setColor(TColor color) {
    color_ = color;
    SendMessageW(tree_, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(color)));
    repaintTree();
}

ColorResolver TreeList::colorResolver() const {
    return ResolvedColor;
}

// Every writer repaints the tree; the link colour and the font show in the
// header's captions too.
void TreeList::settingWritten(ControlSetting setting, bool) {
    switch (setting) {
        case ControlSetting::ControlFont:
            return applyFont();
        case ControlSetting::URLColor:
        case ControlSetting::Sort:
            InvalidateRect(header_, nullptr, TRUE);
            break;
        case ControlSetting::AnchorHint:
            if (!anchorHint()) hideHint();
            break;
        default:
            break;
    }
    repaintTree();
}

// The tree measures its labels and the header its items in the control's
// font; the cells and captions are drawn in their own. The header's height
// fits the font, unless the program set one.
void TreeList::applyFont() {
    HDC dc = GetDC(tree_);
    treeFont_ = RealizeGdiFont(controlFont(), 0, dc);
    ReleaseDC(tree_, dc);
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(treeFont_->handle()), TRUE);
    SendMessageW(header_, WM_SETFONT, reinterpret_cast<WPARAM>(treeFont_->handle()), TRUE);
    // The font sets the tree's item height: the control's stays.
    SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(settings().itemHeight), 0);
    fitHeaderHeight();
    repaintTree();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::scheduleErrorReport() {
    PostMessageW(tree_, ReportErrorsMessage(), 0, 0);
}

NodeId TreeList::selectedNode() const {
    return nodeOf(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

// From the root down, so that each node above has its item when it expands.
void TreeList::selectNode(NodeId node) {
    if (!nodes().contains(node)) return;
    std::vector<NodeId> above;
    for (NodeId parent = nodes().parent(node); parent != NoNode; parent = nodes().parent(parent))
        above.push_back(parent);
    for (auto parent = above.rbegin(); parent != above.rend(); ++parent) setExpanded(*parent, true);
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemOf(node)));
}

bool TreeList::isExpanded(NodeId node) const {
    return nodes().contains(node) && states_->isExpanded(node);
}

// The tree view tells of an expansion by code only the first time: the
// program is told here.
void TreeList::setExpanded(NodeId node, bool expanded) {
    if (!nodes().contains(node)) return;
    if (expanded) return setOpenState(node, expandItem(node));
    if (const HTREEITEM item = itemOf(node))
        SendMessageW(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    setOpenState(node, false);
}

// Parents come before their children in tree order: each node's children
// are items by the time they are reached. No node is asked for children.
void TreeList::expandAll() {
    pauseRedraw();
    loadedOnly_ = true;
    try {
        for (NodeId node = nodes().firstRoot(); node != NoNode; node = nodes().next(node)) {
            if (nodes().hasChildren(node)) setOpenState(node, expandItem(node));
        }
    } catch (...) {
        loadedOnly_ = false;
        resumeRedraw();
        throw;
    }
    loadedOnly_ = false;
    resumeRedraw();
}

void TreeList::collapseAll() {
    pauseRedraw();
    for (NodeId node = nodes().firstRoot(); node != NoNode; node = nodes().next(node)) {
        if (isExpanded(node)) setExpanded(node, false);
    }
    resumeRedraw();
}

NodeId TreeList::nodeAt(int x, int y) const {
    TVHITTESTINFO hit{};
    hit.pt = {x, y};
    return nodeOf(
        reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))));
}

bool TreeList::onTreeButton(int x, int y) const {
    TVHITTESTINFO hit{};
    hit.pt = {x, y};
    return SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) &&
           (hit.flags & TVHT_ONITEMBUTTON) != 0;
}

// The outer width, as the column geometry takes it: the last column reaches
// the control's width.
int TreeList::controlWidth() const {
    RECT window{};
    GetWindowRect(tree_, &window);
    return window.right - window.left;
}

int TreeList::horizontalScrollPosition() const {
    return horizontalPosition_;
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
    updateHorizontalRange();
    repaintTree();
}

}  // namespace corvane
