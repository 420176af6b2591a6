/*
 * Checks that text drawn through ReadableCanvas is recorded in a colour with enough contrast to
 * its ground, and that the rest of the drawing stays the same. DrawMarkup draws into a
 * ReadableCanvas, which passes the operations on to a FixedCanvas; the tests then read the font
 * colours from the recorded operations. System colours go through ResolveDark, so contrast is
 * judged by the dark theme's values. A blinking run in its hidden phase is the exception, and
 * there the markup options and the canvas must be told the same phase.
 */
#include "corvane/renderer/readable_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "corvane/renderer/contrast.h"
#include "corvane/renderer/draw_markup.h"
#include "markup_test_support.h"

namespace corvane {
namespace {

constexpr TColor DarkGround = 0x202020;
constexpr TColor DarkWindowText = 0xE0E0E0;

// A dark theme: the window dark, its text light.
TColor ResolveDark(TColor color) {
    if (color == clWindow) return DarkGround;
    if (color == clWindowText) return DarkWindowText;
    // Plain colours such as clNavy lie within the low 24 bits and come out unchanged.
    return color & 0xFFFFFF;
}

struct ReadableScene {
    FixedCanvas canvas;

    ReadableScene() {
        canvas.font = testing::CellFont();
        // Text with no colour of its own starts from this system colour; SystemTextOnTheRow
        // expects it recorded as 0xE0E0E0, the resolved value.
        canvas.font.color = clWindowText;
    }

    // The colours of the text runs drawn, in order.
    std::vector<TColor> textColors(std::string_view markup) {
        ReadableCanvas readable(canvas, clWindow, ResolveDark);
        DrawMarkupResult result;
        // The clBlue passed here is what a link asks for, hence the colour in LinkOnTheRow.
        DrawMarkup(readable, markup, {0, 0, 300, 100}, DrawMarkupOptions::Painting(nullptr, clBlue), result);
        std::vector<TColor> colors;
        for (const CanvasOperation& op : canvas.operations()) {
            if (op.kind == CanvasOperation::Kind::Text) colors.push_back(op.font.color);
        }
        // The canvas outlives the call and keeps its record, so without this a second call would
        // return the first call's colours as well.
        canvas.clearOperations();
        return colors;
    }
};

struct GroundCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* markup;
    TColor color;       // what the markup asks for
    // A bgcolor on the font, paragraph or body takes the place of the row's DarkGround: clNavy is
    // changed on the row but kept on clWhite.
    TColor background;  // what the text stands on
    bool changed;
};

class ReadableCanvasGround : public ::testing::TestWithParam<GroundCase> {};

INSTANTIATE_TEST_SUITE_P(
    Grounds, ReadableCanvasGround,
    ::testing::Values(
        GroundCase{"NavyOnTheRow", "<FONT color=\"clnavy\">x</FONT>", clNavy, DarkGround, true},
        GroundCase{"LinkOnTheRow", "<A href=\"t\">x</A>", clBlue, DarkGround, true},
        GroundCase{"SystemTextOnTheRow", "x", DarkWindowText, DarkGround, false},
        GroundCase{"NavyOnItsOwnBackground", "<FONT color=\"clnavy\" bgcolor=\"clwhite\">x</FONT>", clNavy,
                   clWhite, false},
        GroundCase{"WhiteOnItsOwnBackground", "<FONT color=\"clwhite\" bgcolor=\"clyellow\">x</FONT>",
                   clWhite, clYellow, true},
        GroundCase{"NavyOnABodyColour", "<BODY bgcolor=\"clwhite\"><FONT color=\"clnavy\">x</FONT>", clNavy,
                   clWhite, false},
        GroundCase{"WhiteOnABodyColour", "<BODY bgcolor=\"clwhite\"><FONT color=\"clwhite\">x</FONT>",
                   clWhite, clWhite, true},
        GroundCase{"NavyOnABand", "<P bgcolor=\"clsilver\"><FONT color=\"clnavy\">x</FONT></P>", clNavy,
                   clSilver, false},
        GroundCase{"SilverOnABand", "<P bgcolor=\"clsilver\"><FONT color=\"clsilver\">x</FONT></P>", clSilver,
                   clSilver, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(ReadableCanvasGround, DrawsTextReadableOnWhatItStandsOn) {
    const GroundCase& c = GetParam();
    ReadableScene scene;
    const std::vector<TColor> colors = scene.textColors(c.markup);
    // Stops the test before colors[0] is read from an empty vector.
    ASSERT_EQ(colors.size(), 1u);
    if (c.changed) {
        // The equality below would also hold if ReadableColor gave back its input, so the change
        // is checked separately.
        EXPECT_NE(colors[0], c.color);
        EXPECT_EQ(colors[0], ReadableColor(c.color, c.background, TextContrast));
    } else {
        EXPECT_EQ(colors[0], c.color);
    }
    EXPECT_GE(ContrastRatio(colors[0], c.background), TextContrast);
}

// Only text colours change: fills, lines and the layout stay as the markup
// gives them.
TEST(ReadableCanvas, ChangesNothingButTextColours) {
    const std::string markup =
        "<P bgcolor=\"clnavy\" align=\"center\"><FONT color=\"clnavy\" size=\"12\">ab</FONT> cd</P><HR>x";
    FixedCanvas direct;
    direct.font = testing::CellFont();
    DrawMarkupResult directResult;
    DrawMarkup(direct, markup, {0, 0, 300, 100}, DrawMarkupOptions::Painting(nullptr, clBlue), directResult);

    FixedCanvas target;
    target.font = testing::CellFont();
    ReadableCanvas readable(target, clWhite, ResolveDark);
    DrawMarkupResult readableResult;
    DrawMarkup(readable, markup, {0, 0, 300, 100}, DrawMarkupOptions::Painting(nullptr, clBlue),
               readableResult);

    EXPECT_EQ(readableResult.maxWidth, directResult.maxWidth);
    EXPECT_EQ(readableResult.totalHeight, directResult.totalHeight);
    // The loop pairs the operations by index, so it may run only when both canvases recorded
    // equally many.
    ASSERT_EQ(target.operations().size(), direct.operations().size());
    int recoloured = 0;
    for (std::size_t i = 0; i < direct.operations().size(); ++i) {
        const CanvasOperation& a = direct.operations()[i];
        const CanvasOperation& b = target.operations()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.color, b.color);
        // A differing font colour is counted, not rejected; the count then shows that the
        // comparison did not pass merely because nothing was recoloured.
        if (a.kind == CanvasOperation::Kind::Text && a.font.color != b.font.color) ++recoloured;
    }
    EXPECT_GT(recoloured, 0) << "navy on the navy band should have been lightened";
}

// Hidden blinking text takes the ground's own colour value and must stay out
// of sight; while blinking text is shown, or in any other colour value, text
// on the ground is made readable as ever.
TEST(ReadableCanvas, LeavesHiddenBlinkingTextHidden) {
    const struct {
        bool blinkVisible;
        bool blinkHidden;  // what the host tells the canvas
        // The first row expects clWindow itself, not DarkGround: the hidden run keeps its
        // unresolved value. In the last row the same run resolves to 0x202020 on 0x202020, has no
        // contrast, and is recoloured into view.
        TColor blinkingRun;
    } cases[] = {
        {false, true, clWindow},  // as it is
        {true, false, DarkWindowText},
        {false, false, ReadableColor(DarkGround, DarkGround, TextContrast)},  // a host that does not say
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.blinkVisible) + " " + std::to_string(c.blinkHidden));
        FixedCanvas canvas;
        canvas.font = testing::CellFont();
        canvas.font.color = clWindowText;
        // The brush holds the same value as the ground given to ReadableCanvas below, which is the
        // value the hidden run is expected to carry.
        canvas.brush.setColor(clWindow);
        ReadableCanvas readable(canvas, clWindow, ResolveDark, c.blinkHidden);
        DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
        options.blinkVisible = c.blinkVisible;
        DrawMarkupResult result;
        DrawMarkup(readable, "<BLINK>ab</BLINK> cd", {0, 0, 300, 100}, options, result);
        std::vector<TColor> colors;
        for (const CanvasOperation& op : canvas.operations()) {
            if (op.kind == CanvasOperation::Kind::Text) colors.push_back(op.font.color);
        }
        // Only a lower bound, since the steady text may be drawn as several runs; with fewer than
        // two, front and back would be the same run.
        ASSERT_GE(colors.size(), 2u);
        EXPECT_EQ(colors.front(), c.blinkingRun);
        EXPECT_EQ(colors.back(), DarkWindowText) << "steady text is readable in every phase";
    }
}

}  // namespace
}  // namespace corvane
