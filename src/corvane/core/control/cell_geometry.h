// Where the cells of the rows stand, in tree-client x: the one home of the
// geometry that painting, the link hit test, the hint and the column lines
// share.
//
// Column i runs from the sum of the widths of the columns before it to that
// sum plus its width; the last column reaches the control's width, and every
// place past it is a column as wide as the control. These edges do not move
// with horizontal scrolling. Cell i covers its column less the cell gap at
// the right; the first cell starts instead where its node's indent and
// picture end, which scrolling moves.
#pragma once

#include <vector>

#include "corvane/renderer/rect.h"

namespace corvane {

class CellGeometry {
public:
    // The widths of the columns (the last one's is not used) and the
    // control's width.
    CellGeometry(const std::vector<int>& columnWidths, int controlWidth, int cellGap);

    int left(int column) const;
    int right(int column) const;
    // Cell `index` of a row from top to bottom whose first cell begins at
    // firstCellLeft.
    TRect cell(int index, int firstCellLeft, int top, int bottom) const;
    // The column a client x falls in for finding links: a column's range is
    // shifted two pixels left of its edges, and everything else belongs to
    // the last column (-1 without columns).
    int columnAt(int x) const;
    // The line between column k and the next stands two pixels left of
    // column k's right edge; there is one after every column but the last.
    int lineCount() const { return columnCount_ > 0 ? columnCount_ - 1 : 0; }
    int lineX(int k) const;

private:
    long long edge(int index) const;

    int columnCount_;
    int controlWidth_;
    int cellGap_;
    // edges_[i] is column i's left edge, edges_[count] the control's width.
    std::vector<long long> edges_;
};

}  // namespace corvane
