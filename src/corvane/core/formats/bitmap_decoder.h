// Windows bitmap files (bytes starting with "BM"), decoded strictly: every
// header field is checked before anything is allocated, and any
// inconsistency makes the picture invalid. Accepted are the OS/2 core
// header (12 bytes: 1, 4, 8 or 24 bits a pixel, uncompressed, a full palette
// of three-byte entries) and the Windows headers of 40, 52, 56, 108 and 124
// bytes with
//
//   bits  compression
//   1 4 8 BI_RGB, through a palette of biClrUsed entries (0: 2^bits)
//   8     BI_RLE8, bottom-up or top-down
//   4     BI_RLE4, bottom-up only
//   16    BI_RGB (5-5-5) or BI_BITFIELDS
//   24    BI_RGB
//   32    BI_RGB (8-8-8, the top byte unused) or BI_BITFIELDS
//
// Bit-field masks come from the header, or from the 12 bytes after a 40-byte
// header; the red, green and blue masks must be non-zero, each a single run
// of bits within the pixel, none overlapping another. An alpha mask (headers
// of 56 bytes and more) may be zero, meaning opaque; only bit-field pictures
// have alpha. A channel of n bits scales to 0..255, rounded to the nearest.
//
// A picture keeps to the limits of picture_limits.h. The palette must lie between the headers and the
// pixel data, the pixel data inside the file; uncompressed rows are padded to
// four bytes and must all be there. A pixel whose palette index lies past
// the palette makes the picture invalid. Run-length data ends at biSizeImage
// bytes when that is set, else at the end of the file; a run, an absolute run
// or a delta that would leave the picture or read past the data is an error.
// The end-of-bitmap code may be missing when the data ends between two codes.
// Pixels the runs skip (deltas, early line and bitmap ends) are transparent.
// The file size field and, for uncompressed pictures, biSizeImage are not
// checked (writers often get them wrong); colour spaces and ICC profiles of
// the larger headers are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane {

// A decoded picture: premultiplied 0xAARRGGBB pixels, rows from the top.
struct DecodedBitmap {
    using Pixel = std::uint32_t;
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel* row(int y) {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

struct BitmapSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const BitmapSize& a, const BitmapSize& b) {
        return a.width == b.width && a.height == b.height;
    }
};

// Throws InvalidPictureError for anything the rules above refuse.
DecodedBitmap DecodeWindowsBitmap(std::string_view bytes);

// The size the headers at the start of a bitmap declare, checked as far as
// the headers alone allow (the rest is checked when the picture is decoded).
// Throws InvalidPictureError as DecodeWindowsBitmap does.
BitmapSize WindowsBitmapSize(std::string_view header);

}  // namespace corvane
