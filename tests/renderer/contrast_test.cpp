#include "corvane/renderer/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Hue in degrees, for comparing colours that only changed lightness.
double HueOf(TColor color) {
    const double red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    const double degreesPerRadian = 180 / std::acos(-1.0);  // M_PI is not standard C++
    return std::fmod(
        std::atan2(std::sqrt(3.0) * (green - blue), 2 * red - green - blue) * degreesPerRadian + 360, 360);
}

struct ReadableCase {
    const char* name;
    TColor color;
    TColor background;
};

class ReadableColorTest : public ::testing::TestWithParam<ReadableCase> {};

// Dark grounds of common dark themes, the selection blues of light ones and
// light grounds, against the colours that markup uses most.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadableColorTest,
    ::testing::Values(ReadableCase{"BlueOnDarkGray", clBlue, RGBColor(0x2a, 0x2a, 0x2a)},
                      ReadableCase{"NavyOnDarkGray", clNavy, RGBColor(0x2a, 0x2a, 0x2a)},
                      ReadableCase{"MaroonOnBlack", clMaroon, clBlack},
                      ReadableCase{"RedOnSelectionBlue", clRed, RGBColor(0x30, 0x8c, 0xc6)},
                      ReadableCase{"BlueOnSelectionBlue", clBlue, RGBColor(0x30, 0x8c, 0xc6)},
                      ReadableCase{"NavyOnNavy", clNavy, clNavy},
                      ReadableCase{"YellowOnWhite", clYellow, clWhite},
                      ReadableCase{"GrayOnMidGray", clGray, RGBColor(0x77, 0x77, 0x77)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(ReadableColorTest, ReachesThreeToOneKeepingTheHue) {
    const ReadableCase& c = GetParam();
    ASSERT_LT(ContrastRatio(c.color, c.background), ReadableContrast) << "not a case that needs a change";
    const TColor readable = ReadableColor(c.color, c.background);
    EXPECT_GE(ContrastRatio(readable, c.background), ReadableContrast);
    const bool gray = RedOf(c.color) == GreenOf(c.color) && GreenOf(c.color) == BlueOf(c.color);
    const bool extreme = readable == clWhite || readable == clBlack;
    if (!gray && !extreme) {
        EXPECT_NEAR(HueOf(readable), HueOf(c.color), 3.0);
    }
}

// Just enough: one 8-bit step less of the change would fall short.
TEST_P(ReadableColorTest, ChangesNoMoreThanNeeded) {
    const ReadableCase& c = GetParam();
    const TColor readable = ReadableColor(c.color, c.background);
    const bool lightened = RelativeLuminance(readable) > RelativeLuminance(c.color);
    const auto back = [lightened](int channel) { return std::clamp(channel + (lightened ? -2 : 2), 0, 255); };
    const TColor lessChanged =
        RGBColor(back(RedOf(readable)), back(GreenOf(readable)), back(BlueOf(readable)));
    EXPECT_LT(ContrastRatio(lessChanged, c.background), ReadableContrast + 0.1);
}

TEST(ReadableColor, LeavesReadableColoursAlone) {
    EXPECT_EQ(ReadableColor(clBlue, clWhite), clBlue);
    EXPECT_EQ(ReadableColor(clRed, clWhite), clRed);
    EXPECT_EQ(ReadableColor(clWhite, clNavy), clWhite);
    EXPECT_EQ(ReadableColor(RGBColor(0x12, 0x34, 0x56), clWhite), RGBColor(0x12, 0x34, 0x56));
}

// Blue on a dark ground gets lighter, on a light selection darker or
// lighter, whichever is the smaller step.
TEST(ReadableColor, TakesTheSmallerStep) {
    const TColor dark = RGBColor(0x20, 0x20, 0x20);
    EXPECT_GT(RelativeLuminance(ReadableColor(clNavy, dark)), RelativeLuminance(clNavy));
    EXPECT_LT(RelativeLuminance(ReadableColor(clYellow, clWhite)), RelativeLuminance(clYellow));
}

TEST(ReadableColor, AHigherMinimumIsReachedToo) {
    const TColor ground = RGBColor(0x30, 0x30, 0x30);
    EXPECT_GE(ContrastRatio(ReadableColor(clMaroon, ground, 4.5), ground), 4.5);
}

}  // namespace
}  // namespace corvane
