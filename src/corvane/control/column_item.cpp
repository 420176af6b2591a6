#include "corvane/control/column_item.h"

#include <algorithm>

#include "corvane/control/corvane.h"

namespace corvane {

TColumnItem::TColumnItem(TColumnCollection& collection) : collection_(collection) {}

void TColumnItem::setWidth(int width) {
    width_ = width;
    collection_.Update(this);
}

void TColumnItem::setHeader(std::string header) {
    header_ = std::move(header);
    collection_.Update(this);
}

void TColumnItem::setFont(const Font& font) {
    font_ = font;
    collection_.Update(this);
}

void TColumnItem::Assign(const TColumnItem& source) {
    setWidth(source.width_);
    setHeader(source.header_);
    font_ = source.font_;
}

int TColumnItem::index() const {
    for (int i = 0; i < collection_.Count(); ++i) {
        if (&collection_.Items(i) == this) return i;
    }
    return -1;
}

TColumnCollection::TColumnCollection(TCorvane& owner) : owner_(owner) {}

TColumnCollection::~TColumnCollection() = default;

// The collection notifies as soon as the column is in it, before the column
// gets its width and font.
TColumnItem& TColumnCollection::Add() {
    items_.push_back(std::unique_ptr<TColumnItem>(new TColumnItem(*this)));
    TColumnItem& item = *items_.back();
    changed();
    item.width_ = 50;
    item.font_ = owner_.controlFont();
    return item;
}

void TColumnCollection::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    changed();
}

void TColumnCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    items_.clear();
    EndUpdate();
}

void TColumnCollection::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) changed();
}

void TColumnCollection::Assign(const TColumnCollection& source) {
    if (&source == this) return;
    BeginUpdate();
    items_.clear();
    for (const auto& item : source.items_) Add().Assign(*item);
    EndUpdate();
}

void TColumnCollection::Update(TColumnItem*) {
    owner_.SyncHeaderSections();
}

void TColumnCollection::changed() {
    if (updateCount_ == 0) Update(nullptr);
}

}  // namespace corvane
