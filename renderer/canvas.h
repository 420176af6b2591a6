// The one seam between the renderer and a drawing surface. The renderer
// measures and draws only through this class, so that layout and painting
// use the same metrics, and so that a deterministic surface can stand in for
// a real one in tests and in the command-line tool.
//
// Texts are markup bytes: valid UTF-8 reads as UTF-8, any other byte as
// Windows-1252 (see text_encoding.h). Font and brush changes take effect at
// the next text operation.
#pragma once

#include <string_view>

#include "renderer/font.h"
#include "renderer/rect.h"

namespace corvane {

class Canvas {
public:
    virtual ~Canvas() = default;

    Font font;
    Brush brush;

    // Height of the text's extent in the current font: the font's height,
    // whatever the text.
    virtual int textHeight(std::string_view text) = 0;
    virtual int textWidth(std::string_view text) = 0;

    // The extent of a single line of text placed at the rectangle's top-left
    // corner: right becomes left + width and bottom becomes top + the line
    // height including the font's external leading. Tabs are expanded.
    virtual TRect measureText(std::string_view text, TRect rect) = 0;

    // Draws one line of text at the rectangle's left with its bottom on the
    // rectangle's bottom, tabs expanded, clipped to the rectangle. With a
    // solid brush the text's character cells are painted in the brush colour
    // first; with a clear brush the text has no background.
    virtual void drawText(std::string_view text, const TRect& rect) = 0;

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;
};

}  // namespace corvane
