// How TreeList paints: the tree view draws each row's lines, button and
// picture, and its label hidden in the row's background; then the control paints the row
// from the label's start as cells in their columns, each cell drawn by the
// markup renderer, and after the whole paint the lines between the columns.
#include <exception>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/contrast.h"
#include "corvane/renderer/readable_canvas.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_coordinates.h"

namespace corvane {
namespace {

constexpr TColor ColumnLineColor = clSilver;

// Half the desktop's cursor blink time, or 0 when the cursor does not blink.
int HalfBlinkTime() {
    const UINT blinkTime = GetCaretBlinkTime();
    return blinkTime == 0 || blinkTime == INFINITE ? 0 : static_cast<int>(blinkTime / 2);
}

}  // namespace

LRESULT TreeList::customDraw(NMTVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            beginPaint();
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
            // The tree's own label goes into the background; the cells cover it.
            draw.clrText = draw.clrTextBk = ToColorRef(color_);
            return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT:
            paintRow(draw);
            return CDRF_DODEFAULT;
        case CDDS_POSTPAINT:
            if (columnLines_) paintColumnLines(draw.nmcd.hdc);
            updateBlinkClock();
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

// Every message to the tree view costs (a round trip under wine): what all
// rows of a paint share is asked once. A row is one item high from the top
// the paint gives it; some comctl32 builds give its rectangle one pixel short
// at the bottom.
void TreeList::beginPaint() {
    paint_ = {itemHeight(), columns_.geometry(controlWidth(), cellGap_)};
}

// From the label's start to the row's end: the selection fill and focus
// frame, then each cell in the font of its column, in the selection's text
// colour on a selected row, on the row's background, which the renderer
// receives as the brush. With ReadableColors the cell is drawn through a
// canvas that keeps its text readable on that background and on the
// backgrounds its markup fills. Horizontal scrolling moves the first cell's
// start only; the columns stay under the header. The row's cut cells are
// noted anew.
void TreeList::paintRow(const NMTVCUSTOMDRAW& draw) {
    const auto node = static_cast<NodeId>(draw.nmcd.lItemlParam);
    if (!nodes().contains(node)) return;
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    RECT row = draw.nmcd.rc;
    row.bottom = row.top + paint_.itemHeight;
    const int x1 = firstCellLeft(item);
    const bool selected = (draw.nmcd.uItemState & CDIS_SELECTED) != 0;
    const TColor background = selected ? selectionColor_ : color_;
    GdiCanvas canvas(draw.nmcd.hdc);
    const TRect rest{x1, row.top, row.right, row.bottom};
    canvas.fillRect(rest, background);
    if (selected && (draw.nmcd.uItemState & CDIS_FOCUS) != 0 && GetFocus() == tree_) {
        drawFocusFrame(draw.nmcd.hdc, rest);
    }
    cutCells_.forgetRow(node);
    const CellGeometry& cells = paint_.cells;
    const DrawMarkupOptions options = paintingOptions(blink_.visible());
    std::string_view text = nodes().text(node);
    int index = 0;
    do {
        canvas.font = columns_.fontOf(index, font_);
        if (selected) canvas.font.color = selectionFontColor_;
        canvas.brush.setColor(background);
        const std::string_view cell = SplitCell(text, separator_);
        const TRect rect = cells.cell(index, x1, row.top, row.bottom);
        if (rect.left < rect.right) {
            try {
                DrawMarkupResult result;
                if (readableColors_) {
                    const bool blinkHidden = !options.blinkVisible && HoldsBlinkTag(cell);
                    ReadableCanvas readable(canvas, background, ResolvedColor, blinkHidden);
                    DrawMarkup(readable, cell, rect, options, result);
                } else {
                    DrawMarkup(canvas, cell, rect, options, result);
                }
                cutCells_.note(node, index, result, rect);
            } catch (const std::exception& error) {
                reportPaintError(error.what());
            }
        }
        ++index;
    } while (!text.empty());
}

// The desktop's dotted focus frame inverts every other pixel; inverting a
// middle tone gives a middle tone, so with ReadableColors the dots are drawn
// in the selection's text colour, made to stand out from the selection.
void TreeList::drawFocusFrame(HDC dc, const TRect& rect) const {
    const RECT frame = ToGdiRect(rect);
    if (!readableColors_) {
        DrawFocusRect(dc, &frame);
        return;
    }
    const LOGBRUSH dots{BS_SOLID, ToColorRef(lineColor(selectionFontColor_, selectionColor_)), 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &dots, 0, nullptr);
    if (!pen) return;
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

TColor TreeList::lineColor(TColor color, TColor background) const {
    if (!readableColors_) return color;
    return ReadableColor(ResolvedColor(color), ResolvedColor(background));
}

// Two pixels left of every column edge but the last, over the whole height;
// they stay with the columns under horizontal scrolling.
void TreeList::paintColumnLines(HDC dc) const {
    RECT client{};
    GetClientRect(tree_, &client);
    const CellGeometry& cells = paint_.cells;
    const TColor color = lineColor(ColumnLineColor, color_);
    GdiCanvas canvas(dc);
    for (int k = 0; k < cells.lineCount(); ++k) {
        canvas.drawLine(cells.lineX(k), 0, cells.lineX(k), client.bottom, color);
    }
}

DrawMarkupOptions TreeList::paintingOptions(bool blinkVisible) const {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(htmlImages_, urlColor_);
    options.blinkVisible = blinkVisible;
    return options;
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

void TreeList::reportPaintError(const std::string& message) {
    if (!reportedErrors_.insert(message).second) return;
    pendingErrors_.push_back(message);
    if (pendingErrors_.size() == 1) PostMessageW(tree_, ReportErrorsMessage(), 0, 0);
}

void TreeList::reportPendingErrors() {
    const std::vector<std::string> errors = std::move(pendingErrors_);
    pendingErrors_.clear();
    for (const std::string& message : errors) ReportError(message);
}

}  // namespace corvane
