// The columns of a tree list control apart from any window system: each with
// its width, its caption (markup) and its font, in order, by the names the
// control publishes (Add, Delete, Clear, Count, Items, BeginUpdate,
// EndUpdate; a column's width, header and font). Adding, deleting and
// clearing tell the owner, or, inside batch updates, the end of the outermost
// batch does once; changing a column tells it at once, even inside a batch.
// The owner rebuilds whatever shows the columns (the header's sections) from
// the list as it is then.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/core/control/cell_geometry.h"
#include "corvane/renderer/font.h"

namespace corvane {

class ColumnList;

class ColumnItem {
public:
    int width() const { return width_; }
    void setWidth(int width);
    // The caption, markup.
    const std::string& header() const { return header_; }
    void setHeader(std::string header);
    // The font of the column's cells: the control's until one is set.
    const Font& font() const;
    void setFont(const Font& font);
    bool hasOwnFont() const { return ownFont_; }
    // The place in the list, from 0.
    int index() const;

private:
    friend class ColumnList;
    explicit ColumnItem(ColumnList& list) : list_(list) {}
    void takeFont(const Font& font);

    ColumnList& list_;
    int width_ = 0;
    std::string header_;
    Font font_;
    bool ownFont_ = false;
};

class ColumnList {
public:
    // Columns without a font of their own are in the control's font, which
    // the owner keeps, and follow its changes; `changed` runs after every
    // change the list tells of.
    ColumnList(const Font& controlFont, std::function<void()> changed);
    ColumnList(const ColumnList&) = delete;
    ColumnList& operator=(const ColumnList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range for an index outside the list.
    ColumnItem& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const ColumnItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // A new column, 50 wide, without a caption, in the control's font. The
    // owner is told while the column is still 0 wide and unnamed; the width
    // follows untold.
    ColumnItem& Add();
    // Nothing for an index outside the list.
    void Delete(int index);
    void Clear();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    // Changes the owner is not told of: a width the user drags in the header,
    // which must not rebuild the header under the drag, and a font copied
    // from another column.
    void storeWidth(int index, int width) { Items(index).width_ = width; }
    void storeFont(int index, const Font& font) { Items(index).takeFont(font); }

    // The font of column `index`, or the control's past the last column.
    const Font& fontOf(int index) const;
    // Where the cells stand in a control of this width, scrolled sideways
    // this far.
    CellGeometry geometry(int controlWidth, int cellGap, int scroll = 0) const;
    // The stored widths of all the columns added up, the last one's too.
    long long totalWidth() const;

private:
    friend class ColumnItem;
    void listChanged();

    const Font& controlFont_;
    std::vector<std::unique_ptr<ColumnItem>> items_;
    std::function<void()> changed_;
    int updateCount_ = 0;
};

}  // namespace corvane
