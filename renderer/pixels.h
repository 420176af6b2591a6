// Pixel arithmetic that saturates instead of overflowing. Markup can ask for
// any font size and rectangles can lie anywhere, so sums of widths and
// heights must stay defined whatever the input.
#pragma once

#include <cstdint>
#include <limits>

namespace corvane {

inline std::int32_t ClampPixels(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

inline std::int32_t AddPixels(std::int32_t a, std::int64_t b) {
    return ClampPixels(a + b);
}
inline std::int32_t SubtractPixels(std::int32_t a, std::int64_t b) {
    return ClampPixels(a - b);
}

}  // namespace corvane
