/*
 * Passes the header's settings through to the control's own, keeping no copy; a setter whose value
 * shows in the header's look writes first, then calls headerLookChanged, which reads the new
 * value.
 */
#include "corvane/win32/control/header_settings.h"

#include "corvane/win32/control/tree_list.h"

namespace corvane {

int THeaderSettings::height() const {
    return owner_.settings().header.height;
}

void THeaderSettings::setHeight(int height) {
    owner_.writableSettings().header.height = height;
    // Marks the height as the program's, so that a later font change does not fit it anew.
    owner_.writableSettings().header.heightSet = true;
    owner_.headerLookChanged();
}

bool THeaderSettings::allowResize() const {
    return owner_.settings().header.allowResize;
}

void THeaderSettings::setAllowResize(bool allow) {
    // Height, border and colour stay as they are, so headerLookChanged is not called.
    owner_.writableSettings().header.allowResize = allow;
}

TColor THeaderSettings::color() const {
    return owner_.settings().header.color;
}

void THeaderSettings::setColor(TColor color) {
    owner_.writableSettings().header.color = color;
    owner_.headerLookChanged();
}

bool THeaderSettings::flat() const {
    return owner_.settings().header.flat;
}

void THeaderSettings::setFlat(bool flat) {
    owner_.writableSettings().header.flat = flat;
    owner_.headerLookChanged();
}

}  // namespace corvane
