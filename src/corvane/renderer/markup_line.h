// RenderMarkupLine: lays out one line of markup from the front of the rest.
//
// The block driver runs it twice per line: a measure pass on the unread
// markup decides where the line ends and how wide and tall it is; a second
// pass over exactly the markup the first consumed either draws it at the
// line's final position or, when hit-testing, measures it again and tests
// the point against its runs.
#pragma once

#include <cstddef>
#include <string>

#include "corvane/renderer/block_state.h"
#include "corvane/renderer/canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/rect.h"
#include "corvane/renderer/remaining_markup.h"

namespace corvane {

enum class PassKind {
    Measure,  // measures and decides the line's end
    Elide,    // measures and cuts the line where "…" still fits (line_elision.h)
    HitTest,  // measures again and tests the point
    Draw,     // draws at the positioned rectangle
};

// What one DrawMarkup call shares with every pass of every line.
struct MarkupBlock {
    Canvas& canvas;
    const DrawMarkupOptions& options;
    Font baseFont;            // the canvas font at entry; closing tags restore from it
    TColor surroundingColor;  // the brush colour at entry: the background around the block
    TRect blockRect;          // the rectangle DrawMarkup was given
    BlockState state;
    DrawMarkupResult& result;
};

// Where an elided line ends: after the first `kept` bytes of its text run
// number `run` (counted from the line's start, hidden runs too), followed by
// "…" in that run's font. `width` is the line's width to the ellipsis's end.
struct LineCut {
    int run = -1;  // none: the line is not cut
    std::size_t kept = 0;
    int width = 0;
    bool active() const { return run >= 0; }
};

// The metrics of one pass. subDepth, supHeight, textOffset and cut come in
// from the caller (0 in a first pass, the first pass's values in a second
// one).
struct LineMetrics {
    int lineWidth = 0;  // pen position from the line's left
    int lineHeight = 0;
    int subDepth = 0;
    int supHeight = 0;
    int textOffset = 0;
    bool anchorHit = false;
    // A word or picture did not fit: it was left for the next line, or, in an
    // elide pass, the line is cut at it or before it.
    bool wrapped = false;
    LineCut cut;
};

// Where a measured line stands: left-aligned lines keep the measuring
// rectangle, right-aligned ones end at its right, centred ones split the room
// left over (rounding toward zero, so a line wider than the block overflows
// on both sides). The bottom is the line's full height below its top.
TRect PositionLine(TRect measuring, const LineMetrics& metrics, Alignment alignment);

// Consumes the line's markup from the front of `rest`; when lineMarkup is
// given it receives that markup exactly as read.
void RenderMarkupLine(MarkupBlock& block, PassKind kind, RemainingMarkup& rest, TRect line,
                      LineMetrics& metrics, std::string* lineMarkup);

}  // namespace corvane
