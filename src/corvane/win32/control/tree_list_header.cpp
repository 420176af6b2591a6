// The header above TreeList's tree: a comctl32 header whose items are the
// columns, so that it finds the borders, drags them and shows the sizing
// cursor; the control paints it itself, each section's caption markup drawn
// by the renderer, and reports presses with the section under them.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/gdi_coordinates.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/wide_text.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {
namespace {

// The header's bottom rows lie over the tree's top rows.
constexpr int HeaderOverlap = 2;
// A caption stands two pixels inside its section on every side.
constexpr int CaptionInset = 2;

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void TreeList::createHeader() {
    header_ =
        CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | HDS_HORZ, 0,
                        0, 0, 0, parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!header_) throw std::runtime_error("Cannot create the header window");
    SendMessageW(header_, HDM_SETUNICODEFORMAT, TRUE, 0);
    SetWindowSubclass(header_, HeaderProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Over the tree, whose top rows it covers.
    SetWindowPos(header_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    placeHeader();
}

// Above the tree, one pixel narrower, its bottom two pixels over the tree's top.
void TreeList::placeHeader() {
    RECT tree{};
    GetWindowRect(tree_, &tree);
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&tree), 2);
    MoveWindow(header_, tree.left, tree.top - (headerHeight_ - HeaderOverlap), tree.right - tree.left - 1,
               headerHeight_, TRUE);
    stretchLastSection();
}

void TreeList::setHeaderHeight(int height) {
    headerHeight_ = height;
    placeHeader();
}

void TreeList::setHeaderAllowResize(bool allow) {
    headerAllowResize_ = allow;
}

void TreeList::setHeaderColor(TColor color) {
    headerColor_ = color;
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::setHeaderFlat(bool flat) {
    headerFlat_ = flat;
    const LONG_PTR style = GetWindowLongPtrW(header_, GWL_STYLE);
    SetWindowLongPtrW(header_, GWL_STYLE, flat ? style & ~LONG_PTR{WS_BORDER} : style | WS_BORDER);
    SetWindowPos(header_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    stretchLastSection();
    InvalidateRect(header_, nullptr, TRUE);
}

// One item per column, its width the column's and its text the caption's
// plain text (for screen readers); the last reaches the header's end.
void TreeList::syncHeaderSections() {
    writingSections_ = true;
    while (SendMessageW(header_, HDM_DELETEITEM, 0, 0)) {
    }
    for (int i = 0; i < columns_.count(); ++i) {
        std::wstring caption = ToWideText(MarkupToPlainText(columns_.at(i).header));
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = columns_.at(i).width;
        item.pszText = caption.data();
        item.fmt = HDF_LEFT | HDF_STRING;
        SendMessageW(header_, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    writingSections_ = false;
    stretchLastSection();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::stretchLastSection() {
    const int count = sectionCount();
    if (count == 0) return;
    long long others = 0;
    for (int i = 0; i + 1 < count; ++i) others += sectionWidth(i);
    RECT client{};
    GetClientRect(header_, &client);
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = ClampToInt(std::max<long long>(client.right - others, 0));
    if (item.cxy == sectionWidth(count - 1)) return;
    writingSections_ = true;
    SendMessageW(header_, HDM_SETITEMW, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&item));
    writingSections_ = false;
}

int TreeList::sectionCount() const {
    return static_cast<int>(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0));
}

int TreeList::sectionWidth(int index) const {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    SendMessageW(header_, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item.cxy;
}

// A section counts from just right of its left edge through its right edge:
// a press at x 0 is left of every section.
int TreeList::sectionAt(int clientX) const {
    const int count = sectionCount();
    int index = 0;
    long long sum = 0;
    while (sum < clientX && index < count) sum += sectionWidth(index++);
    return index - 1;
}

bool TreeList::resizableDivider(int section) const {
    return headerAllowResize_ && section >= 0 && section < sectionCount() - 1;
}

// Sections from left to right, each as wide as its item; the last, and any
// that comes within a pixel of the right end, reaches the right end. With no
// sections one empty section fills the header. Each is filled with the
// header's colour, its caption drawn two pixels inside, and given a raised
// one-pixel bevel.
void TreeList::paintHeader(HDC dc) {
    RECT client{};
    GetClientRect(header_, &client);
    const int width = client.right;
    const int height = client.bottom;
    GdiCanvas canvas(dc);
    canvas.font = font_;
    canvas.brush.setColor(headerColor_);
    const DrawMarkupOptions options = paintingOptions(true);
    const int count = sectionCount();
    std::string caption;
    int index = 0;
    long long right = 0;
    do {
        long long sectionWidth = 0;
        if (index < count) {
            sectionWidth = this->sectionWidth(index);
            caption = index < columns_.count() ? columns_.at(index).header : std::string();
            ++index;
        }
        const long long left = right;
        right = left + sectionWidth;
        if (width - right < 2 || index == count) right = width;
        const TRect section{ClampToInt(left), 0, ClampToInt(right), height};
        canvas.fillRect(section, headerColor_);
        const TRect captionRect{ClampToInt(left + CaptionInset), CaptionInset,
                                ClampToInt(right - CaptionInset), height - CaptionInset};
        try {
            DrawMarkupResult result;
            DrawMarkup(canvas, caption, captionRect, options, result);
        } catch (const std::exception& error) {
            reportPaintError(error.what());
        }
        RECT bevel = ToGdiRect(section);
        DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_TOPLEFT);
        DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    } while (right != width);
}

// Column 0 cannot be narrower than the indent; the width goes into the
// column without rebuilding the sections, and the tree repaints.
void TreeList::headerSized(int section, int width) {
    const int minWidth = indent();
    if (section == 0 && width < minWidth) {
        width = minWidth;
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        writingSections_ = true;
        SendMessageW(header_, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        writingSections_ = false;
    }
    // Stored untold: rebuilding the sections would end the drag.
    if (section >= 0 && section < columns_.count()) columns_.storeWidth(section, width);
    repaintTree();
    stretchLastSection();
    InvalidateRect(header_, nullptr, TRUE);
}

bool TreeList::headerNotification(NMHDR& header, LRESULT& result) {
    switch (header.code) {
        case HDN_BEGINTRACKW:
        case HDN_BEGINTRACKA:
            // Only the borders of all sections but the last, and only while allowed.
            result = resizableDivider(reinterpret_cast<NMHEADERW&>(header).iItem) ? FALSE : TRUE;
            return true;
        case HDN_ITEMCHANGEDW:
        case HDN_ITEMCHANGEDA: {
            const auto& change = reinterpret_cast<NMHEADERW&>(header);
            if (!writingSections_ && change.pitem && (change.pitem->mask & HDI_WIDTH) != 0) {
                headerSized(change.iItem, change.pitem->cxy);
            }
            return false;
        }
        default:
            return false;
    }
}

LRESULT TreeList::headerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(header_, &paint);
            paintHeader(dc);
            EndPaint(header_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            paintHeader(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            // The header's own handling first, which may start a drag; the press
            // is reported whatever the section, also -1.
            const LRESULT result = DefSubclassProc(header_, message, wParam, lParam);
            const int section = sectionAt(static_cast<short>(LOWORD(lParam)));
            const auto& handler = message == WM_LBUTTONDOWN ? OnHeaderClick : OnHeaderRightClick;
            if (handler) handler(section);
            return result;
        }
        case WM_SETCURSOR: {
            // Borders that cannot be dragged show the arrow.
            HDHITTESTINFO hit{};
            GetCursorPos(&hit.pt);
            ScreenToClient(header_, &hit.pt);
            SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if ((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 && !resizableDivider(hit.iItem)) {
                SetCursor(LoadCursorA(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        }
        case WM_SIZE: {
            const LRESULT result = DefSubclassProc(header_, message, wParam, lParam);
            stretchLastSection();
            InvalidateRect(header_, nullptr, TRUE);
            return result;
        }
        default:
            break;
    }
    return DefSubclassProc(header_, message, wParam, lParam);
}

}  // namespace corvane
