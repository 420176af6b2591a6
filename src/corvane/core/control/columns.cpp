#include "corvane/core/control/columns.h"

namespace corvane {

void ColumnList::add(const Font& font) {
    columns_.push_back(Column{0, {}, Font()});
    listChanged();
    columns_.back().width = 50;
    columns_.back().font = font;
}

void ColumnList::remove(int index) {
    if (index < 0 || index >= count()) return;
    columns_.erase(columns_.begin() + index);
    listChanged();
}

void ColumnList::clear() {
    if (columns_.empty()) return;
    columns_.clear();
    listChanged();
}

void ColumnList::setWidth(int index, int width) {
    column(index).width = width;
    changed_();
}

void ColumnList::setHeader(int index, std::string header) {
    column(index).header = std::move(header);
    changed_();
}

void ColumnList::setFont(int index, const Font& font) {
    column(index).font = font;
    changed_();
}

void ColumnList::endUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) changed_();
}

const Font& ColumnList::fontOf(int index, const Font& controlFont) const {
    return index >= 0 && index < count() ? at(index).font : controlFont;
}

CellGeometry ColumnList::geometry(int controlWidth, int cellGap) const {
    std::vector<int> widths;
    widths.reserve(columns_.size());
    for (const Column& column : columns_) widths.push_back(column.width);
    return CellGeometry(widths, controlWidth, cellGap);
}

void ColumnList::listChanged() {
    if (updateCount_ == 0) changed_();
}

}  // namespace corvane
