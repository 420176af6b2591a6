// Links in cells: finding the link under the pointer, and the hover and click
// behaviour built on it (core/link_hover.h): the hand cursor, the events and
// signals, the target as a hint.
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <exception>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/renderer/draw_markup.h"

namespace corvane {
namespace {

// Where the hint stands from the pointer.
const QPoint HintOffset(10, -10);

}  // namespace

std::string TCorvane::GetCellText(int index, std::string_view text) const {
    return std::string(CellOfText(text, index, separator_));
}

// The cell is laid out as it is drawn: in its rectangle with the first cell
// moved by scrolling and each cell short of its column's end by the cell gap,
// and in its column's font. Without columns the first field is the cell, as
// the drawing shows it.
std::string TCorvane::AnchorAtPoint(NodeId node, int x, int y) const {
    if (!nodes().contains(node)) return {};
    const QRect row = rowRectAt(node, QPoint(x, y));
    if (row.isEmpty()) return {};
    const CellGeometry cells = cellGeometry();
    const int column = std::max(cells.columnAt(x), 0);
    const std::string cell = GetCellText(column, nodes().text(node));
    const TRect rect = cells.cell(column, firstCellLeft(node), row.top(), row.bottom() + 1);
    if (rect.left >= rect.right) return {};

    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(viewport()->logicalDpiX() / 0.0254));
    probe.setDotsPerMeterY(qRound(viewport()->logicalDpiY() / 0.0254));
    QPainter painter(&probe);
    QtCanvas canvas(painter);
    canvas.font = GetColumnFont(column);
    DrawMarkupResult result;
    DrawMarkup(canvas, cell, rect, DrawMarkupOptions::HitTest(htmlImages_, x, y), result);
    return result.anchorText;
}

std::string TCorvane::anchorUnderPointer(NodeId node, QPoint point) {
    try {
        return AnchorAtPoint(node, point.x(), point.y());
    } catch (const std::exception& error) {
        reportPaintError(error.what());
        return {};
    }
}

void TCorvane::raise(const TAnchorEvent& event, NodeId node, const std::string& anchor) {
    if (event) event(this, node, anchor);
}

void TCorvane::linkEntered(NodeId node, const std::string& anchor) {
    raise(OnAnchorEnter, node, anchor);
    emit anchorEntered(node, anchor);
}

void TCorvane::linkExited(NodeId node, const std::string& anchor) {
    if (anchorHint_) QToolTip::hideText();
    raise(OnAnchorExit, node, anchor);
    emit anchorExited(node, anchor);
}

void TCorvane::showHandCursor(bool hand) {
    if (hand) {
        savedCursor_ = viewport()->cursor();
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->setCursor(savedCursor_);
    }
}

void TCorvane::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const NodeId node = nodeAt(point);
    if (node == NoNode) {
        linkHover_.leftRows();
    } else {
        linkHover_.moved(node, anchorUnderPointer(node, point));
    }
    TreeViewBase::mouseMoveEvent(event);
}

// The tree's own handling first (selecting, expanding); then the node under
// the press is selected wherever on its row, its button included, and a link
// under it is clicked.
void TCorvane::mousePressEvent(QMouseEvent* event) {
    TreeViewBase::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    const NodeId node = nodeAt(point);
    if (node == NoNode) return;
    selectRowAt(point);
    const std::string anchor = anchorUnderPointer(node, point);
    if (!anchor.empty()) clickAnchor(node, anchor);
}

void TCorvane::clickAnchor(NodeId node, const std::string& anchor) {
    raise(OnAnchorClick, node, anchor);
    emit anchorClicked(node, anchor);
}

// With AnchorHint the hint over a link shows its target beside the pointer;
// elsewhere the control's own hint is shown as usual. The pointer leaving the
// rows leaves any link it was on.
bool TCorvane::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) linkHover_.leftRows();
    if (event->type() == QEvent::ToolTip) {
        const QPoint point = static_cast<QHelpEvent*>(event)->pos();
        const NodeId node = nodeAt(point);
        const std::string anchor =
            node == NoNode || !anchorHint_ ? std::string() : anchorUnderPointer(node, point);
        if (!anchor.empty()) {
            QToolTip::showText(viewport()->mapToGlobal(point) + HintOffset, QString::fromStdString(anchor),
                               this);
            return true;
        }
        if (showCutCellText(point)) return true;
    }
    return TreeViewBase::viewportEvent(event);
}

// As a desktop tree view does for the items it cuts: known from the last
// paint's layout, not from a new one. The tip goes when the pointer leaves
// the cell.
bool TCorvane::showCutCellText(QPoint point) {
    const std::optional<std::size_t> row = rowAt(point);
    if (!row) return false;
    const NodeId node = nodeAtRow(*row);
    const QRect rowRect = rectOfRow(*row);
    const std::optional<CutCells::Cell> cell = cutCells_.cellAt(
        node, point.x(), cellGeometry(), firstCellLeft(node), rowRect.top(), rowRect.bottom() + 1);
    if (!cell) return false;
    // A tooltip breaks lines at LF.
    const QString text = ToQString(CutCellText(nodes().text(node), cell->column, separator_, "\n"));
    const TRect& rect = cell->rect;
    QToolTip::showText(viewport()->mapToGlobal(point), text, viewport(),
                       QRect(rect.left, rect.top, rect.width(), rect.height()));
    return true;
}

}  // namespace corvane
