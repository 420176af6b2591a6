// ReadableColors on TreeList: text, column lines and the focus frame stand
// out from what they are drawn on; off, the colours are drawn as given.
#include <algorithm>
#include <vector>

#include "corvane/renderer/contrast.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

TColor ToTColor(std::uint32_t pixel) {
    return RGBColor(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                    static_cast<int>(pixel & 0xFF));
}

std::uint32_t ToPixel(TColor color) {
    return static_cast<std::uint32_t>(RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
}

double StrongestContrast(const std::vector<std::uint32_t>& pixels, TColor background) {
    double strongest = 1;
    for (std::uint32_t pixel : pixels)
        strongest = std::max(strongest, ContrastRatio(ToTColor(pixel), background));
    return strongest;
}

class TreeListReadable : public TreeListTest {
protected:
    // The pixels inside the rectangle, less its one-pixel rim where the
    // focus frame runs.
    static std::vector<std::uint32_t> inside(const Surface& surface, const TRect& rect) {
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
            for (int x = rect.left + 1; x < rect.right - 1; ++x) pixels.push_back(surface.pixel(x, y));
        }
        return pixels;
    }
};

TEST_F(TreeListReadable, IsOnForANewControl) {
    EXPECT_TRUE(list().readableColors());
}

// Navy text on a navy selection vanishes as given; readable, it stands at
// three to one. On the white row navy reads well and keeps its value.
TEST_F(TreeListReadable, NavyTextOnANavySelectionBecomesReadable) {
    load("x;<FONT color=\"clnavy\"><B>MMMM</B></FONT>\nx;<FONT color=\"clnavy\"><B>MMMM</B></FONT>\n");
    list().setSelectionColor(clNavy);
    list().selectNode(node({1}));
    const TRect plain = list().cellRect(node({0}), 1);
    const TRect selected = list().cellRect(node({1}), 1);
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable" : "as given");
        list().setReadableColors(readable);
        const auto surface = print();
        const std::vector<std::uint32_t> onRow = inside(*surface, plain);
        EXPECT_NE(std::find(onRow.begin(), onRow.end(), ToPixel(clNavy)), onRow.end());
        const double contrast = StrongestContrast(inside(*surface, selected), clNavy);
        if (readable) {
            EXPECT_GE(contrast, TextContrast);
        } else {
            EXPECT_LT(contrast, TextContrast);
        }
    }
}

// Silver on white stands below three to one.
TEST_F(TreeListReadable, ColumnLinesStandOutFromTheRows) {
    load("a;b;c\n");
    const int below = client().bottom - 3;
    EXPECT_EQ(print()->pixel(98, below), ToPixel(ReadableColor(clSilver, clWhite, LineContrast)));
    EXPECT_GE(ContrastRatio(ToTColor(print()->pixel(148, below)), clWhite), LineContrast);
    list().setReadableColors(false);
    EXPECT_EQ(print()->pixel(98, below), ToPixel(clSilver));
}

// The desktop's frame inverts every other pixel: on a middle grey it leaves
// a middle grey. Readable, the dots take the selection's text colour.
TEST_F(TreeListReadable, TheFocusFrameStandsOutOnTheSelection) {
    load("one;two\n");
    list().setSelectionColor(clGray);
    list().setSelectionFontColor(clWhite);
    list().selectNode(node({0}));
    ShowWindow(form(), SW_SHOW);
    SetFocus(tree());
    ASSERT_EQ(GetFocus(), tree());
    const auto topEdge = [this] {
        const auto surface = print();
        std::vector<std::uint32_t> pixels;
        for (int x = 40; x < 380; ++x) pixels.push_back(surface->pixel(x, 0));
        return pixels;
    };
    const std::vector<std::uint32_t> readable = topEdge();
    EXPECT_GE(StrongestContrast(readable, clGray), LineContrast);
    EXPECT_NE(std::count(readable.begin(), readable.end(), ToPixel(clGray)), 0) << "dotted, not a solid line";
    list().setReadableColors(false);
    EXPECT_LT(StrongestContrast(topEdge(), clGray), LineContrast);
}

}  // namespace
}  // namespace corvane::testing
