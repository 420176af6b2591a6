// Colour values resolved for drawing with Qt. System colours follow a
// palette: the one of the widget drawn on, so that cells and captions take
// on the desktop theme and a palette of the widget's own.
#pragma once

#include <QColor>
#include <QPalette>

#include "corvane/renderer/color.h"

namespace corvane {

// Resolves system colour n ($80000000 + n) from the palette; an index past
// clInfoBk (24) has no palette role and gives black. Any other value is an
// explicit colour and comes back masked to its 24 colour bits, so clNone
// ($1FFFFFFF) gives white: callers treat clNone as "no colour" before
// converting, and this function gives it no second meaning.
TColor ColorToRGB(TColor color, const QPalette& palette);
// The same from QGuiApplication::palette(), where no widget is drawn on.
TColor ColorToRGB(TColor color);

// The resolved colour as Qt draws it; always opaque.
QColor ToQColor(TColor color, const QPalette& palette);
QColor ToQColor(TColor color);

}  // namespace corvane
