// Where the cells of the rows stand, in tree-client x: the one home of the
// geometry that painting, the link hit test, the hint and the column lines
// share.
//
// Column i runs from the sum of the widths of the columns before it to that
// sum plus its width; the last column reaches the control's width, or as far
// as its own width takes it when the columns are wider than the control, and
// every place past it is a column as wide as the control. The columns scroll
// sideways with the rows: all of it moves left by the horizontal scroll
// position, while the last column still reaches the control's right end.
// Cell i covers its column less the cell gap at the right; the first cell
// starts instead where its node's indent and picture end.
//
//     widths 100 50 50, control 300, scroll 0    ->  [0,100) [100,150) [150,300)
//     widths 100 50 400, control 300, scroll 0   ->  [0,100) [100,150) [150,550)
//     widths 100 50 400, control 300, scroll 250 ->  [-250,-150) [-150,-100) [-100,300)
#pragma once

#include <vector>

#include "corvane/renderer/rect.h"

namespace corvane {

class CellGeometry {
public:
    // The widths of the columns, the control's width and the horizontal
    // scroll position.
    CellGeometry(const std::vector<int>& columnWidths, int controlWidth, int cellGap, int scroll = 0);

    int left(int column) const;
    int right(int column) const;
    // Cell `index` of a row from top to bottom whose first cell begins at
    // firstCellLeft.
    TRect cell(int index, int firstCellLeft, int top, int bottom) const;
    // Where a row's own ground begins: at its first cell, or at the first
    // column's end for a node whose indent and picture reach past it. Left
    // of it stand the tree's lines, buttons and pictures; from it on every
    // cell of the row stands on the row's ground.
    int groundLeft(int firstCellLeft) const;
    // The column a client x falls in for finding links: a column's range is
    // shifted two pixels left of its edges, and everything else belongs to
    // the last column (-1 without columns).
    int columnAt(int x) const;
    // The line between column k and the next stands two pixels left of
    // column k's right edge; there is one after every column but the last.
    int lineCount() const { return columnCount_ > 0 ? columnCount_ - 1 : 0; }
    int lineX(int k) const;

private:
    // Edges before scrolling.
    long long edge(int index) const;

    int columnCount_;
    int controlWidth_;
    int cellGap_;
    int scroll_;
    // edges_[i] is column i's left edge before scrolling, the last entry the
    // last column's right edge.
    std::vector<long long> edges_;
};

}  // namespace corvane
