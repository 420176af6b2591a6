// Pixel arithmetic that saturates instead of overflowing. Markup can ask for
// any font size and rectangles can lie anywhere, so sums of widths and
// heights must stay defined whatever the input.
#pragma once

#include <algorithm>
#include <cmath>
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

// The nearest whole number of pixels, halves to the even neighbour whatever
// the floating-point rounding mode; bounded to 32 bits first, so that the
// conversion is defined, and 0 for a value that is not a number.
inline std::int32_t RoundPixels(double value) {
    if (std::isnan(value)) return 0;
    const double bounded = std::clamp(value, double{std::numeric_limits<std::int32_t>::min()},
                                      double{std::numeric_limits<std::int32_t>::max()});
    const double below = std::floor(bounded);
    const double fraction = bounded - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
    return static_cast<std::int32_t>(up ? below + 1.0 : below);
}

}  // namespace corvane
