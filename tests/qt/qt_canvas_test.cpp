// QtCanvas checked on the pixels of QImages: where text and its background
// land, how fonts are realised and cached, how bytes become characters.
#include "corvane/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "image_support.h"

namespace corvane {
namespace {

// --- Placement and clipping ---

TEST(QtCanvasDrawText, InkStaysInsideAWideEnoughRectangle) {
    // The rectangle is meant to be wider and taller than the text, so nothing has to be clipped
    // here: ink outside it would mean misplaced text.
    const TRect rect{12, 8, 200, 40};
    const QRect ink = InkBounds(DrawnText("Hello, world", rect));

    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(ToQRect(rect).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The first letter starts at the left edge; the two pixels allow for the blank that a glyph
    // keeps on its own left side.
    EXPECT_LE(ink.left(), rect.left + 2);
}

TEST(QtCanvasDrawText, TextBottomSitsOnTheRectangleBottom) {
    Sheet probe;
    const int height = probe.canvas().textHeight("Hg");
    // The space above the text differs from case to case: the second rectangle is exactly one line
    // high and leaves none. Two share the bottom 30, the others end at 44 and 59, so an offset
    // taken from the top would show.
    const TRect rects[] = {{10, 0, 200, 30}, {10, 30 - height, 200, 30}, {10, 5, 200, 44}, {10, 30, 200, 59}};
    for (const TRect& rect : rects) {
        SCOPED_TRACE(rect.bottom);
        const QRect capitals = InkBounds(DrawnText("HHH", rect));
        const QRect descenders = InkBounds(DrawnText("ggg", rect));

        // Descenders reach down near the line's bottom and capitals stand on
        // the baseline above it, whatever the rectangle's top.
        EXPECT_LT(descenders.bottom(), rect.bottom);
        // With the bottom at 30, the lowest row of descender ink has to be 27, 28 or 29.
        EXPECT_GE(descenders.bottom(), rect.bottom - 3);
        EXPECT_LT(capitals.bottom(), descenders.bottom());
        EXPECT_GE(capitals.bottom(), rect.bottom - height / 2);
    }
}

// The top of the rectangle may clip the text but must not place it. Text centred between top and
// bottom would fail: moving the top from 0 to 12 would shift it by 6 rows.
TEST(QtCanvasDrawText, MovesWithTheRectangleBottomOnly) {
    const QRect reference = InkBounds(DrawnText("Shift", {10, 0, 200, 30}));
    const QRect tallerRect = InkBounds(DrawnText("Shift", {10, 12, 200, 30}));
    const QRect lower = InkBounds(DrawnText("Shift", {10, 0, 200, 41}));

    EXPECT_EQ(tallerRect, reference);
    // The bottom went from 30 to 41, so the same ink has to appear 11 rows lower and at the same
    // x.
    EXPECT_EQ(lower, reference.translated(0, 11));
}

struct ClipCase {
    const char* name;
    std::string text;
    Font font;
    // The rectangle, given the text's width and height in that font.
    std::function<TRect(int width, int height)> rect;
};

// Each case derives its rectangle from the text's own metrics, so the overflow stays certain
// whatever face and size the platform picks.
TEST(QtCanvasDrawText, ClipsToTheRectangle) {
    const Font italic = MakeFont(-30, Styles({FontStyle::Italic}));
    const ClipCase cases[] = {
        {"narrower than the text", "WWWWWWWW", MakeFont(-20),
         [](int width, int) {
             return TRect{10, 0, 10 + width / 2, 50};
         }},
        {"lower than the text", "HHHH", MakeFont(-20),
         [](int, int height) {
             // The text stands on the bottom edge, so a rectangle of half its height cuts off the
             // upper half of the line.
             return TRect{10, 50 - height / 2, 200, 50};
         }},
        // The advance fits exactly, but italic glyphs lean out of it on both
        // sides: "j" to the left, "f" to the right.
        {"overhanging glyphs", "jf", italic,
         [](int width, int) {
             return TRect{20, 0, 20 + width, 50};
         }},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe measures in the font that is used for drawing below. With another font the
        // rectangle might happen to hold the whole text, and nothing would be clipped.
        Sheet probe;
        probe.canvas().font = c.font;
        const TRect rect = c.rect(probe.canvas().textWidth(c.text), probe.canvas().textHeight(c.text));

        const QImage image = DrawnText(c.text, rect, c.font);
        const QRect ink = InkBounds(image);

        // Clipping everything away must not count as staying inside.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(ToQRect(rect).contains(ink))
            << "ink " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".." << ink.bottom();
    }
}

// The counterpart of the clipping cases: the cut must not come too early either. Half the width of
// eight letters leaves about four of them, and their ink has to come within a few pixels of the
// right edge instead of ending at the last letter that fits whole.
TEST(QtCanvasDrawText, ClippedTextStillReachesTheEdge) {
    Sheet probe;
    probe.canvas().font = MakeFont(-20);
    const int width = probe.canvas().textWidth("WWWWWWWW");
    const TRect rect{10, 0, 10 + width / 2, 50};

    const QRect ink = InkBounds(DrawnText("WWWWWWWW", rect, MakeFont(-20)));

    EXPECT_GE(ink.right(), rect.right - 3);
}

TEST(QtCanvasDrawText, KeepsThePaintersClipAndRestoresIt) {
    Sheet sheet;
    // QRect's right() is left + width - 1, so the last column inside this clip is 99.
    const QRect painterClip(0, 0, 100, 60);
    sheet.painter().setClipRect(painterClip);
    sheet.canvas().font = MakeFont(-20);
    const int width = sheet.canvas().textWidth("WWWWWWWWWW");

    // The run is clipped by its own rectangle, which reaches past the
    // painter's clip: the painter's clip must still hold.
    sheet.canvas().drawText("WWWWWWWWWW", {10, 0, 10 + width - 20, 50});

    // Afterwards the painter must hold its former clip again, neither none at all nor the
    // intersection with the text's rectangle.
    EXPECT_TRUE(sheet.painter().hasClipping());
    EXPECT_EQ(sheet.painter().clipBoundingRect().toRect(), painterClip);
    // The strip is drawn after the text to prove that the restored clip takes effect and is not
    // merely reported: it is 240 wide, so without the clip the pixel at x = 150 would turn blue.
    sheet.painter().fillRect(QRect(0, 55, 240, 5), Qt::blue);
    const QImage& image = sheet.finish();
    EXPECT_LE(InkBounds(image).right(), painterClip.right());
    EXPECT_GE(InkBounds(image).right(), painterClip.right() - 4);
    EXPECT_EQ(image.pixel(150, 57), Paper);
}

// With no clip set beforehand, restoring means switching clipping off again. A leftover clip of 10
// x 30 would cut whatever the painter draws next.
TEST(QtCanvasDrawText, LeavesAPainterWithoutClipUnclipped) {
    Sheet sheet;
    sheet.canvas().drawText("clipped text", {0, 0, 10, 30});

    EXPECT_FALSE(sheet.painter().hasClipping());
}

TEST(QtCanvasDrawText, DrawsNothingWithoutRoomOrText) {
    struct Case {
        const char* text;
        TRect rect;
    };
    const Case cases[] = {
        {"Hello", {10, 10, 10, 40}},   // no width
        {"Hello", {50, 10, 20, 40}},   // right before left
        {"Hello", {10, 40, 200, 10}},  // bottom above top
        {"", {10, 10, 200, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.rect.left << "," << c.rect.top);
        Sheet sheet;
        // The red brush makes a stray background count as ink too, so the test covers the
        // character cells as well as the glyphs.
        sheet.canvas().brush.setColor(clRed);
        sheet.canvas().drawText(c.text, c.rect);
        EXPECT_EQ(InkCount(sheet.finish()), 0);
    }
}

TEST(QtCanvasDrawText, SurvivesRectanglesAtTheEndsOfTheRange) {
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    // Each rectangle strains 32-bit arithmetic differently. The first is 4294967295 wide, more
    // than an int32 holds; in the second, left plus the text's width passes the maximum; the third
    // starts at the minimum; the last is 2147483678 high.
    const TRect rects[] = {
        {low, low, high, high}, {high - 5, 0, high, 40}, {low, 0, low + 5, 40}, {0, low, 240, 30}};
    for (const TRect& rect : rects) {
        SCOPED_TRACE(rect.left);
        Sheet sheet;
        sheet.canvas().brush.setColor(clRed);
        sheet.canvas().drawText("Hello", rect);
        const TRect measured = sheet.canvas().measureText("Hello", rect);
        // A sum that wrapped round would come out far below the rectangle's own left or top, so
        // these two comparisons notice it without fixing the exact result.
        EXPECT_GE(measured.right, rect.left);
        EXPECT_GE(measured.bottom, rect.top);
    }
}

TEST(QtCanvasDrawText, ShowsTheTextInTheFontColour) {
    const TColor colors[] = {clBlue, RGBColor(200, 30, 90), clGreen};
    for (TColor color : colors) {
        SCOPED_TRACE(color);
        // Large bold strokes are several pixels thick, so they have inner pixels in the pure font
        // colour. Thin strokes might consist only of edges blended with the paper, and the exact
        // comparison below would find too few.
        Font font = MakeFont(-30, Styles({FontStyle::Bold}));
        font.color = color;
        const QImage image = DrawnText("IHI", {0, 0, 240, 50}, font);

        const QRgb expected = ToQRgb(color);
        EXPECT_GT(CountPixels(image, [&](QPoint, QRgb pixel) { return pixel == expected; }), 20);
    }
}

TEST(QtCanvasDrawText, ShowsAmpersandsAsTheyAre) {
    // Two ampersands stay two, also on the path that expands tabs.
    for (std::string prefix : {"", "x\t"}) {
        SCOPED_TRACE(prefix);
        Sheet probe;
        const int ampersand = probe.canvas().textWidth("&");
        const QRect one = InkBounds(DrawnText(prefix + "&", {0, 0, 240, 40}));
        const QRect two = InkBounds(DrawnText(prefix + "&&", {0, 0, 240, 40}));

        // If the second ampersand were swallowed as a shortcut prefix, both inks would end at the
        // same column and the difference would be 0. The one pixel allowed is for rounding.
        EXPECT_GE(two.right() - one.right(), ampersand - 1);
        // Advances are fractional; each total is rounded on its own.
        EXPECT_NEAR(probe.canvas().textWidth(prefix + "&&") - probe.canvas().textWidth(prefix + "&"),
                    ampersand, 1);
    }
}

// Rows of ink that run across most of a text's width, as underlines and
// strike-out lines do and the gaps of "I I I I" never do.
std::vector<int> LineRows(const QImage& image, int left, int width) {
    // Rows are collected from top to bottom, so front() of the result is the highest line and
    // back() the lowest. The columns from left to left + width must lie inside the image. A width
    // of 0 would accept every row.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int inked = 0;
        for (int x = left; x < left + width; ++x) inked += image.pixel(x, y) != Paper ? 1 : 0;
        // Four fifths of the width are enough, as a line may stop short at the ends: for a text
        // 100 pixels wide, 80 inked pixels make a line.
        if (inked >= width * 8 / 10) rows.push_back(y);
    }
    return rows;
}

// The leftmost ink in a band of rows.
int InkLeft(const QImage& image, int top, int bottom) {
    // Columns are the outer loop, so the first hit is the leftmost one in the whole band and not
    // just in its first row. The bottom row is excluded, and a band without ink gives -1.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (image.pixel(x, y) != Paper) return x;
        }
    }
    return -1;
}

TEST(QtCanvasDrawText, DrawsEachStyle) {
    const std::string text = "I I I I";
    const TRect rect{10, 0, 230, 50};
    Sheet probe;
    probe.canvas().font = MakeFont(-30);
    const int width = probe.canvas().textWidth(text);
    const QImage regularImage = DrawnText(text, rect, MakeFont(-30));
    const QRect regular = InkBounds(regularImage);
    // The plain text must have no such row. Only then can the rows found below be put down to the
    // style.
    ASSERT_TRUE(LineRows(regularImage, rect.left, width).empty());

    const QImage underlined = DrawnText(text, rect, MakeFont(-30, Styles({FontStyle::Underline})));
    const std::vector<int> underlines = LineRows(underlined, rect.left, width);
    ASSERT_FALSE(underlines.empty());
    // These letters have no descenders, so regular.bottom() is the row their feet stand on, and an
    // underline has to start beneath it.
    EXPECT_GT(underlines.front(), regular.bottom());
    EXPECT_LT(underlines.back(), rect.bottom);

    const std::vector<int> strikeOuts =
        LineRows(DrawnText(text, rect, MakeFont(-30, Styles({FontStyle::StrikeOut}))), rect.left, width);
    ASSERT_FALSE(strikeOuts.empty());
    EXPECT_GT(strikeOuts.front(), regular.top());
    EXPECT_LT(strikeOuts.back(), regular.bottom());

    // Italic strokes lean right: their tops start further right than their feet.
    const QImage italic = DrawnText(text, rect, MakeFont(-30, Styles({FontStyle::Italic})));
    const QRect slanted = InkBounds(italic);
    // Both bands are four rows high, because the lower one ends before slanted.bottom() + 1.
    // Upright strokes would start at the same column in both; the slant has to move the top at
    // least three pixels to the right.
    EXPECT_GT(InkLeft(italic, slanted.top(), slanted.top() + 4),
              InkLeft(italic, slanted.bottom() - 3, slanted.bottom() + 1) + 2);
}

// --- The brush behind text ---

struct BackgroundCase {
    const char* name;
    // The rectangle, given the text's width and height.
    std::function<TRect(int width, int height)> rect;
};

// The background covers the text's own cells, not the rectangle: a wide rectangle stays bare
// beside and above the text, and a small one cuts the cells off.
TEST(QtCanvasDrawText, SolidBrushPaintsTheCharacterCellsWithinTheRectangle) {
    const BackgroundCase cases[] = {
        {"rectangle larger than the text",
         [](int, int) {
             return TRect{20, 5, 220, 50};
         }},
        {"rectangle narrower than the text",
         [](int width, int) {
             return TRect{20, 5, 20 + width / 2, 50};
         }},
        {"rectangle lower than the text",
         [](int, int height) {
             return TRect{20, 50 - height / 2, 220, 50};
         }},
    };
    const std::string text = "Hi there";
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        sheet.canvas().brush.setColor(clRed);
        const int width = sheet.canvas().textWidth(text);
        const int height = sheet.canvas().textHeight(text);
        const TRect rect = c.rect(width, height);
        sheet.canvas().drawText(text, rect);
        const QImage& image = sheet.finish();

        // The cells start at the left edge, stand on the bottom edge and are clipped to the
        // rectangle. For example, a text 60 wide and 14 high in {20, 5, 220, 50} fills columns 20
        // to 79 and rows 36 to 49.
        const QRect cell = QRect(rect.left, rect.bottom - height, width, height) & ToQRect(rect);
        const QRgb red = ToQRgb(clRed);
        EXPECT_EQ(
            CountPixels(image, [&](QPoint at, QRgb pixel) { return !cell.contains(at) && pixel != Paper; }),
            0);
        // Inside the cells a pixel may be brush, glyph or a blend of both, but no paper may show
        // through.
        EXPECT_EQ(
            CountPixels(image, [&](QPoint at, QRgb pixel) { return cell.contains(at) && pixel == Paper; }),
            0);
        // The corners lie clear of the glyphs, so they must have the brush colour itself, which
        // the count above does not ask for.
        for (QPoint corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
            EXPECT_EQ(image.pixel(corner), red) << corner.x() << "," << corner.y();
        }
    }
}

TEST(QtCanvasDrawText, NoBackgroundWithoutABrushColour) {
    struct Case {
        const char* name;
        std::function<void(Brush&)> setUp;
    };
    const Case cases[] = {
        {"clear brush", [](Brush& brush) { brush.setClear(); }},
        {"colour cleared after a solid colour",
         [](Brush& brush) {
             brush.setColor(clRed);
             // The order matters: clearing has to win over the colour set just before it.
             brush.setClear();
         }},
        {"solid brush of no colour", [](Brush& brush) { brush.setColor(clNone); }},
    };
    const QImage bare = DrawnText("Hi there", {20, 5, 220, 50});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        c.setUp(sheet.canvas().brush);
        sheet.canvas().drawText("Hi there", {20, 5, 220, 50});

        // Comparing whole images also catches glyph edges blended with a leftover colour, which a
        // search for pure red would miss.
        EXPECT_EQ(sheet.finish(), bare);
    }
}

// --- Metrics ---

// What Qt reports as the external leading of the face a regular font's
// name selects; none, or a few pixels.
int ExternalLeading(const Font& font) {
    QFont qfont(QString::fromStdString(font.name));
    // The sign is dropped because Qt takes a positive pixel size. The height must not be 0 here,
    // and the style is not considered, so this suits regular fonts of a given size only. A
    // negative leading counts as none.
    qfont.setPixelSize(std::abs(font.height));
    return std::max(0, QFontMetrics(qfont).leading());
}

TEST(QtCanvasMetrics, MeasureAgreesWithWidthHeightAndInk) {
    // The list mixes plain text, tabs in several places, an ampersand and a byte above 127, since
    // each of these could make measuring and drawing disagree.
    const std::string texts[] = {"a", "Hello, world", "a\tb", "\tb", "a\t\tb", "x&y", "caf\xe9", "W"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Sheet sheet;
        QtCanvas& canvas = sheet.canvas();
        // The rectangle passed in is a single pixel. Only its left and top may matter; right and
        // bottom have to come from the text.
        const TRect measured = canvas.measureText(text, {15, 7, 16, 8});
        const int width = canvas.textWidth(text);

        EXPECT_EQ(measured.left, 15);
        EXPECT_EQ(measured.top, 7);
        EXPECT_EQ(measured.right, 15 + width);
        // measureText includes the font's external leading in the height, textHeight does not, so
        // the two differ by exactly that amount.
        EXPECT_EQ(measured.height(), canvas.textHeight(text) + ExternalLeading(canvas.font));

        // Drawn, the last glyph ends where the measured width says.
        canvas.drawText(text, {15, 0, 239, 40});
        const QRect ink = InkBounds(sheet.finish());
        EXPECT_GE(ink.right(), 15 + width - 4);
        EXPECT_LE(ink.right(), 15 + width);
    }
}

// Line height belongs to the font. Text without ink, a low underscore, an accented capital in
// UTF-8 and a tab all have to give the same value, or lines of text would be spaced unevenly.
TEST(QtCanvasMetrics, HeightIsTheFontsWhateverTheText) {
    Sheet sheet;
    QtCanvas& canvas = sheet.canvas();
    const int height = canvas.textHeight("gh");

    EXPECT_GT(height, 8);
    for (const char* text : {"", "a", "___", "\xc3\x89", "x\ty"}) {
        EXPECT_EQ(canvas.textHeight(text), height) << text;
    }
    EXPECT_EQ(canvas.measureText("", {3, 4, 3, 4}).right, 3);
    EXPECT_EQ(canvas.textWidth(""), 0);
}

TEST(QtCanvasMetrics, TabsAdvanceToTheSameStop) {
    Sheet sheet;
    QtCanvas& canvas = sheet.canvas();

    // Both "a" and "aa" end before the first tab stop, so "b" starts at the same place in each. A
    // tab of fixed width would make the second text wider by one "a".
    EXPECT_EQ(canvas.textWidth("a\tb"), canvas.textWidth("aa\tb"));
    EXPECT_GT(canvas.textWidth("a\tb"), canvas.textWidth("a b"));
    // The second tab starts on a stop and has to move on to the next one rather than stay where it
    // is.
    EXPECT_GT(canvas.textWidth("a\t\tb"), canvas.textWidth("a\tb"));
}

TEST(QtCanvasMetrics, BoldIsWiderOrInksMore) {
    const Font regular = MakeFont(-16);
    const Font bold = MakeFont(-16, Styles({FontStyle::Bold}));
    Sheet sheet;
    sheet.canvas().font = regular;
    const int regularWidth = sheet.canvas().textWidth("Bold text");
    sheet.canvas().font = bold;
    const int boldWidth = sheet.canvas().textWidth("Bold text");

    // Equal widths are allowed, since a face may give bold the same advances as regular. The
    // amount of ink then has to show the difference: 200 regular pixels call for more than 220
    // bold ones.
    EXPECT_GE(boldWidth, regularWidth);
    EXPECT_GT(InkCount(DrawnText("Bold text", {0, 0, 240, 40}, bold)),
              InkCount(DrawnText("Bold text", {0, 0, 240, 40}, regular)) * 11 / 10);
}

TEST(QtCanvasMetrics, LargerHeightsGiveTallerText) {
    Sheet sheet;
    QtCanvas& canvas = sheet.canvas();
    int previous = 0;
    // The sizes grow from step to step, so each line has to be strictly taller than the one before
    // and at least as high as the number asked for: -16 gives 16 or more.
    for (std::int32_t height : {-6, -8, -11, -16, -24, -40, -100}) {
        canvas.font = MakeFont(height);
        const int textHeight = canvas.textHeight("Hg");
        EXPECT_GT(textHeight, previous) << height;
        EXPECT_GE(textHeight, -height) << height;
        previous = textHeight;
    }
}

TEST(QtCanvasMetrics, HeightZeroIsTheDefaultEightPointSize) {
    Sheet sheet;
    QtCanvas& canvas = sheet.canvas();
    // Eight points at 96 dots an inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    canvas.font = MakeFont(-11);
    const int eightPoints = canvas.textHeight("Hg");
    canvas.font = MakeFont(0);

    EXPECT_EQ(canvas.textHeight("Hg"), eightPoints);
}

TEST(QtCanvasMetrics, HostileSizesStayBounded) {
    Sheet probe;
    // The height at 4096 serves as the upper limit: anything beyond it, of either sign, must not
    // come out taller.
    probe.canvas().font = MakeFont(-4096);
    const int largest = probe.canvas().textHeight("W");
    // The minimum is the awkward one, because its positive counterpart 2147483648 does not fit in
    // an int32. The 5000 lies just above the limit.
    for (std::int32_t height : {std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), -100000, 100000, 5000}) {
        SCOPED_TRACE(height);
        Sheet sheet;
        sheet.canvas().font = MakeFont(height);

        EXPECT_GT(sheet.canvas().textHeight("W"), 0);
        EXPECT_LE(sheet.canvas().textHeight("W"), largest);
        // The character cells cover the whole rectangle, and drawing returns.
        sheet.canvas().brush.setColor(clRed);
        sheet.canvas().drawText("WW", {0, 0, 240, 60});
        // The line stands on the bottom of the rectangle and is far higher than its 60 rows, so
        // only the band under the baseline is in view. "W" has no ink there, which leaves the
        // brush colour.
        EXPECT_EQ(sheet.finish().pixel(120, 30), ToQRgb(clRed));
    }
}

// --- The font cache ---

TEST(QtCanvasFontCache, SwitchingFontsBackAndForthKeepsEachFontsMetrics) {
    // Neighbours differ in the name, the size or the style alone.
    const Font fonts[] = {MakeFont(-11), MakeFont(-11, {}, "DejaVu Sans Mono"),
                          MakeFont(-20, {}, "DejaVu Sans Mono"), MakeFont(-20),
                          MakeFont(-20, Styles({FontStyle::Bold}))};
    struct Metrics {
        int width;
        int height;
        bool operator==(const Metrics& other) const { return width == other.width && height == other.height; }
    };
    const std::string text = "Milli iii WWW";
    // The reference values come from a new sheet for each font, so no font used earlier on the
    // same canvas can influence them.
    std::vector<Metrics> fresh;
    for (const Font& font : fonts) {
        Sheet sheet;
        sheet.canvas().font = font;
        fresh.push_back({sheet.canvas().textWidth(text), sheet.canvas().textHeight(text)});
    }
    // Metrics kept from the previous font would go unnoticed if two neighbours measured alike. The
    // modulo also compares the last font with the first, because the rounds below step from one to
    // the other.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_FALSE(fresh[i] == fresh[(i + 1) % fresh.size()]) << i;
    }

    Sheet sheet;
    // The first round meets each font for the first time on this canvas; the later ones return to
    // fonts it has already used.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(fonts); ++i) {
            sheet.canvas().font = fonts[i];
            const Metrics now{sheet.canvas().textWidth(text), sheet.canvas().textHeight(text)};
            EXPECT_TRUE(now == fresh[i]) << "round " << round << " font " << i;
        }
    }
}

TEST(QtCanvasFontCache, AColourChangeAloneReachesTheNextRun) {
    Sheet sheet;
    Font font = MakeFont(-30, Styles({FontStyle::Bold}));
    font.color = clRed;
    sheet.canvas().font = font;
    sheet.canvas().drawText("III", {0, 0, 120, 50});
    // The colour is changed in place, with name, size and style left alone. A canvas that looked
    // only at those three would go on drawing in red.
    sheet.canvas().font.color = clBlue;
    sheet.canvas().drawText("III", {120, 0, 240, 50});
    const QImage& image = sheet.finish();

    const auto countIn = [&](QRect area, TColor color) {
        return CountPixels(
            image, [&](QPoint at, QRgb pixel) { return area.contains(at) && pixel == ToQRgb(color); });
    };
    EXPECT_GT(countIn(QRect(120, 0, 120, 50), clBlue), 20);
    // The first run was clipped at x = 120, so red in the right half could only come from the
    // second run.
    EXPECT_EQ(countIn(QRect(120, 0, 120, 50), clRed), 0);
}

TEST(QtCanvasFontCache, AStyleChangeAloneReachesTheNextRun) {
    Sheet sheet;
    sheet.canvas().drawText("Bold text", {0, 0, 240, 20});
    // Only the style changes, again in place on the canvas's font. The second run would repeat the
    // first one's strokes if the change were missed.
    sheet.canvas().font.style.add(FontStyle::Bold);
    sheet.canvas().drawText("Bold text", {0, 20, 240, 40});
    const QImage& image = sheet.finish();

    // The two rectangles meet at row 20 and clip their text, so the ink on either side of that row
    // belongs to one run alone.
    const int regular =
        CountPixels(image, [](QPoint at, QRgb pixel) { return at.y() < 20 && pixel != Paper; });
    const int bold = CountPixels(image, [](QPoint at, QRgb pixel) { return at.y() >= 20 && pixel != Paper; });
    EXPECT_GT(bold, regular * 11 / 10);
}

// --- Bytes to characters ---

TEST(QtCanvasText, Windows1252AndUtf8BytesDrawTheSameCharacters) {
    struct Case {
        const char* windows1252;
        const char* utf8;
        const char* lookalike;  // ASCII text of other glyphs
    };
    // The byte E9 at the end of a text is no valid UTF-8, so it has to be read as Windows-1252,
    // while C3 A9 is the UTF-8 form of the same character. In the same way 80 is the euro sign,
    // and 93 and 94 are curly quotes. The space after \x80 also ends the escape; without it the 5
    // would be taken as another hex digit.
    const Case cases[] = {
        {"caf\xe9", "caf\xc3\xa9", "cafe"},
        {"\x80 5", "\xe2\x82\xac 5", "E 5"},
        {"\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d", "\"quoted\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookalike);
        Sheet sheet;
        EXPECT_EQ(sheet.canvas().textWidth(c.windows1252), sheet.canvas().textWidth(c.utf8));

        const QImage windows = DrawnText(c.windows1252, {0, 0, 240, 40});
        EXPECT_EQ(windows, DrawnText(c.utf8, {0, 0, 240, 40}));
        // Equal images alone would also result if both forms lost their accent or had their quotes
        // straightened. The lookalike rules that out.
        EXPECT_NE(windows, DrawnText(c.lookalike, {0, 0, 240, 40}));
    }
}

}  // namespace
}  // namespace corvane
