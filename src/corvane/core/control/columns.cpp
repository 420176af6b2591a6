/*
 * Keeps the columns and tells the owner of changes through one callback, changed_. Add, Delete and
 * Clear go through listChanged, which stays silent while a batch is open; a column's own setters
 * call changed_ directly. Geometry is built from a copy of the widths, so a later width change
 * does not reach it.
 */
#include "corvane/core/control/columns.h"

namespace corvane {

void ColumnItem::setWidth(int width) {
    width_ = width;
    list_.changed_();
}

void ColumnItem::setHeader(std::string header) {
    header_ = std::move(header);
    list_.changed_();
}

const Font& ColumnItem::font() const {
    // Gives a reference, not a copy, so a column without its own font follows the control's.
    return ownFont_ ? font_ : list_.controlFont_;
}

void ColumnItem::setFont(const Font& font) {
    takeFont(font);
    list_.changed_();
}

void ColumnItem::takeFont(const Font& font) {
    font_ = font;
    // Stays set even when the font equals the control's; from here on the column no longer follows
    // it.
    ownFont_ = true;
}

int ColumnItem::index() const {
    for (int i = 0; i < list_.Count(); ++i) {
        if (&list_.Items(i) == this) return i;
    }
    return -1;
}

ColumnList::ColumnList(const Font& controlFont, std::function<void()> changed)
    : controlFont_(controlFont), changed_(std::move(changed)) {}

ColumnItem& ColumnList::Add() {
    items_.push_back(std::unique_ptr<ColumnItem>(new ColumnItem(*this)));
    ColumnItem& column = *items_.back();
    listChanged();
    column.width_ = 50;
    return column;
}

void ColumnList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    listChanged();
}

void ColumnList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    listChanged();
}

void ColumnList::EndUpdate() {
    // A surplus call is ignored, so the count cannot go negative. The outermost end calls the
    // owner even if nothing changed in the batch.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) changed_();
}

const Font& ColumnList::fontOf(int index) const {
    return index >= 0 && index < Count() ? Items(index).font() : controlFont_;
}

CellGeometry ColumnList::geometry(int controlWidth, int cellGap, int scroll) const {
    std::vector<int> widths;
    widths.reserve(items_.size());
    for (const auto& column : items_) widths.push_back(column->width());
    return CellGeometry(widths, controlWidth, cellGap, scroll);
}

long long ColumnList::totalWidth() const {
    long long total = 0;
    for (const auto& column : items_) total += column->width();
    return total;
}

void ColumnList::listChanged() {
    if (updateCount_ == 0) changed_();
}

}  // namespace corvane
