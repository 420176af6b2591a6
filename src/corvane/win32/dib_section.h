// Device-independent bitmaps that GDI draws into and out of: 32 bits a pixel,
// rows top-down, premultiplied ARGB (0xAARRGGBB), as AlphaBlend takes them.
#pragma once

#include <cstdint>

#include "corvane/win32/windows_api.h"

namespace corvane {

// The format of such pixels, for GDI calls that create or copy them.
BITMAPINFO TopDownArgbFormat(int width, int height);

class DibSection {
public:
    // All pixels 0: black and fully transparent. Throws std::invalid_argument
    // unless both sides are positive, std::bad_alloc when GDI cannot make it.
    DibSection(int width, int height);
    ~DibSection();
    DibSection(DibSection&& other) noexcept;
    DibSection& operator=(DibSection&& other) noexcept;
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    HBITMAP handle() const { return handle_; }
    // width x height pixels, row by row from the top.
    std::uint32_t* pixels() { return pixels_; }
    const std::uint32_t* pixels() const { return pixels_; }

private:
    HBITMAP handle_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A memory device context with a bitmap selected into it, for as long as it
// lives: a bitmap can be selected into one device context at a time, so GDI
// calls that read or write the bitmap go through this. Throws std::bad_alloc
// when GDI cannot make the device context. Once it goes, what was drawn
// through it is in the bitmap's pixels.
class BitmapDc {
public:
    explicit BitmapDc(HBITMAP bitmap);
    ~BitmapDc();
    BitmapDc(const BitmapDc&) = delete;
    BitmapDc& operator=(const BitmapDc&) = delete;

    HDC handle() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace corvane
