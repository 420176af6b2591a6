#include "corvane/control/header_settings.h"

#include "corvane/control/corvane.h"
#include "corvane/control/cv_header.h"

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

Font& THeaderSettings::font() const {
    return owner_.controlFontObject();
}

int THeaderSettings::height() const {
    const TCVHeader* header = owner_.HeaderControl();
    return header ? header->height() : storedHeight_;
}

// The control is placed again at the top it stands at, so that the header
// takes its new height above the tree. That top is read before the height
// changes: an aligned control's top is its header's, not its tree's.
void THeaderSettings::setHeight(int height) {
    const int top = owner_.boundsTop();
    if (TCVHeader* header = owner_.HeaderControl()) header->resize(header->width(), height);
    storedHeight_ = height;
    owner_.setTop(top);
}

}  // namespace corvane
