/*
 * Holds pictures as premultiplied bitmaps and blends them into a device context, either stretched
 * to a rectangle or repeated across an area. Both ways select the bitmap into a temporary BitmapDc
 * and end in the same blend, which scales when the target's size differs from the picture's.
 */
#include "corvane/win32/gdi_picture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "corvane/core/formats/picture_limits.h"
#include "corvane/win32/gdi_coordinates.h"

namespace corvane {
namespace {

// Both checks come before the allocation, and the exact count keeps the copy within the bitmap.
DibSection CheckedBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
    RequirePictureSize(width, height);
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("the pixels do not fill the picture");
    }
    DibSection bitmap(width, height);
    std::copy(pixels.begin(), pixels.end(), bitmap.pixels());
    return bitmap;
}

void Blend(HDC dc, const RECT& target, HDC source, int width, int height) {
    // A constant alpha of 255 leaves the transparency to each pixel's own alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, 0,
               0, width, height, blend);
}

// The first of a row or column of copies that reaches into the visible part.
std::int64_t FirstCopy(std::int64_t start, std::int64_t visibleStart, std::int64_t step) {
    // Start 10, visible from 57, step 20: 47 / 20 * 20 = 40, so the first copy lies at 50 and
    // covers 57. The visible start must not lie before the start.
    return start + (visibleStart - start) / step * step;
}

}  // namespace

GdiPicture::GdiPicture(std::string name, int width, int height, const std::vector<std::uint32_t>& pixels)
    : Picture(std::move(name)), bitmap_(CheckedBitmap(width, height, pixels)) {}

GdiPicture::GdiPicture(std::string name, DibSection bitmap)
    : Picture(std::move(name)), bitmap_(std::move(bitmap)) {}

void DrawGdiPicture(HDC dc, const GdiPicture& picture, const TRect& rect) {
    const RECT target = ToGdiRect(rect);
    if (target.left >= target.right || target.top >= target.bottom) return;
    const BitmapDc source(picture.handle());
    Blend(dc, target, source.handle(), picture.width(), picture.height());
}

void TileGdiPicture(HDC dc, const GdiPicture& picture, const TRect& area) {
    const RECT target = ToGdiRect(area);
    RECT box{};
    RECT visible{};
    // Copies outside the clip box are skipped; with nothing visible, it returns before any state
    // is saved.
    if (GetClipBox(dc, &box) == ERROR || !IntersectRect(&visible, &target, &box)) return;
    const int width = picture.width();
    const int height = picture.height();
    const int saved = SaveDC(dc);
    // Copies are drawn whole and cut here at the area's edges. They stay aligned to the area's
    // corner, so partial repaints match up.
    IntersectClipRect(dc, target.left, target.top, target.right, target.bottom);
    const BitmapDc source(picture.handle());
    for (std::int64_t y = FirstCopy(target.top, visible.top, height); y < visible.bottom; y += height) {
        for (std::int64_t x = FirstCopy(target.left, visible.left, width); x < visible.right; x += width) {
            const RECT copy{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                            static_cast<int>(y + height)};
            Blend(dc, copy, source.handle(), width, height);
        }
    }
    RestoreDC(dc, saved);
}

}  // namespace corvane
