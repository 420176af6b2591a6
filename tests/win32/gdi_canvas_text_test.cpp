// Text on the GDI canvas: colours and backgrounds through DrawMarkup, the
// Symbol face, markup bytes read the same whatever their form, rotation, and
// measurements that agree with the ink.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "corvane/win32/gdi_canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "surface.h"

namespace corvane::testing {
namespace {

// Draws text on a fresh sheet, directly or through DrawMarkup, and compares the pixels with the
// cell that the canvas's own measures predict. Direct drawing stands the text on the bottom of its
// rectangle, so expected cells are built upwards from there, not down from the top. The measures
// take no font argument: they follow the font set on the canvas, which therefore has to be set
// before both drawing and measuring. Checks that something was drawn accompany several checks that
// nothing strayed, as a blank sheet would pass the latter.
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Green = 0x00FF00;

struct Painted {
    DrawMarkupResult result;
    TRect box;  // where the lines were laid out
};

// Lays the markup out and paints it in one call, then turns the reported width and height into the
// box the ink is checked against. The rectangle's right and bottom play no part in that box.
Painted Paint(Sheet& sheet, std::string_view markup, TRect rect = {10, 10, 230, 50}) {
    Painted painted;
    DrawMarkup(sheet.canvas(), markup, rect, DrawMarkupOptions::Painting(nullptr, clBlue), painted.result);
    // Text starts one pixel right of the rectangle.
    painted.box = {rect.left + 1, rect.top, rect.left + 1 + painted.result.maxWidth,
                   rect.top + painted.result.totalHeight};
    return painted;
}

TEST(GdiCanvasText, FontColorPaintsItsRunAndNothingElse) {
    Sheet sheet;
    const Painted painted = Paint(sheet, "<FONT color=\"#FF0000\">Red text</FONT>");
    const Surface& surface = sheet.surface();
    EXPECT_GT(surface.count([](int, int, std::uint32_t pixel) { return pixel == Red; }), 20);
    EXPECT_EQ(surface.inkOutside(painted.box), 0);
    // The bitmap font is not smoothed: every pixel of ink is the font colour.
    EXPECT_EQ(surface.count([](int, int, std::uint32_t pixel) { return pixel != White && pixel != Red; }), 0);
}

TEST(GdiCanvasText, BackgroundColorFillsTheCellsOfItsRun) {
    Sheet sheet;
    const Painted painted = Paint(sheet, "<FONT bgcolor=\"#00FF00\">ab</FONT> cd");
    GdiCanvas& canvas = sheet.canvas();
    // The widths and heights below are those of the canvas's current font, so the cell font is set
    // explicitly after the markup has been drawn.
    canvas.font = TestFont();
    const int width = canvas.textWidth("ab");
    const int height = canvas.textHeight("ab");
    // The cell is measured up from the bottom of the line and spans only the two letters inside
    // the tag, not the space after it.
    const TRect cell{painted.box.left, painted.box.bottom - height, painted.box.left + width,
                     painted.box.bottom};
    const Surface& surface = sheet.surface();
    const TRect green = surface.bounds([](std::uint32_t pixel) { return pixel == Green; });
    EXPECT_EQ(green, cell);
    // Matching bounds could still hide holes in the background, so each pixel of the cell has to
    // be either green or the black of the letters.
    const int inCell = surface.count([&](int x, int y, std::uint32_t pixel) {
        const bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
        return inside && (pixel == Green || pixel == Black);
    });
    EXPECT_EQ(inCell, width * height) << "the cell is background or ink throughout";
    EXPECT_GT(
        surface.count([&](int x, int, std::uint32_t pixel) { return x >= cell.right && pixel == Black; }), 0)
        << "the text after the closing tag is drawn, without background";
}

struct BrushCase {
    const char* name;
    bool solid;
    friend void PrintTo(const BrushCase& c, std::ostream* out) { *out << c.name; }
};

// Runs the same drawing with a coloured brush and with the brush a new canvas starts with, which
// must leave the ground showing.
class TextBackground : public ::testing::TestWithParam<BrushCase> {};

TEST_P(TextBackground, SolidBrushPaintsTheCellsClearBrushLeavesThem) {
    Sheet sheet;
    GdiCanvas& canvas = sheet.canvas();
    if (GetParam().solid) canvas.brush.setColor(clYellow);
    canvas.drawText("Hi there", {20, 5, 200, 40});
    const int width = canvas.textWidth("Hi there");
    const int height = canvas.textHeight("Hi there");
    // The rectangle is taller than the text and the cell hangs from its bottom edge at 40, so the
    // background must not fill the space above it from 5 down.
    const TRect cell{20, 40 - height, 20 + width, 40};
    const Surface& surface = sheet.surface();
    const TRect yellow = surface.bounds([](std::uint32_t pixel) { return pixel == 0xFFFF00; });
    EXPECT_EQ(yellow, GetParam().solid ? cell : TRect{});
    EXPECT_EQ(surface.inkOutside(cell), 0);
}

INSTANTIATE_TEST_SUITE_P(Brushes, TextBackground,
                         ::testing::Values(BrushCase{"Solid", true}, BrushCase{"Clear", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The bullet of a first-level list item is byte $B7 drawn in the "Symbol"
// face, which the prefix's fonts provide: it shows the Symbol font's glyph,
// not the cell font's middle dot.
TEST(GdiCanvasText, ListBulletIsDrawnInTheSymbolFace) {
    Sheet list;
    const Painted painted = Paint(list, "<UL><LI>item</UL>");
    // The first 12 pixels of the line, where the bullet stands; only this strip is compared, so
    // the item's text stays out of it.
    const TRect column{painted.box.left, painted.box.top, painted.box.left + 12, painted.box.bottom};
    const auto inkIn = [](const Surface& surface, const TRect& area) {
        return surface.count([&](int x, int y, std::uint32_t pixel) {
            return pixel != White && x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        });
    };
    // Without ink in the strip the comparisons below would say nothing about the face.
    ASSERT_GT(inkIn(list.surface(), column), 0);

    // Draws the same byte directly in a given face and returns the pixels of the same strip. Since
    // text stands on the bottom of its rectangle, one exactly a text height tall puts the top of
    // the cell at the top of the strip, where the list has its bullet.
    const auto bulletIn = [&](const char* face) {
        Sheet sheet;
        sheet.canvas().font = TestFont(face);
        const int height = sheet.canvas().textHeight("\xB7");
        sheet.canvas().drawText("\xB7", {column.left, column.top, 230, column.top + height});
        std::vector<std::uint32_t> pixels;
        for (int y = column.top; y < column.bottom; ++y) {
            for (int x = column.left; x < column.right; ++x) pixels.push_back(sheet.surface().pixel(x, y));
        }
        return pixels;
    };
    std::vector<std::uint32_t> drawn;
    for (int y = column.top; y < column.bottom; ++y) {
        for (int x = column.left; x < column.right; ++x) drawn.push_back(list.surface().pixel(x, y));
    }
    EXPECT_EQ(drawn, bulletIn("Symbol"));
    // Shows that the strip can tell the two faces apart; if both drew the same dot, the match
    // above would prove nothing.
    EXPECT_NE(drawn, bulletIn("MS Sans Serif"));
}

class NonAsciiText : public ::testing::TestWithParam<const char*> {};

// "é" as UTF-8 and as the lone Windows-1252 byte $E9 are one character; read
// byte by byte, the UTF-8 form would be the two characters "Ã©".
TEST_P(NonAsciiText, Utf8AndWindows1252FormsMeasureAndDrawAlike) {
    // Each drawing gets a sheet of its own, so two results differ only through the text or the
    // face.
    const auto drawn = [](const char* face, const char* text) {
        Sheet sheet;
        sheet.canvas().font = TestFont(face);
        sheet.canvas().drawText(text, {10, 10, 230, 40});
        return sheet.surface().pixels();
    };
    Sheet sheet;
    GdiCanvas& canvas = sheet.canvas();
    canvas.font = TestFont(GetParam());
    const int utf8 = canvas.textWidth("\xC3\xA9");
    EXPECT_EQ(utf8, canvas.textWidth("\xE9"));
    // These four bytes are the UTF-8 form of the two characters "Ã©". Were the shorter form read
    // byte by byte, it would measure just as wide as this.
    EXPECT_LT(utf8, canvas.textWidth("\xC3\x83\xC2\xA9"));
    EXPECT_EQ(drawn(GetParam(), "\xC3\xA9"), drawn(GetParam(), "\xE9"));
    EXPECT_NE(drawn(GetParam(), "\xE9"), drawn(GetParam(), "e")) << "the accent shows";
}

INSTANTIATE_TEST_SUITE_P(Faces, NonAsciiText, ::testing::Values("MS Sans Serif", "Tahoma"));

// Angles are in degrees and may lie outside one turn: 450 is 360 + 90 and stands upright like 90.
// The last field tells whether the ink should end up higher than wide.
struct RotationCase {
    const char* face;
    int angle;
    bool tall;
    friend void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.face << " at " << c.angle; }
};

class RotatedText : public ::testing::TestWithParam<RotationCase> {};

// Turned about the middle of the cell it has unturned; a bitmap face, which
// GDI cannot turn, turns too.
TEST_P(RotatedText, TurnsAboutTheMiddleOfItsCell) {
    const RotationCase& c = GetParam();
    // The sheet goes on for 80 pixels below the rectangle, which leaves room for upright text: its
    // middle lies only half a text height above the rectangle's bottom.
    Sheet sheet(300, 200);
    GdiCanvas& canvas = sheet.canvas();
    canvas.font = TestFont(c.face);
    canvas.rotation = c.angle;
    const TRect rect{50, 0, 300, 120};
    canvas.drawText("Rotated", rect);
    // The measures are expected to stay those of the unturned text although the rotation is
    // already set, so they give the middle of the cell before turning.
    const double middleX = rect.left + canvas.textWidth("Rotated") / 2.0;
    const double middleY = rect.bottom - canvas.textHeight("Rotated") / 2.0;
    const TRect ink = sheet.surface().inkBounds();
    EXPECT_EQ(ink.height() > ink.width(), c.tall) << ink.width() << " x " << ink.height();
    // Letters need not fill their cell evenly, so the middle of the ink may lie a few pixels from
    // the middle of the cell.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, middleX, 3.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, middleY, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RotatedText,
    ::testing::Values(RotationCase{"MS Sans Serif", 0, false}, RotationCase{"MS Sans Serif", 90, true},
                      RotationCase{"MS Sans Serif", 180, false}, RotationCase{"MS Sans Serif", -90, true},
                      RotationCase{"Tahoma", 90, true}, RotationCase{"Tahoma", 450, true},
                      RotationCase{"Tahoma", 270, true}));

TEST(GdiCanvasText, RotatedMarkupRunIsTallerThanWide) {
    Sheet sheet(240, 120);
    DrawMarkupResult result;
    DrawMarkup(sheet.canvas(), "<R a=\"90\">Upward</R>", {10, 10, 230, 110},
               DrawMarkupOptions::Painting(nullptr, clBlue), result);
    const TRect ink = sheet.surface().inkBounds();
    EXPECT_GT(ink.height(), 2 * ink.width());
}

TEST(GdiCanvasText, RotatedTextStopsAtTheRectanglesRight) {
    Sheet sheet(300, 200);
    sheet.canvas().rotation = 180;
    // The rectangle is only 20 pixels wide, far less than the text needs, so the turned text has
    // to be cut off at 70. Only the right edge is checked here.
    sheet.canvas().drawText("Rotated text", {50, 0, 70, 120});
    const TRect ink = sheet.surface().inkBounds();
    EXPECT_GT(ink.width(), 0);
    EXPECT_LE(ink.right, 70);
}

struct MeasureCase {
    const char* text;
    const char* face;
    std::int32_t height;
    bool bold;
    friend void PrintTo(const MeasureCase& c, std::ostream* out) {
        *out << "\"" << c.text << "\" in " << c.face << " " << c.height << (c.bold ? " bold" : "");
    }
};

class MeasuredText : public ::testing::TestWithParam<MeasureCase> {};

// The ink of a run lies in the cell its measures give, and reaches into its
// last character's width, tabs included.
TEST_P(MeasuredText, InkFillsTheMeasuredCell) {
    const MeasureCase& c = GetParam();
    Sheet sheet(400, 80);
    GdiCanvas& canvas = sheet.canvas();
    canvas.font = TestFont(c.face, c.height);
    if (c.bold) canvas.font.style.add(FontStyle::Bold);
    const TRect rect{10, 10, 390, 70};
    canvas.drawText(c.text, rect);
    const int width = canvas.textWidth(c.text);
    const int height = canvas.textHeight(c.text);
    // Only the left and top of the rectangle passed in matter; the right edge comes back as 10
    // plus the text width. The height may exceed that of textHeight, hence the looser check on it.
    const TRect measured = canvas.measureText(c.text, {10, 10, 0, 0});
    EXPECT_EQ(measured.right, 10 + width);
    EXPECT_GE(measured.bottom - measured.top, height);
    const TRect cell{rect.left, rect.bottom - height, rect.left + width, rect.bottom};
    const TRect ink = sheet.surface().inkBounds();
    EXPECT_TRUE(Contains(cell, ink)) << "ink " << ink.left << "," << ink.top << " - " << ink.right << ","
                                     << ink.bottom;
    // Lying inside the cell shows the measure is not too small; coming within the width of an "n"
    // of its right edge shows it is not too large either.
    EXPECT_GT(ink.right, cell.right - canvas.textWidth("n")) << "the measure is no wider than the ink";
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasuredText,
                         ::testing::Values(MeasureCase{"Hello", "MS Sans Serif", -11, false},
                                           MeasureCase{"WWW www", "MS Sans Serif", -11, true},
                                           MeasureCase{"a\tb", "MS Sans Serif", -11, false},
                                           MeasureCase{"tab\tstops\there", "Tahoma", -11, false},
                                           MeasureCase{"Larger gh", "Tahoma", -19, false},
                                           MeasureCase{"Bold gh", "MS Sans Serif", -13, true}));

// A tab leads to a fixed position instead of adding a fixed width: otherwise "ab\tb" would be
// wider than "a\tb" by one letter.
TEST(GdiCanvasText, TabsExpandToStops) {
    Sheet sheet;
    GdiCanvas& canvas = sheet.canvas();
    EXPECT_GT(canvas.textWidth("a\tb"), canvas.textWidth("ab") + canvas.textWidth(" "));
    EXPECT_EQ(canvas.textWidth("a\tb"), canvas.textWidth("ab\tb")) << "both reach the first stop";
}

struct ClipCase {
    const char* name;
    TRect rect;
    friend void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }
};

class ClippedText : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippedText, DrawsNothingOutsideItsRectangle) {
    Sheet sheet;
    // With a solid brush the background has to be clipped as well as the letters, so both show up
    // if they pass the edge.
    sheet.canvas().brush.setColor(clYellow);
    sheet.canvas().drawText("Clipped text", GetParam().rect);
    EXPECT_GT(sheet.surface().count([](int, int, std::uint32_t pixel) { return pixel != White; }), 0);
    EXPECT_EQ(sheet.surface().inkOutside(GetParam().rect), 0);
}

// Narrow cuts the text off on the right after 20 pixels; Low is only 6 pixels high, and as text
// stands on the bottom, the upper part is what goes.
INSTANTIATE_TEST_SUITE_P(Rects, ClippedText,
                         ::testing::Values(ClipCase{"Narrow", {10, 10, 30, 40}},
                                           ClipCase{"Low", {10, 30, 200, 36}}),
                         [](const auto& test) { return std::string(test.param.name); });

// The canvas gives the device context back as it found it.
TEST(GdiCanvasText, DeviceContextIsGivenBackAsItWas) {
    Surface surface;
    const HDC dc = surface.dc();
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    // Black is the default text colour of a device context, so this unusual one tells restoring
    // the caller's value from resetting to the default.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    {
        // The canvas must be gone before the checks, so it lives in a block of its own. Within it
        // a plain font, a turned font, a brush and a line are used, each of which may leave
        // something selected or set.
        GdiCanvas canvas(dc);
        canvas.font = TestFont("Tahoma", -20);
        canvas.brush.setColor(clYellow);
        canvas.drawText("text", {0, 0, 100, 40});
        canvas.rotation = 90;
        canvas.drawText("text", {0, 0, 100, 40});
        canvas.drawLine(0, 0, 10, 10, clRed);
    }
    // The same handle has to be selected again, not merely a similar font; GDI does not delete a
    // font that is still selected into a device context.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
}

}  // namespace
}  // namespace corvane::testing
