// The columns of a tree list control apart from any window system: each with
// its width, its caption (markup) and its font, in order. Adding, deleting and
// clearing tell the owner, or, inside batch updates, the end of the outermost
// batch does once; changing a column tells it at once, even inside a batch.
// The owner rebuilds whatever shows the columns (the header's sections) from
// the list as it is then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "corvane/core/control/cell_geometry.h"
#include "corvane/renderer/font.h"

namespace corvane {

struct Column {
    int width = 50;
    std::string header;
    Font font;
};

class ColumnList {
public:
    // `changed` runs after every change the list tells of.
    explicit ColumnList(std::function<void()> changed) : changed_(std::move(changed)) {}

    int count() const { return static_cast<int>(columns_.size()); }
    // Throws std::out_of_range for an index outside the list.
    const Column& at(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    // A new column, 50 wide, without a caption, in the given font. The owner
    // is told while the column is still 0 wide, unnamed and in the default
    // font; the width and the font follow untold.
    void add(const Font& font);
    // Nothing for an index outside the list.
    void remove(int index);
    void clear();
    void setWidth(int index, int width);
    void setHeader(int index, std::string header);
    void setFont(int index, const Font& font);
    // Changes the owner is not told of: a width the user drags in the header,
    // which must not rebuild the header under the drag, and a font copied
    // from another column.
    void storeWidth(int index, int width) { column(index).width = width; }
    void storeFont(int index, const Font& font) { column(index).font = font; }
    void beginUpdate() { ++updateCount_; }
    void endUpdate();

    // The font of column `index`, or the control's past the last column.
    const Font& fontOf(int index, const Font& controlFont) const;
    // Where the cells stand in a control of this width.
    CellGeometry geometry(int controlWidth, int cellGap) const;

private:
    Column& column(int index) { return columns_.at(static_cast<std::size_t>(index)); }
    void listChanged();

    std::vector<Column> columns_;
    std::function<void()> changed_;
    int updateCount_ = 0;
};

}  // namespace corvane
