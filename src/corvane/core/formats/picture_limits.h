// The limits every picture is held to, whatever its format, checked before
// anything is allocated: at most 32768 pixels a side and 2^26 pixels in all
// (256 MiB decoded). Files are read whole, and 512 MiB leaves room for any
// file of such a picture.
#pragma once

#include <cstdint>

#include "corvane/renderer/picture.h"

namespace corvane {

constexpr std::int64_t MaxPictureSide = 32768;
constexpr std::int64_t MaxPicturePixels = std::int64_t{1} << 26;
constexpr std::int64_t MaxPictureFileBytes = std::int64_t{1} << 29;

// Throws InvalidPictureError unless the condition holds.
inline void RequireValidPicture(bool condition) {
    if (!condition) throw InvalidPictureError();
}

inline void RequirePictureSize(std::int64_t width, std::int64_t height) {
    RequireValidPicture(width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
                        width * height <= MaxPicturePixels);
}

}  // namespace corvane
