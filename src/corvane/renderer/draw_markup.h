// DrawMarkup: the renderer's one entry. It lays a markup text out line by
// line inside a rectangle of a canvas and paints it, only measures it, or
// finds the link under a point.
#pragma once

#include <string>
#include <string_view>

#include "corvane/renderer/canvas.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/image_list.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// Shadowed text has a copy in this colour this many pixels right and down.
constexpr TColor ShadowColor = clGray;
constexpr int ShadowOffset = 1;

struct DrawMarkupOptions {
    const ImageList* images = nullptr;  // pictures for "idx:" sources
    int x = 0;                          // the point to hit-test
    int y = 0;
    bool hitTestOnly = false;    // the second pass of a line measures and tests the point
    bool measureOnly = false;    // no second pass; lines run on past the bottom
    bool stretchImages = false;  // pictures scaled by imageScale
    bool ignoreColors = false;   // links and FONT tags leave colours alone
    bool blinkVisible = false;   // text after BLINK stays visible
    // A block whose rectangle holds one line ends that line in "…" where its
    // text does not fit, instead of wrapping it out of sight (line_elision.h).
    bool elide = false;
    double imageScale = 1.0;
    TColor urlColor = clBlue;

    // The configuration in which cells and header captions are painted.
    static DrawMarkupOptions Painting(const ImageList* images, TColor urlColor);
    // The configuration that finds the link under a point without painting.
    static DrawMarkupOptions HitTest(const ImageList* images, int x, int y);
};

struct DrawMarkupResult {
    std::string anchorText;     // the link under the point; left as it was when none
    int maxWidth = 0;           // width of the widest line
    int totalHeight = 0;        // sum of the heights of the laid-out lines
    bool linesLeftOut = false;  // markup was left that no further line had room for
    bool elided = false;        // the line was cut short and ends in "…"
};

// Returns true when the point lies on the text band of a line in which a link
// was hit. The canvas font and brush colour are those of entry on return,
// also when a platform error thrown while drawing a picture ends the call.
bool DrawMarkup(Canvas& canvas, std::string_view markup, TRect rect, const DrawMarkupOptions& options,
                DrawMarkupResult& result);

}  // namespace corvane
