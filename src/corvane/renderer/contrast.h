// Contrast between colours as WCAG 2 computes it, and the nearest colour of
// the same hue that stands out enough from a background. Colours are explicit
// $00BBGGRR values: callers resolve system colours first.
#pragma once

#include "corvane/renderer/color.h"

namespace corvane {

// How far text must stand from its background to be read at the small sizes
// of cells (WCAG's level AA for normal text).
constexpr double TextContrast = 4.5;
// How far lines, frames and the signs of buttons must stand from theirs
// (WCAG's figure for graphical objects).
constexpr double LineContrast = 3.0;

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(TColor color);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter colour: 1 to 21.
double ContrastRatio(TColor a, TColor b);

// The colour itself when it stands at least `minimum` to 1 against the
// background. Otherwise the colour of the same perceptual hue (OKLCh), its
// chroma kept as far as the lighter or darker colour can hold it, lightened
// or darkened, whichever reaches the minimum in the smaller step. It goes
// past the minimum by a share of the room left towards white or black that
// grows with how far short it fell, so that colours of one hue that differed
// in lightness still differ: on a dark ground navy and blue become two light
// blues, navy, which fell farther short, the lighter.
TColor ReadableColor(TColor color, TColor background, double minimum);

}  // namespace corvane
