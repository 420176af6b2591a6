// Filled rectangles and lines on the GDI canvas, in explicit and system
// colours.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "corvane/win32/gdi_canvas.h"
#include "surface.h"

namespace corvane::testing {
namespace {

// Draws one rectangle or line per test on a fresh small sheet, then reads the pixels back. The
// bounds of the ink tell where it landed and a count by colour tells what it is made of.
// Rectangles here leave out their right and bottom edges. System colours come from Windows as a
// COLORREF, which keeps red in its lowest byte, while pixels are compared as 0xRRGGBB: RGB(10, 20,
// 200) is 0xC8140A as a COLORREF and becomes 0x0A14C8.
std::uint32_t Rgb(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

struct FillCase {
    const char* name;
    TRect rect;
    TColor color;
    TRect painted;  // empty when nothing is painted
    friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class FillRect : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRect, PaintsExactlyItsPixelsInTheColor) {
    const FillCase& c = GetParam();
    Sheet sheet(60, 40, 0x808080);
    sheet.canvas().fillRect(c.rect, c.color);
    const Surface& surface = sheet.surface();
    EXPECT_EQ(surface.inkBounds(), c.painted);
    // An empty result leaves no pixels to count, and clNone has no shade to compare them with.
    if (c.painted == TRect{}) return;
    const std::uint32_t expected =
        IsSystemColor(c.color)
            ? Rgb(GetSysColor(SystemColorIndex(c.color)))
            : static_cast<std::uint32_t>(RedOf(c.color) << 16 | GreenOf(c.color) << 8 | BlueOf(c.color));
    // The bounds alone would accept a hollow or ragged rectangle; as many matching pixels as the
    // area holds rules that out. The Explicit case needs 10 * 3 = 30.
    EXPECT_EQ(surface.count([&](int, int, std::uint32_t pixel) { return pixel == expected; }),
              c.painted.width() * c.painted.height());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillRect,
    ::testing::Values(FillCase{"Explicit", {5, 6, 15, 9}, RGBColor(10, 20, 200), {5, 6, 15, 9}},
                      FillCase{"System", {0, 0, 3, 40}, clHighlight, {0, 0, 3, 40}},
                      FillCase{"PastTheEdges", {-10, 30, 100, 100}, clRed, {0, 30, 60, 40}},
                      FillCase{"None", {5, 6, 15, 9}, clNone, {}},
                      FillCase{"Inverted", {15, 9, 5, 6}, clRed, {}},
                      FillCase{"Empty", {5, 6, 5, 20}, clRed, {}}),
    [](const auto& test) { return std::string(test.param.name); });

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    TRect painted;
    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

class DrawLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLine, LeavesTheEndPointOut) {
    const LineCase& c = GetParam();
    Sheet sheet(60, 40);
    sheet.canvas().drawLine(c.x1, c.y1, c.x2, c.y2, clBlue);
    const Surface& surface = sheet.surface();
    EXPECT_EQ(surface.inkBounds(), c.painted);
    EXPECT_EQ(
        surface.count([](int, int, std::uint32_t pixel) { return pixel != White && pixel != 0x0000FF; }), 0);
}

// The missing end point shifts the bounds with the direction: from 8 to 2 the pixels 8 down to 3
// are set, so the box runs from 3 to 9, its right edge exclusive.
INSTANTIATE_TEST_SUITE_P(Cases, DrawLine,
                         ::testing::Values(LineCase{"Right", 2, 5, 8, 5, {2, 5, 8, 6}},
                                           LineCase{"Left", 8, 5, 2, 5, {3, 5, 9, 6}},
                                           LineCase{"Down", 4, 1, 4, 10, {4, 1, 5, 10}},
                                           LineCase{"Diagonal", 0, 0, 10, 10, {0, 0, 10, 10}},
                                           LineCase{"Point", 7, 7, 7, 7, {}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DrawLine, NoColorDrawsNothing) {
    Sheet sheet(60, 40);
    sheet.canvas().drawLine(2, 5, 30, 5, clNone);
    EXPECT_EQ(sheet.surface().inkBounds(), TRect{});
}

}  // namespace
}  // namespace corvane::testing
