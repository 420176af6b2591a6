// Loading pictures: Windows bitmaps of every supported kind decoded pixel for
// pixel, a table of malformed bitmaps that must all be refused, damaged files
// that must never crash, the formats Qt reads, files on disk and pictures
// among the program's resources. Every file is made here, in code.
#include "corvane/qt/picture_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QLocale>
#include <QResource>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// Builds picture files in memory and checks what DecodePicture, LoadPictureResource and
// LoadPictureFile make of them. Helpers such as Paletted, Direct and RunLength fill a Bitmap, and
// WriteBitmap turns it into bytes without checking it, so good and broken files come from the same
// code. GoodBitmaps feeds both the exact pixel comparison and the damage tests, while each entry
// of BrokenFiles must raise InvalidPictureError. Pictures are compared as premultiplied pixels,
// top row first. For the loaders, ResourceFiles registers a resource tree made in memory, and
// PictureFiles writes into a temporary folder.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Clear = 0x00000000;

// Values of the header's compression field as Windows defines them. The broken cases write other
// values there as bare numbers.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitFields = 3;

// ---- Writing bitmaps ----

void PutLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    // The lowest byte goes first, so 0x0102 in two bytes becomes 02 01. Bytes above the given size
    // are dropped, and a negative height cast to unsigned keeps its two's complement form: -2 in
    // four bytes is FE FF FF FF.
    for (int byte = 0; byte < size; ++byte) bytes.append(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

// Takes int so that values above 0x7F can be listed without a cast each; only the low eight bits
// are kept.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values) bytes.append(static_cast<char>(value));
    return bytes;
}

// A bitmap file's fields, written as they are, consistent or not.
struct Bitmap {
    // Selects the layout: 12 is the old core header, 40 the usual one, 52 and 56 add room for
    // masks, and 108 and 124 are versions four and five. The defaults describe one uncompressed
    // pixel of 24 bits.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    // A negative height means that the rows are stored from the top down; otherwise the bottom row
    // comes first.
    std::int32_t height = 1;
    std::uint32_t planes = 1;
    std::uint32_t bitCount = 24;
    std::uint32_t compression = BiRgb;
    std::uint32_t sizeImage = 0;
    // Zero stands for a full palette at the depths that need one. The writer copies this count
    // without comparing it with the palette, which is how the broken cases make the two disagree.
    std::uint32_t colorsUsed = 0;
    // Red, green, blue and maybe alpha: in the header from 52 bytes on, as
    // many as fit, else in the bytes after it.
    std::vector<std::uint32_t> masks;
    std::vector<QRgb> palette;
    QByteArray gap;  // between the palette and the pixels
    QByteArray pixels;
    // Counted from the start of the file. Setting it moves no bytes, it just makes the file header
    // point elsewhere.
    std::optional<std::uint32_t> pixelOffset;  // else where the pixels are
};

// Writes the header that follows the 14-byte file header. Any size but 12 gets the 40 bytes of
// common fields, even a claimed size of 0 or 16, so in those cases the claim alone is wrong and
// not the fields behind it.
QByteArray InfoHeader(const Bitmap& bitmap) {
    QByteArray info;
    PutLittleEndian(info, bitmap.headerSize, 4);
    // The core header has two-byte sides and neither compression nor a colour count: 4 + 4 * 2 =
    // 12 bytes. Those members of the bitmap are therefore ignored here.
    if (bitmap.headerSize == 12) {
        PutLittleEndian(info, static_cast<std::uint32_t>(bitmap.width), 2);
        PutLittleEndian(info, static_cast<std::uint32_t>(bitmap.height), 2);
        PutLittleEndian(info, bitmap.planes, 2);
        PutLittleEndian(info, bitmap.bitCount, 2);
        return info;
    }
    PutLittleEndian(info, static_cast<std::uint32_t>(bitmap.width), 4);
    PutLittleEndian(info, static_cast<std::uint32_t>(bitmap.height), 4);
    PutLittleEndian(info, bitmap.planes, 2);
    PutLittleEndian(info, bitmap.bitCount, 2);
    PutLittleEndian(info, bitmap.compression, 4);
    PutLittleEndian(info, bitmap.sizeImage, 4);
    PutLittleEndian(info, 2835, 4);
    PutLittleEndian(info, 2835, 4);
    PutLittleEndian(info, bitmap.colorsUsed, 4);
    PutLittleEndian(info, 0, 4);
    for (std::uint32_t mask : bitmap.masks) {
        // After the common fields the header is 40 bytes long, so a 40-byte header takes no mask,
        // one of 52 bytes takes three and one of 56 takes the alpha mask as well.
        if (static_cast<std::uint32_t>(info.size()) + 4 <= bitmap.headerSize) PutLittleEndian(info, mask, 4);
    }
    // Padded to the size it claims, up to a size no true header reaches.
    while (static_cast<std::uint32_t>(info.size()) < std::min(bitmap.headerSize, 256u)) info.append('\0');
    return info;
}

// Joins file header, info header, masks, palette, gap and pixels in the order a bitmap file has
// them. The offset to the pixels comes from the sizes of the parts, so a case that changes a part
// stays consistent unless it sets pixelOffset itself.
QByteArray WriteBitmap(const Bitmap& bitmap) {
    const QByteArray info = InfoHeader(bitmap);
    QByteArray afterHeader;
    // Larger headers hold their masks inside, where InfoHeader has put them; writing them here too
    // would shift the palette and the pixels.
    if (bitmap.headerSize == 40) {
        for (std::uint32_t mask : bitmap.masks) PutLittleEndian(afterHeader, mask, 4);
    }
    for (QRgb color : bitmap.palette) {
        afterHeader.append(static_cast<char>(qBlue(color)));
        afterHeader.append(static_cast<char>(qGreen(color)));
        afterHeader.append(static_cast<char>(qRed(color)));
        // Palette entries are blue, green and red, followed by an unused byte in every layout but
        // the core header's, where an entry has three bytes.
        if (bitmap.headerSize != 12) afterHeader.append('\0');
    }
    afterHeader.append(bitmap.gap);
    // The file header has 14 bytes: two letters and three numbers of four bytes. A 24-bit picture
    // with a 40-byte header and no palette therefore has its pixels at 54.
    const auto pixelsAt = static_cast<std::uint32_t>(14 + info.size() + afterHeader.size());
    QByteArray file("BM");
    PutLittleEndian(file, pixelsAt + static_cast<std::uint32_t>(bitmap.pixels.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, bitmap.pixelOffset.value_or(pixelsAt), 4);
    return file + info + afterHeader + bitmap.pixels;
}

// Rows of pixel bytes as the file has them, each padded to four bytes with
// junk that shows up if the padding is read as pixels.
QByteArray Rows(std::initializer_list<std::initializer_list<int>> rows) {
    QByteArray bytes;
    for (const auto& row : rows) {
        // The padding below looks at the total length, which works because each earlier row
        // already ended on a multiple of four. A row of six bytes gets two bytes of junk.
        bytes += Bytes(row);
        while (bytes.size() % 4 != 0) bytes.append(static_cast<char>(0xA5));
    }
    return bytes;
}

// The bitmap is a copy, and the change is made after a helper has filled in matching fields. That
// lets a case spoil one field and leave the rest as they were.
template <typename Change>
QByteArray With(Bitmap bitmap, const Change& change) {
    change(bitmap);
    return WriteBitmap(bitmap);
}

// ---- Reading pixels back ----

using Pixels = std::vector<std::vector<QRgb>>;

// A row of an expected picture, a letter a pixel: R, G, B, W for white and
// "." for transparent.
std::vector<QRgb> Letters(std::string_view row) {
    // The letters and the colours below are matched by position, so both must be extended
    // together.
    constexpr std::string_view names = "RGBW";
    constexpr QRgb colors[] = {Red, Green, Blue, White};
    std::vector<QRgb> pixels;
    for (char letter : row) {
        // Any letter outside the list counts as transparent, not just the dot, so a mistyped
        // letter in an expected row reads as Clear.
        const std::size_t at = names.find(letter);
        pixels.push_back(at == std::string_view::npos ? Clear : colors[at]);
    }
    return pixels;
}

// For the premultiplied format pixel() gives the stored value without dividing by alpha.
// Half-transparent blue therefore reads as 0x80000080, and expected values have to be written that
// way.
Pixels PixelsOf(const QImage& image) {
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        pixels.emplace_back();
        for (int x = 0; x < image.width(); ++x) pixels.back().push_back(image.pixel(x, y));
    }
    return pixels;
}

// Premultiplied pixels in hexadecimal, a line a row, for readable failures.
std::string Hex(const Pixels& pixels) {
    std::string text;
    for (const auto& row : pixels) {
        for (QRgb pixel : row) {
            // Eight digits, a space and the terminating zero take exactly ten characters.
            char word[10];
            std::snprintf(word, sizeof word, "%08X ", pixel);
            text += word;
        }
        text += '\n';
    }
    return text;
}

// The format is checked as well because the pixel values mean something else in another format.
// Comparing text makes a failure show both pictures row by row, and a wrong size shows up as
// missing or extra words and lines.
void ExpectPicture(const QImage& image, const Pixels& expected) {
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(Hex(PixelsOf(image)), Hex(expected));
}

// ---- Good bitmaps ----

struct GoodBitmap {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    std::string name;
    QByteArray file;
    Pixels pixels;  // top row first
};

// Failures name the case, not its bytes.
void PrintTo(const GoodBitmap& bitmap, std::ostream* out) {
    *out << bitmap.name;
}

// Takes a plain function pointer, so the lambdas handed to it cannot capture anything.
std::vector<QRgb> Ramp(int entries, QRgb (*color)(int)) {
    std::vector<QRgb> palette;
    for (int entry = 0; entry < entries; ++entry) palette.push_back(color(entry));
    return palette;
}

Bitmap Paletted(std::uint32_t bitCount, std::vector<QRgb> palette, int width, int height, QByteArray pixels) {
    Bitmap bitmap;
    bitmap.bitCount = bitCount;
    bitmap.width = width;
    bitmap.height = height;
    // Read before the palette is moved away on the next line; the other way round the count could
    // come out as zero.
    bitmap.colorsUsed = static_cast<std::uint32_t>(palette.size());
    bitmap.palette = std::move(palette);
    bitmap.pixels = std::move(pixels);
    return bitmap;
}

// Without a palette or masks, for 16, 24 and 32 bits. The pixels must come padded already, as Rows
// leaves them, and a negative height is passed on as it is.
Bitmap Direct(std::uint32_t bitCount, int width, int height, QByteArray pixels) {
    Bitmap bitmap;
    bitmap.bitCount = bitCount;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels = std::move(pixels);
    return bitmap;
}

// Makes a single row. Where the masks end up depends on the header size: after a header of 40
// bytes, inside a larger one, and an alpha mask needs at least 56 bytes to fit.
Bitmap Fields(std::uint32_t headerSize, std::uint32_t bitCount, std::vector<std::uint32_t> masks, int width,
              QByteArray pixels) {
    Bitmap bitmap = Direct(bitCount, width, 1, std::move(pixels));
    bitmap.headerSize = headerSize;
    bitmap.compression = BiBitFields;
    bitmap.masks = std::move(masks);
    return bitmap;
}

// The palette has three colours, so index 3 is the first one past it. The codes are stored as
// given, without row padding, and sizeImage stays 0 unless a case sets it.
Bitmap RunLength(std::uint32_t compression, int width, int height, QByteArray codes) {
    Bitmap bitmap =
        Paletted(compression == BiRle8 ? 8 : 4, {Red, Green, Blue}, width, height, std::move(codes));
    bitmap.compression = compression;
    return bitmap;
}

Bitmap Core(std::uint32_t bitCount, std::vector<QRgb> palette, int width, int height, QByteArray pixels) {
    Bitmap bitmap = Paletted(bitCount, std::move(palette), width, height, std::move(pixels));
    bitmap.headerSize = 12;
    // A core header cannot store a count, so its palette is always the full one for the depth: two
    // entries for one bit, 256 for eight bits.
    bitmap.colorsUsed = 0;
    return bitmap;
}

// Each case is written to bytes here and carries its expected pixels from the top row down,
// although the data in most files starts with the bottom row. Every case is also raw material for
// the damage tests, so a new one is truncated and altered there without further work.
std::vector<GoodBitmap> GoodBitmaps() {
    std::vector<GoodBitmap> cases;
    const auto add = [&cases](std::string name, const Bitmap& bitmap, Pixels pixels) {
        cases.push_back({std::move(name), WriteBitmap(bitmap), std::move(pixels)});
    };

    // Bottom row first; pixels 10 to 15 of each row are set bits that no
    // pixel stands for.
    add("OneBit", Paletted(1, {Red, Blue}, 10, 2, Rows({{0x40, 0xBF}, {0x80, 0x7F}})),
        {Letters("BRRRRRRRRB"), Letters("RBRRRRRRBR")});
    // The high nibble is the left pixel: 0x01 0x2F gives 0, 1, 2. The last nibble, F, belongs to
    // no pixel, and although it lies past the three colours it must not make the file invalid.
    add("FourBitsThroughAShortPalette",
        Paletted(4, {Red, Green, Blue}, 3, 2, Rows({{0x22, 0x0F}, {0x01, 0x2F}})),
        {Letters("RGB"), Letters("BBR")});
    Bitmap fullPalette =
        Paletted(8, Ramp(256, [](int i) { return qRgb(i, 255 - i, i / 2); }), 3, 1, Rows({{0, 128, 255}}));
    // Zero has to be read as all 256 entries. Index 128 then gives red 128, green 127 and blue 64.
    fullPalette.colorsUsed = 0;
    add("EightBitsThroughTheFullPalette", fullPalette,
        {{qRgb(0, 255, 0), qRgb(128, 127, 64), qRgb(255, 0, 127)}});
    // Each pixel is stored as blue, green, red, so 56 34 12 is the colour 0x123456. The first row
    // listed is the bottom one.
    add("TwentyFourBits", Direct(24, 2, 2, Rows({{0xFF, 0, 0, 0x56, 0x34, 0x12}, {0, 0, 0xFF, 0, 0xFF, 0}})),
        {{Red, Green}, {Blue, 0xFF123456}});
    // The same picture as in the case before, with its rows swapped and the height negative.
    add("TopDown", Direct(24, 2, -2, Rows({{0, 0, 0xFF, 0, 0xFF, 0}, {0xFF, 0, 0, 0x56, 0x34, 0x12}})),
        {{Red, Green}, {Blue, 0xFF123456}});
    // Five bits a channel scale to 0..255: 16 becomes 132; the top bit is unused.
    add("SixteenBitsFiveFiveFive", Direct(16, 3, 1, Rows({{0x00, 0x7C, 0x10, 0x82, 0x1F, 0x00}})),
        {{Red, 0xFF008484, Blue}});
    // Green has six bits here: 0x0400 is 32 of 63, or 129.5 of 255, which must round up to 130,
    // 0x82. Cutting off the fraction would give 0x81.
    add("SixteenBitFieldsAfterTheHeader",
        Fields(40, 16, {0xF800, 0x07E0, 0x001F}, 3, Rows({{0x00, 0xF8, 0x00, 0x04, 0x1F, 0x00}})),
        {{Red, 0xFF008200, Blue}});
    // Four bits of alpha: 8 of 15 is 136 of 255, premultiplied into green.
    add("SixteenBitFieldsWithAlphaInAVersionFourHeader",
        Fields(108, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, 3, Rows({{0xF0, 0xF0, 0xF0, 0x80, 0xFF, 0x0F}})),
        {{Green, 0x88008800, Clear}});
    // The fourth bytes are 0x00 and 0x7F, and both pixels must still be opaque: without masks this
    // byte is not alpha.
    add("ThirtyTwoBitsWithTheTopByteUnused", Direct(32, 2, 1, Rows({{0, 0, 0xFF, 0x00, 0xFF, 0, 0, 0x7F}})),
        {{Red, Blue}});
    add("ThirtyTwoBitFieldsWithAlphaInAVersionFiveHeader",
        Fields(124, 32, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, 3,
               Rows({{0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0x80, 0x20, 0x40, 0x60, 0x00}})),
        {{Red, 0x80000080, Clear}});
    // Ten bits a channel: 512 of 1023 is 128 of 255.
    add("ThirtyTwoBitFieldsOfTenBits",
        Fields(52, 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 2,
               Rows({{0x00, 0x00, 0xF8, 0x3F, 0xFF, 0x03, 0x00, 0xC0}})),
        {{0xFFFF8000, Blue}});
    // An alpha mask of zero means there is no alpha. The pixel's top byte is 0, so treating it as
    // alpha would make the pixel vanish.
    add("ZeroAlphaMaskIsOpaque",
        Fields(56, 32, {0xFF0000, 0x00FF00, 0x0000FF, 0}, 1, Rows({{0x33, 0x22, 0x11, 0x00}})),
        {{0xFF112233}});

    // A run, an absolute run with its pad byte, line ends, a delta, the end.
    add("RunLengthEightBits",
        RunLength(BiRle8, 4, 3, Bytes({4, 0, 0, 0, 0, 3, 1, 2, 1, 0, 0, 0, 0, 2, 2, 0, 1, 2, 0, 1})),
        {Letters("..B."), Letters("GBG."), Letters("RRRR")});
    // After one red pixel the position is column 1 of the bottom row; the delta moves one right
    // and two up, so the green pixel lands at the right end of the top row. Whatever was skipped
    // stays transparent.
    add("RunLengthDeltaUpTheRows", RunLength(BiRle8, 3, 3, Bytes({1, 0, 0, 2, 1, 2, 1, 1, 0, 1})),
        {Letters("..G"), Letters("..."), Letters("R..")});
    // Top-down run-length data loads in eight bits, while the four-bit kind is among the broken
    // files as RunLengthFourTopDown.
    add("RunLengthTopDown", RunLength(BiRle8, 2, -2, Bytes({2, 0, 0, 0, 2, 1, 0, 1})),
        {Letters("RR"), Letters("GG")});
    add("RunLengthWithoutEndOfBitmap", RunLength(BiRle8, 2, 2, Bytes({2, 0, 0, 0, 2, 1})),
        {Letters("GG"), Letters("RR")});
    Bitmap sized = RunLength(BiRle8, 2, 2, Bytes({2, 0, 0, 0, 2, 1, 0xFF, 0}));
    // Six bytes end the data just before 0xFF, 0, a run of 255 pixels that would pass the right
    // edge. The file loads only if decoding stops at this size.
    sized.sizeImage = 6;
    add("RunLengthDataEndsAtTheImageSize", sized, {Letters("GG"), Letters("RR")});
    // Runs alternate the two nibbles, high first; five nibbles take three
    // bytes and a pad byte.
    add("RunLengthFourBits", RunLength(BiRle4, 5, 2, Bytes({5, 0x12, 0, 0, 0, 5, 0x01, 0x22, 0x10, 0, 0, 1})),
        {Letters("RGBBG"), Letters("GBGBG")});

    // In 0x9F the first three bits are 1, 0, 0, which is blue, green, green in the bottom row. The
    // set bits after them stand for no pixel.
    add("CoreHeaderOneBit", Core(1, {Green, Blue}, 3, 2, Rows({{0x9F}, {0x7F}})),
        {Letters("GBB"), Letters("BGG")});
    // Entries of three bytes matter here: a reader that stepped by four would take wrong colours
    // for index 1 and 254.
    add("CoreHeaderEightBits",
        Core(8, Ramp(256, [](int i) { return qRgb(255 - i, i, 0); }), 2, 1, Rows({{1, 254}})),
        {{qRgb(254, 1, 0), qRgb(1, 254, 0)}});
    add("CoreHeaderTwentyFourBits",
        [] {
            Bitmap bitmap = Direct(24, 1, 1, Rows({{0x11, 0x22, 0x33}}));
            bitmap.headerSize = 12;
            return bitmap;
        }(),
        {{0xFF332211}});

    Bitmap gap = Paletted(8, {Red, Blue}, 1, 1, Rows({{1}}));
    // The pixels now start at 14 + 40 + 8 + 10 = 72, and a reader that took them from straight
    // after the palette would find zeros, which are red, instead of blue.
    gap.gap = QByteArray(10, '\0');
    add("PixelsAfterAGap", gap, {Letters("B")});
    Bitmap optionalPalette = Direct(24, 1, 1, Rows({{0x11, 0x22, 0x33}}));
    // At 24 bits a palette is optional and no pixel refers to it. Its two entries, eight bytes,
    // sit before the pixels and have to be passed over.
    optionalPalette.colorsUsed = 2;
    optionalPalette.palette = {Red, Green};
    add("PaletteOfADirectColourPictureIsSkipped", optionalPalette, {{0xFF332211}});
    Bitmap versionFour = Paletted(8, {Red, Blue}, 2, 1, Rows({{1, 0}}));
    // The palette starts at 14 + 108 = 122. A reader that assumed a 40-byte header would take
    // header bytes for colours.
    versionFour.headerSize = 108;
    add("PaletteAfterAVersionFourHeader", versionFour, {Letters("BR")});
    return cases;
}

class PictureBitmaps : public testing::TestWithParam<GoodBitmap> {};

TEST_P(PictureBitmaps, DecodeToTheExactPixels) {
    ExpectPicture(DecodePicture(GetParam().file), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureBitmaps, testing::ValuesIn(GoodBitmaps()),
                         [](const testing::TestParamInfo<GoodBitmap>& param) { return param.param.name; });

// ---- Broken bitmaps ----

struct BrokenFile {
    std::string name;
    QByteArray file;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside BrokenFile. Without it a
// failure would print the members, bytes included.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

// The file has 70 bytes: 54 of headers and two rows of six bytes, each padded to eight. The cuts
// and pixel offsets among the broken cases are worked out from these numbers.
Bitmap TwoByTwo() {
    return Direct(24, 2, 2, Rows({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}));
}

// Three palette entries take 12 bytes and the pixels follow at once. Claiming a fourth colour
// therefore reaches into the pixels, and claiming 0 asks for 256 entries that are not there.
Bitmap PalettedTwoByTwo() {
    return Paletted(8, {Red, Green, Blue}, 2, 2, Rows({{0, 1}, {2, 0}}));
}

// One bit a pixel, all of its rows there: only the size can be wrong.
Bitmap Blank(int width, int height) {
    // Bits rounded up to whole groups of 32, then counted in bytes: a width of 40 gives 71 / 32 =
    // 2 groups, or 8 bytes. Zero bytes select the first colour, so the picture is black.
    const int stride = (width + 31) / 32 * 4;
    return Paletted(1, {Black, White}, width, height, QByteArray(stride * std::abs(height), '\0'));
}

// The masks are the subject here and the single pixel does not matter. Cases with an alpha mask
// pass 56, since three masks are the most that a 52-byte header can hold.
Bitmap SixteenBitFields(std::vector<std::uint32_t> masks, std::uint32_t headerSize = 40) {
    return Fields(headerSize, 16, std::move(masks), 1, Rows({{0, 0}}));
}

// A size beyond the end returns all of the bytes, so a case that cuts too far out would test an
// undamaged file.
QByteArray Cut(const QByteArray& bytes, qsizetype size) {
    return bytes.left(size);
}

// Each entry departs from a loadable file in the way its name says, so that a refusal can be
// traced to that one rule. The limits are approached from just outside: 32769 is one past the
// longest side, and 8193 x 8192 exceeds the largest area by a single column although both sides
// are allowed.
std::vector<BrokenFile> BrokenFiles() {
    const QByteArray good = WriteBitmap(TwoByTwo());
    // This header runs to byte 138. Cut at 122 it keeps 108 bytes, as many as a version four
    // header has, but it still claims 124.
    const QByteArray version5 = With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 124; });
    // The header ends at byte 26, so the cut at 25 leaves it one byte short.
    const QByteArray core = WriteBitmap(Core(1, {Red, Blue}, 1, 1, Rows({{0}})));
    std::vector<BrokenFile> cases = {
        {"Empty", QByteArray()},
        {"OneByte", QByteArray("B")},
        {"NotABitmapNorAnythingElse", QByteArray("BA not a picture at all")},
        {"FileHeaderAlone", Cut(good, 14)},
        {"FileHeaderCutAt2", Cut(good, 2)},
        {"FileHeaderCutAt10", Cut(good, 10)},
        {"FileHeaderCutAt13", Cut(good, 13)},
        {"InfoHeaderSizeCutShort", Cut(good, 16)},
        {"InfoHeaderCutAt18", Cut(good, 18)},
        {"InfoHeaderCutAt30", Cut(good, 30)},
        {"InfoHeaderCutAt53", Cut(good, 53)},
        {"VersionFiveHeaderCutAt122", Cut(version5, 122)},
        {"CoreHeaderCutAt25", Cut(core, 25)},
        {"HeaderSizeZero", With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 0; })},
        {"HeaderSize16", With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 16; })},
        {"HeaderSize41", With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 41; })},
        {"HeaderSize64", With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 64; })},
        {"HeaderSizeHuge", With(TwoByTwo(), [](Bitmap& b) { b.headerSize = 0xFFFFFFFF; })},

        {"ZeroWidth", With(TwoByTwo(), [](Bitmap& b) { b.width = 0; })},
        {"NegativeWidth", With(TwoByTwo(), [](Bitmap& b) { b.width = -2; })},
        {"ZeroHeight", With(TwoByTwo(), [](Bitmap& b) { b.height = 0; })},
        {"LowestHeight", With(TwoByTwo(), [](Bitmap& b) { b.height = INT_MIN; })},
        {"CoreZeroWidth", With(Core(1, {Red, Blue}, 1, 1, Rows({{0}})), [](Bitmap& b) { b.width = 0; })},
        {"WidthPastTheLimit", WriteBitmap(Blank(32769, 1))},
        {"HeightPastTheLimit", WriteBitmap(Blank(1, 32769))},
        {"TopDownHeightPastTheLimit", WriteBitmap(Blank(1, -32769))},
        // Run-length data can be short whatever the size it fills.
        {"AreaPastTheLimit", WriteBitmap(RunLength(BiRle8, 8193, 8192, Bytes({0, 1})))},
        {"WidthOfTwoBillion", With(TwoByTwo(), [](Bitmap& b) { b.width = 0x7FFFFFFF; })},

        {"ZeroPlanes", With(TwoByTwo(), [](Bitmap& b) { b.planes = 0; })},
        {"TwoPlanes", With(TwoByTwo(), [](Bitmap& b) { b.planes = 2; })},
        {"CoreTwoPlanes", With(Core(1, {Red, Blue}, 1, 1, Rows({{0}})), [](Bitmap& b) { b.planes = 2; })},
        {"ZeroBits", With(TwoByTwo(), [](Bitmap& b) { b.bitCount = 0; })},
        {"TwoBits", With(PalettedTwoByTwo(), [](Bitmap& b) { b.bitCount = 2; })},
        {"SevenBits", With(PalettedTwoByTwo(), [](Bitmap& b) { b.bitCount = 7; })},
        {"FortyEightBits", With(TwoByTwo(), [](Bitmap& b) { b.bitCount = 48; })},
        {"SixtyFourBits", With(TwoByTwo(), [](Bitmap& b) { b.bitCount = 64; })},
        {"CoreSixteenBits", With(Direct(16, 1, 1, Rows({{0, 0}})), [](Bitmap& b) { b.headerSize = 12; })},
        {"CoreThirtyTwoBits",
         With(Direct(32, 1, 1, Rows({{0, 0, 0, 0}})), [](Bitmap& b) { b.headerSize = 12; })},

        {"RunLengthEightOnFourBits",
         With(RunLength(BiRle4, 2, 1, Bytes({2, 0, 0, 1})), [](Bitmap& b) { b.compression = BiRle8; })},
        {"RunLengthEightOnTwentyFourBits", With(TwoByTwo(), [](Bitmap& b) { b.compression = BiRle8; })},
        {"RunLengthFourOnEightBits",
         With(RunLength(BiRle8, 2, 1, Bytes({2, 0, 0, 1})), [](Bitmap& b) { b.compression = BiRle4; })},
        {"RunLengthFourTopDown", WriteBitmap(RunLength(BiRle4, 2, -1, Bytes({2, 0, 0, 1})))},
        {"BitFieldsOnTwentyFourBits", With(TwoByTwo(),
                                           [](Bitmap& b) {
                                               b.compression = BiBitFields;
                                               // Sound masks for three bytes a pixel, so it is the
                                               // depth that does not go with bit fields.
                                               b.masks = {0xFF0000, 0xFF00, 0xFF};
                                           })},
        {"BitFieldsOnEightBits", With(PalettedTwoByTwo(),
                                      [](Bitmap& b) {
                                          b.compression = BiBitFields;
                                          // Three, three and two bits fill the byte without
                                          // overlap, so the masks themselves give no cause for
                                          // refusal.
                                          b.masks = {0xE0, 0x1C, 0x03};
                                      })},
        {"JpegCompression", With(TwoByTwo(), [](Bitmap& b) { b.compression = 4; })},
        {"PngCompression", With(TwoByTwo(), [](Bitmap& b) { b.compression = 5; })},
        {"AlphaBitFieldsCompression", With(TwoByTwo(), [](Bitmap& b) { b.compression = 6; })},
        {"CompressionAllOnes", With(TwoByTwo(), [](Bitmap& b) { b.compression = 0xFFFFFFFF; })},

        {"MoreColoursThanOneBitHolds", WriteBitmap(Paletted(1, {Red, Green, Blue}, 1, 1, Rows({{0}})))},
        {"MoreColoursThanEightBitsHold",
         WriteBitmap(Paletted(8, std::vector<QRgb>(257, Red), 1, 1, Rows({{0}})))},
        {"PaletteRunsIntoThePixels", With(PalettedTwoByTwo(), [](Bitmap& b) { b.colorsUsed = 4; })},
        {"FullPaletteMissing", With(PalettedTwoByTwo(), [](Bitmap& b) { b.colorsUsed = 0; })},
        {"CorePaletteShort", With(Core(8, {Red, Blue}, 1, 1, Rows({{0}})), [](Bitmap&) {})},
        {"PaletteOfADirectColourPictureRunsIntoThePixels",
         With(TwoByTwo(), [](Bitmap& b) { b.colorsUsed = 1; })},
        {"PaletteIndexPastThePalette", WriteBitmap(Paletted(4, {Red, Blue}, 2, 1, Rows({{0x12}})))},
        {"EightBitIndexPastThePalette", WriteBitmap(Paletted(8, {Red, Blue}, 1, 1, Rows({{2}})))},

        {"PixelOffsetPastTheFile", With(TwoByTwo(), [](Bitmap& b) { b.pixelOffset = 1000; })},
        {"PixelOffsetAtTheEndOfTheFile", With(TwoByTwo(), [](Bitmap& b) { b.pixelOffset = 54 + 16; })},
        {"PixelOffsetInsideTheHeader", With(TwoByTwo(), [](Bitmap& b) { b.pixelOffset = 20; })},
        {"PixelOffsetPastThePixels", With(TwoByTwo(), [](Bitmap& b) { b.pixelOffset = 58; })},
        {"LastPaddingByteMissing", good.left(good.size() - 1)},
        {"RowMissing", good.left(good.size() - 8)},
        {"OneBitRowsCut", Cut(WriteBitmap(Blank(40, 3)), 62 + 8 + 8 + 4)},

        {"ZeroRedMask", WriteBitmap(SixteenBitFields({0, 0x07E0, 0x001F}))},
        {"ZeroBlueMask", WriteBitmap(SixteenBitFields({0xF800, 0x07E0, 0}))},
        {"OverlappingRedAndGreen", WriteBitmap(SixteenBitFields({0xF800, 0x0FE0, 0x001F}))},
        {"RedAndBlueTheSame", WriteBitmap(SixteenBitFields({0x001F, 0x07E0, 0x001F}))},
        {"MaskWithAHole", WriteBitmap(SixteenBitFields({0xF000, 0x07E0, 0x0C1F}))},
        {"MaskPastSixteenBits", WriteBitmap(SixteenBitFields({0x1F0000, 0x07E0, 0x001F}))},
        {"AlphaOverlapsGreen", WriteBitmap(SixteenBitFields({0x0F00, 0x00F0, 0x000F, 0x01F0}, 56))},
        {"AlphaWithAHole", WriteBitmap(SixteenBitFields({0x0F00, 0x00F0, 0x000F, 0xA000}, 56))},
        {"MasksCutOff", Cut(WriteBitmap(SixteenBitFields({0xF800, 0x07E0, 0x001F})), 62)},
        {"MasksRunIntoThePixels", With(Fields(40, 32, {0xFF0000, 0xFF00, 0xFF}, 4, QByteArray(16, '\0')),
                                       [](Bitmap& b) { b.pixelOffset = 58; })},
    };

    // Run-length codes on pictures of three colours, four by two in eight
    // bits, six by two in four.
    const auto rle8 = [](std::initializer_list<int> codes) {
        // Four columns and two rows: a run of five is already too long, and from column 2 a delta
        // of three to the right ends at 5, past the edge.
        return WriteBitmap(RunLength(BiRle8, 4, 2, Bytes(codes)));
    };
    const auto rle4 = [](std::initializer_list<int> codes) {
        // Here a count is in pixels, not bytes, so seven pixels pass the edge of six columns
        // although they fit in four bytes.
        return WriteBitmap(RunLength(BiRle4, 6, 2, Bytes(codes)));
    };
    // A pair with a count above zero is a run. After a zero, 0 ends the line, 1 ends the picture,
    // 2 is a delta with two more bytes, and 3 or more is that many literal pixels, padded to an
    // even number of bytes. So 0, 3, 0, 1, 2 lacks its pad byte, and 2, 0, 0 stops in the middle
    // of a pair.
    const std::vector<BrokenFile> runLengthCases = {
        {"RunPastTheRightEdge", rle8({5, 0, 0, 1})},
        {"RunAfterAFullRow", rle8({4, 0, 1, 0, 0, 1})},
        {"AbsoluteRunPastTheRightEdge", rle8({0, 5, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"DeltaPastTheRightEdge", rle8({0, 2, 5, 0, 0, 1})},
        {"DeltaFromTheMiddlePastTheRightEdge", rle8({2, 0, 0, 2, 3, 0, 0, 1})},
        {"DeltaPastTheTop", rle8({0, 2, 0, 2, 0, 1})},
        {"LineEndPastTheTop", rle8({0, 0, 0, 0, 0, 0, 0, 1})},
        {"RunBelowTheLastRow", rle8({0, 0, 0, 0, 1, 0, 0, 1})},
        {"DeltaBelowTheLastRow", rle8({0, 0, 0, 0, 0, 2, 0, 0, 0, 1})},
        {"AbsoluteRunPastTheData", rle8({0, 4, 0, 1})},
        {"AbsoluteRunWithoutItsPad", rle8({0, 3, 0, 1, 2})},
        {"HalfACodeAtTheEnd", rle8({2, 0, 0})},
        {"DeltaCutShort", rle8({0, 2, 1})},
        {"RunIndexPastThePalette", rle8({1, 3, 0, 1})},
        {"AbsoluteIndexPastThePalette", rle8({0, 3, 0, 1, 7, 0, 0, 1})},
        {"ImageSizePastTheFile",
         With(RunLength(BiRle8, 4, 2, Bytes({4, 0, 0, 1})), [](Bitmap& b) { b.sizeImage = 5; })},
        {"ImageSizeCutsACode",
         With(RunLength(BiRle8, 4, 2, Bytes({4, 0, 0, 1})), [](Bitmap& b) { b.sizeImage = 3; })},
        {"FourBitRunPastTheRightEdge", rle4({7, 0x12, 0, 1})},
        {"FourBitAbsoluteRunPastTheRightEdge", rle4({0, 7, 0x12, 0x12, 0x12, 0x10, 0, 1})},
        {"FourBitAbsoluteRunWithoutItsPad", rle4({0, 5, 0x12, 0x12, 0x10})},
        {"FourBitIndexPastThePalette", rle4({2, 0x03, 0, 1})},
        {"RunLengthPixelOffsetAtTheEndOfTheFile",
         With(RunLength(BiRle8, 4, 2, Bytes({4, 0, 0, 1})), [](Bitmap& b) { b.pixelOffset = 54 + 12 + 4; })},
    };
    cases.insert(cases.end(), runLengthCases.begin(), runLengthCases.end());
    return cases;
}

class PictureBitmapErrors : public testing::TestWithParam<BrokenFile> {};

// The type matters as much as the refusal: another exception fails the test too, because callers
// are promised this one for bad data.
TEST_P(PictureBitmapErrors, AreInvalidPictures) {
    EXPECT_THROW(DecodePicture(GetParam().file), InvalidPictureError);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureBitmapErrors, testing::ValuesIn(BrokenFiles()),
                         [](const testing::TestParamInfo<BrokenFile>& param) { return param.param.name; });

// The counterpart of the cases one past the limit among the broken files. A negative height counts
// by its absolute value, so -32768 loads and gives 32768 rows.
TEST(PictureBitmapLimits, SidesUpToTheLimitLoad) {
    for (const auto& [width, height] : {std::pair{32768, 1}, std::pair{1, 32768}, std::pair{1, -32768}}) {
        const QImage image = DecodePicture(WriteBitmap(Blank(width, height)));
        EXPECT_EQ(image.size(), QSize(width, std::abs(height)));
        // Reading the last pixel of the last row shows that the picture was filled to its far
        // corner and not merely created at the right size.
        EXPECT_EQ(image.pixel(width - 1, std::abs(height) - 1), Black);
    }
}

TEST(PictureDecoding, InvalidPicturesCarryTheBitmapMessage) {
    try {
        DecodePicture(With(TwoByTwo(), [](Bitmap& b) { b.planes = 3; }));
        // Reached only if decoding did not throw; without it the test would pass when no error
        // came at all.
        FAIL() << "no error";
    } catch (const InvalidPictureError& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
}

// ---- Damaged files ----

// Decoding ends in a picture within the limits or in InvalidPictureError,
// never in anything else.
void ExpectPictureOrInvalid(const QByteArray& bytes) {
    // An exception of another type leaves this function and fails the test that called it. A
    // returned picture is acceptable too, since a changed byte may hit padding or a colour and
    // leave the file valid.
    try {
        const QImage image = DecodePicture(bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The largest area is 67108864 pixels, as many as 8192 x 8192. The product is taken in 64
        // bits so that it cannot overflow and slip under the limit.
        EXPECT_LE(std::int64_t{image.width()} * image.height(), std::int64_t{1} << 26);
    } catch (const InvalidPictureError&) {
    }
}

class PictureBitmapDamage : public testing::TestWithParam<GoodBitmap> {};

TEST_P(PictureBitmapDamage, TruncationsLoadOrThrow) {
    const QByteArray& file = GetParam().file;
    // Every length from nothing to one byte short. The whole file is left out because the exact
    // comparison covers it.
    for (qsizetype size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        ExpectPictureOrInvalid(file.left(size));
    }
}

// Changes fall on the headers half of the time, where they do the most.
TEST_P(PictureBitmapDamage, ChangedBytesLoadOrThrow) {
    const QByteArray& good = GetParam().file;
    // A fixed seed makes each run repeat the same damage. Adding the file's size gives files of
    // different sizes their own sequence.
    std::mt19937 random(20240611u + static_cast<unsigned>(good.size()));
    for (int round = 0; round < 400; ++round) {
        QByteArray file = good;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int change = 0; change < changes; ++change) {
            // Even rounds stay within the first 70 bytes, which hold the headers and, in small
            // files, the palette and pixels too. Files shorter than that limit the span to their
            // own size, so the index below stays inside.
            const auto span = static_cast<std::uint32_t>(round % 2 == 0 ? std::min<qsizetype>(file.size(), 70)
                                                                        : file.size());
            file[static_cast<qsizetype>(random() % span)] = static_cast<char>(random() & 0xFF);
        }
        // The damaged bytes go into the trace in hexadecimal, so a failing file can be rebuilt
        // without running the rounds before it.
        SCOPED_TRACE(file.toHex().toStdString());
        ExpectPictureOrInvalid(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureBitmapDamage, testing::ValuesIn(GoodBitmaps()),
                         [](const testing::TestParamInfo<GoodBitmap>& param) { return param.param.name; });

// ---- Other formats ----

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format that Qt cannot write fails here under its own name, instead of turning up later as
    // a picture that does not decode.
    EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
    return bytes;
}

QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // qRgb keeps the low eight bits of each channel, so red wraps from x = 6 on, where 300
        // becomes 44. At 5 x 3 nothing wraps and all the pixels differ, which shows up rows or
        // columns in the wrong place.
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 50, y * 80, (x + y) * 20));
    }
    return image;
}

// Two pixels: red, and one of the colour that the graphic control
// extension makes transparent, in LZW codes clear, 0, 1, end.
QByteArray TwoPixelGif() {
    // The pieces go through Bytes because many of them are zero, and QByteArray would end a plain
    // string literal at the first zero.
    return QByteArray("GIF89a") + Bytes({2, 0, 1, 0, 0x80, 0, 0}) + Bytes({0xFF, 0, 0, 0, 0, 0xFF}) +
           Bytes({0x21, 0xF9, 4, 1, 0, 0, 1, 0}) + Bytes({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0}) +
           Bytes({2, 2, 0x44, 0x0A, 0, 0x3B});
}

TEST(PictureFormats, PngKeepsItsAlphaPremultiplied) {
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, Red);
    // Alpha 128 turns the full green into 128, so 0x80008000 is expected. The blue pixel after it
    // has alpha 0 and must lose its colour altogether.
    source.setPixel(1, 0, qRgba(0, 255, 0, 128));
    source.setPixel(2, 0, qRgba(0, 0, 255, 0));
    ExpectPicture(DecodePicture(Encoded(source, "png")), {{Red, 0x80008000, Clear}});
}

// JPEG does not keep exact colours, so size and format are all that can be compared.
TEST(PictureFormats, JpegLoadsAtItsSize) {
    const QImage image = DecodePicture(Encoded(Gradient(20, 10), "jpeg"));
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(PictureFormats, GifLoadsWithItsTransparency) {
    ExpectPicture(DecodePicture(TwoPixelGif()), {{Red, Clear}});
}

// Qt's own writer, an independent source of bitmaps: 24 bits with padded
// rows, 8 bits through a palette and 1 bit.
TEST(PictureFormats, BitmapsQtWritesDecodeToTheirPixels) {
    const QImage source = Gradient(5, 3);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QImage written = source.convertToFormat(format);
        // The expected pixels come from the converted image and not from the source, because the
        // palette and the one-bit format have already changed the colours before the file is
        // written.
        ExpectPicture(DecodePicture(Encoded(written, "bmp")),
                      PixelsOf(written.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
}

TEST(PictureFormats, PngPastTheSizeLimitsIsRefused) {
    // The pixels of these images are never set, since their size alone is under test. The first
    // one, exactly at the limit, shows that the refusals below come from the one extra pixel.
    EXPECT_EQ(DecodePicture(Encoded(QImage(32768, 1, QImage::Format_RGB32), "png")).width(), 32768);
    EXPECT_THROW(DecodePicture(Encoded(QImage(32769, 1, QImage::Format_RGB32), "png")), InvalidPictureError);
    EXPECT_THROW(DecodePicture(Encoded(QImage(1, 32769, QImage::Format_RGB32), "png")), InvalidPictureError);
}

// Keeps the complaints of libpng, which writes them straight to the
// standard error, out of the test's output while it lives.
class QuietStandardError {
public:
    // Keeps a second descriptor for the real standard error, then lets /dev/null take its number.
    // Replacing the descriptor rather than a C++ stream also catches what a C library writes.
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        // After dup2 the standard error has its own reference to /dev/null, so this descriptor is
        // no longer needed and is closed at once.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        // Flushed before the descriptor is put back, so that text still buffered goes to /dev/null
        // and does not appear afterwards.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

TEST(PictureFormats, DamagedPngAndGifLoadOrThrow) {
    // Declared first, so it is in force during all of the decoding and ends with the test.
    const QuietStandardError quiet;
    std::mt19937 random(77u);
    for (const QByteArray& good : {Encoded(Gradient(7, 5), "png"), TwoPixelGif()}) {
        for (qsizetype size = 0; size < good.size(); ++size) ExpectPictureOrInvalid(good.left(size));
        for (int round = 0; round < 300; ++round) {
            QByteArray file = good;
            // One byte is changed in each round, anywhere in the file, since these files are
            // short. The seed above is fixed, so the rounds repeat exactly.
            file[static_cast<qsizetype>(random() % static_cast<std::uint32_t>(file.size()))] =
                static_cast<char>(random() & 0xFF);
            ExpectPictureOrInvalid(file);
        }
    }
}

// ---- Program resources ----

// Files registered as program resources while the object lives, written in
// memory in Qt's binary resource format (version 1): a header, the tree of
// folders and files with each folder's children in the order of their name
// hashes, then the file contents and the names.
class ResourceFiles {
public:
    // All files are added before anything is built, because the offsets and the order of children
    // depend on the whole tree. Registration comes last, when the bytes are final.
    explicit ResourceFiles(const std::vector<std::pair<QString, QByteArray>>& files) {
        for (const auto& [path, data] : files) add(path, data);
        build();
        registered_ = QResource::registerResource(rcc(), QString());
    }
    // A copy would take over the registered flag and unregister the same resource twice.
    ResourceFiles(const ResourceFiles&) = delete;
    ResourceFiles& operator=(const ResourceFiles&) = delete;
    ~ResourceFiles() {
        // Qt identifies the resource by the address it was registered with, so this must be the
        // same pointer as in the constructor. The body runs before bytes_ is destroyed, and so the
        // memory is still there.
        if (registered_) QResource::unregisterResource(rcc(), QString());
    }
    bool registered() const { return registered_; }

private:
    struct Node {
        QString name;
        QByteArray data;
        // Each node starts out as a folder, and add turns the one at the end of a path into a
        // file.
        bool folder = true;
        std::vector<Node> children;
    };

    static void PutBigEndian(QByteArray& bytes, std::uint32_t value, int size) {
        // Highest byte first, as the resource format wants it and unlike the bitmap writer: 0x0102
        // in two bytes becomes 01 02.
        for (int byte = size - 1; byte >= 0; --byte) {
            bytes.append(static_cast<char>((value >> (8 * byte)) & 0xFF));
        }
    }

    const uchar* rcc() const { return reinterpret_cast<const uchar*>(bytes_.constData()); }

    // Walks down from the root and creates whatever is missing, so "/pictures/Folder/Inner.bmp"
    // finds the folder "pictures" if an earlier file has made it. Names are compared exactly,
    // which lets Twin.bmp and TWIN.bmp stand side by side.
    void add(const QString& path, const QByteArray& data) {
        Node* node = &root_;
        const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            auto child = std::find_if(node->children.begin(), node->children.end(),
                                      [&](const Node& each) { return each.name == part; });
            if (child == node->children.end()) {
                node->children.push_back({part, {}, true, {}});
                // Adding a child may move the vector's storage, so the iterator is taken anew. The
                // pointer to the current node stays valid because its own list grows, not the one
                // it lives in.
                child = node->children.end() - 1;
            }
            node = &*child;
        }
        node->folder = false;
        node->data = data;
    }

    // Works in two passes. The first numbers the nodes level by level, the second writes them in
    // that order, so a folder can refer to its children by the number of the first one and their
    // count.
    void build() {
        std::vector<const Node*> order{&root_};
        std::vector<std::uint32_t> firstChild;
        // The list grows inside the loop and may move, so it is walked by index. It ends when the
        // last nodes have no children to add.
        for (std::size_t at = 0; at < order.size(); ++at) {
            std::vector<const Node*> children;
            for (const Node& child : order[at]->children) children.push_back(&child);
            // Qt searches a folder's children by name hash and relies on this order; unsorted
            // entries might not be found.
            std::sort(children.begin(), children.end(),
                      [](const Node* a, const Node* b) { return qt_hash(a->name) < qt_hash(b->name); });
            // Taken before the children are appended, so it is the number the first of them will
            // get: 1 for the root's. Files get an entry as well, unused, to keep this list in step
            // with the order.
            firstChild.push_back(static_cast<std::uint32_t>(order.size()));
            order.insert(order.end(), children.begin(), children.end());
        }
        QByteArray tree, payloads, names;
        for (std::size_t at = 0; at < order.size(); ++at) {
            const Node& node = *order[at];
            // The offset is noted before the name is added. The root's empty name still takes six
            // bytes, for its length and hash, so the second entry's name starts at 6.
            PutBigEndian(tree, static_cast<std::uint32_t>(names.size()), 4);
            PutBigEndian(names, static_cast<std::uint32_t>(node.name.size()), 2);
            PutBigEndian(names, qt_hash(node.name), 4);
            for (QChar character : node.name) PutBigEndian(names, character.unicode(), 2);
            if (node.folder) {
                // The value 2 marks a folder. Both branches write ten bytes after the name offset,
                // which gives every entry 14 bytes and lets Qt find an entry by its number alone.
                PutBigEndian(tree, 2, 2);
                PutBigEndian(tree, static_cast<std::uint32_t>(node.children.size()), 4);
                PutBigEndian(tree, firstChild[at], 4);
            } else {
                PutBigEndian(tree, 0, 2);
                PutBigEndian(tree, QLocale::AnyTerritory, 2);
                PutBigEndian(tree, QLocale::C, 2);
                // As with the names, the offset is noted first; it points to the four-byte length
                // that stands before the contents.
                PutBigEndian(tree, static_cast<std::uint32_t>(payloads.size()), 4);
                PutBigEndian(payloads, static_cast<std::uint32_t>(node.data.size()), 4);
                payloads += node.data;
            }
        }
        // Four letters and four numbers of four bytes: the version, then where the tree, the
        // contents and the names start. The parts are joined below in that same order, on which
        // the offsets depend.
        constexpr std::uint32_t HeaderBytes = 20;
        bytes_ = "qres";
        PutBigEndian(bytes_, 1, 4);
        PutBigEndian(bytes_, HeaderBytes, 4);
        PutBigEndian(bytes_, HeaderBytes + static_cast<std::uint32_t>(tree.size()), 4);
        PutBigEndian(bytes_, HeaderBytes + static_cast<std::uint32_t>(tree.size() + payloads.size()), 4);
        bytes_ += tree + payloads + names;
    }

    Node root_;
    // Qt reads the registered resource straight from this memory, so it must neither change nor
    // move until the resource is unregistered.
    QByteArray bytes_;
    bool registered_ = false;
};

QByteArray OnePixel(QRgb color) {
    // Gives 58 bytes, 54 of headers and three of colour with one of padding. The colour's alpha is
    // not stored.
    return WriteBitmap(Direct(24, 1, 1, Rows({{qBlue(color), qGreen(color), qRed(color)}})));
}

class PictureResources : public testing::Test {
protected:
    // Without this check a failed registration would let the tests that expect null pass for the
    // wrong reason.
    void SetUp() override { ASSERT_TRUE(resources_.registered()); }

    // Twin.bmp and TWIN.bmp differ in case alone, and the entries in the nested folder and outside
    // /pictures are there to show which names do not reach them.
    ResourceFiles resources_{{
        {"/pictures/Checker.bmp", WriteBitmap(Paletted(1, {Red, Blue}, 2, 1, Rows({{0x40}})))},
        {"/pictures/Twin.bmp", OnePixel(Green)},
        {"/pictures/TWIN.bmp", OnePixel(Blue)},
        {QStringLiteral("/pictures/Caf\u00e9.bmp"), OnePixel(White)},
        {"/pictures/Broken.bmp", QByteArray("BM, but nothing a bitmap needs")},
        {"/pictures/Folder/Inner.bmp", OnePixel(Red)},
        {"/Outside.bmp", OnePixel(Red)},
    }};
};

TEST_F(PictureResources, FoundByTheirExactName) {
    ExpectPicture(LoadPictureResource("Checker.bmp"), {Letters("RB")});
}

TEST_F(PictureResources, FoundIgnoringTheCaseOfAsciiLetters) {
    ExpectPicture(LoadPictureResource("checker.BMP"), {Letters("RB")});
    ExpectPicture(LoadPictureResource("CHECKER.bmp"), {Letters("RB")});
}

TEST_F(PictureResources, ExactNameComesBeforeEntriesDifferingInCase) {
    ExpectPicture(LoadPictureResource("Twin.bmp"), {Letters("G")});
    ExpectPicture(LoadPictureResource("TWIN.bmp"), {Letters("B")});
    // Ignoring case this name fits both entries, and it equals neither. The result is null rather
    // than a choice between the two.
    EXPECT_TRUE(LoadPictureResource("twin.bmp").isNull());
}

// Names are bytes: UTF-8, or else Windows-1252. Only a-z fold.
TEST_F(PictureResources, NamesOutsideAsciiKeepTheirCase) {
    // The letters around the accented one are folded, and that one is given in the entry's own
    // case.
    ExpectPicture(LoadPictureResource("CAF\xc3\xa9.BMP"), {Letters("W")});
    // A lone E9 byte before a full stop is not valid UTF-8, so the name is read as Windows-1252,
    // where it is the same letter.
    ExpectPicture(LoadPictureResource("caf\xe9.bmp"), {Letters("W")});
    // The capital form of the accented letter, which is outside a-z and so does not match the
    // small one.
    EXPECT_TRUE(LoadPictureResource("CAF\xc3\x89.BMP").isNull());
}

TEST_F(PictureResources, NamesOfNoEntryAreNull) {
    // Folders, nested entries, paths that lead out of the folder and a trailing space are all
    // treated like a missing name: null and no exception.
    for (const char* name : {"missing.bmp", "", "Checker", "Checker.bmp ", "Folder", "Folder/Inner.bmp",
                             "folder/inner.bmp", "../Outside.bmp", "/pictures/Checker.bmp", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LoadPictureResource(name).isNull());
    }
}

TEST_F(PictureResources, EntryThatIsNoPictureThrows) {
    // An entry that exists but does not decode is told apart from a missing one by the exception,
    // also when it is found by ignoring case.
    EXPECT_THROW(LoadPictureResource("Broken.bmp"), InvalidPictureError);
    EXPECT_THROW(LoadPictureResource("BROKEN.BMP"), InvalidPictureError);
}

// ---- Files ----

class PictureFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // The same path as bytes in the file system's encoding, which is the form LoadPictureFile
    // takes; Qt's own calls use filePath.
    std::string path(const QString& name) const { return QFile::encodeName(filePath(name)).toStdString(); }
    std::string write(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is closed when this function returns, so the caller finds its bytes on disk.
        return path(name);
    }

    QTemporaryDir folder_;
};

TEST_F(PictureFiles, FilesAndLinksToThemLoad) {
    const std::string red = write("red.bmp", OnePixel(Red));
    // The first argument is the target and the second the new link's name.
    ASSERT_TRUE(QFile::link(filePath("red.bmp"), filePath("link.bmp")));
    for (const std::string& file : {red, path("link.bmp")}) {
        SCOPED_TRACE(file);
        ExpectPicture(LoadPictureFile(file), {Letters("R")});
    }
}

TEST_F(PictureFiles, MissingPathsAndFoldersAreNoFile) {
    ASSERT_TRUE(QDir(filePath("")).mkdir("folder"));
    // Folders and links to them do exist, yet they give null like a missing path, as does a link
    // whose target is gone.
    ASSERT_TRUE(QFile::link(filePath("folder"), filePath("folder link")));
    ASSERT_TRUE(QFile::link(filePath("gone.bmp"), filePath("dangling.bmp")));
    for (const std::string& missing : {path("missing.bmp"), path("folder"), path("folder link"),
                                       path("dangling.bmp"), path("missing/red.bmp"), std::string()}) {
        SCOPED_TRACE(missing);
        EXPECT_TRUE(LoadPictureFile(missing).isNull());
    }
}

// A pipe exists but is no file to read: refused at once rather than waited on.
TEST_F(PictureFiles, ExistingFilesThatAreNoPictureThrow) {
    // Nothing ever opens the pipe for writing, so an ordinary open for reading would hang the
    // test. Its mode lets the owner read it, so permission is not what stops the load.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    for (const std::string& file : {write("empty.bmp", {}), write("text.bmp", "not a picture"),
                                    write("cut.bmp", OnePixel(Red).left(40)), path("pipe")}) {
        SCOPED_TRACE(file);
        EXPECT_THROW(LoadPictureFile(file), InvalidPictureError);
    }
}

// A good picture followed by more than 512 MiB (a sparse file, no disk
// space): refused without being read.
TEST_F(PictureFiles, FilesPastTheSizeLimitAreNotRead) {
    const std::string huge = write("huge.bmp", OnePixel(Red));
    // One byte more than the limit of 536870912. Growing the file keeps the good picture at its
    // start, so nothing but the size can be the reason for the refusal.
    ASSERT_TRUE(QFile::resize(filePath("huge.bmp"), (qint64{1} << 29) + 1));
    EXPECT_THROW(LoadPictureFile(huge), InvalidPictureError);
    const std::string padded = write("padded.bmp", OnePixel(Blue));
    // The control case: zeros after the picture, up to 1 MiB, do no harm, so trailing bytes are
    // not what is refused above.
    ASSERT_TRUE(QFile::resize(filePath("padded.bmp"), 1 << 20));
    ExpectPicture(LoadPictureFile(padded), {Letters("B")});
}

TEST_F(PictureFiles, PathBytesReadAsUtf8OrElseWindows1252) {
    write(QStringLiteral("caf\u00e9.bmp"), OnePixel(Green));
    // The file names are added to the encoded folder as raw bytes, since the second one is not
    // valid UTF-8 and would not survive a trip through QString.
    const std::string folder = QFile::encodeName(folder_.path()).toStdString();
    ExpectPicture(LoadPictureFile(folder + "/caf\xc3\xa9.bmp"), {Letters("G")});
    ExpectPicture(LoadPictureFile(folder + "/caf\xe9.bmp"), {Letters("G")});
}

// A NUL would cut the path short and name another file.
TEST_F(PictureFiles, PathWithANulNamesNoFile) {
    const std::string red = write("red.bmp", OnePixel(Red));
    // The zero is built with a count because a string literal would end at it. The part before it
    // names a file that exists and would load.
    const std::string cut = red + std::string(1, '\0') + "more";
    EXPECT_TRUE(LoadPictureFile(cut).isNull());
}

TEST_F(PictureFiles, ResourcePathsAreNotFiles) {
    const ResourceFiles resources({{"/pictures/InResources.bmp", OnePixel(Red)}});
    ASSERT_TRUE(resources.registered());
    // Shows that Qt's file classes do see this path, so the null below comes from the loader and
    // not from a resource that is absent.
    ASSERT_TRUE(QFile::exists(":/pictures/InResources.bmp"));
    EXPECT_TRUE(LoadPictureFile(":/pictures/InResources.bmp").isNull());
}

}  // namespace
}  // namespace corvane
