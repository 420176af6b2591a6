// Links in cells: finding the link under a point, the pointer over links, a
// press on one, and the keys that reach links and copy rows.
#include <algorithm>
#include <exception>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/control_state.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

// The cell is laid out as it is drawn: in its rectangle with the first cell
// moved by scrolling and each cell short of its column's end by the cell gap,
// and in its column's font. Without columns the first field is the cell, as
// the drawing shows it, and cut with an ellipsis as it is drawn.
std::string ControlCore::AnchorAtPoint(NodeId node, int x, int y) const {
    if (!shownNodes().contains(node)) return {};
    const std::optional<RowSpan> row = rowSpanAt(node, x, y);
    if (!row) return {};
    const CellGeometry cells = cellGeometry();
    const int column = std::max(cells.columnAt(x), 0);
    const std::string_view cell = CellOfText(shownNodes().text(node), column, settings_.separator);
    const TRect rect = cells.cell(column, row->firstCellLeft, row->top, row->bottom);
    if (rect.left >= rect.right) return {};
    const std::unique_ptr<Canvas> probe = probeCanvas();
    probe->font = GetColumnFont(column);
    DrawMarkupResult result;
    DrawMarkup(*probe, cell, rect, cellOptions(DrawMarkupOptions::HitTest(settings_.htmlImages, x, y)),
               result);
    return result.anchorText;
}

std::string ControlCore::anchorUnderPointer(NodeId node, int x, int y) {
    try {
        return AnchorAtPoint(node, x, y);
    } catch (const std::exception& error) {
        reportPaintError(error.what());
        return {};
    }
}

const std::string& ControlCore::LastAnchor() const {
    return state_->linkHover.lastAnchor();
}

bool ControlCore::onLink() const {
    return state_->linkHover.onLink();
}

void ControlCore::pointerLeft() {
    state_->pointer.reset();
    state_->linkHover.leftRows();
}

std::optional<ControlCore::PointerPosition> ControlCore::pointerPosition() const {
    return state_->pointer;
}

void ControlCore::forgetCutCells() {
    state_->cutCells.clear();
}

NodeId ControlCore::pointerMoved(int x, int y) {
    state_->pointer = PointerPosition{x, y};
    const NodeId node = nodeUnderPoint(x, y);
    if (node == NoNode) {
        state_->linkHover.leftRows();
    } else {
        state_->linkHover.moved(node, anchorUnderPointer(node, x, y));
    }
    return node;
}

void ControlCore::leftPressed(int x, int y) {
    const NodeId node = nodeUnderPoint(x, y);
    if (node == NoNode) return;
    selectNode(node);
    const std::string anchor = anchorUnderPointer(node, x, y);
    if (!anchor.empty()) linkClicked(node, anchor);
}

bool ControlCore::leftDoubleClicked(int x, int y, bool onButton) {
    const NodeId node = nodeUnderPoint(x, y);
    if (node == NoNode) return true;
    if (!anchorUnderPointer(node, x, y).empty()) return false;
    if (!onButton) nodeEvent(NodeEvent::Activated, node);
    return true;
}

NodeId ControlCore::rightPressed(int x, int y) {
    const NodeId node = nodeUnderPoint(x, y);
    if (node != NoNode) selectNode(node);
    return node;
}

bool ControlCore::enterPressed() {
    const NodeId node = selectedNode();
    if (node == NoNode) return false;
    const std::string link = FirstLinkInCells(shownNodes().text(node), settings_.separator, reachableCells());
    if (!link.empty()) linkClicked(node, link);
    if (shownNodes().contains(node)) nodeEvent(NodeEvent::Activated, node);
    return !link.empty();
}

bool ControlCore::copyPressed() {
    const NodeId node = selectedNode();
    if (node == NoNode) return false;
    copyText(RowCopyText(shownNodes().text(node), settings_.separator, reachableCells()));
    return true;
}

// Known from the last paint's layout, not from a new one.
std::optional<ControlCore::CutCellTip> ControlCore::cutCellAt(NodeId node, int x, int y,
                                                              std::string_view lineEnd) const {
    if (!shownNodes().contains(node)) return std::nullopt;
    const std::optional<RowSpan> row = rowSpanAt(node, x, y);
    if (!row) return std::nullopt;
    const std::optional<CutCells::Cell> cell =
        state_->cutCells.cellAt(node, x, cellGeometry(), row->firstCellLeft, row->top, row->bottom);
    if (!cell) return std::nullopt;
    return CutCellTip{CutCellText(shownNodes().text(node), cell->column, settings_.separator, lineEnd),
                      cell->rect};
}

}  // namespace corvane
