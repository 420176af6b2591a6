/*
 * Puts the published settings in front of the live header. Getters ask the owner for the header at
 * each call and fall back to the stored look. The setters for resizing, colour and frame compare
 * first, then write the look, then the header, and emit last, so a slot that reads the setting
 * back gets the new value.
 */
#include "corvane/qt/control/header_settings.h"

#include "corvane/qt/control/corvane.h"
#include "corvane/qt/control/cv_header.h"
#include "corvane/qt/control/property_values.h"

namespace corvane {

THeaderSettings::THeaderSettings(TCorvane& owner) : owner_(owner) {}

HeaderLook& THeaderSettings::look() const {
    return owner_.writableSettings().header;
}

bool THeaderSettings::allowResize() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->allowResize() : look().allowResize;
}

void THeaderSettings::setAllowResize(bool allow) {
    TCVHeader* header = owner_.HeaderControl();
    if (!header || header->allowResize() == allow) return;
    look().allowResize = allow;
    header->setAllowResize(allow);
    emit allowResizeChanged();
}

TColor THeaderSettings::color() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->color() : look().color;
}

void THeaderSettings::setColor(TColor color) {
    TCVHeader* header = owner_.HeaderControl();
    if (!header || header->color() == color) return;
    look().color = color;
    header->setColor(color);
    emit colorChanged();
}

QColor THeaderSettings::colorProperty() const {
    return ColorProperty(color());
}

void THeaderSettings::setColorProperty(const QColor& color) {
    // The current colour goes along so that a QColor just read converts back to the same TColor,
    // which setColor then finds equal and drops.
    setColor(ColorFromProperty(color, this->color()));
}

bool THeaderSettings::flat() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->borderStyle() == bsNone : look().flat;
}

void THeaderSettings::setFlat(bool flat) {
    TCVHeader* header = owner_.HeaderControl();
    if (!header || this->flat() == flat) return;
    look().flat = flat;
    header->setBorderStyle(flat ? bsNone : bsSingle);
    emit flatChanged();
}

Font& THeaderSettings::font() const {
    return owner_.controlFontObject();
}

QFont THeaderSettings::fontProperty() const {
    return FontProperty(owner_.controlFont());
}

int THeaderSettings::height() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->height() : look().height;
}

void THeaderSettings::setHeight(int height) {
    // Only this path sets the mark: fitting the header to its font through applyHeight does not
    // count as a height the program chose.
    look().heightSet = true;
    applyHeight(height);
}

// The control's top is read before the height changes: an aligned
// control's top is its header's, not its tree's.
void THeaderSettings::applyHeight(int height) {
    const int previous = this->height();
    const int top = owner_.boundsTop();
    if (TCVHeader* header = owner_.HeaderControl()) header->resize(header->width(), height);
    look().height = height;
    owner_.headerHeightChanged(top);
    // Read back instead of compared with the argument, since QWidget::resize keeps to the widget's
    // minimum and maximum size; without a header it is the stored height just written.
    if (this->height() != previous) emit heightChanged();
}

}  // namespace corvane
