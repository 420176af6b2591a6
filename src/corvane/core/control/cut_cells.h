// The cells that did not fit where they were painted: their lines, as laid
// out, reach past the cell's rectangle. A host shows the whole plain text of
// such a cell as a tooltip while the pointer is on it, as a desktop tree
// view does for the labels it cuts. What is cut is known from the paint's
// own layout, not from a new one.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "corvane/core/control/cell_geometry.h"
#include "corvane/core/model/node_id.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// Whether a cell's lines, as laid out, reach past its rectangle: a text cut
// at the right (the lines start one pixel in) or at an ellipsis, or lines
// left out below the row.
bool IsCut(const DrawMarkupResult& laidOut, const TRect& rect);

// What a cut cell's tooltip shows: the readable text of the node's cell in that
// column, its line ends written as lineEnd (line_ends.h).
std::string CutCellText(std::string_view nodeText, int column, std::string_view separator,
                        std::string_view lineEnd);

class CutCells {
public:
    struct Cell {
        int column;
        TRect rect;
    };

    // Notes the node's cell in that column when its layout in the rectangle
    // was cut.
    void note(NodeId node, int column, const DrawMarkupResult& laidOut, const TRect& rect);
    // Forgets the node's cells: its row is painted anew.
    void forgetRow(NodeId node);
    void clear() { cells_.clear(); }
    bool contains(NodeId node, int column) const { return cells_.count({node, column}) != 0; }

    // The node's cut cell under client x, in a row from top to bottom whose
    // first cell begins at firstCellLeft: the cell of the column that finds
    // links there (CellGeometry::columnAt), when x is inside it.
    std::optional<Cell> cellAt(NodeId node, int x, const CellGeometry& cells, int firstCellLeft, int top,
                               int bottom) const;

private:
    std::set<std::pair<NodeId, int>> cells_;
};

}  // namespace corvane
