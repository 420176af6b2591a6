// ReadableColors on TreeList: text, column lines and the focus frame stand
// out from what they are drawn on; off, the colours are drawn as given.
#include <algorithm>
#include <string>
#include <vector>

#include "corvane/renderer/contrast.h"
#include "corvane/win32/gdi_colors.h"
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

TColor StrongestPixel(const std::vector<std::uint32_t>& pixels, TColor background) {
    const auto strongest = std::max_element(pixels.begin(), pixels.end(), [background](auto a, auto b) {
        return ContrastRatio(ToTColor(a), background) < ContrastRatio(ToTColor(b), background);
    });
    return strongest == pixels.end() ? background : ToTColor(*strongest);
}

double StrongestContrast(const std::vector<std::uint32_t>& pixels, TColor background) {
    return ContrastRatio(StrongestPixel(pixels, background), background);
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

// The colours of a desktop theme given to the control explicitly: GDI's
// system colours are the desktop's. Light is the desktop's own.
struct ThemeCase {
    const char* name;
    TColor ground, text, selection, selectionText;
};

class TreeListReadableUnder : public TreeListReadable, public ::testing::WithParamInterface<ThemeCase> {
protected:
    // A link, navy and maroon, one in each column, on a row and on the
    // selected row below it.
    void SetUp() override {
        TreeListReadable::SetUp();
        const ThemeCase& theme = GetParam();
        list().setColor(theme.ground);
        list().setSelectionColor(theme.selection);
        list().setSelectionFontColor(theme.selectionText);
        Font font = TestFont();
        font.color = theme.text;
        for (int column = 0; column < list().columns().Count(); ++column)
            list().columns().Items(column).setFont(font);
        const std::string row =
            "<A href=\"https://www.audi.com\"><B>MMMM</B></A>;<FONT color=\"clnavy\"><B>MMMM</B></FONT>;"
            "<FONT color=\"clmaroon\"><B>MMMM</B></FONT>";
        load(row + "\n" + row + "\nparent\n\tchild\n\tchild\n");
        expandDown(node({2, 0}));
        list().selectNode(node({1}));
    }

    // The tree's dotted lines beside the children's rows, below the
    // parent's button.
    std::vector<std::uint32_t> treeLines() const {
        const auto surface = print();
        std::vector<std::uint32_t> pixels;
        for (int y = 3 * RowHeight; y < 5 * RowHeight; ++y) {
            for (int x = 0; x < 38; ++x) pixels.push_back(surface->pixel(x, y));
        }
        return pixels;
    }

    TColor ground() const { return ResolvedColor(GetParam().ground); }
    TColor selection() const { return ResolvedColor(GetParam().selection); }
};

INSTANTIATE_TEST_SUITE_P(
    Themes, TreeListReadableUnder,
    ::testing::Values(ThemeCase{"Light", clWindow, clWindowText, clHighlight, clHighlightText},
                      ThemeCase{"Dark", RGBColor(0x23, 0x26, 0x29), RGBColor(0xef, 0xf0, 0xf1),
                                RGBColor(0x3d, 0xae, 0xe9), RGBColor(0xef, 0xf0, 0xf1)},
                      ThemeCase{"GtkDark", RGBColor(0x24, 0x24, 0x24), clWhite, RGBColor(0x15, 0x53, 0x9e),
                                clWhite}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The bitmap font is not antialiased: the strongest pixel is the colour the
// canvas drew.
TEST_P(TreeListReadableUnder, EveryTextStandsAtTextContrast) {
    const auto surface = print();
    for (int column = 0; column < 3; ++column) {
        EXPECT_GE(StrongestContrast(inside(*surface, list().cellRect(node({0}), column)), ground()),
                  TextContrast)
            << "column " << column << " on the row";
        EXPECT_GE(StrongestContrast(inside(*surface, list().cellRect(node({1}), column)), selection()),
                  TextContrast)
            << "column " << column << " on the selection";
    }
}

TEST_P(TreeListReadableUnder, LinksAndNavyStayApart) {
    const auto surface = print();
    const TColor link = StrongestPixel(inside(*surface, list().cellRect(node({0}), 0)), ground());
    const TColor navy = StrongestPixel(inside(*surface, list().cellRect(node({0}), 1)), ground());
    EXPECT_GE(ContrastRatio(link, navy), 1.1) << std::hex << "link " << link << ", navy " << navy;
}

TEST_P(TreeListReadableUnder, ColumnLinesStandAtLineContrast) {
    const auto surface = print();
    const int below = client().bottom - 3;
    EXPECT_GE(ContrastRatio(ToTColor(surface->pixel(98, below)), ground()), LineContrast);
}

// The desktop's grey text, the tree's own colour for them, stands 2.4 to 1
// on wine's white.
TEST_P(TreeListReadableUnder, TreeLinesStandAtLineContrast) {
    EXPECT_GE(StrongestContrast(treeLines(), ground()), LineContrast);
    list().setReadableColors(false);
    const std::vector<std::uint32_t> lines = treeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), ToPixel(ResolvedColor(clGrayText))), lines.end())
        << "as given, the desktop's grey";
}

TEST_F(TreeListReadable, IsOnForANewControl) {
    EXPECT_TRUE(list().readableColors());
}

// Navy text on a navy selection vanishes as given; readable, it stands at
// 4.5 to one. On the white row navy reads well and keeps its value.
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

// Silver on white stands below three to one, a line's minimum.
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
