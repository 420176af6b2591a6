/*
 * Column items hold no values of their own: each finds its position in the collection's items_ and
 * reads or writes the entry at that index of the core's list. The two must therefore stay in step,
 * so adding, deleting, clearing and assigning change both. The list carries the change on to the
 * control, while an item emits its own signal once the new value is stored.
 */
#include "corvane/qt/control/column_item.h"

#include <algorithm>

#include "corvane/qt/control/corvane.h"
#include "corvane/qt/control/property_values.h"

namespace corvane {

TColumnItem::TColumnItem(TColumnCollection& collection) : collection_(collection) {}

ColumnItem& TColumnItem::values() const {
    return collection_.list_.Items(index());
}

// Each writer tells the collection, changed or not; the signal only follows
// a change.
void TColumnItem::setWidth(int width) {
    const bool changed = width != this->width();
    values().setWidth(width);
    if (changed) emit widthChanged();
}

void TColumnItem::setHeader(std::string header) {
    // Compared before the store, which overwrites the old caption and moves the new one away.
    const bool changed = header != this->header();
    values().setHeader(std::move(header));
    if (changed) emit headerChanged();
}

void TColumnItem::setFont(const Font& font) {
    const bool changed = font != this->font();
    values().setFont(font);
    if (changed) emit fontChanged();
}

void TColumnItem::Assign(const TColumnItem& source) {
    setWidth(source.width());
    setHeader(source.header());
    if (font() == source.font()) return;
    collection_.list_.storeFont(index(), source.font());
    emit fontChanged();
}

QString TColumnItem::headerProperty() const {
    return TextProperty(header());
}

void TColumnItem::setHeaderProperty(const QString& header) {
    setHeader(BytesFromProperty(header, this->header()));
}

QFont TColumnItem::fontProperty() const {
    return FontProperty(font());
}

void TColumnItem::setFontProperty(const QFont& font) {
    setFont(FontFromProperty(font, this->font()));
}

int TColumnItem::index() const {
    const auto& items = collection_.items_;
    // Searched at every call, because deleting a column shifts the ones after it. An item not in
    // the collection gives -1, which values() would pass on as an index.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

TColumnCollection::TColumnCollection(TCorvane& owner, ColumnList& list) : owner_(owner), list_(list) {}

TColumnCollection::~TColumnCollection() = default;

// The item is in place before the list tells the control of the new column,
// which it does while the column is still 0 wide and unnamed.
TColumnItem& TColumnCollection::Add() {
    items_.push_back(std::unique_ptr<TColumnItem>(new TColumnItem(*this)));
    list_.Add();
    return *items_.back();
}

void TColumnCollection::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // The item goes before the list notifies, so the later items already answer with their new
    // indexes: with three columns, Delete(1) leaves the last one at index 1.
    items_.erase(items_.begin() + index);
    list_.Delete(index);
}

void TColumnCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    items_.clear();
    list_.Clear();
    EndUpdate();
}

void TColumnCollection::Assign(const TColumnCollection& source) {
    // Clearing first would destroy the very columns to be copied.
    if (&source == this) return;
    BeginUpdate();
    items_.clear();
    list_.Clear();
    for (const auto& item : source.items_) Add().Assign(*item);
    EndUpdate();
}

void TColumnCollection::Update(TColumnItem*) {
    owner_.SyncHeaderSections();
}

void TColumnCollection::controlFontChanged() {
    for (int i = 0; i < Count(); ++i) {
        if (!list_.Items(i).hasOwnFont()) emit Items(i).fontChanged();
    }
}

}  // namespace corvane
