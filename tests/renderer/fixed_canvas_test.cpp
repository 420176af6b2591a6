// The fixed metrics are a contract that the tests and the command-line tool
// share: S pixels per character at S points, 2 x S pixels high.
#include "corvane/renderer/fixed_canvas.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Checks the character grid that layout tests compute their pixel positions from, and the record a
// canvas keeps of what was drawn. Each table row sets a font size and compares width, height and
// measured rectangle with plain numbers, so a changed metric shows up here first. The remaining
// tests cover what must not alter a width and what a recorded text operation holds.
struct MetricsCase {
    int points;
    const char* text;
    int width;
    int height;
};

class FixedMetrics : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(FixedMetrics, FollowTheFontSize) {
    const MetricsCase& c = GetParam();
    FixedCanvas canvas;
    // The size's sign doesn't count: -5 gives two characters 10 pixels of width and a height of
    // 10, as 5 would.
    canvas.font.setSize(c.points);
    EXPECT_EQ(canvas.textWidth(c.text), c.width);
    EXPECT_EQ(canvas.textHeight(c.text), c.height);
    // Only the left and top of the given rectangle matter: its zero right and bottom are replaced
    // by the corner plus the text's size, so "Hello" at 8 points ends at 45, 23.
    EXPECT_EQ(canvas.measureText(c.text, {5, 7, 0, 0}), (TRect{5, 7, 5 + c.width, 7 + c.height}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedMetrics,
                         ::testing::Values(MetricsCase{8, "Hello", 40, 16}, MetricsCase{8, "", 0, 16},
                                           MetricsCase{10, "a\tb", 30, 20}, MetricsCase{12, "x", 12, 24},
                                           // one UTF-8 character, one Windows-1252 character
                                           MetricsCase{8, "caf\xc3\xa9", 32, 16},
                                           MetricsCase{8, "caf\xe9", 32, 16}, MetricsCase{-5, "ab", 10, 10},
                                           MetricsCase{0, "ab", 0, 0}));

TEST(FixedMetrics, IgnoreFaceAndStyle) {
    FixedCanvas canvas;
    canvas.font.setSize(9);
    int plain = canvas.textWidth("wide");
    canvas.font.name = "Symbol";
    canvas.font.style.add(FontStyle::Bold);
    canvas.font.style.add(FontStyle::Italic);
    EXPECT_EQ(canvas.textWidth("wide"), plain);
}

TEST(RecordingCanvas, RecordsTextWithItsFontAndBackground) {
    FixedCanvas canvas;
    canvas.font.color = clRed;
    canvas.brush.setColor(clYellow);
    canvas.drawText("on yellow", {1, 2, 3, 4});
    // A clear brush is recorded as no background at all, not as a colour. The first operation must
    // still hold yellow afterwards.
    canvas.brush.setClear();
    canvas.drawText("clear", {5, 6, 7, 8});
    ASSERT_EQ(canvas.operations().size(), 2u);
    EXPECT_EQ(canvas.operations()[0].text, "on yellow");
    EXPECT_EQ(canvas.operations()[0].rect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(canvas.operations()[0].font.color, clRed);
    EXPECT_EQ(canvas.operations()[0].background, clYellow);
    EXPECT_EQ(canvas.operations()[1].background, std::nullopt);
}

}  // namespace
}  // namespace corvane
