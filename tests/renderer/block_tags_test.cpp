// Lists, indents, paragraphs, block backgrounds and rules on fixed metrics:
// a character is 8 pixels wide and a line 16 high; text starts one pixel
// right of the block's left.
#include <gtest/gtest.h>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

using Kind = CanvasOperation::Kind;
constexpr TRect Wide{0, 0, 200, 100};

struct LayoutCase {
    const char* markup;
    std::vector<DrawnRun> runs;  // bullets among them
    int maxWidth;
    int totalHeight;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << '"' << c.markup << '"';
}

class ListsAndIndents : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ListsAndIndents, PlaceBulletsAndText) {
    const LayoutCase& c = GetParam();
    const Rendered rendered = Paint(c.markup);
    EXPECT_EQ(TextRuns(rendered), c.runs);
    EXPECT_EQ(rendered.result.maxWidth, c.maxWidth);
    EXPECT_EQ(rendered.result.totalHeight, c.totalHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListsAndIndents,
    ::testing::Values(
        // two items without a break between them make two lines, each with a bullet 12 wide
        LayoutCase{"<UL><LI>one<LI>two</UL>",
                   {{"\xB7", {1, 0, 200, 16}},
                    {"one", {13, 0, 200, 16}},
                    {"\xB7", {1, 16, 200, 32}},
                    {"two", {13, 16, 200, 32}}},
                   36,
                   32},
        // at level 2 the bullets are "o", 12 pixels further in
        LayoutCase{"<UL><UL><LI>a<LI>b</UL></UL>",
                   {{"o", {13, 0, 200, 16}},
                    {"a", {25, 0, 200, 16}},
                    {"o", {13, 16, 200, 32}},
                    {"b", {25, 16, 200, 32}}},
                   32,
                   32},
        // back at level 1 after a closing tag
        LayoutCase{"<UL><UL><LI>a</UL><LI>b",
                   {{"o", {13, 0, 200, 16}},
                    {"a", {25, 0, 200, 16}},
                    {"\xB7", {1, 16, 200, 32}},
                    {"b", {13, 16, 200, 32}}},
                   32,
                   32},
        // an item outside any list draws its "o" 12 pixels left of the pen, and the text does not move
        LayoutCase{
            "ab<LI>c", {{"ab", {1, 0, 200, 16}}, {"o", {5, 0, 200, 16}}, {"c", {17, 0, 200, 16}}}, 24, 16},
        // an item does not end the line before it
        LayoutCase{"<UL>ab<LI>c",
                   {{"ab", {1, 0, 200, 16}}, {"\xB7", {17, 0, 200, 16}}, {"c", {29, 0, 200, 16}}},
                   36,
                   16},
        // an indent at the line's start: its room counts in the width
        LayoutCase{"<IND x=\"40\">ab", {{"ab", {41, 0, 200, 16}}}, 56, 16},
        LayoutCase{"<IND x=\"$10\">ab", {{"ab", {17, 0, 200, 16}}}, 32, 16},
        LayoutCase{"<IND x=\" +8\">ab", {{"ab", {9, 0, 200, 16}}}, 24, 16},
        // values that are not whole numbers are ignored
        LayoutCase{"<IND x=\"40px\">ab", {{"ab", {1, 0, 200, 16}}}, 16, 16},
        LayoutCase{"<IND x=\"\">ab", {{"ab", {1, 0, 200, 16}}}, 16, 16},
        LayoutCase{"<IND x=40>ab", {{"ab", {1, 0, 200, 16}}}, 16, 16},
        // an indent only moves right
        LayoutCase{"abcdef<IND x=\"16\">g", {{"abcdef", {1, 0, 200, 16}}, {"g", {49, 0, 200, 16}}}, 56, 16},
        // after text the following text goes where the measure pass put it
        LayoutCase{"ab<IND x=\"40\">cd", {{"ab", {1, 0, 200, 16}}, {"cd", {41, 0, 200, 16}}}, 56, 16},
        // ... also on a centred line, measured at 56 pixels: (199 - 56) / 2 = 71 from the left
        LayoutCase{"<P align=\"center\">ab<IND x=\"40\">cd",
                   {{"ab", {72, 0, 200, 16}}, {"cd", {112, 0, 200, 16}}},
                   56,
                   16}));

struct ParagraphCase {
    const char* markup;
    std::vector<DrawnRun> runs;
};

std::ostream& operator<<(std::ostream& out, const ParagraphCase& c) {
    return out << '"' << c.markup << '"';
}

class ParagraphAlignment : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphAlignment, PlacesEachLineByItself) {
    EXPECT_EQ(TextRuns(Paint(GetParam().markup)), GetParam().runs);
}

// The measuring rectangle runs from 1 to 200: 199 pixels of room.
INSTANTIATE_TEST_SUITE_P(Cases, ParagraphAlignment,
                         ::testing::Values(
                             // centred, each line by itself, also after the closing tag
                             ParagraphCase{"<P align=\"center\">ab</P>cdef",
                                           {{"ab", {92, 0, 200, 16}}, {"cdef", {84, 16, 200, 32}}}},
                             // a P on the second line aligns that line and every later one
                             ParagraphCase{"ab<BR>cd<P align=\"right\">ef<BR>g",
                                           {{"ab", {1, 0, 200, 16}},
                                            {"cd", {168, 16, 200, 32}},
                                            {"ef", {184, 16, 200, 32}},
                                            {"g", {192, 32, 200, 48}}}},
                             // the last of right, left and center that the value holds wins
                             ParagraphCase{"<P align=\"right left\">ab", {{"ab", {1, 0, 200, 16}}}},
                             ParagraphCase{"<P align=\"left right\">ab", {{"ab", {1, 0, 200, 16}}}},
                             ParagraphCase{"<P align=\"center right\">ab", {{"ab", {92, 0, 200, 16}}}},
                             ParagraphCase{"<P ALIGN=\"RIGHT\">ab", {{"ab", {184, 0, 200, 16}}}},
                             // without a ">" the tag is no paragraph
                             ParagraphCase{"ab<P align=\"right\"", {{"ab", {1, 0, 200, 16}}}}));

TEST(ParagraphBand, FillsEveryLineFromTheBlocksLeftToItsRightUntilTheClosingTag) {
    const Rendered rendered = Paint("<P bgcolor=\"#FF0000\">ab<BR>cd</P>ef", {5, 0, 200, 100});
    const std::vector<CanvasOperation> fills = OperationsOf(rendered, Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (TRect{5, 0, 200, 16}));
    EXPECT_EQ(fills[1].rect, (TRect{5, 16, 200, 32}));
    EXPECT_EQ(fills[0].color, RGBColor(0xFF, 0, 0));
    EXPECT_EQ(fills[1].color, RGBColor(0xFF, 0, 0));
    const std::vector<CanvasOperation> texts = OperationsOf(rendered, Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].background, RGBColor(0xFF, 0, 0)) << "text in the paragraph stands on its colour";
    EXPECT_EQ(texts[1].background, RGBColor(0xFF, 0, 0));
    EXPECT_EQ(texts[2].background, std::nullopt) << "the closing tag restores the clear brush";
    EXPECT_EQ(texts[2].rect.top, 32) << "the closing tag ends the line";
}

TEST(ParagraphBand, AColourThatDoesNotReadPaintsNothing) {
    const Rendered rendered = Paint("<P bgcolor=\"red\">ab</P>");
    for (const CanvasOperation& fill : OperationsOf(rendered, Kind::Fill)) EXPECT_EQ(fill.color, clNone);
    EXPECT_EQ(OperationsOf(rendered, Kind::Text).at(0).background, std::nullopt);
}

TEST(ParagraphBand, AHitTestPaintsNoBand) {
    const Rendered rendered =
        Paint("<P bgcolor=\"#FF0000\">ab<BR>cd</P>", Wide, DrawMarkupOptions::HitTest(nullptr, 5, 5));
    EXPECT_TRUE(rendered.operations.empty());
}

TEST(BodyBackground, FillsTheWholeBlockAndStaysTheBackgroundOfText) {
    const Rendered rendered =
        Paint("<BODY bgcolor=\"#00FF00\">ab<FONT bgcolor=\"#0000FF\">cd</FONT>ef", {3, 4, 150, 90});
    const std::vector<CanvasOperation> fills = OperationsOf(rendered, Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (TRect{3, 4, 150, 90}));
    EXPECT_EQ(fills[0].color, RGBColor(0, 0xFF, 0));
    const std::vector<CanvasOperation> texts = OperationsOf(rendered, Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].background, RGBColor(0, 0xFF, 0));
    EXPECT_EQ(texts[1].background, RGBColor(0, 0, 0xFF));
    EXPECT_EQ(texts[2].background, RGBColor(0, 0xFF, 0)) << "a closing FONT goes back to the body colour";
}

TEST(BodyBackground, TilesAPictureFileOverTheBlock) {
    Scene scene;
    scene.canvas.metrics().addPictureFile("paper.bmp", 8, 8);
    scene.canvas.metrics().addPictureFile("empty.bmp", 0, 8);
    const Rendered rendered = scene.paint("<BODY background=\"file://paper.bmp\">ab", {3, 4, 150, 90});
    const std::vector<CanvasOperation> tiles = OperationsOf(rendered, Kind::Tiles);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].text, "file://paper.bmp");
    EXPECT_EQ(tiles[0].rect, (TRect{3, 4, 150, 90}));
    EXPECT_TRUE(OperationsOf(scene.paint("<BODY background=\"paper.bmp\">"), Kind::Tiles).size() == 1u)
        << "the file:// prefix is optional";
    EXPECT_TRUE(OperationsOf(scene.paint("<BODY background=\"file://empty.bmp\">"), Kind::Tiles).empty());
    EXPECT_TRUE(OperationsOf(scene.paint("<BODY background=\"file://none.bmp\">"), Kind::Tiles).empty());
    EXPECT_TRUE(
        scene.paint("<BODY background=\"file://paper.bmp\">", Wide, DrawMarkupOptions::HitTest(nullptr, 1, 1))
            .operations.empty());
}

TEST(Rule, EndsTheLineAndDrawsABlackLineOnePixelBelowIt) {
    const Rendered rendered = Paint("ab<HR>cd<H>");
    const std::vector<CanvasOperation> lines = OperationsOf(rendered, Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rect, (TRect{1, 17, 200, 17}));
    EXPECT_EQ(lines[0].color, clBlack);
    EXPECT_EQ(lines[1].rect, (TRect{1, 33, 200, 33}));
    EXPECT_EQ(TextRuns(rendered), (std::vector<DrawnRun>{{"ab", {1, 0, 200, 16}}, {"cd", {1, 16, 200, 32}}}));
    EXPECT_EQ(rendered.result.totalHeight, 32) << "a rule takes no height";
}

TEST(Rule, StartsWhereACentredLineStartsAndIsNotDrawnInAHitTest) {
    const Rendered centred = Paint("<P align=\"center\">ab<HR>");
    ASSERT_EQ(OperationsOf(centred, Kind::Line).size(), 1u);
    EXPECT_EQ(OperationsOf(centred, Kind::Line)[0].rect, (TRect{92, 17, 200, 17}));
    EXPECT_TRUE(Paint("ab<HR>cd", Wide, DrawMarkupOptions::HitTest(nullptr, 5, 5)).operations.empty());
}

// A right-aligned line ends exactly at the block's right, so a second pass
// that tested the fit again would refuse its last word and never see the
// link's closing tag behind it.
TEST(SecondPass, GoesOverTheWholeLineOfARightAlignedParagraph) {
    const char* markup = "<P align=\"right\"><A href=\"u\">my link</A><BR>plain text";
    EXPECT_EQ(HitTest(markup, 190, 8).result.anchorText, "u");
    EXPECT_EQ(HitTest(markup, 190, 24).result.anchorText, "") << "the link ended on the line before";
}

}  // namespace
}  // namespace corvane::testing
