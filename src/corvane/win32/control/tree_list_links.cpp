// Links in TreeList's cells: the pointer over links and presses on them, as
// the core follows them (control_core.h), turned into the hand cursor, the
// events and the hint (the link's target with AnchorHint, else a cut cell's
// whole text); and the keys that click the first link and copy a row.
#include <string>

#include "corvane/core/control/line_ends.h"
#include "corvane/core/control/link_hint.h"
#include "corvane/win32/clipboard_text.h"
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

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

// A canvas on a window's device context, released with the canvas.
class WindowCanvas : public GdiCanvas {
public:
    explicit WindowCanvas(HWND window) : GdiCanvas(GetDC(window)), window_(window) {}
    ~WindowCanvas() override { ReleaseDC(window_, dc()); }
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

private:
    HWND window_;
};

}  // namespace

std::unique_ptr<Canvas> TreeList::probeCanvas() const {
    return std::make_unique<WindowCanvas>(tree_);
}

// The hint follows the pointer: a tooltip breaks lines at CR LF. A link's
// target is cut to what a person reads (link_hint.h).
void TreeList::mouseMoved(int x, int y) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, tree_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const NodeId node = pointerMoved(x, y);
    if (node == NoNode) return hideHint();
    std::string hint;
    if (anchorHint() && onLink()) {
        hint = LinkHintText(LastAnchor());
    } else if (const std::optional<CutCellTip> tip = cutCellAt(node, x, y, "\r\n")) {
        hint = tip->text;
    }
    if (hint.empty()) {
        hideHint();
    } else if (hint != hintText_) {
        showHint(x, y, hint);
    }
}

void TreeList::mouseLeft() {
    pointerLeft();
    hideHint();
}

void TreeList::linkClicked(NodeId node, const std::string& anchor) {
    if (OnAnchorClick) OnAnchorClick(this, node, anchor);
}

void TreeList::linkEntered(NodeId node, const std::string& anchor) {
    if (OnAnchorEnter) OnAnchorEnter(this, node, anchor);
}

void TreeList::linkExited(NodeId node, const std::string& anchor) {
    hideHint();
    if (OnAnchorExit) OnAnchorExit(this, node, anchor);
}

// The pointer is over the tree while it moves there: the cursor changes at
// once, and WM_SETCURSOR keeps it.
void TreeList::showHandCursor(bool hand) {
    SetCursor(LoadCursorA(nullptr, hand ? IDC_HAND : IDC_ARROW));
}

// Enter, and Ctrl+C or Ctrl+Insert, on the selected row; with other
// modifiers the keys go on to the tree.
bool TreeList::keyPressed(WPARAM key) {
    if (KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
    const bool control = KeyDown(VK_CONTROL);
    if (key == VK_RETURN && !control) return enterPressed();
    if ((key == 'C' || key == VK_INSERT) && control) return copyPressed();
    return false;
}

// Every line end as CR LF, the plain text's own too.
void TreeList::copyText(const std::string& text) {
    PutClipboardText(tree_, ToWideText(WithLineEnds(text, "\r\n")));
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
