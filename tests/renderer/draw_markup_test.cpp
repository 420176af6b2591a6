// The block rules: lines laid out top to bottom, each measured then drawn at
// its aligned place, the stop rule, measuring only, and the canvas state at
// exit.
#include "corvane/renderer/draw_markup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "markup_test_support.h"
#include "corvane/renderer/markup_line.h"

namespace corvane::testing {
namespace {

// A line with no runs still takes the height of the current font, so empty markup reports 16
// rather than 0, while its width stays 0.
TEST(DrawMarkupBlock, EmptyMarkupDrawsNothingAndIsOneLineHigh) {
    Rendered rendered = Paint("");
    EXPECT_TRUE(rendered.operations.empty());
    EXPECT_EQ(rendered.result.maxWidth, 0);
    EXPECT_EQ(rendered.result.totalHeight, 16);
    EXPECT_FALSE(rendered.onAnchor);
}

TEST(DrawMarkupBlock, TextStartsOnePixelRightOfTheRectangle) {
    Rendered rendered = Paint("x", {30, 40, 100, 90});
    // Exactly one operation also means that no background was filled. The run's rectangle begins
    // at 30 + 1, ends at the block's right rather than at the end of the text, and is one line
    // high: 40 + 16 = 56.
    ASSERT_EQ(rendered.operations.size(), 1u);
    EXPECT_EQ(rendered.operations[0].rect, (TRect{31, 40, 100, 56}));
}

// The expected totalHeight counts the lines laid out, so it can be larger than the height of rect.
struct StopCase {
    TRect rect;
    bool measureOnly;
    std::vector<std::string> drawn;
    int totalHeight;
};

class StopRule : public ::testing::TestWithParam<StopCase> {};

// Three lines of 16: a further line is laid out only while one as tall as the
// last fits below it; measuring alone runs on past the bottom.
TEST_P(StopRule, LaysOutLinesWhileTheNextFits) {
    const StopCase& c = GetParam();
    DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
    options.measureOnly = c.measureOnly;
    Rendered rendered = Paint("a<BR>b<BR>c", c.rect, options);
    // The text of every operation is collected, not just that of text runs, so an unexpected fill
    // or rule would fail the comparison too.
    std::vector<std::string> drawn;
    for (const CanvasOperation& op : rendered.operations) drawn.push_back(op.text);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(rendered.result.totalHeight, c.totalHeight);
}

// After two lines the pen is at 32 and a third needs 32 + 16 = 48: a bottom of 48 just admits it,
// 47 and 40 do not. With measureOnly the same 40 still gives 48, and nothing is drawn.
INSTANTIATE_TEST_SUITE_P(Cases, StopRule,
                         ::testing::Values(StopCase{{0, 0, 200, 40}, false, {"a", "b"}, 32},
                                           StopCase{{0, 0, 200, 48}, false, {"a", "b", "c"}, 48},
                                           StopCase{{0, 0, 200, 47}, false, {"a", "b"}, 32},
                                           StopCase{{0, 0, 200, 40}, true, {}, 48},
                                           // a block lower than one line still gets its first line
                                           StopCase{{0, 0, 200, 5}, false, {"a"}, 16},
                                           StopCase{{0, 0, 200, 0}, false, {"a"}, 16}));

TEST(DrawMarkupBlock, LineHeightFollowsTheTallestRunAndMovesTheNextLineDown) {
    Rendered rendered = Paint("a<FONT size=\"16\">b</FONT><BR>c");
    ASSERT_EQ(rendered.operations.size(), 3u);
    EXPECT_EQ(rendered.operations[0].rect, (TRect{1, 0, 200, 32}));
    EXPECT_EQ(rendered.operations[2].rect, (TRect{1, 32, 200, 48}));
    EXPECT_EQ(rendered.result.totalHeight, 48);
    EXPECT_EQ(rendered.result.maxWidth, 24);
}

TEST(DrawMarkupBlock, FontAndLinkStateRunOnAcrossLines) {
    Rendered rendered =
        Paint("<B><FONT size=\"10\"><A href=\"u\">a b c d e f g h i j k l m n o p q r s t u v w");
    // The 45 characters need 360 pixels even at 8 each, against 199 of room, so the line has to
    // wrap. The check also keeps back() off an empty list.
    ASSERT_GT(rendered.operations.size(), 10u);
    const CanvasOperation& last = rendered.operations.back();
    EXPECT_GT(last.rect.top, 0) << "the text wraps";
    EXPECT_TRUE(last.font.style.has(FontStyle::Bold));
    EXPECT_TRUE(last.font.style.has(FontStyle::Underline));
    EXPECT_EQ(last.font.size(), 10);
    // No tag names a colour, so the blue can only come from the link that is still open.
    EXPECT_EQ(last.font.color, clBlue);
}

TEST(DrawMarkupBlock, MaxWidthIsTheWidestLine) {
    // The widest line stands in the middle, 4 * 8 = 32, so taking the first or the last line's
    // width would fail.
    EXPECT_EQ(Paint("ab<BR>abcd<BR>a").result.maxWidth, 32);
}

// All tags stay open to the end, so the restoring cannot depend on closing tags. The brush style
// is compared besides the colour because text without a background is drawn with a clear brush.
TEST(DrawMarkupBlock, CanvasLeavesWithItsEntryFontAndBrush) {
    FixedCanvas canvas;
    canvas.font = CellFont();
    canvas.brush.setColor(clWhite);
    DrawMarkupResult result;
    DrawMarkup(canvas,
               "<B><I><FONT face=\"Arial\" size=\"20\" color=\"clred\" bgcolor=\"clyellow\">x<A href=\"u\">y",
               {0, 0, 200, 100}, DrawMarkupOptions::Painting(nullptr, clBlue), result);
    EXPECT_EQ(canvas.font, CellFont());
    EXPECT_EQ(canvas.brush.color(), clWhite);
    EXPECT_EQ(canvas.brush.style(), BrushStyle::Solid);
}

TEST(DrawMarkupBlock, TextHasNoBackgroundUntilATagSetsOne) {
    Rendered rendered = Paint("plain");
    ASSERT_EQ(rendered.operations.size(), 1u);
    EXPECT_EQ(rendered.operations[0].background, std::nullopt);
}

TEST(DrawMarkupBlock, HitTestLeavesTheAnchorTextAloneWhenNothingIsHit) {
    FixedCanvas canvas;
    canvas.font = CellFont();
    DrawMarkupResult result;
    result.anchorText = "previous";
    // The "a" covers x from 1 to 9, so x = 30 lies in the plain text behind the link. The result
    // is written into the caller's object, and anchorText changes only on a hit: callers that
    // reuse a result must go by the return value.
    EXPECT_FALSE(DrawMarkup(canvas, "<A href=\"u\">a</A> plain", {0, 0, 200, 100},
                            DrawMarkupOptions::HitTest(nullptr, 30, 8), result));
    EXPECT_EQ(result.anchorText, "previous");
}

// A canvas whose drawing fails, as a picture file that cannot be read does.
class FailingCanvas : public FixedMetricsCanvas {
public:
    void drawText(std::string_view text, const TRect&) override {
        if (text == "boom") throw std::runtime_error("Bitmap image is not valid");
    }
};

TEST(DrawMarkupBlock, AnErrorWhileDrawingRestoresTheCanvasAndReachesTheCaller) {
    FailingCanvas target;
    // DrawMarkup works on the recorder, so the entry font and brush are set there and not on the
    // target. The target's exception passes through the recorder.
    RecordingCanvas canvas(target);
    canvas.font = CellFont();
    canvas.brush.setColor(clWhite);
    DrawMarkupResult result;
    // The failure comes on the second line, while bold and a red background are in force, so both
    // font and brush differ from their entry values when it is thrown.
    EXPECT_THROW(DrawMarkup(canvas, "<B>first<BR><FONT bgcolor=\"clred\">boom", {0, 0, 200, 100},
                            DrawMarkupOptions::Painting(nullptr, clBlue), result),
                 std::runtime_error);
    EXPECT_EQ(canvas.font, CellFont());
    EXPECT_EQ(canvas.brush.color(), clWhite);
    ASSERT_FALSE(canvas.operations().empty());
    EXPECT_EQ(canvas.operations()[0].text, "first") << "lines drawn before the error stay drawn";
}

struct PositionCase {
    Alignment alignment;
    int lineWidth;
    int left;
};

class LinePosition : public ::testing::TestWithParam<PositionCase> {};

// The measuring rectangle 1..101; a line 16 high.
TEST_P(LinePosition, FollowsTheAlignment) {
    const PositionCase& c = GetParam();
    LineMetrics metrics;
    metrics.lineWidth = c.lineWidth;
    metrics.lineHeight = 16;
    metrics.subDepth = 2;
    metrics.supHeight = 3;
    TRect positioned = PositionLine({1, 10, 101, 50}, metrics, c.alignment);
    // The bottom is the top plus line height, subscript depth and superscript height: 10 + 16 + 2
    // + 3 = 31. The right edge stays at 101 for every alignment.
    EXPECT_EQ(positioned, (TRect{c.left, 10, 101, 31}));
}

// With 100 pixels of room, centring adds (100 - width) / 2 to the left edge, and the division
// rounds towards zero: width 41 gives 1 + 29 = 30, width 103 gives 1 - 1 = 0. Right alignment
// subtracts the width from 101, so 120 starts at -19.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePosition,
    ::testing::Values(PositionCase{Alignment::Left, 40, 1}, PositionCase{Alignment::Right, 40, 61},
                      PositionCase{Alignment::Center, 40, 31}, PositionCase{Alignment::Center, 41, 30},
                      // wider than the block: overflows on both sides
                      PositionCase{Alignment::Center, 103, 0}, PositionCase{Alignment::Center, 105, -1},
                      PositionCase{Alignment::Right, 120, -19}));

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The result tells a cell that lost lines below its rectangle from one that
// showed them all.
TEST(DrawMarkupResult, TellsOfLinesLeftOut) {
    EXPECT_TRUE(Paint("a<BR>b", {0, 0, 200, 16}).result.linesLeftOut);
    EXPECT_FALSE(Paint("a<BR>b", {0, 0, 200, 32}).result.linesLeftOut);
    EXPECT_FALSE(Paint("ab", {0, 0, 200, 16}).result.linesLeftOut);
    // From 1 to 41 there is room for five characters, and "aaaa bbbb" needs nine, so the second
    // word would start a line at 16, where the block already ends.
    EXPECT_TRUE(Paint("aaaa bbbb", {0, 0, 41, 16}).result.linesLeftOut) << "a word wrapped below";
}

}  // namespace
}  // namespace corvane::testing
