// A rectangle of canvas pixels; right and bottom are exclusive.
#pragma once

#include <cstdint>

#include "corvane/renderer/pixels.h"

namespace corvane {

struct TRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Saturated, so that a rectangle spanning the whole coordinate range has a
    // width too.
    std::int32_t width() const { return ClampPixels(static_cast<std::int64_t>(right) - left); }
    std::int32_t height() const { return ClampPixels(static_cast<std::int64_t>(bottom) - top); }
    friend bool operator==(const TRect& a, const TRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
};

}  // namespace corvane
