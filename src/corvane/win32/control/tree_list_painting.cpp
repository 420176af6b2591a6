// How TreeList paints: the tree view draws each row's lines, button and
// picture, and its label hidden in the row's background; then the core
// paints the row from the label's start as cells in their columns
// (control_core.h), and after the whole paint the lines between the columns.
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_coordinates.h"

namespace corvane {
namespace {

// Half the desktop's cursor blink time, or 0 when the cursor does not blink.
int HalfBlinkTime() {
    const UINT blinkTime = GetCaretBlinkTime();
    return blinkTime == 0 || blinkTime == INFINITE ? 0 : static_cast<int>(blinkTime / 2);
}

}  // namespace

LRESULT TreeList::customDraw(NMTVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            beginTreePaint(draw.nmcd.hdc);
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
            // The tree's own label goes into the background; the cells cover it.
            draw.clrText = draw.clrTextBk = ToColorRef(color_);
            return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT: {
            const ClientOrigin client(draw.nmcd.hdc, paintShift_);
            paintRow(draw);
            return CDRF_DODEFAULT;
        }
        case CDDS_POSTPAINT:
            if (columnLines()) {
                const ClientOrigin origin(draw.nmcd.hdc, paintShift_);
                RECT client{};
                GetClientRect(tree_, &client);
                GdiCanvas canvas(draw.nmcd.hdc);
                paintColumnLines(canvas, client.bottom, color_);
            }
            updateBlinkClock();
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

// Every message to the tree view costs (a round trip under wine): what all
// rows of a paint share is asked once. Cells are cached for the device's
// resolution.
void TreeList::beginTreePaint(HDC dc) {
    paintItemHeight_ = itemHeight();
    applyTreeLineColor();
    beginPaint({1, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)});
}

// The tree draws its lines itself, by default in the desktop's grey text
// colour; with ReadableColors that colour made to stand out from the tree's.
// Worked out at every paint, as the desktop's colours change under it, and
// given to the tree only when it changes.
void TreeList::applyTreeLineColor() {
    const COLORREF wanted = readableColors() ? ToColorRef(lineColor(clGrayText, color_)) : CLR_DEFAULT;
    if (wanted == treeLineColor_) return;
    treeLineColor_ = wanted;
    SendMessageW(tree_, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(wanted));
}

// A row is one item high from the top the paint gives it; some comctl32
// builds give its rectangle one pixel short at the bottom.
void TreeList::paintRow(const NMTVCUSTOMDRAW& draw) {
    const auto node = static_cast<NodeId>(draw.nmcd.lItemlParam);
    if (!nodes().contains(node)) return;
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const RECT& rect = draw.nmcd.rc;
    const TRect row{rect.left, rect.top, rect.right, rect.top + paintItemHeight_};
    const bool selected = (draw.nmcd.uItemState & CDIS_SELECTED) != 0;
    const bool focused = (draw.nmcd.uItemState & CDIS_FOCUS) != 0 && GetFocus() == tree_;
    GdiCanvas canvas(draw.nmcd.hdc);
    paintCellRow(
        canvas, {node, row, firstCellLeft(item), selected, focused, blink_.visible()}, color_,
        [&](const TRect& frame, const FocusFrameLook& look) { drawFocusFrame(draw.nmcd.hdc, frame, look); });
}

// The desktop's dotted focus frame, or the dots in the colour the core says.
void TreeList::drawFocusFrame(HDC dc, const TRect& rect, const FocusFrameLook& look) const {
    const RECT frame = ToGdiRect(rect);
    if (look.inverted) {
        DrawFocusRect(dc, &frame);
        return;
    }
    const LOGBRUSH dots{BS_SOLID, ToColorRef(look.color), 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &dots, 0, nullptr);
    if (!pen) return;
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The tree paints only the rows its update region touches, so the rows that
// blink are found among all the rows in view after each paint to the screen.
void TreeList::updateBlinkClock() {
    if (printing_) return;
    blink_.beginPaint();
    RECT client{};
    GetClientRect(tree_, &client);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE,
                                                                 reinterpret_cast<LPARAM>(item)))) {
        const RECT row = rowRect(item);
        if (row.top >= client.bottom) break;
        const NodeId node = nodeOf(item);
        if (nodes().contains(node) && HoldsBlinkTag(nodes().text(node))) {
            blink_.addBlinking(TRect{row.left, row.top, row.right, row.bottom});
        }
    }
    const int interval = blink_.endPaint(HalfBlinkTime(), IsWindowVisible(tree_) != FALSE);
    const auto timer = reinterpret_cast<UINT_PTR>(this);
    if (interval > 0 && !blinkTimerRunning_) {
        blinkTimerRunning_ = SetTimer(tree_, timer, static_cast<UINT>(interval), nullptr) != 0;
    } else if (interval == 0 && blinkTimerRunning_) {
        KillTimer(tree_, timer);
        blinkTimerRunning_ = false;
        if (blink_.stop()) repaintTree();
    }
}

void TreeList::blinkTick() {
    blink_.tick();
    for (const TRect& part : blink_.parts()) {
        const RECT rect = ToGdiRect(part);
        InvalidateRect(tree_, &rect, FALSE);
    }
}

}  // namespace corvane
