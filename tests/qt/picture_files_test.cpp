// Picture files as a paint meets them: laid out from their headers, decoded
// once when first drawn, within a budget of pixels a paint, kept for the next
// paint while the file is unchanged.
#include "corvane/qt/picture_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "corvane/renderer/draw_markup.h"
#include "image_support.h"

namespace corvane {
namespace {

void PutU16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& bytes, std::uint32_t value) {
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

// A Windows bitmap of 8 bits a pixel, run-length coded, top-down, of the
// given size: a palette of one colour, 0xRRGGBB, and runs that paint the top
// row's first four pixels in it before the bitmap ends; the rest is
// transparent. Sixty bytes declare millions of pixels.
std::string RunLengthBitmap(std::uint32_t width, std::uint32_t height, std::uint32_t colour) {
    const std::string runs("\x04\x00", 2);  // the end-of-bitmap code may be left out
    std::string bytes = "BM";
    PutU32(bytes, 14 + 40 + 4 + static_cast<std::uint32_t>(runs.size()));
    PutU32(bytes, 0);
    PutU32(bytes, 14 + 40 + 4);
    PutU32(bytes, 40);
    PutU32(bytes, width);
    PutU32(bytes, ~height + 1);  // negative: top-down
    PutU16(bytes, 1);
    PutU16(bytes, 8);
    PutU32(bytes, 1);  // BI_RLE8
    PutU32(bytes, static_cast<std::uint32_t>(runs.size()));
    PutU32(bytes, 2835);
    PutU32(bytes, 2835);
    PutU32(bytes, 1);
    PutU32(bytes, 0);
    PutU32(bytes, colour);  // as blue, green, red, unused
    return bytes + runs;
}

class PicturesInAPaint : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Paints the markup into a cell of 200 x 40 with its own budget, or
    // only lays it out; returns the image.
    static QImage paint(const std::string& markup, bool drawing = true,
                        PictureDecodeBudget* budget = nullptr) {
        QImage image = BlankImage({200, 40});
        {
            QPainter painter(&image);
            QtCanvas canvas(painter, budget);
            canvas.font = MakeFont(-11);
            canvas.brush.setClear();
            DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
            options.measureOnly = !drawing;
            DrawMarkupResult result;
            DrawMarkup(canvas, markup, {0, 0, 200, 40}, options, result);
        }
        return image;
    }
    static std::string img(const std::string& path) { return "<IMG src=\"file://" + path + "\">"; }
    static int LeftmostOf(const QImage& image, QRgb colour) {
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) == (0xFF000000 | colour)) return x;
            }
        }
        return -1;
    }
    static int PixelsOf(const QImage& image, QRgb colour) {
        return CountPixels(image, [colour](QPoint, QRgb pixel) { return pixel == (0xFF000000 | colour); });
    }

    QTemporaryDir folder_;
};

// Sixty bytes declaring 4096 x 4096 pixels, ten times in one cell: laid out
// from the header alone, decoded once to be drawn.
TEST_F(PicturesInAPaint, ABombTenTimesInOneCellIsDecodedOnce) {
    const std::string bomb = write("bomb.bmp", RunLengthBitmap(4096, 4096, 0xFF0000));
    ASSERT_EQ(std::filesystem::file_size(bomb), 60u);
    std::string markup;
    for (int i = 0; i < 10; ++i) markup += img(bomb);
    const std::uint64_t before = PictureFileDecodes();
    paint(markup, false);
    EXPECT_EQ(PictureFileDecodes(), before) << "laying out reads the headers only";
    const QImage image = paint(markup);
    EXPECT_EQ(PictureFileDecodes(), before + 1);
    EXPECT_EQ(PixelsOf(image, 0xFF0000), 4) << "the first picture's run; the others lie right of the cell";
}

// A paint decodes at most its budget of pixels: a picture beyond it keeps
// its place but draws as a missing picture.
TEST_F(PicturesInAPaint, PicturesBeyondTheBudgetDrawAsMissing) {
    const std::string first = write("first.bmp", RunLengthBitmap(8, 4, 0xFF0000));
    const std::string second = write("second.bmp", RunLengthBitmap(8, 4, 0x00FF00));
    const std::string third = write("third.bmp", RunLengthBitmap(8, 4, 0x0000FF));
    PictureDecodeBudget budget(40);
    const QImage image = paint(img(first) + img(second) + img(third), true, &budget);
    EXPECT_EQ(PixelsOf(image, 0xFF0000), 4) << "the first is drawn";
    EXPECT_EQ(PixelsOf(image, 0x00FF00), 0) << "the second is over the budget";
    EXPECT_EQ(PixelsOf(image, 0x0000FF), 0) << "and so is all after it";
    const QImage unbounded = paint(img(first) + img(second) + img(third));
    EXPECT_EQ(LeftmostOf(unbounded, 0x0000FF) - LeftmostOf(unbounded, 0xFF0000), 16)
        << "within the budget the third is drawn two pictures' widths on: each keeps its place";
    EXPECT_TRUE(budget.spent());
}

// A picture drawn in one paint is not decoded again in the next while its
// file is unchanged; a changed file shows at the next paint.
TEST_F(PicturesInAPaint, AChangedFileShowsAtTheNextPaint) {
    const std::string path = write("changes.bmp", RunLengthBitmap(8, 4, 0xFF0000));
    EXPECT_EQ(PixelsOf(paint(img(path)), 0xFF0000), 4);
    const std::uint64_t decoded = PictureFileDecodes();
    EXPECT_EQ(PixelsOf(paint(img(path)), 0xFF0000), 4);
    EXPECT_EQ(PictureFileDecodes(), decoded) << "kept from the paint before";
    const auto changed = std::filesystem::last_write_time(path);
    write("changes.bmp", RunLengthBitmap(8, 4, 0x0000FF));
    std::filesystem::last_write_time(path, changed + std::chrono::seconds(1));
    EXPECT_EQ(PixelsOf(paint(img(path)), 0x0000FF), 4) << "blue now";
    EXPECT_EQ(PictureFileDecodes(), decoded + 1);
}

// After a paint only the pictures drawn most lately stay decoded, up to the
// pixels kept: a large one drawn before a small one is let go and decoded
// again when it is drawn again.
TEST_F(PicturesInAPaint, OnlyTheLatestPicturesStayDecodedAfterAPaint) {
    const std::string large = write("large.bmp", RunLengthBitmap(4096, 4096, 0xFF0000));
    const std::string small = write("small.bmp", RunLengthBitmap(8, 4, 0x00FF00));
    paint(img(large));
    const std::uint64_t decoded = PictureFileDecodes();
    paint(img(large));
    EXPECT_EQ(PictureFileDecodes(), decoded) << "alone it fits in what is kept";
    paint(img(small));
    paint(img(small));
    EXPECT_EQ(PictureFileDecodes(), decoded + 1) << "the small one decoded once";
    EXPECT_EQ(PixelsOf(paint(img(large)), 0xFF0000), 4);
    EXPECT_EQ(PictureFileDecodes(), decoded + 2) << "the large one was let go after the small one's paint";
}

}  // namespace
}  // namespace corvane
