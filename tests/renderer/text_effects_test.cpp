// Sub- and superscript, shadow, blinking and rotation on fixed metrics: a
// character is 8 pixels wide and a line 16 high.
#include <gtest/gtest.h>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

using Kind = CanvasOperation::Kind;
// The expected rectangles keep this right edge of 200, because a run's rectangle reaches to the
// block's edge and not to the end of its text.
constexpr TRect Wide{0, 0, 200, 100};

struct ScriptCase {
    const char* markup;
    // Each run's left is 1 plus 8 for every character before it on the line; its top is the line's
    // top, and its bottom tells how far it was moved up or down.
    std::vector<DrawnRun> runs;
    int totalHeight;
};

// GoogleTest prints the parameter with this in failure messages; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << '"' << c.markup << '"';
}

class SubAndSuperscript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SubAndSuperscript, MakeTheLineTallerAndMoveTheirRuns) {
    const Rendered rendered = Paint(GetParam().markup);
    EXPECT_EQ(TextRuns(rendered), GetParam().runs);
    EXPECT_EQ(rendered.result.totalHeight, GetParam().totalHeight);
}

// In the case with a subscript and then a superscript, 4 pixels are added below and 4 above the
// 16, giving 24: the plain run ends at 20, the subscript at 24 and the superscript at 16. With
// both tags open at once the two shifts cancel, so that run ends at 20 while the line is still 24
// high.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubAndSuperscript,
    ::testing::Values(ScriptCase{"ab", {{"ab", {1, 0, 200, 16}}}, 16},
                      // a quarter of 16 below: the line is 4 taller, the subscript's bottom 4 lower
                      ScriptCase{"a<SUB>b</SUB>c",
                                 {{"a", {1, 0, 200, 16}}, {"b", {9, 0, 200, 20}}, {"c", {17, 0, 200, 16}}},
                                 20},
                      ScriptCase{"a<SUP>b</SUP>c",
                                 {{"a", {1, 0, 200, 20}}, {"b", {9, 0, 200, 16}}, {"c", {17, 0, 200, 20}}},
                                 20},
                      // both on one line
                      ScriptCase{"a<SUB>b</SUB><SUP>c",
                                 {{"a", {1, 0, 200, 20}}, {"b", {9, 0, 200, 24}}, {"c", {17, 0, 200, 16}}},
                                 24},
                      // either closing tag ends both
                      ScriptCase{"<SUB><SUP>a</SUP>b", {{"a", {1, 0, 200, 20}}, {"b", {9, 0, 200, 20}}}, 24},
                      // they end with the line
                      ScriptCase{"<SUB>a<BR>b", {{"a", {1, 0, 200, 20}}, {"b", {1, 20, 200, 36}}}, 36},
                      // and leave strikeout on
                      ScriptCase{"<SUB>a</SUB>", {{"a", {1, 0, 200, 20}}}, 20}));

// A plain TEST can share the fixture's name because the parameterised tests are registered under
// Cases/SubAndSuperscript.
TEST(SubAndSuperscript, ClosingTagsLeaveStrikeoutOn) {
    const Rendered rendered = Paint("<S>a<SUB>b</SUB>c</SHAD>d</S>e");
    const std::vector<CanvasOperation> texts = OperationsOf(rendered, Kind::Text);
    ASSERT_EQ(texts.size(), 5u);
    // Runs a to d are struck out: neither the subscript's closing tag nor a shadow's closing tag
    // that was never opened ends the strikeout.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(texts[i].font.style.has(FontStyle::StrikeOut)) << texts[i].text;
    EXPECT_FALSE(texts[4].font.style.has(FontStyle::StrikeOut));
}

TEST(Shadow, DrawsAGreyCopyOnePixelRightAndDownUnderEachRun) {
    const Rendered rendered = Paint("<FONT color=\"#FF0000\"><SHAD>ab</SHAD>c");
    const std::vector<CanvasOperation> texts = OperationsOf(rendered, Kind::Text);
    // Two operations for "ab", the shadow first so that the run is painted over it, and one for
    // "c".
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(texts[0].rect, (TRect{2, 1, 201, 17}));
    EXPECT_EQ(texts[0].font.color, clGray);
    EXPECT_EQ(texts[1].rect, (TRect{1, 0, 200, 16}));
    EXPECT_EQ(texts[1].font.color, RGBColor(0xFF, 0, 0)) << "the run keeps its own colour";
    EXPECT_EQ(texts[2].text, "c");
    EXPECT_EQ(texts[2].rect, (TRect{17, 0, 200, 16})) << "the shadow takes no room";
    // Three characters of 8 pixels; neither the left margin of 1 nor the shadow's offset is
    // counted.
    EXPECT_EQ(rendered.result.maxWidth, 24);
}

TEST(Shadow, RunsOnAcrossLines) {
    const Rendered rendered = Paint("<SHAD>a<BR>b");
    // Two runs, each with its shadow: unlike sub- and superscript, the shadow does not end with
    // the line.
    EXPECT_EQ(OperationsOf(rendered, Kind::Text).size(), 4u);
}

// The block stands on white; the text is black.
struct BlinkCase {
    bool visible;
    TColor blinking;
};

class Blink : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(Blink, HidesTheTextInTheSurroundingColourUnlessVisible) {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
    options.blinkVisible = GetParam().visible;
    const std::vector<CanvasOperation> texts =
        OperationsOf(Paint("a<BLINK>b</BLINK>c", Wide, options), Kind::Text);
    // The hidden run is still drawn as an operation of its own, not skipped.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font.color, clBlack);
    EXPECT_EQ(texts[1].font.color, GetParam().blinking);
    // Hiding works through the font colour alone, with no background set on the run.
    EXPECT_EQ(texts[1].background, std::nullopt);
    EXPECT_EQ(texts[2].font.color, clBlack);
}

INSTANTIATE_TEST_SUITE_P(Phases, Blink,
                         ::testing::Values(BlinkCase{false, clWhite}, BlinkCase{true, clBlack}));

TEST(Blink, TheClosingTagLeavesBoldOn) {
    const std::vector<CanvasOperation> texts = OperationsOf(Paint("<B><BLINK>a</BLINK>b"), Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].font.style.has(FontStyle::Bold));
}

TEST(Rotation, TurnsTheRunsUntilTheClosingTagOrTheLinesEnd) {
    // A Scene is used so that its canvas can still be inspected after painting.
    Scene scene;
    const Rendered rendered = scene.paint("a<R a=\"90\">b c</R>d<R a=\"45\">e<BR>f");
    std::vector<std::pair<std::string, int>> turns;
    for (const CanvasOperation& op : OperationsOf(rendered, Kind::Text))
        turns.emplace_back(op.text, op.rotation);
    // The turned text "b c" is drawn as two runs, split after the blank, and both carry the angle.
    // The second turn has no closing tag and stops at the line break, so "f" is upright.
    EXPECT_EQ(turns, (std::vector<std::pair<std::string, int>>{
                         {"a", 0}, {"b ", 90}, {"c", 90}, {"d", 0}, {"e", 45}, {"f", 0}}));
    // The first line is the wider one: six characters of 8 pixels, counting the blank.
    EXPECT_EQ(rendered.result.maxWidth, 48) << "turned runs take their unturned width";
    // The angle must not stay behind on the canvas, where it would turn whatever is drawn next.
    EXPECT_EQ(scene.canvas.rotation, 0);
}

TEST(Rotation, AClosingTagWithoutAnOpeningOneChangesNothing) {
    const std::vector<CanvasOperation> texts = OperationsOf(Paint("a</R>b"), Kind::Text);
    // The stray tag still splits the text into two runs, but takes no room: "b" starts at 1 + 8 =
    // 9.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rotation, 0);
    EXPECT_EQ(texts[1].rect.left, 9);
}

}  // namespace
}  // namespace corvane::testing
