#include "renderer/fixed_canvas.h"

#include <cstdint>
#include <cstdlib>

#include "renderer/pixels.h"
#include "renderer/text_encoding.h"

namespace corvane {
namespace {

// S: the font size in points, taken as a magnitude so that a negative size
// from markup cannot give negative extents.
std::int64_t PointSize(const Font& font) {
    return std::llabs(static_cast<std::int64_t>(font.size()));
}

}  // namespace

int FixedMetricsCanvas::textHeight(std::string_view) {
    return ClampPixels(2 * PointSize(font));
}

int FixedMetricsCanvas::textWidth(std::string_view text) {
    return ClampPixels(PointSize(font) * static_cast<std::int64_t>(CountMarkupCharacters(text)));
}

TRect FixedMetricsCanvas::measureText(std::string_view text, TRect rect) {
    rect.right = AddPixels(rect.left, textWidth(text));
    rect.bottom = AddPixels(rect.top, textHeight(text));
    return rect;
}

void FixedMetricsCanvas::drawText(std::string_view, const TRect&) {}

}  // namespace corvane
