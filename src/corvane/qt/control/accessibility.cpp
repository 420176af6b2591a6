// TCorvane as a screen reader reads it: the hooks of the tree view's
// accessible table (tree_view_accessible.h), answered by the core's rules of
// what a cell reads as and where it leads (node_cells.h).
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/tree_view_accessible.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {

std::string TCorvane::cellText(NodeId node, int column) const {
    return CellReadText(nodes().text(node), separator(), column);
}

std::optional<std::string> TCorvane::columnHeaderText(int column) const {
    const ColumnList& columns = columnList();
    if (column < 0 || column >= columns.Count()) return std::nullopt;
    return MarkupToReadableText(columns.Items(column).header());
}

std::string TCorvane::cellLinkTarget(NodeId node, int column) const {
    return CellLinkTarget(nodes().text(node), separator(), column);
}

QRect TCorvane::cellRect(NodeId node, int column, const QRect& row) const {
    const TRect cell = CellRect(column, firstCellLeft(node), row.top(), row.bottom() + 1);
    return QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
}

void TCorvane::activateNode(NodeId) {
    enterPressed();
}

}  // namespace corvane
