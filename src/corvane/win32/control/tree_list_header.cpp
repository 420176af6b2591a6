// The header above TreeList's tree: a comctl32 header whose items are the
// columns, so that it finds the borders, drags them and shows the sizing
// cursor; the core paints its sections and finds the section under a press
// (header_sections.h), and this file turns them into the header's messages.
#include <algorithm>
#include <stdexcept>

#include "corvane/core/control/header_sections.h"
#include "corvane/renderer/plain_text.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/gdi_coordinates.h"
#include "corvane/win32/wide_text.h"

namespace corvane {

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

void TreeList::placeHeader() {
    RECT tree{};
    GetWindowRect(tree_, &tree);
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&tree), 2);
    const TRect above = HeaderAbove({tree.left, tree.top, tree.right, tree.bottom}, headerSettings_.height());
    MoveWindow(header_, above.left, above.top, above.width(), above.height(), TRUE);
    stretchLastSection();
}

// A flat header has no frame.
void TreeList::headerLookChanged() {
    const LONG_PTR style = GetWindowLongPtrW(header_, GWL_STYLE);
    const LONG_PTR frame = headerSettings_.flat() ? 0 : LONG_PTR{WS_BORDER};
    if ((style & WS_BORDER) != frame) {
        SetWindowLongPtrW(header_, GWL_STYLE, (style & ~LONG_PTR{WS_BORDER}) | frame);
        SetWindowPos(header_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    placeHeader();
    InvalidateRect(header_, nullptr, TRUE);
}

void TreeList::fitHeaderHeight() {
    HeaderLook& look = writableSettings().header;
    if (look.heightSet) return;
    const int fitting = fittingHeaderHeight(controlFont());
    if (fitting == look.height) return;
    look.height = fitting;
    headerLookChanged();
}

// One item per column, its width the column's and its text the caption's
// plain text (for screen readers); the last reaches the header's end.
void TreeList::syncHeaderSections() {
    writingSections_ = true;
    while (SendMessageW(header_, HDM_DELETEITEM, 0, 0)) {
    }
    const ColumnList& columns = columnList();
    for (int i = 0; i < columns.Count(); ++i) {
        std::wstring caption = ToWideText(MarkupToReadableText(columns.Items(i).header()));
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = columns.Items(i).width();
        item.pszText = caption.data();
        item.fmt = HDF_LEFT | HDF_STRING;
        SendMessageW(header_, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    writingSections_ = false;
    stretchLastSection();
    InvalidateRect(header_, nullptr, TRUE);
}

// As the header paints it, scrolled, to the client's end: unscrolled, as far
// as the client's width and the offset.
void TreeList::stretchLastSection() {
    const int count = sectionCount();
    if (count == 0) return;
    long long others = 0;
    for (int i = 0; i + 1 < count; ++i) others += sectionWidth(i);
    RECT client{};
    GetClientRect(header_, &client);
    const int width = ClampPixels(std::max<long long>(client.right + headerOffset() - others, 0));
    if (width != sectionWidth(count - 1)) setSectionWidth(count - 1, width);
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

// The header's own notifications of the change are no user's resize.
void TreeList::setSectionWidth(int index, int width) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    writingSections_ = true;
    SendMessageW(header_, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    writingSections_ = false;
}

// The items are the columns: the captions are the columns' markup.
std::vector<HeaderSection> TreeList::headerSections() const {
    std::vector<HeaderSection> sections;
    const ColumnList& columns = columnList();
    const int count = sectionCount();
    for (int i = 0; i < count; ++i) {
        sections.push_back(
            {sectionWidth(i), i < columns.Count() ? columns.Items(i).header() : std::string()});
    }
    return sections;
}

bool TreeList::resizableDivider(int section) const {
    return headerSettings_.allowResize() && section >= 0 && section < sectionCount() - 1;
}

// A raised one-pixel bevel around each section. The sections are laid out
// unscrolled over the client width and the offset, and painted moved left
// by the offset.
void TreeList::paintHeader(HDC dc) {
    RECT client{};
    GetClientRect(header_, &client);
    const int offset = headerOffset();
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x - offset, origin.y, nullptr);
    GdiCanvas canvas(dc);
    canvas.font = controlFont();
    canvas.brush.setColor(headerSettings_.color());
    paintHeaderSections(canvas, headerSections(), AddPixels(client.right, offset), client.bottom,
                        headerSettings_.color(), true, [dc](const PaintedSection& section) {
                            RECT bevel = ToGdiRect(section.area);
                            DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_TOPLEFT);
                            DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
                        });
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// The comctl32 header finds and drags its borders where its items lie
// unscrolled.
LRESULT TreeList::headerPointerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = AddPixels(static_cast<short>(LOWORD(lParam)), headerOffset());
    const LPARAM unscrolled = MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), HIWORD(lParam));
    return DefSubclassProc(header_, message, wParam, unscrolled);
}

// A press there drags the border: it sizes the column and sorts nothing.
bool TreeList::onHeaderBorder(LPARAM pressed) const {
    HDHITTESTINFO hit{};
    hit.pt.x = AddPixels(static_cast<short>(LOWORD(pressed)), headerOffset());
    hit.pt.y = static_cast<short>(HIWORD(pressed));
    SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 && resizableDivider(hit.iItem);
}

// Borders that cannot be dragged show the arrow. The header looks for its
// borders under the pointer itself, unscrolled: scrolled, the sizing cursor
// is set here.
bool TreeList::setHeaderCursor() {
    HDHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(header_, &hit.pt);
    hit.pt.x = AddPixels(hit.pt.x, headerOffset());
    SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    const bool onBorder = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
    if (onBorder && !resizableDivider(hit.iItem)) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return true;
    }
    if (headerOffset() == 0) return false;
    SetCursor(LoadCursorA(nullptr, onBorder ? IDC_SIZEWE : IDC_ARROW));
    return true;
}

// The width goes into the column without rebuilding the sections, and the
// tree repaints; a section 0 dragged narrower than the tree's indent and
// pictures snaps back in the header too.
void TreeList::headerSized(int section, int width) {
    const int stored = sectionDragged(section, width);
    if (stored != width) setSectionWidth(section, stored);
    updateHorizontalRange();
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
            const LRESULT result = headerPointerMessage(message, wParam, lParam);
            const int x = AddPixels(static_cast<short>(LOWORD(lParam)), headerOffset());
            const int section = SectionAt(headerSections(), x);
            const TCVHeaderClickEvent& handler =
                message == WM_LBUTTONDOWN ? OnHeaderClick : OnHeaderRightClick;
            if (handler) handler(this, section);
            if (message == WM_LBUTTONDOWN && !onHeaderBorder(lParam)) headerSectionClicked(section);
            return result;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return headerPointerMessage(message, wParam, lParam);
        case WM_SETCURSOR:
            if (setHeaderCursor()) return TRUE;
            break;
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
