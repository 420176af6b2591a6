// No markup, however malformed, may crash, hang or read out of bounds. The
// test command also runs these under AddressSanitizer and
// UndefinedBehaviorSanitizer, where an out-of-bounds read or an overflow
// stops the run.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

// Pieces that build markup the scanner finds hard: tags cut anywhere, quotes
// without partners, hash tags, entities, huge and negative numbers.
const std::vector<std::string> Pieces = {"<",
                                         ">",
                                         "</",
                                         "<#",
                                         "#",
                                         "\"",
                                         " ",
                                         "a",
                                         "bc ",
                                         "&",
                                         "&lt;",
                                         "&amp",
                                         "<B>",
                                         "</B>",
                                         "<BR>",
                                         "<A",
                                         " href=\"",
                                         "</A>",
                                         "<FONT",
                                         " color=\"",
                                         "clred",
                                         "#FF0000",
                                         " bgcolor=\"clyellow\"",
                                         " size=\"",
                                         "99999999999",
                                         "-2147483648",
                                         "$FFFFFFFF",
                                         "0",
                                         " face=\"",
                                         "</FONT>",
                                         "<Z>",
                                         "</Z>",
                                         "<U",
                                         "<UL>",
                                         "</UL>",
                                         "</S",
                                         "<S",
                                         "<I",
                                         "\t",
                                         "\xc3\xa9",
                                         "\xff",
                                         std::string(1, '\0'),
                                         "<IMG src=\"idx:1\">",
                                         "<P align=\"right\">",
                                         "<HR>",
                                         "<L>",
                                         "<R a=\"90\">",
                                         "</R>",
                                         "<BODY bgcolor=\"clred\">",
                                         "<SUB>",
                                         "</SUP>",
                                         "<SHAD>",
                                         "<BLINK>",
                                         "</BLINK>",
                                         "<IMG src=\"file://pic.bmp\" width=\"",
                                         "\" height=\"",
                                         "<IMG src=\"file://huge.bmp\">",
                                         "<IMG src=\"ssys:",
                                         "<IMG src=\"lsys:2\" align=\"middle\">",
                                         "<IMG src=\"res://R\" align=\"top\">",
                                         "<IMG src=\"idx:-5\">",
                                         "<IND x=\"",
                                         "<P bgcolor=\"#00FF00\">",
                                         "</P>",
                                         "<BODY background=\"file://pic.bmp\">",
                                         "<SUP>",
                                         "</SHAD>",
                                         "<UL><LI>"};

// Pieces are drawn with repetition and joined without separators, so neighbours can grow into one
// tag: "<A", " href=\"" and "a" give an unclosed link whose quote has no partner. With pieces at 0
// the markup is empty.
std::string RandomMarkup(std::mt19937& random, std::size_t pieces) {
    std::string markup;
    for (std::size_t i = 0; i < pieces; ++i) markup += Pieces[random() % Pieces.size()];
    return markup;
}

TRect RandomRect(std::mt19937& random) {
    // The smallest int is written as -big - 1, since negating big + 1 would overflow before the
    // minus applied.
    constexpr int big = std::numeric_limits<int>::max();
    // Besides an ordinary and an empty rectangle there is one whose right and bottom lie before
    // its left and top, one whose width of 4294967295 doesn't fit in an int, and one so near the
    // largest int that adding a single 8-pixel character to its left overflows. The last, 9 wide,
    // has room for one character a line.
    const TRect rects[] = {{0, 0, 200, 100},
                           {0, 0, 0, 0},
                           {50, 50, 10, 10},
                           {-big - 1, 0, big, 30},
                           {big - 5, big - 5, big, big},
                           {0, 0, 9, 1000}};
    return rects[random() % std::size(rects)];
}

// Image lists of ordinary and of absurd sizes.
const FixedImageList* RandomImages(std::mt19937& random) {
    // Both lists are static because the caller puts the returned pointer into its options and uses
    // it after this function has returned.
    static const FixedImageList usual(16, 16, 3);
    static const FixedImageList huge(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 3);
    // The null entry covers markup that names an indexed picture when there is no list to take it
    // from.
    const FixedImageList* lists[] = {nullptr, &usual, &huge};
    return lists[random() % std::size(lists)];
}

DrawMarkupOptions RandomOptions(std::mt19937& random) {
    const FixedImageList* images = RandomImages(random);
    // Hit points run from 0 to 299 across and 0 to 99 down, so some fall to the right of even the
    // 200-pixel rectangle.
    DrawMarkupOptions options = random() % 2
                                    ? DrawMarkupOptions::HitTest(images, static_cast<int>(random() % 300),
                                                                 static_cast<int>(random() % 100))
                                    : DrawMarkupOptions::Painting(images, clBlue);
    // This is drawn for hit tests as well as for painting, so the flags meet in combinations that
    // neither factory function is asked for by name.
    options.measureOnly = random() % 4 == 0;
    options.ignoreColors = random() % 2 == 0;
    options.blinkVisible = random() % 2 == 0;
    options.stretchImages = random() % 4 == 0;
    // The odd scales aim at the conversion from double to int: 16 x 1e300 is far outside int's
    // range, where a plain cast is undefined. NaN compares false with every number, so a limit
    // check written as "greater than the maximum" lets it through.
    const double scales[] = {1.0, 2.5, -3.0, 1e300, std::numeric_limits<double>::quiet_NaN()};
    options.imageScale = scales[random() % std::size(scales)];
    return options;
}

// A canvas in the cell font on white with a picture file, a huge one and a
// resource.
void AddPictures(FixedCanvas& canvas) {
    canvas.metrics().addPictureFile("pic.bmp", 7, 5);
    // The size is already at int's limit, so a scale of 2.5 or a second picture on the same line
    // exceeds it.
    canvas.metrics().addPictureFile("huge.bmp", std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::max());
    canvas.metrics().addPictureResource("R", 20, 12);
}

// Callers must set the cell font and a white brush before drawing, as these are the values
// compared. Rotation is expected at 0 without being set, which relies on a new canvas for each
// drawing. The check matters most for tags left open, such as "<R a=\"90\">" without its "</R>",
// where no closing tag undoes the change.
void ExpectCanvasRestored(const FixedCanvas& canvas) {
    EXPECT_EQ(canvas.font, CellFont());
    EXPECT_EQ(canvas.brush.color(), clWhite);
    EXPECT_EQ(canvas.rotation, 0);
}

TEST(MalformedMarkup, RandomMarkupLaysOutAndRestoresTheCanvas) {
    // The fixed seed makes the generator yield the same numbers on each run, so a failure can be
    // repeated. Adding a piece or another random() call changes the markup of the rounds that
    // follow.
    std::mt19937 random(4242);
    for (int round = 0; round < 4000; ++round) {
        // The remainder gives 0 to 39 pieces, so empty markup is among the rounds.
        std::string markup = RandomMarkup(random, random() % 40);
        FixedCanvas canvas;
        canvas.font = CellFont();
        canvas.brush.setColor(clWhite);
        AddPictures(canvas);
        DrawMarkupResult result;
        DrawMarkup(canvas, markup, RandomRect(random), RandomOptions(random), result);
        ExpectCanvasRestored(canvas);
        // A negative height would be the trace of a sum that wrapped around. The assertion stops
        // at the first one and prints its markup.
        ASSERT_GE(result.totalHeight, 0) << markup;
    }
}

// Every prefix of a rich markup: tags and entities cut at every byte.
TEST(MalformedMarkup, EveryTruncationLaysOut) {
    const std::string markup =
        "<B>Golf</B> <FONT face=\"Arial\" color=\"#FF0000\" bgcolor=\"clyellow\" size=\"10\">GTI &amp; "
        "&lt;R&gt;</FONT><BR><A href=\"https://example.org/a?b=1\">site</A> <#7> <Z>hidden</Z> "
        "<I><U><S>x</S></U></I>";
    // The bound is inclusive: length 0 tests the empty text and the last round the whole markup.
    for (std::size_t length = 0; length <= markup.size(); ++length) {
        for (bool hitTest : {false, true}) {
            FixedCanvas canvas;
            canvas.font = CellFont();
            canvas.brush.setColor(clWhite);
            DrawMarkupResult result;
            // With 8-pixel characters starting one pixel in, the point 20, 8 lies in the third
            // letter of "Golf", on the first row.
            DrawMarkupOptions options = hitTest ? DrawMarkupOptions::HitTest(nullptr, 20, 8)
                                                : DrawMarkupOptions::Painting(nullptr, clBlue);
            // The prefix is copied into a string of its own, so a scanner that reads beyond the
            // cut can't find the rest of the markup there and pass by luck.
            DrawMarkup(canvas, markup.substr(0, length), {0, 0, 120, 200}, options, result);
            ExpectCanvasRestored(canvas);
        }
    }
}

// Long texts made to defeat a naive scanner: many hash tags far behind many
// words, a tag that never closes, one huge word. Each must lay out in linear
// time; a quadratic scanner would not finish within the test's time limit.
TEST(MalformedMarkup, LongPathologicalTextsFinish) {
    std::string words, hashTags;
    for (int i = 0; i < 100000; ++i) words += "a ";
    for (int i = 0; i < 100000; ++i) hashTags += "<#>";
    // In the second text neither the quote nor the tag ever closes. In the fourth, looking for a
    // ">" from each "<" to the end would take about 200000 x 200000 / 2, or 20 billion, steps.
    const std::string texts[] = {words + hashTags, "<A href=\"" + words, std::string(300000, 'x'),
                                 std::string(200000, '<'), hashTags + words};
    for (const std::string& markup : texts) {
        Rendered rendered = Paint(markup, {0, 0, 200, 100}, [] {
            DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
            // While only measuring, lines run on below the rectangle, so the 100-pixel height
            // doesn't end the layout early and the whole text is read.
            options.measureOnly = true;
            return options;
        }());
        EXPECT_GT(rendered.result.totalHeight, 0);
    }
}

TEST(MalformedMarkup, HugeFontSizesSaturateInsteadOfOverflowing) {
    // At one font size of width per character, "abcdefgh" needs 8 x 2147483647 pixels, which would
    // wrap to -8 in 32 bits, and a row of twice the size would wrap to -2. The BR adds a second
    // row, so the sum of the heights must saturate as well as each product.
    Rendered rendered = Paint("<FONT size=\"2147483647\">abcdefgh ijkl<BR>x</FONT>", {0, 0, 0, 0}, [] {
        DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
        options.measureOnly = true;
        return options;
    }());
    EXPECT_EQ(rendered.result.maxWidth, std::numeric_limits<int>::max());
    EXPECT_EQ(rendered.result.totalHeight, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace corvane::testing
