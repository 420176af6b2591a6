// Colour values resolved for drawing with Qt. System colours follow the
// application's palette, so cells and captions take on the desktop theme.
#pragma once

#include <QColor>

#include "corvane/renderer/color.h"

namespace corvane {

// Resolves system colour n ($80000000 + n) from QGuiApplication::palette();
// an index past clInfoBk (24) has no palette role and gives black. Any other
// value is an explicit colour and comes back masked to its 24 colour bits, so
// clNone ($1FFFFFFF) gives white: callers treat clNone as "no colour" before
// converting, and this function gives it no second meaning.
TColor ColorToRGB(TColor color);

// The resolved colour as Qt draws it; always opaque.
QColor ToQColor(TColor color);

}  // namespace corvane
