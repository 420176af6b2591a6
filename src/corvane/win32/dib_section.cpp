/*
 * Owns GDI bitmaps whose pixels the program can also reach directly, and lends them to GDI through
 * a temporary memory device context. A BitmapDc must end before its bitmap is deleted or its
 * pixels are read.
 */
#include "corvane/win32/dib_section.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace corvane {

BITMAPINFO TopDownArgbFormat(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

DibSection::DibSection(int width, int height) : width_(width), height_(height) {
    // Checked before the format is built, where a negative height would be negated into a
    // bottom-up bitmap.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a bitmap needs a positive width and height");
    const BITMAPINFO info = TopDownArgbFormat(width, height);
    void* bits = nullptr;
    // GDI allocates the pixels along with the bitmap, so DeleteObject frees both.
    handle_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (handle_ == nullptr) throw std::bad_alloc();
    pixels_ = static_cast<std::uint32_t*>(bits);
}

DibSection::~DibSection() {
    if (handle_ != nullptr) DeleteObject(handle_);
}

DibSection::DibSection(DibSection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      pixels_(std::exchange(other.pixels_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

// The old bitmap passes to `other` and is deleted with it; self-assignment changes nothing.
DibSection& DibSection::operator=(DibSection&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(pixels_, other.pixels_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

BitmapDc::BitmapDc(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_ == nullptr) throw std::bad_alloc();
    previous_ = SelectObject(dc_, bitmap);
}

BitmapDc::~BitmapDc() {
    // GDI may batch drawing calls; flushing completes them before the pixels are read directly.
    GdiFlush();
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

}  // namespace corvane
