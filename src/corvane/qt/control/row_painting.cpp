// How TCorvane paints: every row in view as cells in its columns, each cell
// drawn by the markup renderer, then the lines between the columns.
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <exception>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/control/cell_cache.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_picture.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/plain_text.h"
#include "corvane/renderer/plain_text_pieces.h"
#include "corvane/renderer/readable_canvas.h"

namespace corvane {
namespace {

constexpr TColor ColumnLineColor = clSilver;

// At its own size on a plain screen; on one with more device pixels than
// logical ones, from the picture at twice the size or smoothly scaled.
void drawNodePicture(QPainter& painter, const QPoint& at, const QImage& image) {
    if (DevicePixelRatio(painter) == 1) {
        painter.drawImage(at, image);
    } else {
        DrawOnScaledDevice(painter, QRect(at, image.deviceIndependentSize().toSize()), image);
    }
}

}  // namespace

// The desktop's dotted focus frame. Without ReadableColors every other pixel
// is inverted; inverting a middle tone gives a middle tone, so readable
// colours draw the dots in the selection's text colour, made to stand out
// from the selection.
void TCorvane::drawFocusFrame(QPainter& painter, const QRect& rect) const {
    painter.save();
    if (readableColors()) {
        painter.setPen(QPen(lineColor(qcolor(selectionFontColor_), selectionColor_), 1, Qt::DotLine));
    } else {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

// The row from the end of the node's indent: its picture from the tree's
// image list, the selection fill and focus frame, then the cells; a row
// whose text holds a BLINK tag is noted for the blink. The horizontal scroll
// position moves the first cell's start only; the columns stay under the
// header.
void TCorvane::paintRow(QPainter& painter, const RowPaint& row) {
    const TImageList* pictures = images();
    const int x1 = firstCellLeft(row.node);
    const int imageWidth = this->imageWidth();
    const int x0 = x1 - imageWidth;
    const qreal ratio = DevicePixelRatio(painter);
    if (pictures) {
        painter.fillRect(QRect(x0, row.rect.top(), imageWidth, row.rect.height()), qcolor(color()));
        const int imageIndex = nodes().imageIndex(row.node);
        if (GetColumnWidth(0) > x0 + imageWidth && imageIndex >= 0) {
            drawNodePicture(painter, QPoint(x0, row.rect.top()), pictures->image(imageIndex, ratio));
        }
    }
    const QRect rest(QPoint(x1, row.rect.top()), QPoint(row.rect.right(), row.rect.bottom()));
    painter.fillRect(rest, qcolor(row.selected ? selectionColor_ : color()));
    if (row.selected && row.focused) drawFocusFrame(painter, rest);
    paintCells(painter, row, cellGeometry());
    if (HoldsBlinkTag(nodes().text(row.node))) blink_.addBlinking(row.rect);
}

// Each cell in the font of its column, in the selection's text colour on a
// selected row, on the row's background: the brush the renderer receives.
// With ReadableColors the cell is drawn through a canvas that keeps its text
// readable on that background and on the backgrounds its markup fills.
void TCorvane::paintCells(QPainter& painter, const RowPaint& row, const CellGeometry& cells) {
    const int firstCellLeft = this->firstCellLeft(row.node);
    cellCache_->setContext(PaintContext(painter, htmlImages_, readableColors()));
    QtCanvas canvas(painter, paintPictures_.get());
    const TColor background = row.selected ? selectionColor_ : color();
    std::string_view rest = nodes().text(row.node);
    int index = 0;
    do {
        canvas.font = GetColumnFont(index);
        if (row.selected) canvas.font.color = selectionFontColor_;
        canvas.brush.setColor(background);
        const std::string_view cell = SplitCell(rest, separator_);
        const TRect rect = cells.cell(index, firstCellLeft, row.rect.top(), row.rect.bottom() + 1);
        if (rect.left < rect.right) {
            try {
                lastCell_ = {};
                if (readableColors()) {
                    const bool blinkHidden = !blink_.visible() && HoldsBlinkTag(cell);
                    ReadableCanvas readable(canvas, background, ColorToRGB, blinkHidden);
                    drawCell(readable, cell, rect);
                } else {
                    drawCell(canvas, cell, rect);
                }
                cutCells_.note(row.node, index, lastCell_, rect);
            } catch (const std::exception& error) {
                reportPaintError(error.what());
            }
        }
        ++index;
    } while (!rest.empty());
}

void TCorvane::drawCell(Canvas& canvas, std::string_view markup, const TRect& rect) {
    lastCell_ = cellCache_->draw(canvas, markup, rect, paintingOptions(blink_.visible()));
}

DrawMarkupOptions TCorvane::paintingOptions(bool blinkVisible) const {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(htmlImages_, urlColor_);
    options.blinkVisible = blinkVisible;
    return options;
}

// The base paints every row in view whatever part is repainted, so each
// paint finds all the rows that blink. Then the lines two pixels left of
// every column edge but the last, over the whole height. They stay with the
// columns, the header and the cells under horizontal scrolling, which moves
// only the first cell's start.
void TCorvane::paintEvent(QPaintEvent* event) {
    blink_.beginPaint();
    cutCells_.clear();
    // One budget for the picture files of all rows; when it goes, so do the
    // pictures the next paint will not keep.
    paintPictures_ = std::make_unique<PictureDecodeBudget>();
    TreeViewBase::paintEvent(event);
    paintPictures_.reset();
    blink_.endPaint();
    if (!columnLines_) return;
    QPainter painter(viewport());
    paintColumnLines(painter);
}

void TCorvane::paintColumnLines(QPainter& painter) {
    painter.setPen(lineColor(qcolor(ColumnLineColor), color()));
    const CellGeometry cells = cellGeometry();
    for (int k = 0; k < cells.lineCount(); ++k) painter.drawLine(cells.lineX(k), 0, cells.lineX(k), height());
}

std::string TCorvane::displayText(NodeId node) const {
    return NodeDisplayText(nodes().text(node));
}

std::optional<long long> TCorvane::labelWidthFromText(std::string_view nodeText, LabelWidths& labels) const {
    constexpr std::size_t Limit = DisplayTextBuffer - 1;
    long long width = 0;
    std::size_t bytes = 0;
    bool ascii = true;
    ForEachPlainTextPiece(nodeText, [&](std::string_view piece) {
        piece = piece.substr(0, Limit - bytes);
        const std::optional<long long> pieceWidth = labels.asciiWidth(piece);
        ascii = pieceWidth.has_value();
        width += pieceWidth.value_or(0);
        bytes += piece.size();
        return ascii && bytes < Limit;
    });
    if (!ascii) return std::nullopt;
    return width;
}

void TCorvane::reportPaintError(const std::string& message) {
    if (!reportedPaintErrors_.insert(message).second) return;
    QTimer::singleShot(0, this, [message] { ReportError(message); });
}

}  // namespace corvane
