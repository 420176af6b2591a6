// Contrast between colours as WCAG 2 computes it, and the nearest colour of
// the same hue that stands out enough from a background. Colours are explicit
// $00BBGGRR values: callers resolve system colours first.
#pragma once

#include "corvane/renderer/color.h"

namespace corvane {

// Text must stand at least this far from its background to be read.
constexpr double ReadableContrast = 3.0;

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(TColor color);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter colour: 1 to 21.
double ContrastRatio(TColor a, TColor b);

// The colour itself when it stands at least `minimum` to 1 against the
// background; otherwise the colour of the same hue and saturation lightened
// or darkened, whichever needs the smaller step, just enough to reach it.
TColor ReadableColor(TColor color, TColor background, double minimum = ReadableContrast);

}  // namespace corvane
