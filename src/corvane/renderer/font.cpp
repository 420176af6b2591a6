#include "corvane/renderer/font.h"

#include <cstdint>
#include <limits>

namespace corvane {
namespace {

// a * b / c rounded half away from zero, saturated symmetrically so that the
// result can always be negated.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t product = a * b;
    std::int64_t half = c / 2;
    std::int64_t result = product >= 0 ? (product + half) / c : (product - half) / c;
    if (result > limit) return static_cast<std::int32_t>(limit);
    if (result < -limit) return static_cast<std::int32_t>(-limit);
    return static_cast<std::int32_t>(result);
}

}  // namespace

std::int32_t Font::size() const {
    return -MulDiv(height, 72, ScreenPixelsPerInch);
}

void Font::setSize(std::int32_t points) {
    height = -MulDiv(points, ScreenPixelsPerInch, 72);
}

}  // namespace corvane
