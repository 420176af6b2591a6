// Links in TreeList's cells: finding the link under the pointer, and the
// hover and click behaviour built on it (core/link_hover.h): the hand
// cursor, the events, the target as a hint; and the whole text of a cut
// cell as the hint.
#include <algorithm>
#include <exception>
#include <optional>

#include "corvane/core/control/node_cells.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/wide_text.h"

namespace corvane {
namespace {

// Where the hint stands from the pointer.
constexpr int HintOffsetX = 10;
constexpr int HintOffsetY = -10;
// How wide a hint grows before it breaks a long line.
constexpr int HintMaxWidth = 600;

// A window's device context for one call.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC handle() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace

// The cell is laid out as it is drawn: in its rectangle, with the first cell
// moved by scrolling and each cell short of its column's end by the cell
// gap, and in its column's font. Without columns the first field is the
// cell, as the drawing shows it.
std::string TreeList::AnchorAtPoint(NodeId node, int x, int y) const {
    if (!nodes().contains(node)) return {};
    const HTREEITEM item = itemOf(node);
    const RECT row = rowRect(item);
    if (row.bottom <= row.top) return {};
    const CellGeometry cells = columns_.geometry(controlWidth(), cellGap_);
    const int column = std::max(cells.columnAt(x), 0);
    const std::string_view cell = CellOfText(nodes().text(node), column, separator_);
    const TRect rect = cells.cell(column, firstCellLeft(item), row.top, row.bottom);
    if (rect.left >= rect.right) return {};
    const WindowDc dc(tree_);
    GdiCanvas canvas(dc.handle());
    canvas.font = columns_.fontOf(column, font_);
    DrawMarkupResult result;
    DrawMarkup(canvas, cell, rect, DrawMarkupOptions::HitTest(htmlImages_, x, y), result);
    return result.anchorText;
}

// The mouse handlers must not let an error out: it is reported, and the
// point is on no link.
std::string TreeList::anchorUnderPointer(NodeId node, int x, int y) {
    try {
        return AnchorAtPoint(node, x, y);
    } catch (const std::exception& error) {
        reportPaintError(error.what());
        return {};
    }
}

void TreeList::mouseMoved(int x, int y) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, tree_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const NodeId node = nodeAt(x, y);
    if (node == NoNode) {
        mouseLeft();
        return;
    }
    linkHover_.moved(node, anchorUnderPointer(node, x, y));
    const std::string hint =
        anchorHint_ && linkHover_.onLink() ? linkHover_.lastAnchor() : cutCellTextAt(node, x);
    if (hint.empty()) {
        hideHint();
    } else if (hint != hintText_) {
        showHint(x, y, hint);
    }
}

void TreeList::mouseLeft() {
    linkHover_.leftRows();
    hideHint();
}

// Known from the row's last paint, not from a new layout. A tooltip breaks
// lines at CR LF.
std::string TreeList::cutCellTextAt(NodeId node, int x) const {
    const HTREEITEM item = itemOf(node);
    const RECT row = rowRect(item);
    const CellGeometry cells = columns_.geometry(controlWidth(), cellGap_);
    const std::optional<CutCells::Cell> cell =
        cutCells_.cellAt(node, x, cells, firstCellLeft(item), row.top, row.bottom);
    if (!cell) return {};
    return CutCellText(nodes().text(node), cell->column, separator_, "\r\n");
}

// After the tree's own handling (selecting, expanding): the node under the
// press is selected wherever on its row, its button included, and a link
// under it is clicked.
void TreeList::leftButtonPressed(int x, int y) {
    const NodeId node = nodeAt(x, y);
    if (node == NoNode) return;
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemOf(node)));
    const std::string anchor = anchorUnderPointer(node, x, y);
    if (!anchor.empty()) clickAnchor(node, anchor);
}

void TreeList::clickAnchor(NodeId node, const std::string& anchor) {
    if (OnAnchorClick) OnAnchorClick(node, anchor);
}

void TreeList::linkEntered(NodeId node, const std::string& anchor) {
    if (OnAnchorEnter) OnAnchorEnter(node, anchor);
}

void TreeList::linkExited(NodeId node, const std::string& anchor) {
    hideHint();
    if (OnAnchorExit) OnAnchorExit(node, anchor);
}

// The pointer is over the tree while it moves there: the cursor changes at
// once, and WM_SETCURSOR keeps it.
void TreeList::showHandCursor(bool hand) {
    SetCursor(LoadCursorA(nullptr, hand ? IDC_HAND : IDC_ARROW));
}

// A tracking tooltip, shown at once beside the pointer while it is on a link
// or a cut cell. With a maximum width it breaks lines at CR LF, and long
// lines at spaces.
void TreeList::createHintWindow() {
    hint_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, tree_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hint_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = tree_;
    tool.uId = reinterpret_cast<UINT_PTR>(tree_);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(hint_, TTM_SETMAXTIPWIDTH, 0, HintMaxWidth);
}

void TreeList::showHint(int x, int y, const std::string& hint) {
    if (!hint_) createHintWindow();
    if (!hint_) return;
    std::wstring text = ToWideText(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = tree_;
    tool.uId = reinterpret_cast<UINT_PTR>(tree_);
    tool.lpszText = text.data();
    SendMessageW(hint_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT at{x, y};
    ClientToScreen(tree_, &at);
    SendMessageW(hint_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x + HintOffsetX, at.y + HintOffsetY));
    SendMessageW(hint_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    hintText_ = hint;
}

void TreeList::hideHint() {
    if (!hint_ || hintText_.empty()) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = tree_;
    tool.uId = reinterpret_cast<UINT_PTR>(tree_);
    SendMessageW(hint_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    hintText_.clear();
}

}  // namespace corvane
