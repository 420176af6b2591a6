// How the control paints: every row in view as cells in its columns, each
// cell drawn by the markup renderer, the lines between the columns, and the
// sections of the header.
#include <exception>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/control_state.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/contrast.h"
#include "corvane/renderer/readable_canvas.h"

namespace corvane {
namespace {

constexpr TColor ColumnLineColor = clSilver;

}  // namespace

void ControlCore::beginPaint(const PaintDevice& device) {
    state_->paintGeometry = cellGeometry();
    state_->cellCache.setContext(
        CellContext{settings_.htmlImages, settings_.htmlImages ? settings_.htmlImages->revision() : 0,
                    settings_.readableColors, device.pixelRatio, device.dpiX, device.dpiY});
}

// The brush the renderer receives is the row's background, which lies under
// every cell: a cell left of a deep node's first cell start stands on it too,
// so its text in the selection's colour is never drawn on the tree's. With
// ReadableColors each cell is drawn through a canvas that keeps its text
// readable on that background and on the backgrounds its markup fills. The
// row's cut cells are noted anew.
void ControlCore::paintCellRow(Canvas& canvas, const CellRow& row, TColor treeColor,
                               const FocusFramePainter& focusFrame) {
    const CellGeometry& cells = state_->paintGeometry;
    const TColor background = row.selected ? settings_.selectionColor : treeColor;
    const TRect ground{cells.groundLeft(row.firstCellLeft), row.row.top, row.row.right, row.row.bottom};
    canvas.fillRect(ground, background);
    if (row.selected && row.focused) focusFrame(ground, focusFrameLook());
    state_->cutCells.forgetRow(row.node);
    const DrawMarkupOptions options = cellOptions(paintingOptions(row.blinkVisible));
    std::string_view text = shownNodes().text(row.node);
    int index = 0;
    do {
        canvas.font = columns_.fontOf(index);
        if (row.selected) canvas.font.color = settings_.selectionFontColor;
        canvas.brush.setColor(background);
        const std::string_view cell = SplitCell(text, settings_.separator);
        const TRect rect = cells.cell(index, row.firstCellLeft, row.row.top, row.row.bottom);
        if (rect.left < rect.right) {
            try {
                DrawMarkupResult result;
                if (settings_.readableColors) {
                    const bool blinkHidden = !row.blinkVisible && HoldsBlinkTag(cell);
                    ReadableCanvas readable(canvas, background, colorResolver(), blinkHidden);
                    result = drawCell(readable, cell, rect, options);
                } else {
                    result = drawCell(canvas, cell, rect, options);
                }
                state_->cutCells.note(row.node, index, result, rect);
            } catch (const std::exception& error) {
                reportPaintError(error.what());
            }
        }
        ++index;
    } while (!text.empty());
}

DrawMarkupResult ControlCore::drawCell(Canvas& canvas, std::string_view markup, const TRect& rect,
                                       const DrawMarkupOptions& options) {
    return state_->cellCache.draw(canvas, markup, rect, options);
}

DrawMarkupOptions ControlCore::paintingOptions(bool blinkVisible) const {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(settings_.htmlImages, settings_.urlColor);
    options.blinkVisible = blinkVisible;
    return options;
}

DrawMarkupOptions ControlCore::cellOptions(DrawMarkupOptions options) const {
    options.elide = settings_.elideCells;
    return options;
}

void ControlCore::paintColumnLines(Canvas& canvas, int height, TColor treeColor) const {
    const CellGeometry cells = cellGeometry();
    const TColor color = lineColor(ColumnLineColor, treeColor);
    for (int k = 0; k < cells.lineCount(); ++k)
        canvas.drawLine(cells.lineX(k), 0, cells.lineX(k), height, color);
}

// Inverting a middle tone gives a middle tone: readable colours draw the
// dots instead.
ControlCore::FocusFrameLook ControlCore::focusFrameLook() const {
    if (!settings_.readableColors) return {true, clNone};
    return {false, lineColor(settings_.selectionFontColor, settings_.selectionColor)};
}

TColor ControlCore::lineColor(TColor color, TColor background) const {
    if (!settings_.readableColors) return color;
    const ColorResolver resolve = colorResolver();
    return ReadableColor(resolve(color), resolve(background), LineContrast);
}

void ControlCore::paintHeaderSections(Canvas& canvas, const std::vector<HeaderSection>& sections,
                                      int clientWidth, int clientHeight, TColor color, bool blinkVisible,
                                      const std::function<void(const PaintedSection&)>& bevel) {
    const DrawMarkupOptions options = paintingOptions(blinkVisible);
    ForEachPaintedSection(sections, clientWidth, clientHeight, [&](const PaintedSection& section) {
        canvas.fillRect(section.area, color);
        // The arrow only in a section wide enough for it, never over the next.
        const bool sorted = sortColumn_ >= 0 && section.index == sortColumn_ &&
                            section.area.width() >= SortArrowRoom + CaptionInset;
        TRect captionRect = section.captionRect;
        if (sorted) captionRect.right = std::max(captionRect.left, captionRect.right - SortArrowRoom);
        try {
            DrawMarkupResult result;
            DrawMarkup(canvas, *section.caption, captionRect, options, result);
        } catch (const std::exception& error) {
            reportPaintError(error.what());
        }
        if (sorted) paintSortArrow(canvas, section.area, lineColor(clBtnText, color));
        bevel(section);
    });
}

// A triangle seven pixels wide and four high, right in the section, its
// point up for an ascending sort and down for a descending one.
void ControlCore::paintSortArrow(Canvas& canvas, const TRect& area, TColor color) const {
    constexpr int Rows = 4;
    const int centre = area.right - SortArrowRoom / 2 - CaptionInset;
    const int top = area.top + (area.bottom - area.top - Rows) / 2;
    for (int row = 0; row < Rows; ++row) {
        const int half = sortOrder_ == SortOrder::Ascending ? row : Rows - 1 - row;
        canvas.fillRect(TRect{centre - half, top + row, centre + half + 1, top + row + 1}, color);
    }
}

int ControlCore::sectionDragged(int section, int width) {
    const long long minimum = static_cast<long long>(treeIndent()) + nodeImageWidth();
    if (section == 0 && width < minimum) width = static_cast<int>(minimum);
    if (section >= 0 && section < columns_.Count()) columns_.storeWidth(section, width);
    return width;
}

}  // namespace corvane
