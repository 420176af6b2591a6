// System colours resolve from the application's palette; explicit colours
// stay as they are.
#include "corvane/qt/colors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <set>

#include "image_support.h"

namespace corvane {
namespace {

// Gives every role of every group its own colour for the length of a test.
class PaletteTest : public ::testing::Test {
protected:
    // The palette belongs to the whole application, so the one in force is saved before it is
    // replaced and TearDown can put it back for the tests that follow.
    void SetUp() override {
        saved_ = QGuiApplication::palette();
        QPalette palette;
        // Active, Disabled and Inactive have the values 0, 1 and 2, which the cast below relies
        // on.
        for (int group = 0; group < 3; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                // Red tells the group, green and blue tell the role, so no two entries share a
                // colour. Active Highlight, role 12, becomes (10, 130, 130) and Inactive Highlight
                // (130, 130, 130); a colour taken from the wrong group or role is noticed. Red is
                // at least 10, so no entry is black.
                palette.setColor(static_cast<QPalette::ColorGroup>(group),
                                 static_cast<QPalette::ColorRole>(role),
                                 QColor(10 + 60 * group, 10 + 10 * role, 250 - 10 * role));
            }
        }
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(saved_); }

    // Reads the palette in force instead of repeating the formula of SetUp, and packs the channels
    // with RGBColor so that the result compares directly with that of ColorToRGB.
    static TColor PaletteColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
        const QColor color = QGuiApplication::palette().color(group, role);
        return RGBColor(color.red(), color.green(), color.blue());
    }

private:
    QPalette saved_;
};

TEST_F(PaletteTest, SystemColoursFollowThePalette) {
    struct Case {
        TColor system;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // The group matters as much as the role: clWindowText and clGrayText share the role Text and
    // differ in red alone, (10, 70, 190) against (70, 70, 190).
    const Case cases[] = {
        {clWindow, QPalette::Active, QPalette::Base},
        {clWindowText, QPalette::Active, QPalette::Text},
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clBtnFace, QPalette::Active, QPalette::Button},
        {clBtnText, QPalette::Active, QPalette::ButtonText},
        {clBtnShadow, QPalette::Active, QPalette::Dark},
        {clBtnHighlight, QPalette::Active, QPalette::Light},
        {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
        {cl3DLight, QPalette::Active, QPalette::Midlight},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
        {clInfoText, QPalette::Active, QPalette::ToolTipText},
        {clWindowFrame, QPalette::Active, QPalette::WindowText},
        {clMenu, QPalette::Active, QPalette::Window},
        {clMenuText, QPalette::Active, QPalette::WindowText},
        {clActiveCaption, QPalette::Active, QPalette::Highlight},
        {clCaptionText, QPalette::Active, QPalette::HighlightedText},
        {clInactiveCaption, QPalette::Inactive, QPalette::Highlight},
        {clInactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
        {clAppWorkSpace, QPalette::Active, QPalette::Dark},
        {clScrollBar, QPalette::Active, QPalette::Button},
    };
    for (const Case& c : cases) {
        // The index in the trace tells which row of the table failed.
        SCOPED_TRACE(SystemColorIndex(c.system));
        EXPECT_EQ(ColorToRGB(c.system), PaletteColor(c.group, c.role));
    }
}

TEST_F(PaletteTest, EverySystemColourIsOpaqueAndFromThePalette) {
    std::set<TColor> paletteColors;
    for (int group = 0; group < 3; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            paletteColors.insert(PaletteColor(static_cast<QPalette::ColorGroup>(group),
                                              static_cast<QPalette::ColorRole>(role)));
        }
    }
    // The bound is included, so clInfoBk itself is checked as well.
    for (int index = 0; index <= SystemColorIndex(clInfoBk); ++index) {
        // A set holds a colour once at most, so a count of 1 means that some palette entry has it.
        // An index that fell back to black would count 0, as no entry is black.
        EXPECT_EQ(paletteColors.count(ColorToRGB(SystemColor(index))), 1u) << index;
        EXPECT_EQ(ToQColor(SystemColor(index)).alpha(), 255) << index;
    }
}

TEST_F(PaletteTest, CanvasDrawsInPaletteColours) {
    Sheet sheet;
    sheet.canvas().font = MakeFont(-30, Styles({FontStyle::Bold}));
    sheet.canvas().font.color = clWindowText;
    sheet.canvas().brush.setColor(clHighlight);
    sheet.canvas().drawText("IHI", {0, 0, 240, 50});
    const QImage& image = sheet.finish();

    const QRgb text = ToQColor(PaletteColor(QPalette::Active, QPalette::Text)).rgb();
    const QRgb highlight = ToQColor(PaletteColor(QPalette::Active, QPalette::Highlight)).rgb();
    // Pixels must match exactly, so edge pixels blended by smoothing do not count; the tall bold
    // letters have to leave more than 20 in the pure text colour.
    EXPECT_GT(CountPixels(image, [&](QPoint, QRgb pixel) { return pixel == text; }), 20);
    // Drawing the text is the one drawing step, so the highlight pixels show that the brush fills
    // behind the letters.
    EXPECT_GT(CountPixels(image, [&](QPoint, QRgb pixel) { return pixel == highlight; }), 20);
}

TEST(ColorToRGB, ExplicitColoursKeepTheirColourBits) {
    struct Case {
        TColor color;
        TColor expected;
    };
    // clNone is no colour of its own: it keeps its colour bits like the rest.
    const Case cases[] = {
        {clRed, clRed},         {clBlack, clBlack},     {clWhite, clWhite}, {0x123456, 0x123456},
        {0x7F123456, 0x123456}, {0x02FF8000, 0xFF8000}, {clNone, clWhite},
    };
    // The lowest 24 bits survive and the top byte goes: 0x02FF8000 gives 0xFF8000.
    for (const Case& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.expected) << std::hex << c.color;
}

TEST(ColorToRGB, SystemIndexesWithoutARoleAreBlack) {
    for (int index : {25, 30, 99, 255}) EXPECT_EQ(ColorToRGB(SystemColor(index)), clBlack) << index;
}

// Three different channel values make a swap of red and blue show up.
TEST(ToQColor, SplitsTheChannelsOfAnExplicitColour) {
    EXPECT_EQ(ToQColor(RGBColor(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
}

}  // namespace
}  // namespace corvane
