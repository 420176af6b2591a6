// The shell's system icons through the GDI canvas. Under wine the system
// image list fills as icons are looked up, so the tests look icons up by
// folder and by file type, never by a fixed index.
#include "corvane/win32/win32_system_icons.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "corvane/win32/gdi_canvas.h"
#include "surface.h"
#include "test_files.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t Gray = 0x808080;

struct IconCase {
    const char* name;
    std::string source;
    bool large;
    friend void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }
};

class SystemIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(SystemIcon, DrawsWithinItsSizeOnlyWhenAsked) {
    const IconCase& c = GetParam();
    const int side = c.large ? 32 : 16;
    for (bool draw : {false, true}) {
        Sheet sheet(60, 60, Gray);
        const IconSize size = sheet.canvas().drawSystemIcon(10, 12, c.source, c.large, draw, false, 1.0);
        EXPECT_EQ(size, (IconSize{side, side}));
        const TRect ink = sheet.surface().inkBounds();
        if (!draw) {
            EXPECT_EQ(ink, TRect{}) << "measuring draws nothing";
            continue;
        }
        EXPECT_GT(ink.width(), side / 2) << "the icon shows";
        EXPECT_TRUE(Contains({10, 12, 10 + side, 12 + side}, ink));
    }
}

const std::string WindowsFolder = "C:\\windows";

INSTANTIATE_TEST_SUITE_P(Sources, SystemIcon,
                         ::testing::Values(IconCase{"SmallFolder", WindowsFolder, false},
                                           IconCase{"LargeFolder", WindowsFolder, true},
                                           IconCase{"FileTypeByName", "no such file.txt", false},
                                           IconCase{"LargeFileType", "readme.txt", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// An icon looked up by number draws the icon of that index of the list: the
// index the shell gave the folder draws the folder.
TEST(SystemIcons, NumberIsAnIndexOfTheList) {
    SHFILEINFOW info{};
    ASSERT_NE(SHGetFileInfoW(L"C:\\windows", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON),
              0u);
    Sheet byPath(40, 40, Gray);
    Sheet byNumber(40, 40, Gray);
    byPath.canvas().drawSystemIcon(4, 4, WindowsFolder, false, true, false, 1.0);
    byNumber.canvas().drawSystemIcon(4, 4, " " + std::to_string(info.iIcon), false, true, false, 1.0);
    EXPECT_NE(byPath.surface().inkBounds(), TRect{});
    EXPECT_EQ(byNumber.surface().pixels(), byPath.surface().pixels());
}

TEST(SystemIcons, IndexOutsideTheListDrawsNothingButHasItsSize) {
    Sheet sheet(40, 40, Gray);
    for (const char* source : {"-1", "100000"}) {
        EXPECT_EQ(sheet.canvas().drawSystemIcon(4, 4, source, true, true, false, 1.0), (IconSize{32, 32}));
    }
    EXPECT_EQ(sheet.surface().inkBounds(), TRect{});
}

struct StretchCase {
    double scale;
    TRect square;
    friend void PrintTo(const StretchCase& c, std::ostream* out) { *out << "scale " << c.scale; }
};

class StretchedSystemIcon : public ::testing::TestWithParam<StretchCase> {};

// Stretched, the icon stands on a white square scaled with it; its size is
// still the unscaled one.
TEST_P(StretchedSystemIcon, FillsTheScaledSquare) {
    Sheet sheet(60, 60, Gray);
    const IconSize size =
        sheet.canvas().drawSystemIcon(10, 20, WindowsFolder, false, true, true, GetParam().scale);
    EXPECT_EQ(size, (IconSize{16, 16}));
    const TRect square = GetParam().square;
    EXPECT_EQ(sheet.surface().inkBounds(), square);
    EXPECT_EQ(sheet.surface().count([](int, int, std::uint32_t pixel) { return pixel == Gray; }),
              60 * 60 - square.width() * square.height())
        << "the square is opaque";
}

INSTANTIATE_TEST_SUITE_P(Scales, StretchedSystemIcon,
                         ::testing::Values(StretchCase{2.0, {10, 20, 42, 52}},
                                           StretchCase{1.5, {10, 20, 34, 44}},
                                           StretchCase{1.0, {10, 20, 26, 36}}));

}  // namespace
}  // namespace corvane::testing
