/*
 * Adds the column widths up once, in the constructor, into 64-bit edges before scrolling. The
 * queries for left, right, cells and lines subtract the scroll position and clamp to pixels, while
 * columnAt adds the scroll to x and compares unscrolled values.
 */
#include "corvane/core/control/cell_geometry.h"

#include <algorithm>
#include <cstdint>

#include "corvane/renderer/pixels.h"

namespace corvane {

CellGeometry::CellGeometry(const std::vector<int>& columnWidths, int controlWidth, int cellGap, int scroll)
    : columnCount_(static_cast<int>(columnWidths.size())),
      controlWidth_(controlWidth),
      cellGap_(cellGap),
      scroll_(scroll) {
    edges_.reserve(columnWidths.size() + 2);
    edges_.push_back(0);
    for (int i = 0; i + 1 < columnCount_; ++i) edges_.push_back(edges_.back() + columnWidths[std::size_t(i)]);
    const long long ownEnd = columnCount_ > 0 ? edges_.back() + columnWidths.back() : 0;
    // Widths 100 50 400, control 300, scroll 300: the column's own end is 550, but 600 is stored,
    // which is 300 on screen. Without columns, column 0 spans the control.
    edges_.push_back(std::max(ownEnd, static_cast<long long>(scroll) + controlWidth));
}

long long CellGeometry::edge(int index) const {
    if (index < 0) return 0;
    const int known = static_cast<int>(edges_.size()) - 1;
    if (index <= known) return edges_[static_cast<std::size_t>(index)];
    // With the last stored edge at index 3 and the control 300 wide, edge(5) lies 600 past it.
    return edges_.back() + static_cast<long long>(index - known) * controlWidth_;
}

int CellGeometry::left(int column) const {
    return ClampPixels(edge(column) - scroll_);
}

int CellGeometry::right(int column) const {
    return ClampPixels(edge(column + 1) - scroll_);
}

TRect CellGeometry::cell(int index, int firstCellLeft, int top, int bottom) const {
    const int cellLeft = index == 0 ? firstCellLeft : left(index);
    return TRect{cellLeft, top, ClampPixels(std::int64_t{right(index)} - cellGap_), bottom};
}

int CellGeometry::groundLeft(int firstCellLeft) const {
    return std::min(firstCellLeft, right(0));
}

int CellGeometry::columnAt(int x) const {
    const long long unscrolled = static_cast<long long>(x) + scroll_;
    for (int i = 0; i < columnCount_; ++i) {
        const long long columnLeft = edges_[static_cast<std::size_t>(i)];
        const long long width =
            i + 1 < columnCount_ ? edges_[std::size_t(i) + 1] - columnLeft : controlWidth_;
        // Both ends count and the first match wins: with a first column of 100, unscrolled 98 is
        // still column 0 and 99 is column 1.
        if (columnLeft - 2 <= unscrolled && unscrolled <= columnLeft + width - 2) return i;
    }
    return columnCount_ - 1;
}

int CellGeometry::lineX(int k) const {
    return ClampPixels(std::int64_t{right(k)} - 2);
}

}  // namespace corvane
