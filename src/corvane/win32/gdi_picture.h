// A picture of the Win32 platform: a 32-bit top-down DIB section in
// premultiplied ARGB, drawn with AlphaBlend so that its transparent parts
// leave the surface as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/win32/dib_section.h"
#include "corvane/win32/windows_api.h"
#include "corvane/renderer/picture.h"
#include "corvane/renderer/rect.h"

namespace corvane {

class GdiPicture : public Picture {
public:
    // `pixels` are premultiplied ARGB32 (0xAARRGGBB), width x height of them,
    // rows top-down, as a decoded bitmap gives them. Throws
    // InvalidPictureError for a size beyond the picture limits, and
    // std::invalid_argument when the pixels do not fill the size.
    GdiPicture(std::string name, int width, int height, const std::vector<std::uint32_t>& pixels);
    // Takes the bitmap over as it is.
    GdiPicture(std::string name, DibSection bitmap);

    int width() const override { return bitmap_.width(); }
    int height() const override { return bitmap_.height(); }
    HBITMAP handle() const { return bitmap_.handle(); }
    const std::uint32_t* pixels() const { return bitmap_.pixels(); }

private:
    DibSection bitmap_;
};

// Draws the picture scaled into the rectangle, at its own size when the
// rectangle has it, blended over what is there. An empty or inverted
// rectangle draws nothing.
void DrawGdiPicture(HDC dc, const GdiPicture& picture, const TRect& rect);

// Covers the area with copies of the picture at its size, row by row from the
// area's top-left corner, cut off at the area's edges. Only the copies that
// the device context's clip box shows are drawn.
void TileGdiPicture(HDC dc, const GdiPicture& picture, const TRect& area);

}  // namespace corvane
