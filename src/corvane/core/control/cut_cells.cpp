/*
 * Cells found cut at paint time are kept as ordered node and column pairs, and a pointer position
 * is later matched against them. Only the pair is stored, so the rectangle is worked out anew from
 * the geometry passed in.
 */
#include "corvane/core/control/cut_cells.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "corvane/core/control/line_ends.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {

bool IsCut(const DrawMarkupResult& laidOut, const TRect& rect) {
    return laidOut.linesLeftOut || laidOut.elided ||
           std::int64_t{laidOut.maxWidth} > std::int64_t{rect.width()} - 1 ||
           laidOut.totalHeight > rect.height();
}

std::string CutCellText(std::string_view nodeText, int column, std::string_view separator,
                        std::string_view lineEnd) {
    return WithLineEnds(MarkupToReadableText(CellOfText(nodeText, column, separator)), lineEnd);
}

void CutCells::note(NodeId node, int column, const DrawMarkupResult& laidOut, const TRect& rect) {
    if (IsCut(laidOut, rect)) cells_.insert({node, column});
}

void CutCells::forgetRow(NodeId node) {
    // Pairs sort by node first, so this range spans all the node's columns.
    cells_.erase(cells_.lower_bound({node, INT_MIN}), cells_.upper_bound({node, INT_MAX}));
}

std::optional<CutCells::Cell> CutCells::cellAt(NodeId node, int x, const CellGeometry& cells,
                                               int firstCellLeft, int top, int bottom) const {
    // A negative column becomes 0; the bounds test below still rejects an x outside that cell.
    const int column = std::max(cells.columnAt(x), 0);
    if (!contains(node, column)) return std::nullopt;
    const TRect rect = cells.cell(column, firstCellLeft, top, bottom);
    if (x < rect.left || x >= rect.right) return std::nullopt;
    return Cell{column, rect};
}

}  // namespace corvane
