// TreeList scrolls sideways itself. The tree view scrolls only as far as its
// plain-text labels reach, never to columns that are wider, so it is made
// with TVS_NOHSCROLL and stays unscrolled; the control keeps the horizontal
// position and the tree's own horizontal bar (WS_HSCROLL, set here alone),
// whose range covers the columns and the widest label.
//
// A second subclass of the tree, called after TreeProc and before the tree
// view, is the one place that knows: to the tree view the world is
// unscrolled, to the rest of the control (the core, the header, its callers)
// the tree scrolls as if on its own.
//
//   - The tree view paints into its device context with the origin moved
//     left by the position; the control's cells and column lines, in client
//     coordinates, are painted with the origin back (ClientOrigin). The tree
//     view invalidates in its own coordinates: an update region is widened
//     to whole rows, which covers both.
//   - Pointer messages and TVM_HITTEST reach the tree view moved right by the
//     position; a label's rectangle (TVM_GETITEMRECT) comes back moved left.
//     A whole row's rectangle is the client's width, scrolled or not. Right
//     of its client width the tree view finds no row: there the parts of the
//     row are found here, and a press on a button opens or closes its node.
//   - WM_HSCROLL, Shift with the wheel and the sideways wheel move the
//     position; a selection by the keys brings the node's button and label
//     into view, as the tree view's own scrolling did. A click selects where
//     it lands and leaves the view as it is.
//   - Whatever changes what the tree view lays out passes through here: the
//     range follows after the message, or at once at the end of a batch
//     (WM_SETREDRAW), so that many changes measure the labels once.
//
// A tree window as wide as the range, moved left inside a container, would
// need no such layer, but its vertical bar would then lie out of view, and
// the bar would have to be mirrored on the container. The tree view made
// with TVS_NOHSCROLL leaves the horizontal bar to its window's owner.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/control/node_states.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_coordinates.h"
#include "corvane/win32/gdi_fonts.h"
#include "corvane/win32/wide_text.h"

namespace corvane {
namespace {

// Lines a wheel notch scrolls, each an indent wide, as on the Qt host.
constexpr int WheelLines = 3;

bool IsPointerMessage(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_MOUSEHOVER:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// A pointer message's x as the unscrolled tree view takes it; a message
// carries 16 bits of it.
LPARAM Unscrolled(LPARAM lParam, int position) {
    const int x = std::min(static_cast<short>(LOWORD(lParam)) + position, SHRT_MAX);
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), HIWORD(lParam));
}

}  // namespace

UINT TreeList::UpdateRangeMessage() {
    static const UINT message = RegisterWindowMessageW(L"corvane.TreeList.updateRange");
    return message;
}

LRESULT CALLBACK TreeList::ScrollLayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    TreeList& list = *reinterpret_cast<TreeList*>(self);
    if (window != list.tree_) return DefSubclassProc(window, message, wParam, lParam);
    return list.scrollLayerMessage(message, wParam, lParam);
}

LRESULT TreeList::scrollLayerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsPointerMessage(message)) {
        const LRESULT result =
            DefSubclassProc(tree_, message, wParam, Unscrolled(lParam, horizontalPosition_));
        if (message == WM_LBUTTONDOWN) pressedBeyondWidth(lParam);
        return result;
    }
    switch (message) {
        case TVM_HITTEST: {
            auto& hit = *reinterpret_cast<TVHITTESTINFO*>(lParam);
            const POINT asked = hit.pt;
            hit.pt.x = AddPixels(hit.pt.x, horizontalPosition_);
            LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            RECT client{};
            GetClientRect(tree_, &client);
            const bool inClient = asked.x >= 0 && asked.x < client.right;
            if (!result && inClient && (hit.flags & TVHT_TORIGHT) != 0) result = hitBeyondWidth(hit);
            hit.pt = asked;
            return result;
        }
        case TVM_GETITEMRECT: {
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            if (result && wParam) OffsetRect(reinterpret_cast<RECT*>(lParam), -horizontalPosition_, 0);
            return result;
        }
        case WM_PAINT:
            if (horizontalPosition_ == 0) break;
            if (wParam) return paintScrolled(WM_PAINT, reinterpret_cast<HDC>(wParam), 0);
            return paintWindowScrolled();
        case WM_PRINTCLIENT:
            if (horizontalPosition_ == 0) break;
            return paintScrolled(WM_PRINTCLIENT, reinterpret_cast<HDC>(wParam), lParam);
        case WM_HSCROLL:
            scrollRequested(wParam);
            return 0;
        case WM_MOUSEWHEEL:
            if ((GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) == 0) break;
            // Turned away from the user, the wheel scrolls left.
            wheelTurned(-GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_MOUSEHWHEEL:
            wheelTurned(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_SETREDRAW:
            // The end of a batch of changes: the range follows at once.
            if (wParam && rangeUpdatePosted_) {
                const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
                updateHorizontalRange();
                return result;
            }
            break;
        case WM_SIZE: {
            const LRESULT result = DefSubclassProc(tree_, message, wParam, lParam);
            updateHorizontalRange();
            return result;
        }
        case WM_SETFONT:
            labelWidths_.clear();
            layoutChanged();
            break;
        case TVM_DELETEITEM:
            // Ids start again only after every item goes.
            if (reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT || lParam == 0) labelWidths_.clear();
            layoutChanged();
            break;
        case TVM_SETITEMW:
            if ((reinterpret_cast<const TVITEMW*>(lParam)->mask & TVIF_TEXT) != 0) {
                const NodeId node = nodeOf(reinterpret_cast<const TVITEMW*>(lParam)->hItem);
                if (node < labelWidths_.size()) labelWidths_[node] = -1;
            }
            layoutChanged();
            break;
        case TVM_INSERTITEMW:
        case TVM_EXPAND:
        case TVM_SETINDENT:
        case TVM_SETIMAGELIST:
            layoutChanged();
            break;
        default:
            if (message == UpdateRangeMessage()) {
                if (rangeUpdatePosted_) updateHorizontalRange();
                return 0;
            }
    }
    return DefSubclassProc(tree_, message, wParam, lParam);
}

// The tree view finds nothing right of its client width, where the rows
// reach when scrolled: the parts of the row under the (unscrolled) point
// are found from where the tree lays the row out, its button in the indent
// before the picture and the label.
LRESULT TreeList::hitBeyondWidth(TVHITTESTINFO& hit) const {
    TVHITTESTINFO row{};
    row.pt = {0, hit.pt.y};
    const LRESULT item = DefSubclassProc(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&row));
    RECT label{};
    std::memcpy(&label, &item, sizeof item);
    if (!item || !DefSubclassProc(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label))) return 0;
    const long long x = hit.pt.x;
    const long long buttonRight = static_cast<long long>(label.left) - nodeImageWidth();
    if (x < buttonRight - indent()) {
        hit.flags = TVHT_ONITEMINDENT;
    } else if (x < buttonRight) {
        hit.flags = TVHT_ONITEMBUTTON;
    } else if (x < label.left) {
        hit.flags = TVHT_ONITEMICON;
    } else if (x < label.right) {
        hit.flags = TVHT_ONITEMLABEL;
    } else {
        hit.flags = TVHT_ONITEMRIGHT;
    }
    hit.hItem = reinterpret_cast<HTREEITEM>(item);
    return item;
}

// Nor does it open a node by its button there: the control does.
void TreeList::pressedBeyondWidth(LPARAM lParam) {
    RECT client{};
    GetClientRect(tree_, &client);
    TVHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(lParam)) + horizontalPosition_, static_cast<short>(HIWORD(lParam))};
    if (hit.pt.x < client.right || !hitBeyondWidth(hit) || hit.flags != TVHT_ONITEMBUTTON) return;
    const NodeId node = nodeOf(hit.hItem);
    setExpanded(node, !isExpanded(node));
}

// The tree view invalidates where it lays rows out unscrolled: the rows the
// update touches are painted whole.
LRESULT TreeList::paintWindowScrolled() {
    RECT update{};
    if (GetUpdateRect(tree_, &update, FALSE)) {
        RECT client{};
        GetClientRect(tree_, &client);
        update.left = client.left;
        update.right = client.right;
        InvalidateRect(tree_, &update, FALSE);
    }
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(tree_, &paint);
    paintScrolled(WM_PAINT, dc, 0);
    EndPaint(tree_, &paint);
    return 0;
}

// The tree view fills its client width moved left: the strip at the right
// end is filled in the tree's colour first.
LRESULT TreeList::paintScrolled(UINT message, HDC dc, LPARAM flags) {
    RECT client{};
    GetClientRect(tree_, &client);
    HBRUSH ground = CreateSolidBrush(ToColorRef(color_));
    FillRect(dc, &client, ground);
    DeleteObject(ground);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x - horizontalPosition_, origin.y, nullptr);
    paintShift_ = horizontalPosition_;
    const LRESULT result = DefSubclassProc(tree_, message, reinterpret_cast<WPARAM>(dc), flags);
    paintShift_ = 0;
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    return result;
}

TreeList::ClientOrigin::ClientOrigin(HDC dc, int shift) : dc_(dc), shift_(shift) {
    if (shift_ == 0) return;
    POINT origin{};
    GetViewportOrgEx(dc_, &origin);
    SetViewportOrgEx(dc_, origin.x + shift_, origin.y, nullptr);
}

TreeList::ClientOrigin::~ClientOrigin() {
    if (shift_ == 0) return;
    POINT origin{};
    GetViewportOrgEx(dc_, &origin);
    SetViewportOrgEx(dc_, origin.x - shift_, origin.y, nullptr);
}

void TreeList::layoutChanged() {
    labelsWidth_.reset();
    if (rangeUpdatePosted_) return;
    rangeUpdatePosted_ = PostMessageW(tree_, UpdateRangeMessage(), 0, 0) != FALSE;
}

// The one home of the range: the columns side by side, or the widest label
// where the tree view lays it out, whichever reaches further.
void TreeList::updateHorizontalRange() {
    rangeUpdatePosted_ = false;
    const int content = ToGdiCoordinate(std::max(columnsWidth(), labelsWidth()));
    RECT client{};
    GetClientRect(tree_, &client);
    contentWidth_ = content;
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE,
                    0,
                    std::max(content - 1, 0),
                    static_cast<UINT>(std::max<LONG>(client.right, 0)),
                    0,
                    0};
    SetScrollInfo(tree_, SB_HORZ, &info, TRUE);
    scrollTo(horizontalPosition_);
}

// A visible node's label begins after the indents of its level and the one
// of its button, and its picture, as the tree view lays it out
// (TVS_LINESATROOT); the tree view measures it in its font. Each width is
// kept until the node's text or the font changes.
int TreeList::labelsWidth() {
    if (labelsWidth_) return *labelsWidth_;
    HDC dc = GetDC(tree_);
    const HGDIOBJ oldFont = treeFont_ ? SelectObject(dc, treeFont_->handle()) : nullptr;
    const long long indent = this->indent();
    const long long pictures = nodeImageWidth();
    const TreeNodes& tree = nodes();
    long long widest = 0;
    NodeId node = tree.firstRoot();
    while (node != NoNode) {
        const long long start = (tree.level(node) + 1LL) * indent + pictures;
        widest = std::max(widest, start + labelWidth(node, dc));
        node = tree.hasChildren(node) && states_->isExpanded(node) ? tree.firstChild(node)
                                                                   : tree.nextOutside(node);
    }
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(tree_, dc);
    labelsWidth_ = ClampPixels(widest);
    return *labelsWidth_;
}

int TreeList::labelWidth(NodeId node, HDC dc) {
    if (node >= labelWidths_.size()) labelWidths_.resize(nodes().size(), -1);
    int& width = labelWidths_[node];
    if (width < 0) {
        const std::wstring label = ToWideText(NodeDisplayText(nodes().text(node)));
        SIZE size{};
        GetTextExtentPoint32W(dc, label.data(), static_cast<int>(label.size()), &size);
        width = std::max<LONG>(size.cx, 0);
    }
    return width;
}

// A change of the position repaints the whole tree, whose cells but the
// first stay under their columns, and the header.
void TreeList::scrollTo(long long position) {
    RECT client{};
    GetClientRect(tree_, &client);
    const long long last = std::max<long long>(contentWidth_ - client.right, 0);
    const int clamped = static_cast<int>(std::clamp<long long>(position, 0, last));
    if (clamped == horizontalPosition_) return;
    horizontalPosition_ = clamped;
    SetScrollPos(tree_, SB_HORZ, clamped, TRUE);
    repaintTree();
    if (header_) {
        stretchLastSection();
        InvalidateRect(header_, nullptr, TRUE);
    }
}

// A line is an indent; the thumb's 16-bit position is read from the bar
// when the range is wider.
void TreeList::scrollRequested(WPARAM request) {
    if (rangeUpdatePosted_) updateHorizontalRange();
    RECT client{};
    GetClientRect(tree_, &client);
    const long long line = std::max(indent(), 1);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    switch (LOWORD(request)) {
        case SB_LINELEFT:
            return scrollTo(horizontalPosition_ - line);
        case SB_LINERIGHT:
            return scrollTo(horizontalPosition_ + line);
        case SB_PAGELEFT:
            return scrollTo(horizontalPosition_ - static_cast<long long>(client.right));
        case SB_PAGERIGHT:
            return scrollTo(horizontalPosition_ + static_cast<long long>(client.right));
        case SB_LEFT:
            return scrollTo(0);
        case SB_RIGHT:
            return scrollTo(contentWidth_);
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            GetScrollInfo(tree_, SB_HORZ, &info);
            return scrollTo(info.nMax > 0xFFFF ? info.nTrackPos : HIWORD(request));
        default:
            return;
    }
}

// A notch of the wheel scrolls a few lines; a finer wheel adds up its parts.
void TreeList::wheelTurned(int delta) {
    if (rangeUpdatePosted_) updateHorizontalRange();
    wheelRest_ += delta;
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    scrollTo(horizontalPosition_ + static_cast<long long>(notches) * WheelLines * std::max(indent(), 1));
}

void TreeList::labelIntoView(HTREEITEM item) {
    if (rangeUpdatePosted_) updateHorizontalRange();
    const RECT label = itemRect(item, true);
    if (label.right <= label.left) return;
    RECT client{};
    GetClientRect(tree_, &client);
    const long long left =
        static_cast<long long>(label.left) + horizontalPosition_ - indent() - nodeImageWidth();
    const long long right = static_cast<long long>(label.right) + horizontalPosition_;
    if (left < horizontalPosition_) {
        scrollTo(left);
    } else if (right > horizontalPosition_ + static_cast<long long>(client.right)) {
        scrollTo(std::min(left, right - client.right));
    }
}

}  // namespace corvane
