/*
 * Passes header options through to the owner's header control, which is looked up afresh on each
 * call because it can be null. Without a header, the getters return defaults, and the resize,
 * colour and flat setters drop their value, so those are lost unless the header already exists.
 * Only the height is kept here as well.
 */
#include "control/header_settings.h"

#include "control/corvane.h"
#include "control/cv_header.h"

namespace corvane {

THeaderSettings::THeaderSettings(TCorvane& owner) : owner_(owner) {}

bool THeaderSettings::allowResize() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->allowResize() : true;
}

void THeaderSettings::setAllowResize(bool allow) {
    if (TCVHeader* header = owner_.HeaderControl()) header->setAllowResize(allow);
}

TColor THeaderSettings::color() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->color() : clBtnFace;
}

void THeaderSettings::setColor(TColor color) {
    if (TCVHeader* header = owner_.HeaderControl()) header->setColor(color);
}

bool THeaderSettings::flat() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->borderStyle() == bsNone : false;
}

void THeaderSettings::setFlat(bool flat) {
    if (TCVHeader* header = owner_.HeaderControl()) header->setBorderStyle(flat ? bsNone : bsSingle);
}

Font& THeaderSettings::font() const { return owner_.controlFontObject(); }

int THeaderSettings::height() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->height() : storedHeight_;
}

// Stored even without a header, so height() can return it then; with one, height() asks the
// control. setTop gets the unchanged y() last.
void THeaderSettings::setHeight(int height) {
    if (TCVHeader* header = owner_.HeaderControl()) header->resize(header->width(), height);
    storedHeight_ = height;
    owner_.setTop(owner_.y());
}

}  // namespace corvane
