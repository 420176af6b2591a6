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

#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/picture.h"
#include "corvane/renderer/rect.h"

namespace corvane {

class Canvas {
public:
    virtual ~Canvas() = default;

    Font font;
    Brush brush;
    // Text is drawn turned by this many degrees counter-clockwise about the
    // middle of its cell; it is measured as if it were not turned.
    int rotation = 0;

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

    // Shapes in a colour of their own; clNone paints nothing.
    // Fills left <= x < right, top <= y < bottom.
    virtual void fillRect(const TRect& rect, TColor color) = 0;
    // A line one pixel wide from (x1, y1) to (x2, y2), the end point excluded.
    virtual void drawLine(int x1, int y1, int x2, int y2, TColor color) = 0;

    // A picture file by its path, or a picture compiled into the program by
    // its name: null when there is none; a file or resource that exists but
    // is not a readable picture throws InvalidPictureError.
    virtual PicturePtr loadPictureFile(std::string_view path) = 0;
    virtual PicturePtr loadPictureResource(std::string_view name) = 0;
    // Draws the picture scaled into the rectangle, at its own size when the
    // rectangle has it; transparent parts leave the canvas as it was.
    virtual void drawPicture(const Picture& picture, const TRect& rect) = 0;
    // Covers the area with copies of the picture, row by row from its
    // top-left corner, cut off at the area's edges.
    virtual void tilePicture(const Picture& picture, const TRect& area) = 0;
    // The desktop's icon for a file, a folder, a file type or a standard
    // icon number: looked up, drawn at x, y when draw is set (scaled by scale
    // when stretch is set), and its unscaled size given, 16 x 16 or, when
    // large, 32 x 32.
    virtual IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw,
                                    bool stretch, double scale) = 0;

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;
};

}  // namespace corvane
