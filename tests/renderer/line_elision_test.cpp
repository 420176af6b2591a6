// A block whose rectangle holds one line ends its text in "…" where it does
// not fit: which characters stand before the ellipsis, in which fonts and
// bytes, where links are found on a cut line, and what is left as it was.
// Rows are 16 pixels high, a character 8 wide; a rectangle W wide has W - 1
// pixels of room, as lines start one pixel in.
#include "corvane/renderer/line_elision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/renderer/text_encoding.h"
#include "markup_test_support.h"

namespace corvane::testing {
namespace {

const std::string Ellipsis = "\xE2\x80\xA6";

DrawMarkupOptions Eliding(const ImageList* images = nullptr) {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(images, clBlue);
    options.elide = true;
    return options;
}

Rendered PaintElided(std::string_view markup, int width, int height = 16) {
    return Paint(markup, {0, 0, width, height}, Eliding());
}

struct CutCase {
    const char* name;
    std::string markup;
    int width;
    std::vector<DrawnRun> runs;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutLines : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLines, DrawAsManyCharactersAsFitAndTheEllipsis) {
    const CutCase& c = GetParam();
    const Rendered rendered = PaintElided(c.markup, c.width);
    EXPECT_EQ(TextRuns(rendered), c.runs);
    EXPECT_TRUE(rendered.result.elided);
    EXPECT_LE(rendered.result.maxWidth, c.width - 1) << "the line ends within the room";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutLines,
    ::testing::Values(
        // "3.0 qu…" is 7 characters, 56 pixels: exactly the room.
        CutCase{"SecondWordCut",
                "3.0 quattro",
                57,
                {{"3.0 ", {1, 0, 57, 16}}, {"qu" + Ellipsis, {33, 0, 57, 16}}}},
        // One pixel less, and the ellipsis no longer fits behind "qu".
        CutCase{"EllipsisWidthCounts",
                "3.0 quattro",
                56,
                {{"3.0 ", {1, 0, 56, 16}}, {"q" + Ellipsis, {33, 0, 56, 16}}}},
        // No character of the second word fits: the ellipsis alone stands
        // where it would have begun.
        CutCase{"NothingOfTheSecondWord",
                "3.0 quattro",
                48,
                {{"3.0 ", {1, 0, 48, 16}}, {Ellipsis, {33, 0, 48, 16}}}},
        // A word wider than the line is cut too, rather than clipped.
        CutCase{"OverlongWord", "Volkswagen", 41, {{"Volk" + Ellipsis, {1, 0, 41, 16}}}},
        CutCase{"EllipsisAloneInATinyCell", "Volkswagen", 9, {{Ellipsis, {1, 0, 9, 16}}}},
        // Words after the cut, and the lines a BR would begin, are not read.
        CutCase{"RestAfterTheCutDropped",
                "ab cdefgh<BR>ij",
                41,
                {{"ab ", {1, 0, 41, 16}}, {"c" + Ellipsis, {25, 0, 41, 16}}}},
        // Bytes that are not UTF-8 read as Windows-1252, one character each;
        // the UTF-8 ellipsis after them leaves them as they were.
        CutCase{"Windows1252", "Citro\xEBn C5", 57, {{"Citro\xEB" + Ellipsis, {1, 0, 57, 16}}}},
        // A two-byte UTF-8 character is kept whole or not at all.
        CutCase{"Utf8Kept", "Citro\xC3\xABn C5", 57, {{"Citro\xC3\xAB" + Ellipsis, {1, 0, 57, 16}}}},
        CutCase{"Utf8Left", "Citro\xC3\xABn C5", 56, {{"Citro" + Ellipsis, {1, 0, 56, 16}}}},
        // Entities are cut as the characters they stand for.
        CutCase{"Entities", "a&lt;b&gt;cdef", 41, {{"a<b>" + Ellipsis, {1, 0, 41, 16}}}},
        // A right-aligned cut line ends at the right edge: 56 pixels of 59.
        CutCase{"RightAligned",
                "<P align=\"right\">3.0 quattro",
                60,
                {{"3.0 ", {4, 0, 60, 16}}, {"qu" + Ellipsis, {36, 0, 60, 16}}}}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

// The ellipsis is part of the run it is cut in: bold in a bold run.
TEST(LineElision, ACutInsideABoldRunIsBoldToItsEllipsis) {
    const Rendered rendered = PaintElided("ab <B>quattro</B> x", 65);
    const std::vector<CanvasOperation> runs = OperationsOf(rendered, CanvasOperation::Kind::Text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "ab ");
    EXPECT_FALSE(runs[0].font.style.has(FontStyle::Bold));
    EXPECT_EQ(runs[1].text, "quat" + Ellipsis);
    EXPECT_TRUE(runs[1].font.style.has(FontStyle::Bold));
}

// Cut at the start of the run after a link, the ellipsis is in that run's
// plain font and is no link; cut inside a link, it is the link's.
TEST(LineElision, TheEllipsisTakesTheFontOfTheTextItStandsFor) {
    const Rendered after = PaintElided("<A href=\"u\">audi</A>.com", 41);
    const std::vector<CanvasOperation> runs = OperationsOf(after, CanvasOperation::Kind::Text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "audi");
    EXPECT_EQ(runs[0].font.color, clBlue);
    EXPECT_TRUE(runs[0].font.style.has(FontStyle::Underline));
    EXPECT_EQ(runs[1].text, Ellipsis);
    EXPECT_EQ(runs[1].rect.left, 33);
    EXPECT_EQ(runs[1].font.color, clBlack);
    EXPECT_FALSE(runs[1].font.style.has(FontStyle::Underline));

    const Rendered inside = PaintElided("<A href=\"u\">audi.com</A>", 41);
    ASSERT_EQ(TextRuns(inside).size(), 1u);
    const CanvasOperation link = OperationsOf(inside, CanvasOperation::Kind::Text)[0];
    EXPECT_EQ(link.text, "audi" + Ellipsis);
    EXPECT_EQ(link.font.color, clBlue);
    EXPECT_TRUE(link.font.style.has(FontStyle::Underline));
}

// Links are found where the cut line draws them, its ellipsis included, and
// nowhere past the cut.
TEST(LineElision, LinksAreHitWhereTheCutLineDrawsThem) {
    struct Case {
        const char* markup;
        int x;
        const char* anchor;
    };
    const Case cases[] = {
        {"<A href=\"u\">audi</A>.com", 20, "u"},
        {"<A href=\"u\">audi</A>.com", 37, ""},   // the plain ellipsis after the link
        {"<A href=\"u\">audi.com</A>", 37, "u"},  // the link's own ellipsis
        {"ab <A href=\"u\">cdefgh</A>", 45, ""},  // the link's cut-away end
        {"ab <A href=\"u\">cdefgh</A>", 30, "u"},
    };
    for (const Case& c : cases) {
        DrawMarkupOptions options = DrawMarkupOptions::HitTest(nullptr, c.x, 8);
        options.elide = true;
        const Rendered rendered = Paint(c.markup, {0, 0, 41, 16}, options);
        EXPECT_EQ(rendered.result.anchorText, c.anchor) << c.markup << " at " << c.x;
    }
}

TEST(LineElision, SymbolTextEndsInTheSymbolEllipsis) {
    const Rendered rendered = PaintElided("<FONT face=\"Symbol\">abcdefgh</FONT>", 41);
    ASSERT_EQ(TextRuns(rendered).size(), 1u);
    const std::string text = TextRuns(rendered)[0].text;
    EXPECT_EQ(text, "abcd\xBC");
    EXPECT_EQ(DecodeText(text, "Symbol"), U"\u03B1\u03B2\u03C7\u03B4\u2026");
}

// Windows-1252 text ending in bytes that could begin UTF-8 keeps its
// characters: after "\xE2\x80" the ellipsis's UTF-8 reads as one character,
// where Windows-1252's own $85 would have made U+2005 of all three.
TEST(LineElision, TheEllipsisBytesLeaveTheCharactersBeforeThem) {
    const Rendered rendered = PaintElided("\xE2\x80xyzw", 25);
    ASSERT_EQ(TextRuns(rendered).size(), 1u);
    EXPECT_EQ(DecodeMarkupText(TextRuns(rendered)[0].text), U"\u00E2\u20AC\u2026");
}

// Pictures are never cut: one before the text keeps its place, one that
// does not fit after it goes, and the text before it ends in the ellipsis.
TEST(LineElision, PicturesStandOrGoWhole) {
    const FixedImageList images(16, 16, 1);
    const Rendered first = Paint("<IMG src=\"idx:0\">quattro", {0, 0, 41, 16}, Eliding(&images));
    ASSERT_EQ(OperationsOf(first, CanvasOperation::Kind::Picture).size(), 1u);
    EXPECT_EQ(TextRuns(first), (std::vector<DrawnRun>{{"qu" + Ellipsis, {17, 0, 41, 16}}}));
    EXPECT_TRUE(first.result.elided);

    const Rendered last = Paint("ab <IMG src=\"idx:0\">", {0, 0, 33, 16}, Eliding(&images));
    EXPECT_TRUE(OperationsOf(last, CanvasOperation::Kind::Picture).empty());
    EXPECT_EQ(TextRuns(last), (std::vector<DrawnRun>{{"ab " + Ellipsis, {1, 0, 33, 16}}}));
}

// Rotated text is cut as it is measured, unturned, and its ellipsis turns
// with it.
TEST(LineElision, RotatedTextIsCutAsItIsMeasured) {
    const Rendered rendered = PaintElided("<R a=\"90\">quattro</R>", 41);
    const std::vector<CanvasOperation> runs = OperationsOf(rendered, CanvasOperation::Kind::Text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "quat" + Ellipsis);
    EXPECT_EQ(runs[0].rotation, 90);
}

// Where eliding leaves the layout alone: a line that fits, a block tall
// enough for a second line, a line ended by a tag, and a cell too narrow for
// even the ellipsis. Each draws what it draws without eliding.
struct KeptCase {
    const char* name;
    std::string markup;
    TRect rect;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptLines : public ::testing::TestWithParam<KeptCase> {};

// Every operation the same: its kind, where, what, and in which font and
// colours.
void ExpectSameOperations(const Rendered& a, const Rendered& b) {
    ASSERT_EQ(a.operations.size(), b.operations.size());
    for (std::size_t i = 0; i < a.operations.size(); ++i) {
        const CanvasOperation& x = a.operations[i];
        const CanvasOperation& y = b.operations[i];
        EXPECT_TRUE(x.kind == y.kind && x.text == y.text && x.rect == y.rect && x.font == y.font &&
                    x.background == y.background && x.rotation == y.rotation && x.color == y.color)
            << "operation " << i << ": " << x.text << " / " << y.text;
    }
}

TEST_P(KeptLines, DrawAsWithoutEliding) {
    const KeptCase& c = GetParam();
    const FixedImageList images(16, 16, 1);
    const Rendered elided = Paint(c.markup, c.rect, Eliding(&images));
    const Rendered plain = Paint(c.markup, c.rect, DrawMarkupOptions::Painting(&images, clBlue));
    ExpectSameOperations(elided, plain);
    EXPECT_FALSE(elided.operations.empty() && !c.markup.empty());
    EXPECT_FALSE(elided.result.elided);
    EXPECT_EQ(elided.result.maxWidth, plain.result.maxWidth);
    EXPECT_EQ(elided.result.linesLeftOut, plain.result.linesLeftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLines,
    ::testing::Values(KeptCase{"Fits", "<B>3.0</B> <A href=\"u\">quattro</A>", {0, 0, 100, 16}},
                      KeptCase{"TwoLinesOfRoom", "3.0 quattro", {0, 0, 57, 32}},
                      KeptCase{"EndedByABreak", "3.0<BR>quattro", {0, 0, 57, 16}},
                      KeptCase{"EndedByAListItem", "<LI>3.0<LI>quattro", {0, 0, 100, 16}},
                      KeptCase{"NoRoomForTheEllipsis", "Volkswagen", {0, 0, 8, 16}},
                      KeptCase{"PicturesOnly", "<IMG src=\"idx:0\"><IMG src=\"idx:0\">", {0, 0, 20, 16}},
                      KeptCase{"Empty", "", {0, 0, 57, 16}}),
    [](const ::testing::TestParamInfo<KeptCase>& param) { return std::string(param.param.name); });

// Without eliding a word that ends on the right edge wraps; with it, the
// line that holds all its text in the room is drawn whole, uncut.
TEST(LineElision, TextThatEndsOnTheRightEdgeIsDrawnWhole) {
    const Rendered plain = Paint("3.0 quattro", {0, 0, 89, 16});
    EXPECT_EQ(TextRuns(plain), (std::vector<DrawnRun>{{"3.0 ", {1, 0, 89, 16}}}));
    const Rendered elided = PaintElided("3.0 quattro", 89);
    EXPECT_EQ(TextRuns(elided),
              (std::vector<DrawnRun>{{"3.0 ", {1, 0, 89, 16}}, {"quattro", {33, 0, 89, 16}}}));
    EXPECT_FALSE(elided.result.elided);
    EXPECT_FALSE(elided.result.linesLeftOut);
    EXPECT_EQ(elided.result.maxWidth, 88);
}

// The characters a one-line cell shows, its ellipsis aside.
std::size_t ShownCharacters(const Rendered& rendered) {
    std::size_t shown = 0;
    for (const DrawnRun& run : TextRuns(rendered)) {
        std::string text = run.text;
        if (text.size() >= Ellipsis.size() &&
            text.compare(text.size() - Ellipsis.size(), Ellipsis.size(), Ellipsis) == 0)
            text.resize(text.size() - Ellipsis.size());
        shown += CountMarkupCharacters(text);
    }
    return shown;
}

// Without eliding a word as wide as the line is placed and clipped, while a
// narrower one wraps out of sight, so a wider cell can show less; cut with
// the ellipsis, every pixel more shows as much or more.
TEST(LineElision, AWiderCellNeverShowsLess) {
    std::size_t before = 0;
    for (int width = 9; width <= 140; ++width) {
        const std::size_t shown = ShownCharacters(PaintElided("3.0 quattro Avant", width));
        EXPECT_GE(shown, before) << "at " << width << " pixels";
        before = shown;
    }
    EXPECT_EQ(before, 17u);
}

// The option changes nothing while measuring alone: lines run on.
TEST(LineElision, MeasuringAloneIsNotCut) {
    DrawMarkupOptions options = Eliding();
    options.measureOnly = true;
    const Rendered rendered = Paint("ab cd", {0, 0, 25, 16}, options);
    EXPECT_FALSE(rendered.result.elided);
    EXPECT_EQ(rendered.result.totalHeight, 32);
}

struct RunCutCase {
    std::string text;
    int before;
    int room;  // the line's width
    std::size_t kept;
    int width;
};

// The longest start of a run that leaves room for "…", in whole characters.
TEST(LineElision, CutInRunKeepsTheLongestStartThatLeavesRoomForTheEllipsis) {
    FixedMetricsCanvas canvas;
    canvas.font = CellFont();
    const RunCutCase cases[] = {
        {"quattro", 0, 64, 7, 64},  // whole, with its ellipsis
        {"quattro", 0, 63, 6, 56},           {"quattro", 32, 56, 2, 56}, {"quattro", 48, 56, 0, 56},
        {"\xC3\xA9t\xC3\xA9", 0, 24, 3, 24},  // "été": two-byte characters kept whole
        {"\xC3\xA9t\xC3\xA9", 0, 23, 2, 16}, {"", 0, 8, 0, 8},
    };
    for (const RunCutCase& c : cases) {
        const std::optional<LineCut> cut = CutInRun(canvas, c.text, 3, c.before, {0, 0, c.room, 16});
        ASSERT_TRUE(cut.has_value()) << c.text << " in " << c.room;
        EXPECT_EQ(cut->run, 3);
        EXPECT_EQ(cut->kept, c.kept) << c.text << " after " << c.before << " in " << c.room;
        EXPECT_EQ(cut->width, c.width) << c.text << " after " << c.before << " in " << c.room;
    }
    EXPECT_FALSE(CutInRun(canvas, "quattro", 0, 49, {0, 0, 56, 16}).has_value())
        << "no room for the ellipsis";
}

}  // namespace
}  // namespace corvane::testing
