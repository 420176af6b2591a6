// The Windows bitmap decoder: any bytes either decode or are refused as an
// invalid picture, and a picture that decodes has the size its headers
// declare.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "corvane/core/formats/bitmap_decoder.h"
#include "corvane/renderer/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    corvane::DecodedBitmap image;
    try {
        image = corvane::DecodeWindowsBitmap(bytes);
    } catch (const corvane::InvalidPictureError&) {
        return 0;
    }
    const corvane::BitmapSize declared = corvane::WindowsBitmapSize(bytes);
    if (image.width <= 0 || !(declared == corvane::BitmapSize{image.width, image.height}) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        std::abort();
    return 0;
}
