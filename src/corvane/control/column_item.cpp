/*
 * Holds the columns' width, header text and font, and keeps the control's header in step with
 * them. A column setter stores its value, has the collection rebuild the header sections even if
 * nothing changed, and signals last, so listeners find the header already rebuilt. The
 * collection's own changes go through an update count that merges several into one rebuild.
 */
#include "corvane/control/column_item.h"

#include <algorithm>

#include "corvane/control/corvane.h"
#include "corvane/control/property_values.h"

namespace corvane {

TColumnItem::TColumnItem(TColumnCollection& collection) : collection_(collection) {}

void TColumnItem::setWidth(int width) {
    const bool changed = width != width_;
    width_ = width;
    collection_.Update(this);
    if (changed) emit widthChanged();
}

void TColumnItem::setHeader(std::string header) {
    // Compared first, because the move below leaves the parameter's content unspecified.
    const bool changed = header != header_;
    header_ = std::move(header);
    collection_.Update(this);
    if (changed) emit headerChanged();
}

void TColumnItem::setFont(const Font& font) {
    const bool changed = font != font_;
    font_ = font;
    collection_.Update(this);
    if (changed) emit fontChanged();
}

void TColumnItem::Assign(const TColumnItem& source) {
    setWidth(source.width_);
    setHeader(source.header_);
    if (font_ == source.font_) return;
    font_ = source.font_;
    emit fontChanged();
}

void TColumnItem::storeDraggedWidth(int width) {
    if (width == width_) return;
    width_ = width;
    emit widthChanged();
}

QString TColumnItem::headerProperty() const {
    return TextProperty(header_);
}

void TColumnItem::setHeaderProperty(const QString& header) {
    setHeader(BytesFromProperty(header, header_));
}

QFont TColumnItem::fontProperty() const {
    return FontProperty(font_);
}

void TColumnItem::setFontProperty(const QFont& font) {
    setFont(FontFromProperty(font, font_));
}

int TColumnItem::index() const {
    for (int i = 0; i < collection_.Count(); ++i) {
        if (&collection_.Items(i) == this) return i;
    }
    // Reached when the column is not in its collection.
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
    // Written straight to the fields, so neither a signal nor another header rebuild follows.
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
    // An unmatched call is ignored, so the count cannot go negative. From a count of 2, the first
    // call leaves 1 and notifies nothing; the second reaches 0 and runs changed().
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) changed();
}

void TColumnCollection::Assign(const TColumnCollection& source) {
    // Clearing the list below would otherwise destroy the very columns to be copied.
    if (&source == this) return;
    BeginUpdate();
    items_.clear();
    for (const auto& item : source.items_) Add().Assign(*item);
    EndUpdate();
}

// The column passed makes no difference: the sections are rebuilt as a whole.
void TColumnCollection::Update(TColumnItem*) {
    owner_.SyncHeaderSections();
}

void TColumnCollection::changed() {
    if (updateCount_ == 0) Update(nullptr);
}

}  // namespace corvane
