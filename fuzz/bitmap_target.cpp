// The Windows bitmap decoder: any bytes either decode or are refused as an
// invalid picture, and a picture that decodes has the size its headers
// declare.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "corvane/platform/bitmap_decoder.h"
#include "corvane/renderer/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage image;
    try {
        image = corvane::DecodeWindowsBitmap(bytes);
    } catch (const corvane::InvalidPictureError&) {
        return 0;
    }
    if (image.isNull() || corvane::WindowsBitmapSize(bytes) != image.size()) std::abort();
    return 0;
}
