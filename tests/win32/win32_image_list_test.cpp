// Image lists over comctl32: pictures added, drawn at the list's size through
// ImageList_Draw and stretched from their pixels, alike.
#include "corvane/win32/win32_image_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/renderer/draw_markup.h"
#include "surface.h"

namespace corvane::testing {
namespace {

constexpr int Side = 4;

// A picture of the list's size in one premultiplied colour, with its top-left
// pixel transparent and its top-right one half-transparent red.
GdiPicture Marked(std::uint32_t color, int side = Side) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side), color);
    pixels[0] = 0;
    pixels[static_cast<std::size_t>(side - 1)] = 0x80800000;
    return GdiPicture("marked", side, side, pixels);
}

Win32ImageList ThreePictures() {
    Win32ImageList list(Side, Side);
    list.add(Marked(0xFF0000FF));
    list.add(Marked(0xFF00FF00));
    list.add(Marked(0xFFFF0000));
    return list;
}

TEST(Win32ImageList, HoldsItsPicturesByIndex) {
    const Win32ImageList list = ThreePictures();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(ImageList_GetImageCount(list.handle()), 3);
    EXPECT_EQ(list.width(), Side);
    EXPECT_EQ(list.height(), Side);
    for (int index : {-1, 3}) EXPECT_EQ(list.picture(index), nullptr) << index;
    const PicturePtr second = list.picture(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "idx:1");
    EXPECT_EQ(second->width(), Side);
}

TEST(Win32ImageList, RefusesAnEmptySize) {
    EXPECT_THROW(Win32ImageList(0, 16), std::invalid_argument);
    EXPECT_THROW(Win32ImageList(16, -1), std::invalid_argument);
}

std::vector<std::uint32_t> Block(const Surface& surface, const TRect& rect) {
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) pixels.push_back(surface.pixel(x, y));
    }
    return pixels;
}

// Drawn at its size the picture goes through comctl32, which keeps colours
// with straight alpha; stretched it is blended from its own pixels. Both
// show the same.
TEST(Win32ImageList, PictureDrawsAlikeAtItsSizeAndStretched) {
    const Win32ImageList list = ThreePictures();
    Sheet sheet(40, 20);
    const PicturePtr picture = list.picture(1);
    sheet.canvas().drawPicture(*picture, {2, 2, 2 + Side, 2 + Side});
    sheet.canvas().drawPicture(*picture, {10, 2, 10 + 2 * Side, 2 + 2 * Side});
    const Surface& surface = sheet.surface();
    const std::vector<std::uint32_t> atSize = Block(surface, {2, 2, 2 + Side, 2 + Side});
    std::vector<std::uint32_t> expected(Side * Side, 0x00FF00);
    expected[0] = White;
    expected[Side - 1] = 0xFF7F7F;
    ASSERT_EQ(atSize.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_NEAR(static_cast<int>(atSize[index] >> 8 & 0xFF),
                    static_cast<int>(expected[index] >> 8 & 0xFF), 1)
            << index;
        EXPECT_NEAR(static_cast<int>(atSize[index] >> 16), static_cast<int>(expected[index] >> 16), 1)
            << index;
    }
    for (int y = 0; y < 2 * Side; ++y) {
        for (int x = 0; x < 2 * Side; ++x) {
            EXPECT_EQ(surface.pixel(10 + x, 2 + y), surface.pixel(2 + x / 2, 2 + y / 2)) << x << "," << y;
        }
    }
    EXPECT_TRUE(Contains({2, 2, 10 + 2 * Side, 2 + 2 * Side}, surface.inkBounds()));
}

TEST(Win32ImageList, PictureOfAnotherSizeIsScaledToTheList) {
    Win32ImageList list(Side, Side);
    list.add(GdiPicture("big", 2 * Side, 2 * Side, std::vector<std::uint32_t>(4 * Side * Side, 0xFF0000FF)));
    Sheet sheet(20, 20);
    sheet.canvas().drawPicture(*list.picture(0), {3, 3, 3 + Side, 3 + Side});
    EXPECT_EQ(sheet.surface().inkBounds(), (TRect{3, 3, 3 + Side, 3 + Side}));
    EXPECT_EQ(sheet.surface().count([](int, int, std::uint32_t pixel) { return pixel == 0x0000FF; }),
              Side * Side);
}

// A picture from the list follows the text before it, its top on the line's.
TEST(Win32ImageList, MarkupShowsAPictureByIndex) {
    const Win32ImageList list = ThreePictures();
    Sheet sheet(80, 30);
    const int textWidth = sheet.canvas().textWidth("ab");
    DrawMarkupResult result;
    DrawMarkup(sheet.canvas(), "ab<IMG src=\"idx:2\"><IMG src=\"idx:9\">", {5, 5, 80, 30},
               DrawMarkupOptions::Painting(&list, clBlue), result);
    const TRect red = sheet.surface().bounds([](std::uint32_t pixel) { return pixel == 0xFF0000; });
    const int left = 6 + textWidth;
    EXPECT_EQ(red, (TRect{left, 5, left + Side, 5 + Side}));
    EXPECT_EQ(result.maxWidth, textWidth + Side) << "the index past the list takes no room";
}

}  // namespace
}  // namespace corvane::testing
