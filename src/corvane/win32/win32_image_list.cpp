/*
 * Keeps a comctl32 image list and a vector of premultiplied pictures in step, so that one index
 * names the same picture in both. Adding fits the picture to the list's size, derives a
 * straight-alpha copy and a transparency mask for comctl32, and stores the fitted pixels beside
 * them. Each stored picture shares the list handle, so the native list lives on while anyone holds
 * one of its pictures.
 */
#include "corvane/win32/win32_image_list.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

namespace corvane {
namespace {

SharedImageList CreateImageList(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("an image list needs a positive picture size");
    // Room for four pictures at first, growing by four. The shared pointer destroys the list when
    // its last owner goes.
    const HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 4, 4);
    if (list == nullptr) throw std::bad_alloc();
    return SharedImageList(list, ImageList_Destroy);
}

// Image lists take colours with straight alpha, as icons carry them.
DibSection StraightAlpha(const DibSection& premultiplied) {
    DibSection straight(premultiplied.width(), premultiplied.height());
    const std::int64_t count = std::int64_t{premultiplied.width()} * premultiplied.height();
    const std::uint32_t* from = premultiplied.pixels();
    std::uint32_t* to = straight.pixels();
    for (std::int64_t index = 0; index < count; ++index) {
        const std::uint32_t alpha = from[index] >> 24;
        // Avoids dividing by zero; the pixel stays as the new DibSection had it.
        if (alpha == 0) continue;
        std::uint32_t pixel = alpha << 24;
        for (int shift : {0, 8, 16}) {
            const std::uint32_t channel = (from[index] >> shift) & 0xFF;
            // Adding half of alpha rounds to the nearest: channel 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. The cap holds a channel larger than its alpha within its byte.
            pixel |= std::min<std::uint32_t>((channel * 255 + alpha / 2) / alpha, 255) << shift;
        }
        to[index] = pixel;
    }
    return straight;
}

// Set where a pixel is fully transparent; rows of a monochrome bitmap are
// padded to 16 bits.
HBITMAP TransparencyMask(const DibSection& pixels) {
    const int width = pixels.width();
    const int height = pixels.height();
    // A width of 17 needs 17 bits, so (17 + 15) / 16 * 2 = 4 bytes a row.
    const std::size_t rowBytes = static_cast<std::size_t>((width + 15) / 16 * 2);
    std::vector<std::uint8_t> bits(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel =
                pixels.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)];
            if (pixel >> 24 != 0) continue;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
                static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return CreateBitmap(width, height, 1, 1, bits.data());
}

}  // namespace

ImageListPicture::ImageListPicture(std::string name, DibSection pixels, SharedImageList list, int index)
    : GdiPicture(std::move(name), std::move(pixels)), list_(std::move(list)), index_(index) {}

Win32ImageList::Win32ImageList(int width, int height)
    : width_(width), height_(height), list_(CreateImageList(width, height)) {}

int Win32ImageList::count() const {
    return static_cast<int>(pictures_.size());
}

PicturePtr Win32ImageList::picture(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return pictures_[static_cast<std::size_t>(index)];
}

int Win32ImageList::add(const GdiPicture& picture) {
    DibSection pixels = fitted(picture);
    const DibSection straight = StraightAlpha(pixels);
    const HBITMAP mask = TransparencyMask(pixels);
    if (mask == nullptr) throw std::bad_alloc();
    const int index = ImageList_Add(list_.get(), straight.handle(), mask);
    // ImageList_Add copies both bitmaps, so the mask can go at once, before the check that may
    // throw.
    DeleteObject(mask);
    if (index < 0) throw std::bad_alloc();
    // The index comctl32 gave equals the position appended to here, as long as both lists grow
    // only together.
    pictures_.push_back(std::make_shared<const ImageListPicture>("idx:" + std::to_string(index),
                                                                 std::move(pixels), list_, index));
    picturesChanged();
    return index;
}

DibSection Win32ImageList::fitted(const GdiPicture& picture) const {
    DibSection pixels(width_, height_);
    if (picture.width() == width_ && picture.height() == height_) {
        // Pixels of the right size are copied exactly; others are scaled by blending onto the new
        // surface.
        std::copy_n(picture.pixels(), std::int64_t{width_} * height_, pixels.pixels());
        return pixels;
    }
    const BitmapDc dc(pixels.handle());
    DrawGdiPicture(dc.handle(), picture, {0, 0, width_, height_});
    return pixels;
}

}  // namespace corvane
