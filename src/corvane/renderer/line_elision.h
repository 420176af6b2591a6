// Eliding (DrawMarkupOptions::elide): a block whose rectangle holds one line
// ends that line in "…" where its text does not fit, rather than wrapping
// the rest onto lines below the rectangle, out of sight.
//
// When the first pass of such a block's only line finds its text cut (a word
// or picture left for the next line, or a word wider than the line), the
// block driver reads the line again in an elide pass. That pass takes whole
// words while they fit, and the line ends at the first that does not; the
// cut is the last place, in whole characters, after which "…" in the font of
// the run it stands in still fits. With 8 pixels a character and 56 of room:
//
//     "3.0 quattro"   ->   "3.0 qu…"     7 characters, 56 pixels
//             ^ cut
//
// The runs before the cut keep their fonts, colours and links, and the
// ellipsis is part of the run it ends: bold in a bold run, a link in a link.
// A cut at the very start of a run puts "…" alone in that run's font, so
// after a link it is plain text. Pictures are never cut; the ellipsis
// follows text only, and what stands after the cut (pictures too) is not
// drawn. Rotated text is cut as it is measured, unturned, and its ellipsis
// turns with it. A line ended by a tag (BR, a list item, a paragraph's end)
// keeps its layout. When not even "…" fits, the line is drawn as it would be
// without eliding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "corvane/renderer/canvas.h"
#include "corvane/renderer/markup_line.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// The cut in text run number `run`, which starts `before` pixels into the
// line: the longest start of its text, in whole characters and possibly
// none, behind which "…" in the canvas font still ends within the line. None
// when not even "…" fits there.
std::optional<LineCut> CutInRun(Canvas& canvas, std::string_view text, int run, int before,
                                const TRect& line);

// A run's text on a cut line: its first `kept` bytes and "…".
std::string CutRunText(std::string_view text, std::size_t kept, std::string_view face);

}  // namespace corvane
