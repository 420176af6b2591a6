// Pictures on the GDI canvas: drawn at their size, stretched and tiled with
// their transparency, and loaded from files and from the program's resources.
#include "corvane/win32/gdi_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "corvane/win32/gdi_canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "surface.h"
#include "test_files.h"

namespace corvane::testing {
namespace {

// Premultiplied: red, green, transparent; half-transparent red, blue, black.
const std::vector<std::uint32_t> SamplePixels{0xFFFF0000, 0xFF00FF00, 0x00000000,
                                              0x80800000, 0xFF0000FF, 0xFF000000};
constexpr int SampleWidth = 3;
constexpr int SampleHeight = 2;

// The sample over white, as 0xRRGGBB: half-transparent red shows pink.
const std::vector<std::uint32_t> SampleOnWhite{0xFF0000, 0x00FF00, White, 0xFF7F7F, 0x0000FF, 0x000000};

GdiPicture Sample() {
    return GdiPicture("sample", SampleWidth, SampleHeight, SamplePixels);
}

// Compares red, green and blue one by one and lets each be off by 1, since blending may round
// either way: half-transparent red over white gives green 255 * 127 / 255 = 0x7F, and 0x7E or 0x80
// pass too. The top byte is not looked at.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        // Both channels turn signed before the subtraction; unsigned, 0x7F - 0x80 would wrap to a
        // huge number and fail the tolerance.
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > 1 || difference < -1) return false;
    }
    return true;
}

// Every pixel of the surface: in the rectangle, the sample pixel that the
// scale maps it to; elsewhere paper.
void ExpectSampleIn(const Surface& surface, const TRect& rect, const std::vector<std::uint32_t>& sample) {
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            std::uint32_t expected = surface.paper();
            if (inside) {
                // Rounds down to a sample pixel: in {4, 3, 10, 7} the point (7, 5) gives sx = 3 *
                // 3 / 6 = 1 and sy = 2 * 2 / 4 = 1, index 4, blue. An empty rectangle has no
                // inside, so neither division meets a zero.
                const int sx = (x - rect.left) * SampleWidth / rect.width();
                const int sy = (y - rect.top) * SampleHeight / rect.height();
                expected = sample[static_cast<std::size_t>(sy * SampleWidth + sx)];
            }
            // Ends at the first wrong pixel. ASSERT leaves only this helper, so the calling test
            // runs on after a failure.
            ASSERT_TRUE(Near(surface.pixel(x, y), expected))
                << "at " << x << "," << y << ": " << std::hex << surface.pixel(x, y) << " for " << expected;
        }
    }
}

struct PlacementCase {
    const char* name;
    TRect rect;
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class PicturePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PicturePlacement, LandsInTheRectangleWithItsTransparency) {
    Sheet sheet(40, 30);
    sheet.canvas().drawPicture(Sample(), GetParam().rect);
    ExpectSampleIn(sheet.surface(), GetParam().rect, SampleOnWhite);
}

// Scales of 1 by 1, 2 by 2 and 4 by 1; the last shows that each axis is stretched on its own. The
// names become part of the test names, so they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Rects, PicturePlacement,
                         ::testing::Values(PlacementCase{"OwnSize", {10, 5, 13, 7}},
                                           PlacementCase{"TwiceTheSize", {4, 3, 10, 7}},
                                           PlacementCase{"Widened", {20, 10, 32, 12}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GdiPictures, EmptyOrInvertedRectangleDrawsNothing) {
    Sheet sheet(40, 30);
    // Width 0 here, then width -3 and height -2; a mirrored copy in the second case would leave
    // ink and fail.
    sheet.canvas().drawPicture(Sample(), {10, 5, 10, 9});
    sheet.canvas().drawPicture(Sample(), {13, 7, 10, 5});
    EXPECT_EQ(sheet.surface().inkBounds(), TRect{});
}

// Derives from the base class alone, with no GDI pixels behind it. Its size is not empty, so a
// blank surface cannot be put down to an empty picture.
class ForeignPicture : public Picture {
public:
    ForeignPicture() : Picture("foreign") {}
    int width() const override { return 4; }
    int height() const override { return 4; }
};

TEST(GdiPictures, PictureOfAnotherPlatformDrawsNothing) {
    Sheet sheet(40, 30);
    sheet.canvas().drawPicture(ForeignPicture(), {0, 0, 4, 4});
    sheet.canvas().tilePicture(ForeignPicture(), {0, 0, 40, 30});
    EXPECT_EQ(sheet.surface().inkBounds(), TRect{});
}

class PictureTiling : public ::testing::TestWithParam<TRect> {};

// Copies start at the area's top-left corner, even where that lies off the
// surface, and stop at its edges.
TEST_P(PictureTiling, CoversTheAreaFromItsCorner) {
    const TRect area = GetParam();
    Sheet sheet(30, 20);
    sheet.canvas().tilePicture(Sample(), area);
    const Surface& surface = sheet.surface();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            // Offsets from the corner are used only inside the area, where they are not negative,
            // so % gives a valid index. For {-4, -3, 20, 15} the surface pixel (0, 0) has row 3 %
            // 2 = 1 and column 4 % 3 = 1, index 4, blue; tiling begun at the surface's own corner
            // would show red there.
            const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            const std::uint32_t expected =
                inside ? SampleOnWhite[static_cast<std::size_t>((y - area.top) % SampleHeight * SampleWidth +
                                                                (x - area.left) % SampleWidth)]
                       : White;
            ASSERT_TRUE(Near(surface.pixel(x, y), expected)) << "at " << x << "," << y;
        }
    }
}

// The 7 by 5 area cuts the last copies on both axes, as 7 % 3 and 5 % 2 leave 1; the second begins
// off the surface; the third is the whole sheet.
INSTANTIATE_TEST_SUITE_P(Areas, PictureTiling,
                         ::testing::Values(TRect{5, 5, 12, 10}, TRect{-4, -3, 20, 15}, TRect{0, 0, 30, 20}));

class PictureFiles : public ::testing::Test {
protected:
    TemporaryFolder folder;
    Sheet sheet{40, 30};
};

TEST_F(PictureFiles, MissingFileOrFolderIsNoPicture) {
    EXPECT_EQ(sheet.canvas().loadPictureFile(folder.path() + "\\missing.bmp"), nullptr);
    // The folder exists but is no file, and gives null like the missing name; a file that is there
    // but cannot be decoded throws instead, as UnreadablePictureFile checks.
    EXPECT_EQ(sheet.canvas().loadPictureFile(folder.path()), nullptr);
    EXPECT_EQ(sheet.canvas().loadPictureFile(""), nullptr);
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

class UnreadablePictureFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadablePictureFile, ThrowsInvalidPicture) {
    TemporaryFolder folder;
    const std::string path = folder.write("picture.bmp", GetParam().bytes);
    Sheet sheet;
    EXPECT_THROW(sheet.canvas().loadPictureFile(path), InvalidPictureError);
}

// Garbage starts with the bitmap mark BM, so the mark alone must not be enough. Empty is a file
// that exists with no bytes, so it throws rather than giving null. FileHeaderOnly keeps the 14
// bytes before the info header, which still name 54 as the start of the pixels.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadablePictureFile,
    ::testing::Values(UnreadableCase{"Garbage", "BM this is no bitmap at all, only text"},
                      UnreadableCase{"Text", "plain text in a .bmp file"}, UnreadableCase{"Empty", ""},
                      UnreadableCase{"FileHeaderOnly",
                                     BitmapFileBytes(3, 2, std::vector<std::uint32_t>(6)).substr(0, 14)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PictureFiles, BitmapFileIsDrawnOpaque) {
    // A 24-bit file stores no alpha; a loader that took the missing alpha for 0 would let paper
    // show where these colours belong.
    const std::vector<std::uint32_t> pixels{0xFF0000, 0x00FF00, 0xFFFFFF, 0x123456, 0x0000FF, 0x000000};
    // A name beyond ASCII, given as UTF-8 as markup gives it.
    const std::string path = folder.write("caf\xC3\xA9.bmp", BitmapFileBytes(3, 2, pixels));
    const PicturePtr picture = sheet.canvas().loadPictureFile(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "file://" + path);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    sheet.canvas().drawPicture(*picture, {4, 3, 10, 7});
    ExpectSampleIn(sheet.surface(), {4, 3, 10, 7}, pixels);
}

TEST_F(PictureFiles, IconFileKeepsItsTransparency) {
    // Straight alpha in the file: red, transparent, half-transparent blue;
    // opaque green, opaque white, half-transparent black.
    const std::vector<std::uint32_t> icon{0xFFFF0000, 0x00000000, 0x800000FF,
                                          0xFF00FF00, 0xFFFFFFFF, 0x80000000};
    const std::string path = folder.write("sample.ico", IconFileBytes(3, 2, icon));
    const PicturePtr picture = sheet.canvas().loadPictureFile(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    // Gray paper tells the opaque white pixel from the transparent one, which white paper would
    // not. Half-transparent blue over it gives blue (255 * 128 + 128 * 127) / 255, about 0xBF, and
    // red and green 128 * 127 / 255, about 0x40.
    Sheet onGray(40, 30, 0x808080);
    onGray.canvas().drawPicture(*picture, {10, 5, 13, 7});
    ExpectSampleIn(onGray.surface(), {10, 5, 13, 7},
                   {0xFF0000, 0x808080, 0x4040BF, 0x00FF00, 0xFFFFFF, 0x404040});
}

TEST_F(PictureFiles, ScaledFilePictureInMarkup) {
    const std::vector<std::uint32_t> pixels(6, 0x0000FF);
    const std::string path = folder.write("blue.bmp", BitmapFileBytes(3, 2, pixels));
    DrawMarkupResult result;
    DrawMarkup(sheet.canvas(), "<IMG src=\"file://" + path + "\" width=\"12\" height=\"8\">", {5, 5, 40, 30},
               DrawMarkupOptions::Painting(nullptr, clBlue), result);
    // The box is 12 by 8, as the markup asks, not the file's 3 by 2, and starts one pixel right of
    // the rectangle's left edge. Together with the 96 blue pixels counted below, it can have no
    // gaps.
    EXPECT_EQ(sheet.surface().inkBounds(), (TRect{6, 5, 18, 13}));
    EXPECT_EQ(sheet.surface().count([](int, int, std::uint32_t pixel) { return pixel == 0x0000FF; }), 12 * 8);
}

// The test program carries the demo's car as the bitmap resource TEST_CAR.
TEST(PictureResources, BitmapResourceByNameInAnyCase) {
    for (const char* name : {"TEST_CAR", "test_car"}) {
        Sheet sheet(40, 30);
        const PicturePtr picture = sheet.canvas().loadPictureResource(name);
        ASSERT_NE(picture, nullptr) << name;
        // The name keeps the spelling asked for, though both spellings must find the resource.
        EXPECT_EQ(picture->name(), std::string("res://") + name);
        EXPECT_EQ(picture->width(), 16);
        EXPECT_EQ(picture->height(), 16);
        sheet.canvas().drawPicture(*picture, {2, 3, 18, 19});
        EXPECT_EQ(sheet.surface().count([](int, int, std::uint32_t pixel) { return pixel == 0xC81E28; }), 73);
        // Containment, not equality: picture pixels of the paper's colour at an edge are no ink
        // and would shrink the box.
        EXPECT_TRUE(Contains({2, 3, 18, 19}, sheet.surface().inkBounds()));
    }
}

TEST(PictureResources, MissingResourceIsNoPicture) {
    Sheet sheet;
    EXPECT_EQ(sheet.canvas().loadPictureResource("NO_SUCH_PICTURE"), nullptr);
    EXPECT_EQ(sheet.canvas().loadPictureResource(""), nullptr);
}

}  // namespace
}  // namespace corvane::testing
