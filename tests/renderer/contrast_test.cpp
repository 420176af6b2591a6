#include "corvane/renderer/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(ContrastRatio, FollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clRed, clRed), 1.0);
    // Published figures: pure blue on white 8.59, red on white 4.00.
    EXPECT_NEAR(ContrastRatio(clBlue, clWhite), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(clRed, clWhite), 4.00, 0.01);
}

double Linear(int level) {
    const double value = level / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The hue the eye sees, in degrees: OKLab's, which stays put while only
// lightness changes (HSL's turns blue towards purple as it lightens).
double HueOf(TColor color) {
    const double red = Linear(RedOf(color)), green = Linear(GreenOf(color)), blue = Linear(BlueOf(color));
    const double l = std::cbrt(0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue);
    const double m = std::cbrt(0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue);
    const double s = std::cbrt(0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue);
    const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double b = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    const double degreesPerRadian = 180 / std::acos(-1.0);  // M_PI is not standard C++
    return std::fmod(std::atan2(b, a) * degreesPerRadian + 360, 360);
}

double HueDistance(double a, double b) {
    const double distance = std::fmod(std::abs(a - b), 360);
    return std::min(distance, 360 - distance);
}

// How far a colour's channels lie apart: 0 for a grey. The hue of a colour
// barely off grey turns with the rounding of its channels.
int ChannelSpread(TColor color) {
    const int red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    return std::max({red, green, blue}) - std::min({red, green, blue});
}

constexpr TColor GtkDarkBase = RGBColor(0x24, 0x24, 0x24);
constexpr TColor GtkDarkWindow = RGBColor(0x35, 0x35, 0x35);
constexpr TColor GtkDarkSelection = RGBColor(0x15, 0x53, 0x9e);
constexpr TColor LightSelection = RGBColor(0x30, 0x8c, 0xc6);

struct ReadableCase {
    const char* name;
    TColor color;
    TColor background;
    double minimum;
};

class ReadableColorTest : public ::testing::TestWithParam<ReadableCase> {};

// Dark grounds of common dark themes, the selection blues of light and dark
// ones and light grounds, against the colours that markup uses most; text
// and lines.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadableColorTest,
    ::testing::Values(ReadableCase{"BlueOnDarkGray", clBlue, RGBColor(0x2a, 0x2a, 0x2a), TextContrast},
                      ReadableCase{"NavyOnDarkGray", clNavy, RGBColor(0x2a, 0x2a, 0x2a), TextContrast},
                      ReadableCase{"BlueOnGtkDark", clBlue, GtkDarkBase, TextContrast},
                      ReadableCase{"NavyOnGtkDark", clNavy, GtkDarkBase, TextContrast},
                      ReadableCase{"MaroonOnGtkDarkWindow", clMaroon, GtkDarkWindow, TextContrast},
                      ReadableCase{"BlueOnGtkDarkSelection", clBlue, GtkDarkSelection, TextContrast},
                      ReadableCase{"MaroonOnBlack", clMaroon, clBlack, TextContrast},
                      ReadableCase{"RedOnSelectionBlue", clRed, LightSelection, TextContrast},
                      ReadableCase{"BlueOnSelectionBlue", clBlue, LightSelection, TextContrast},
                      ReadableCase{"NavyOnNavy", clNavy, clNavy, TextContrast},
                      ReadableCase{"YellowOnWhite", clYellow, clWhite, TextContrast},
                      ReadableCase{"RedOnWhite", clRed, clWhite, TextContrast},
                      ReadableCase{"GrayOnMidGray", clGray, RGBColor(0x77, 0x77, 0x77), TextContrast},
                      ReadableCase{"SilverLineOnWhite", clSilver, clWhite, LineContrast},
                      ReadableCase{"DarkLineOnDarkBase", RGBColor(0x19, 0x1b, 0x1d),
                                   RGBColor(0x23, 0x26, 0x29), LineContrast},
                      ReadableCase{"GreenLineOnGtkDarkWindow", clGreen, GtkDarkWindow, LineContrast}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(ReadableColorTest, ReachesTheMinimumKeepingTheHue) {
    const ReadableCase& c = GetParam();
    ASSERT_LT(ContrastRatio(c.color, c.background), c.minimum) << "not a case that needs a change";
    const TColor readable = ReadableColor(c.color, c.background, c.minimum);
    EXPECT_GE(ContrastRatio(readable, c.background), c.minimum);
    if (ChannelSpread(c.color) == 0) {
        EXPECT_EQ(ChannelSpread(readable), 0) << "a grey stays a grey";
    } else if (ChannelSpread(c.color) > 8 && readable != clWhite && readable != clBlack) {
        EXPECT_LT(HueDistance(HueOf(readable), HueOf(c.color)), 4.0);
    }
}

// Colours of one hue, and so of one lightness once made readable if only
// the minimum counted, come out apart: on a dark ground the darker, which
// fell farther short, comes out the lighter. Blue links and navy names,
// red and maroon, black and a dark grey under dark palettes.
TEST(ReadableColor, ColoursThatDifferedStayApart) {
    struct Pair {
        TColor first, second, background;
        double minimum;
    };
    const Pair pairs[] = {
        {clBlue, clNavy, GtkDarkBase, TextContrast},
        {clBlue, clNavy, GtkDarkWindow, TextContrast},
        {clBlue, clNavy, RGBColor(0x23, 0x26, 0x29), TextContrast},
        {clBlue, clNavy, GtkDarkSelection, TextContrast},
        {clRed, clMaroon, GtkDarkBase, TextContrast},
        {RGBColor(0x40, 0x40, 0x40), clBlack, GtkDarkBase, TextContrast},
        {clBlue, clNavy, RGBColor(0x20, 0x20, 0x20), LineContrast},
    };
    for (const Pair& pair : pairs) {
        const TColor first = ReadableColor(pair.first, pair.background, pair.minimum);
        const TColor second = ReadableColor(pair.second, pair.background, pair.minimum);
        EXPECT_GE(ContrastRatio(first, second), 1.1)
            << std::hex << pair.first << " and " << pair.second << " on " << pair.background;
        ASSERT_LT(RelativeLuminance(pair.second), RelativeLuminance(pair.first));
        EXPECT_GT(RelativeLuminance(second), RelativeLuminance(first));
    }
}

// Every shade of a hue that falls short on a ground stays its own shade.
TEST(ReadableColor, DistinctShadesStayDistinct) {
    for (const TColor ground : {GtkDarkBase, clWhite, LightSelection}) {
        for (const int channels : {0x010101, 0x010000, 0x000001}) {
            std::vector<TColor> readable;
            for (int level = 0; level < 256; level += 16) {
                const TColor shade = static_cast<TColor>(level * channels);
                if (ContrastRatio(shade, ground) < TextContrast) {
                    readable.push_back(ReadableColor(shade, ground, TextContrast));
                }
            }
            std::sort(readable.begin(), readable.end());
            EXPECT_EQ(std::adjacent_find(readable.begin(), readable.end()), readable.end())
                << std::hex << "shades of " << channels << " on " << ground;
        }
    }
}

// A colour just short of the minimum moves only a little past it.
TEST(ReadableColor, AColourJustShortMovesLittle) {
    const TColor gray = RGBColor(0x80, 0x80, 0x80);  // 3.95 to 1 on white
    const double reached = ContrastRatio(ReadableColor(gray, clWhite, TextContrast), clWhite);
    EXPECT_GE(reached, TextContrast);
    EXPECT_LT(reached, TextContrast + 0.5);
}

// Any colour on any ground reaches 4.5 to 1, which white or black always
// can.
TEST(ReadableColor, EveryColourReachesTheMinimumOnEveryGround) {
    std::vector<TColor> samples;
    for (int red = 0; red < 256; red += 85) {
        for (int green = 0; green < 256; green += 85) {
            for (int blue = 0; blue < 256; blue += 85) samples.push_back(RGBColor(red, green, blue));
        }
    }
    for (const TColor ground : samples) {
        for (const TColor color : samples) {
            ASSERT_GE(ContrastRatio(ReadableColor(color, ground, TextContrast), ground), TextContrast)
                << std::hex << color << " on " << ground;
        }
    }
}

TEST(ReadableColor, LeavesReadableColoursAlone) {
    EXPECT_EQ(ReadableColor(clBlue, clWhite, TextContrast), clBlue);
    EXPECT_EQ(ReadableColor(clGreen, clWhite, TextContrast), clGreen);
    EXPECT_EQ(ReadableColor(clWhite, clNavy, TextContrast), clWhite);
    EXPECT_EQ(ReadableColor(RGBColor(0x12, 0x34, 0x56), clWhite, TextContrast), RGBColor(0x12, 0x34, 0x56));
}

// Blue on a dark ground gets lighter, on a light selection darker or
// lighter, whichever is the smaller step.
TEST(ReadableColor, TakesTheSmallerStep) {
    const TColor dark = RGBColor(0x20, 0x20, 0x20);
    EXPECT_GT(RelativeLuminance(ReadableColor(clNavy, dark, TextContrast)), RelativeLuminance(clNavy));
    EXPECT_LT(RelativeLuminance(ReadableColor(clYellow, clWhite, TextContrast)), RelativeLuminance(clYellow));
}

// Text needs more than lines: red on white is a readable line, not text.
TEST(ReadableColor, TextNeedsMoreThanLines) {
    EXPECT_EQ(ReadableColor(clRed, clWhite, LineContrast), clRed);
    EXPECT_GE(ContrastRatio(ReadableColor(clRed, clWhite, TextContrast), clWhite), TextContrast);
}

}  // namespace
}  // namespace corvane
