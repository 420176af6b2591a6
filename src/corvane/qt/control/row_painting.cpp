// How TCorvane paints on Qt: each row's node picture, then the row of cells
// the core paints (control_core.h), then the lines between the columns.
#include <QPaintEvent>
#include <QPainter>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_picture.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/plain_text_pieces.h"

namespace corvane {
namespace {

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

// The desktop's dotted focus frame, or the dots in the colour the core says.
void TCorvane::drawFocusFrame(QPainter& painter, const TRect& rect, const FocusFrameLook& look) const {
    painter.save();
    if (look.inverted) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    } else {
        painter.setPen(QPen(qcolor(look.color), 1, Qt::DotLine));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
    painter.restore();
}

// The row from the end of the node's indent: its picture from the tree's
// image list, when it ends before the first column does, then the cells; a
// row whose text holds a BLINK tag is noted for the blink.
void TCorvane::paintRow(QPainter& painter, const RowPaint& row) {
    const QPaintDevice* device = painter.device();
    beginPaint({DevicePixelRatio(painter), device->logicalDpiX(), device->logicalDpiY()});
    const TImageList* pictures = images();
    const int x1 = firstCellLeft(row.node);
    const int imageWidth = this->imageWidth();
    const int x0 = x1 - imageWidth;
    if (pictures) {
        painter.fillRect(QRect(x0, row.rect.top(), imageWidth, row.rect.height()), qcolor(color()));
        const int imageIndex = nodes().imageIndex(row.node);
        if (ColumnRight(0) > x0 + imageWidth && imageIndex >= 0) {
            const QImage image = pictures->image(imageIndex, DevicePixelRatio(painter));
            drawNodePicture(painter, QPoint(x0, row.rect.top()), image);
        }
    }
    QtCanvas canvas(painter, paintPictures_.get());
    const QRect& rect = row.rect;
    const TRect whole{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    paintCellRow(
        canvas, {row.node, whole, x1, row.selected, row.focused, blink_.visible()}, color(),
        [&](const TRect& frame, const FocusFrameLook& look) { drawFocusFrame(painter, frame, look); });
    if (HoldsBlinkTag(nodes().text(row.node))) blink_.addBlinking(row.rect);
}

// The base paints every row in view whatever part is repainted, so each
// paint finds all the rows that blink and all the cells that are cut. The
// column lines follow the rows.
void TCorvane::paintEvent(QPaintEvent* event) {
    blink_.beginPaint();
    forgetCutCells();
    // One budget for the picture files of all rows; when it goes, so do the
    // pictures the next paint will not keep.
    paintPictures_ = std::make_unique<PictureDecodeBudget>();
    TreeViewBase::paintEvent(event);
    paintPictures_.reset();
    blink_.endPaint();
    if (!columnLines()) return;
    QPainter painter(viewport());
    QtCanvas canvas(painter);
    paintColumnLines(canvas, height(), color());
}

// System colours from the control's own palette, as the canvas draws them.
ColorResolver TCorvane::colorResolver() const {
    return [this](TColor color) { return ColorToRGB(color, palette()); };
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
        // An entity reads as one character: only the whole readable text tells.
        const std::optional<long long> pieceWidth =
            piece.find('&') == std::string_view::npos ? labels.asciiWidth(piece) : std::nullopt;
        ascii = pieceWidth.has_value();
        width += pieceWidth.value_or(0);
        bytes += piece.size();
        return ascii && bytes < Limit;
    });
    if (!ascii) return std::nullopt;
    return width;
}

}  // namespace corvane
