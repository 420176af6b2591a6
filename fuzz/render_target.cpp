// The markup renderer on the fixed metrics, where every layout can be
// checked without a display. The first eight bytes choose the run: the
// rectangle's width and height (0 to 255 each), the font's size (1 to 32
// points), the mode (painting, hit testing the point, or measuring only),
// the point, the picture scale and the switches; the rest is the markup. The
// fixed canvas knows picture files "a.bmp" (16 x 16), "big.bmp" (4000 x
// 3000), "bad.bmp" (not a picture) and the program picture "LOGO"; an image
// list of four 16 x 16 pictures stands for "idx:". A markup either draws, or
// ends with the invalid-picture error; the canvas is left with the font and
// brush it came with; and a line cut with an ellipsis ends within the room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/fixed_canvas.h"
#include "corvane/renderer/picture.h"

namespace {

constexpr std::size_t HeaderBytes = 8;

corvane::DrawMarkupOptions OptionsFrom(const std::uint8_t* header, const corvane::ImageList& images) {
    const int x = header[4];
    const int y = header[5];
    corvane::DrawMarkupOptions options = header[3] % 3 == 1
                                             ? corvane::DrawMarkupOptions::HitTest(&images, x, y)
                                             : corvane::DrawMarkupOptions::Painting(&images, corvane::clBlue);
    options.measureOnly = header[3] % 3 == 2;
    options.imageScale = 0.25 * (header[6] % 16 + 1);
    options.stretchImages = (header[7] & 1) != 0;
    options.ignoreColors = (header[7] & 2) != 0;
    options.blinkVisible = (header[7] & 4) != 0;
    options.elide = (header[7] & 8) != 0;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HeaderBytes) return 0;
    static const corvane::FixedImageList images(16, 16, 4);
    corvane::FixedCanvas canvas;
    canvas.metrics().addPictureFile("a.bmp", 16, 16);
    canvas.metrics().addPictureFile("big.bmp", 4000, 3000);
    canvas.metrics().addBrokenPictureFile("bad.bmp");
    canvas.metrics().addPictureResource("LOGO", 32, 32);
    canvas.font.setSize(data[2] % 32 + 1);
    canvas.brush.setColor(corvane::clWhite);
    const corvane::Font entryFont = canvas.font;
    const corvane::TRect rect{0, 0, data[0], data[1]};
    const std::string_view markup(reinterpret_cast<const char*>(data) + HeaderBytes, size - HeaderBytes);
    corvane::DrawMarkupResult result;
    try {
        corvane::DrawMarkup(canvas, markup, rect, OptionsFrom(data, images), result);
    } catch (const corvane::InvalidPictureError&) {
        // A broken picture file ends the call; the canvas is restored all the same.
    }
    if (canvas.font != entryFont || canvas.brush.color() != corvane::clWhite || result.maxWidth < 0 ||
        result.totalHeight < 0 || (result.elided && result.maxWidth > rect.width() - 1))
        std::abort();
    return 0;
}
