#include "corvane/core/formats/bitmap_decoder.h"

#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "corvane/core/formats/picture_limits.h"

namespace corvane {
namespace {

using Pixel = DecodedBitmap::Pixel;

Pixel Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

Pixel Premultiplied(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
    // c * alpha / 255, rounded as Qt's and the desktop's blending rounds it.
    const auto scale = [alpha](std::uint32_t c) {
        const std::uint32_t t = c * alpha;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return alpha << 24 | scale(red) << 16 | scale(green) << 8 | scale(blue);
}

// The bytes of a file, read little-endian; a read past the end rejects the
// picture rather than reading on.
class FileView {
public:
    explicit FileView(std::string_view bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {}

    std::uint64_t size() const { return size_; }
    bool holds(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    const std::uint8_t* at(std::uint64_t offset, std::uint64_t count) const {
        RequireValidPicture(holds(offset, count));
        return data_ + offset;
    }
    std::uint8_t u8(std::uint64_t offset) const { return *at(offset, 1); }
    std::uint16_t u16(std::uint64_t offset) const {
        const std::uint8_t* bytes = at(offset, 2);
        return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    }
    std::uint32_t u32(std::uint64_t offset) const {
        const std::uint8_t* bytes = at(offset, 4);
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
};

// ---- Windows bitmaps: the headers ----

constexpr std::uint64_t FileHeaderBytes = 14;
constexpr std::uint32_t CoreHeaderBytes = 12;
constexpr std::uint32_t InfoHeaderBytes = 40;
constexpr std::uint64_t TrailingMaskBytes = 12;

enum class Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// The fields of either kind of info header, as they are in the file.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
};

bool IsKnownHeaderSize(std::uint32_t size) {
    for (std::uint32_t known : {CoreHeaderBytes, InfoHeaderBytes, 52u, 56u, 108u, 124u}) {
        if (size == known) return true;
    }
    return false;
}

InfoHeader ReadInfoHeader(const FileView& file) {
    InfoHeader info;
    info.size = file.u32(FileHeaderBytes);
    RequireValidPicture(IsKnownHeaderSize(info.size) && file.holds(FileHeaderBytes, info.size));
    const std::uint64_t at = FileHeaderBytes;
    if (info.size == CoreHeaderBytes) {
        info.width = file.u16(at + 4);
        info.height = file.u16(at + 6);
        info.planes = file.u16(at + 8);
        info.bitCount = file.u16(at + 10);
        return info;
    }
    info.width = file.i32(at + 4);
    info.height = file.i32(at + 8);
    info.planes = file.u16(at + 12);
    info.bitCount = file.u16(at + 14);
    info.compression = file.u32(at + 16);
    info.sizeImage = file.u32(at + 20);
    info.colorsUsed = file.u32(at + 32);
    return info;
}

// In 64 bits, so that -INT_MIN is a height like any other, and too large.
std::int64_t Rows(const InfoHeader& info) {
    return info.height < 0 ? -info.height : info.height;
}

// Whether the bit count and the compression go together, as the table in
// the header has it. The core header has no compression field and knows no
// 16- or 32-bit pixels.
bool IsValidEncoding(const InfoHeader& info, bool topDown) {
    const std::uint32_t bits = info.bitCount;
    if (info.size == CoreHeaderBytes) return bits == 1 || bits == 4 || bits == 8 || bits == 24;
    switch (static_cast<Compression>(info.compression)) {
        case Compression::Rgb:
            return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case Compression::Rle8:
            return bits == 8;
        case Compression::Rle4:
            return bits == 4 && !topDown;
        case Compression::BitFields:
            return bits == 16 || bits == 32;
    }
    return false;
}

int LowestBit(std::uint32_t mask) {
    int bit = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++bit;
    }
    return bit;
}

// One run of set bits, inside a pixel of bitCount bits.
bool IsChannelMask(std::uint32_t mask, std::uint32_t bitCount) {
    if (mask == 0 || (bitCount < 32 && (mask >> bitCount) != 0)) return false;
    const std::uint32_t run = mask >> LowestBit(mask);
    return (run & (run + 1)) == 0;
}

// Red, green, blue and alpha, in that order.
using ChannelMasks = std::array<std::uint32_t, 4>;

ChannelMasks DefaultMasks(std::uint32_t bitCount) {
    if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

// The masks of a bit-field picture: in the header from 52 bytes on (alpha
// from 56), else in the 12 bytes that follow a 40-byte header.
ChannelMasks ReadMasks(const FileView& file, const InfoHeader& info) {
    const std::uint64_t at = FileHeaderBytes + InfoHeaderBytes;
    ChannelMasks masks{file.u32(at), file.u32(at + 4), file.u32(at + 8), 0};
    if (info.size >= 56) masks[3] = file.u32(at + 12);
    const auto [red, green, blue, alpha] = masks;
    RequireValidPicture(IsChannelMask(red, info.bitCount) && IsChannelMask(green, info.bitCount) &&
                        IsChannelMask(blue, info.bitCount) &&
                        (alpha == 0 || IsChannelMask(alpha, info.bitCount)));
    RequireValidPicture((red & green) == 0 && (red & blue) == 0 && (green & blue) == 0 &&
                        (alpha & (red | green | blue)) == 0);
    return masks;
}

// Where everything of a bitmap file is, every field checked against the
// others and against the size of the file.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::uint32_t bitCount = 0;
    Compression compression = Compression::Rgb;
    ChannelMasks masks{};
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteCount = 0;  // 0 above 8 bits, whose optional palette is skipped
    std::uint64_t paletteEntryBytes = 4;
    std::uint64_t pixelOffset = 0;
    std::uint64_t pixelEnd = 0;
    std::uint64_t stride = 0;  // the bytes of an uncompressed row
};

// Checks the palette and the pixel data's place: the palette between the
// headers and the pixels, the pixels inside the file; uncompressed rows all
// there, run-length data ending within the file.
void PlacePaletteAndPixels(const FileView& file, const InfoHeader& info, std::uint64_t headersEnd,
                           BitmapLayout& layout) {
    std::uint64_t entries = info.colorsUsed;
    if (layout.bitCount <= 8) {
        const std::uint64_t fullPalette = std::uint64_t{1} << layout.bitCount;
        RequireValidPicture(entries <= fullPalette);
        if (entries == 0) entries = fullPalette;
        layout.paletteCount = static_cast<std::uint32_t>(entries);
    }
    layout.paletteOffset = headersEnd;
    const std::uint64_t paletteEnd = headersEnd + entries * layout.paletteEntryBytes;
    layout.pixelOffset = file.u32(10);
    RequireValidPicture(paletteEnd <= layout.pixelOffset && layout.pixelOffset < file.size());
    if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
        layout.pixelEnd = info.sizeImage != 0 ? layout.pixelOffset + info.sizeImage : file.size();
        RequireValidPicture(layout.pixelEnd <= file.size());
        return;
    }
    const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * layout.bitCount;
    layout.stride = (rowBits + 31) / 32 * 4;
    RequireValidPicture(
        file.holds(layout.pixelOffset, layout.stride * static_cast<std::uint64_t>(layout.height)));
    layout.pixelEnd = layout.pixelOffset + layout.stride * static_cast<std::uint64_t>(layout.height);
}

// The info header, checked as far as it goes alone.
InfoHeader ReadCheckedInfoHeader(const FileView& file) {
    RequireValidPicture(file.holds(0, FileHeaderBytes) && file.u8(0) == 'B' && file.u8(1) == 'M');
    const InfoHeader info = ReadInfoHeader(file);
    RequirePictureSize(info.width, Rows(info));
    RequireValidPicture(info.planes == 1 && IsValidEncoding(info, info.height < 0));
    return info;
}

BitmapLayout ReadLayout(const FileView& file) {
    const InfoHeader info = ReadCheckedInfoHeader(file);
    const std::int64_t rows = Rows(info);

    BitmapLayout layout;
    layout.width = static_cast<int>(info.width);
    layout.height = static_cast<int>(rows);
    layout.topDown = info.height < 0;
    layout.bitCount = info.bitCount;
    layout.compression = static_cast<Compression>(info.compression);
    layout.paletteEntryBytes = info.size == CoreHeaderBytes ? 3 : 4;
    layout.masks = DefaultMasks(info.bitCount);
    std::uint64_t headersEnd = FileHeaderBytes + info.size;
    if (layout.compression == Compression::BitFields) {
        if (info.size == InfoHeaderBytes) headersEnd += TrailingMaskBytes;
        layout.masks = ReadMasks(file, info);
    }
    PlacePaletteAndPixels(file, info, headersEnd, layout);
    return layout;
}

// ---- Windows bitmaps: the pixels ----

// A channel of a bit-field pixel, scaled from its own range to 0..255. A
// channel without bits, the alpha of most pictures, reads as full.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask), shift_(mask == 0 ? 0 : LowestBit(mask)) {
        max_ = mask >> shift_;
    }
    int value(std::uint32_t pixel) const {
        if (max_ == 0) return 255;
        const std::uint64_t raw = (pixel & mask_) >> shift_;
        return static_cast<int>((raw * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_;
    int shift_;
    std::uint64_t max_ = 0;
};

// The colours a pixel's bits stand for: a palette entry, or channels under
// their masks, premultiplied as the picture keeps them.
class BitmapColors {
public:
    BitmapColors(const FileView& file, const BitmapLayout& layout)
        : red_(layout.masks[0]), green_(layout.masks[1]), blue_(layout.masks[2]), alpha_(layout.masks[3]) {
        palette_.reserve(layout.paletteCount);
        for (std::uint32_t entry = 0; entry < layout.paletteCount; ++entry) {
            const std::uint8_t* bgr = file.at(layout.paletteOffset + entry * layout.paletteEntryBytes, 3);
            palette_.push_back(Opaque(bgr[2], bgr[1], bgr[0]));
        }
    }

    Pixel indexed(std::uint32_t index) const {
        RequireValidPicture(index < palette_.size());
        return palette_[index];
    }
    Pixel fromBits(std::uint32_t pixel) const {
        return Premultiplied(red_.value(pixel), green_.value(pixel), blue_.value(pixel), alpha_.value(pixel));
    }

private:
    std::vector<Pixel> palette_;
    Channel red_;
    Channel green_;
    Channel blue_;
    Channel alpha_;
};

// The picture's row for a row of the file, the first of which is the bottom
// one unless the picture is top-down.
Pixel* PictureLine(DecodedBitmap& image, const BitmapLayout& layout, int fileRow) {
    const int y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
    return image.row(y);
}

std::uint32_t PaletteIndex(const std::uint8_t* bits, int x, std::uint32_t bitCount) {
    const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitCount;
    const std::uint32_t shift = 8 - bitCount - static_cast<std::uint32_t>(bit % 8);
    return (std::uint32_t{bits[bit / 8]} >> shift) & ((1u << bitCount) - 1);
}

void DecodeRow(const std::uint8_t* bits, Pixel* line, const BitmapLayout& layout,
               const BitmapColors& colors) {
    const auto pixels = static_cast<std::size_t>(layout.width);
    switch (layout.bitCount) {
        case 16:
            for (std::size_t x = 0; x < pixels; ++x) {
                line[x] = colors.fromBits(std::uint32_t{bits[2 * x]} | std::uint32_t{bits[2 * x + 1]} << 8);
            }
            return;
        case 24:
            for (std::size_t x = 0; x < pixels; ++x) {
                line[x] = Opaque(bits[3 * x + 2], bits[3 * x + 1], bits[3 * x]);
            }
            return;
        case 32:
            for (std::size_t x = 0; x < pixels; ++x) {
                const std::uint8_t* pixel = bits + 4 * x;
                line[x] = colors.fromBits(std::uint32_t{pixel[0]} | std::uint32_t{pixel[1]} << 8 |
                                          std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[3]} << 24);
            }
            return;
        default:
            for (int x = 0; x < layout.width; ++x) {
                line[x] = colors.indexed(PaletteIndex(bits, x, layout.bitCount));
            }
    }
}

void DecodeUncompressed(const FileView& file, const BitmapLayout& layout, const BitmapColors& colors,
                        DecodedBitmap& image) {
    for (int row = 0; row < layout.height; ++row) {
        const std::uint8_t* bits =
            file.at(layout.pixelOffset + static_cast<std::uint64_t>(row) * layout.stride, layout.stride);
        DecodeRow(bits, PictureLine(image, layout, row), layout, colors);
    }
}

// Run-length codes, read in pairs from the pixel data, move a cursor through
// the rows of the file: a run repeats one byte (RLE8) or a pair of indices
// (RLE4); escapes end the line, end the bitmap, move by a delta or give
// indices as they are, padded to an even number of bytes. The cursor may stand
// at the right edge of a row and, after the last line end, below the last
// row, but no code may write or move it past those.
class RunLengthDecoder {
public:
    RunLengthDecoder(const FileView& file, const BitmapLayout& layout, const BitmapColors& colors,
                     DecodedBitmap& image)
        : file_(file),
          layout_(layout),
          colors_(colors),
          image_(image),
          nibbles_(layout.compression == Compression::Rle4),
          position_(layout.pixelOffset) {}

    // Data that ends between two codes ends the bitmap as its end code would.
    void decode() {
        while (position_ < layout_.pixelEnd) {
            const std::uint8_t count = next();
            const std::uint8_t code = next();
            if (count > 0) {
                run(count, code);
                continue;
            }
            switch (code) {
                case EndOfLine:
                    RequireValidPicture(row_ < layout_.height);
                    ++row_;
                    x_ = 0;
                    break;
                case EndOfBitmap:
                    return;
                case Delta:
                    delta();
                    break;
                default:
                    absolute(code);
            }
        }
    }

private:
    static constexpr std::uint8_t EndOfLine = 0;
    static constexpr std::uint8_t EndOfBitmap = 1;
    static constexpr std::uint8_t Delta = 2;

    std::uint8_t next() {
        RequireValidPicture(position_ < layout_.pixelEnd);
        return file_.u8(position_++);
    }

    // The line to write count pixels on from the cursor, when they fit.
    Pixel* lineFor(int count) {
        RequireValidPicture(row_ < layout_.height && count <= layout_.width - x_);
        return PictureLine(image_, layout_, row_);
    }

    // The colour of a pixel of a run or an absolute run from its byte: the
    // byte itself, or in four bits its high nibble first, then its low one.
    Pixel colorOf(std::uint8_t byte, int pixel) const {
        if (!nibbles_) return colors_.indexed(byte);
        return colors_.indexed(pixel % 2 == 0 ? std::uint32_t{byte} >> 4 : std::uint32_t{byte} & 0x0F);
    }

    void run(int count, std::uint8_t value) {
        Pixel* line = lineFor(count);
        for (int pixel = 0; pixel < count; ++pixel) line[x_++] = colorOf(value, pixel);
    }

    void absolute(int count) {
        Pixel* line = lineFor(count);
        const std::uint64_t bytes =
            nibbles_ ? (static_cast<std::uint64_t>(count) + 1) / 2 : static_cast<std::uint64_t>(count);
        const std::uint64_t padded = bytes + bytes % 2;
        RequireValidPicture(padded <= layout_.pixelEnd - position_);
        const std::uint8_t* data = file_.at(position_, padded);
        for (int pixel = 0; pixel < count; ++pixel) {
            line[x_++] = colorOf(data[nibbles_ ? pixel / 2 : pixel], pixel);
        }
        position_ += padded;
    }

    void delta() {
        const int right = next();
        const int down = next();
        RequireValidPicture(down < layout_.height - row_ && right <= layout_.width - x_);
        x_ += right;
        row_ += down;
    }

    const FileView& file_;
    const BitmapLayout& layout_;
    const BitmapColors& colors_;
    DecodedBitmap& image_;
    bool nibbles_;
    std::uint64_t position_;
    int x_ = 0;
    int row_ = 0;
};

}  // namespace

BitmapSize WindowsBitmapSize(std::string_view header) {
    const InfoHeader info = ReadCheckedInfoHeader(FileView(header));
    return {static_cast<int>(info.width), static_cast<int>(Rows(info))};
}

// Run-length pictures start transparent: the pixels their runs skip stay so.
DecodedBitmap DecodeWindowsBitmap(std::string_view bytes) {
    const FileView file(bytes);
    const BitmapLayout layout = ReadLayout(file);
    const BitmapColors colors(file, layout);
    DecodedBitmap image;
    image.width = layout.width;
    image.height = layout.height;
    try {
        image.pixels.assign(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height),
                            0);
    } catch (const std::bad_alloc&) {
        throw InvalidPictureError();
    }
    if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
        RunLengthDecoder(file, layout, colors, image).decode();
    } else {
        DecodeUncompressed(file, layout, colors, image);
    }
    return image;
}

}  // namespace corvane
