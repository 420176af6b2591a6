// Canvas coordinates as GDI takes them. Run rectangles can lie anywhere, and
// GDI keeps device coordinates in 27 bits; coordinates are held far beyond
// any device but within that range.
#pragma once

#include <algorithm>
#include <cstdint>

#include "corvane/win32/windows_api.h"
#include "corvane/renderer/rect.h"

namespace corvane {

constexpr std::int64_t GdiCoordinateLimit = std::int64_t{1} << 24;

inline int ToGdiCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -GdiCoordinateLimit, GdiCoordinateLimit));
}

inline RECT ToGdiRect(const TRect& rect) {
    return {ToGdiCoordinate(rect.left), ToGdiCoordinate(rect.top), ToGdiCoordinate(rect.right),
            ToGdiCoordinate(rect.bottom)};
}

}  // namespace corvane
