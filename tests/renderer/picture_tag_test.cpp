// Pictures on fixed metrics: the cell font makes a character 8 pixels wide
// and a line 16 high; text starts one pixel right of the block's left.
#include <gtest/gtest.h>

#include <optional>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

using Kind = CanvasOperation::Kind;

// Equality and stream output let EXPECT_EQ compare whole vectors of these and print name and box
// on a mismatch.
struct DrawnPicture {
    std::string name;
    TRect rect;
    friend bool operator==(const DrawnPicture& a, const DrawnPicture& b) {
        return a.name == b.name && a.rect == b.rect;
    }
    friend std::ostream& operator<<(std::ostream& out, const DrawnPicture& p) {
        return out << p.name << " {" << p.rect.left << ", " << p.rect.top << ", " << p.rect.right << ", "
                   << p.rect.bottom << "}";
    }
};

// Takes both picture kinds in one pass, so system icons and other pictures keep their common
// drawing order. Text operations are skipped here and compared through TextRuns.
std::vector<DrawnPicture> Pictures(const Rendered& rendered) {
    std::vector<DrawnPicture> pictures;
    for (const CanvasOperation& op : rendered.operations) {
        if (op.kind == Kind::Picture || op.kind == Kind::Icon) pictures.push_back({op.text, op.rect});
    }
    return pictures;
}

// Five pictures of 16 x 16 in the list; the file "car.bmp" is 30 x 10, the
// resource "FLAG" 20 x 12.
struct PictureCase {
    const char* markup;
    TRect rect;
    // Pictures and text runs are compared as two separate lists, so a case says nothing about
    // which of the two is drawn first.
    std::vector<DrawnPicture> pictures;
    std::vector<DrawnRun> runs;
    // Counted from the text start, not from the rectangle's left: "ab", a 16-pixel picture and "c"
    // give 16 + 16 + 8 = 40, although "c" ends at x 41.
    int maxWidth;
    // A line holding nothing but a lower picture still counts the font's 16 pixels: the
    // 10-pixel-high car gives 16, and 20 once it is scaled to that height.
    int totalHeight;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << '"' << c.markup << '"';
}

class PictureSources : public ::testing::TestWithParam<PictureCase> {};

// Each case gets a fresh scene, and its files and resources are registered before painting because
// the layout needs their sizes to place what follows.
TEST_P(PictureSources, PlaceAndDrawThePicture) {
    const PictureCase& c = GetParam();
    Scene scene;
    scene.canvas.metrics().addPictureFile("car.bmp", 30, 10);
    scene.canvas.metrics().addPictureResource("FLAG", 20, 12);
    // The options take the list's address, so it has to outlive the paint call. With five pictures
    // the valid indexes are 0 to 4.
    const FixedImageList images(16, 16, 5);
    const Rendered rendered = scene.paint(c.markup, c.rect, DrawMarkupOptions::Painting(&images, clBlue));
    EXPECT_EQ(Pictures(rendered), c.pictures);
    EXPECT_EQ(TextRuns(rendered), c.runs);
    EXPECT_EQ(rendered.result.maxWidth, c.maxWidth);
    EXPECT_EQ(rendered.result.totalHeight, c.totalHeight);
}

constexpr TRect Wide{0, 0, 200, 100};

// A negative index draws nothing but keeps the list's picture width: "c" starts at 1 + 16 = 17 and
// the width is 24, while "idx:9" leaves no gap. Width and height are matched in lower case, so
// WIDTH and HEIGHT leave the file at 30 x 10. A picture may end exactly on the right edge (17 + 16
// = 33 of 33), where a word that is not first on its line would wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSources,
    ::testing::Values(
        // after "ab" on the line's top; the line is as tall as the picture
        PictureCase{"ab<IMG src=\"idx:2\">c",
                    Wide,
                    {{"idx:2", {17, 0, 33, 16}}},
                    {{"ab", {1, 0, 200, 16}}, {"c", {33, 0, 200, 16}}},
                    40,
                    16},
        // an index not below the count, a negative one, an unknown source: no room
        PictureCase{
            "ab<IMG src=\"idx:9\">c", Wide, {}, {{"ab", {1, 0, 200, 16}}, {"c", {17, 0, 200, 16}}}, 24, 16},
        PictureCase{
            "ab<IMG src=\"pic:1\">c", Wide, {}, {{"ab", {1, 0, 200, 16}}, {"c", {17, 0, 200, 16}}}, 24, 16},
        PictureCase{"<IMG src=\"idx:-1\">c", Wide, {}, {{"c", {17, 0, 200, 16}}}, 24, 16},
        // a file at its own size, scaled only when both sides are asked for
        PictureCase{"<IMG src=\"file://car.bmp\">", Wide, {{"file://car.bmp", {1, 0, 31, 10}}}, {}, 30, 16},
        PictureCase{"<IMG src=\"file://car.bmp\" width=\"40\" height=\"20\">",
                    Wide,
                    {{"file://car.bmp", {1, 0, 41, 20}}},
                    {},
                    40,
                    20},
        PictureCase{"<IMG src=\"file://car.bmp\" width=\"40\">",
                    Wide,
                    {{"file://car.bmp", {1, 0, 31, 10}}},
                    {},
                    30,
                    16},
        PictureCase{"<IMG src=\"file://car.bmp\" WIDTH=\"40\" HEIGHT=\"20\">",
                    Wide,
                    {{"file://car.bmp", {1, 0, 31, 10}}},
                    {},
                    30,
                    16},
        PictureCase{"<IMG src=\"file://missing.bmp\">x", Wide, {}, {{"x", {1, 0, 200, 16}}}, 8, 16},
        // a resource; system icons small and large
        PictureCase{"<IMG src=\"res://FLAG\">", Wide, {{"res://FLAG", {1, 0, 21, 12}}}, {}, 20, 16},
        PictureCase{"<IMG src=\"res://NONE\">", Wide, {}, {}, 0, 16},
        PictureCase{"<IMG src=\"ssys:readme.txt\"><IMG src=\"lsys:3\">",
                    Wide,
                    {{"readme.txt", {1, 0, 17, 16}}, {"3", {17, 0, 49, 32}}},
                    {},
                    48,
                    32},
        // the second picture would end 1 pixel beyond the edge (32 of 31) and begins the next line
        PictureCase{"<IMG src=\"idx:0\"><IMG src=\"idx:1\">",
                    {0, 0, 32, 100},
                    {{"idx:0", {1, 0, 17, 16}}, {"idx:1", {1, 16, 17, 32}}},
                    {},
                    16,
                    32},
        // ... and stays when it ends on the edge
        PictureCase{"<IMG src=\"idx:0\"><IMG src=\"idx:1\">",
                    {0, 0, 33, 100},
                    {{"idx:0", {1, 0, 17, 16}}, {"idx:1", {17, 0, 33, 16}}},
                    {},
                    32,
                    16},
        // a picture wider than the whole line is placed anyway
        PictureCase{"<IMG src=\"file://car.bmp\">",
                    {0, 0, 20, 100},
                    {{"file://car.bmp", {1, 0, 31, 10}}},
                    {},
                    30,
                    16}));

TEST(PictureTag, WithoutAnImageListListPicturesTakeNoRoom) {
    // Paint's default options carry a null image list, so the source cannot be resolved and "a"
    // starts at x 1 as if the tag were absent.
    const Rendered rendered = Paint("<IMG src=\"idx:0\">a");
    EXPECT_TRUE(Pictures(rendered).empty());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(TextRuns(rendered), (std::vector<DrawnRun>{{"a", {1, 0, 200, 16}}}));
}

// The text of a line stands on its bottom; "top" and "middle", written
// quoted, lift it against a picture taller than the text.
struct AlignCase {
    const char* markup;
    // The expected bottom of both text runs, measured from the block's top, which is also the
    // line's top.
    int textBottom;
};

class PictureAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(PictureAlign, LiftsTheLinesText) {
    // At 40 pixels the picture is taller than the 16-pixel text, which leaves 24 pixels for the
    // alignment to move the text in.
    const FixedImageList tall(16, 40, 1);
    const Rendered rendered = Paint(GetParam().markup, Wide, DrawMarkupOptions::Painting(&tall, clBlue));
    const std::vector<DrawnRun> runs = TextRuns(rendered);
    // Stops the test here if a run is lacking, since the lines below index both.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].rect.bottom, GetParam().textBottom);
    EXPECT_EQ(runs[1].rect.bottom, GetParam().textBottom) << "text before the picture is lifted as well";
    EXPECT_EQ(rendered.result.totalHeight, 40);
}

// "middle" halves the spare height: (40 - 16) / 2 = 12, so the text ends at 12 + 16 = 28. Unlike
// width and height, the align attribute is found in upper case too, and its value in mixed case;
// without quotes it is ignored and the text stays at the bottom, 40.
INSTANTIATE_TEST_SUITE_P(Cases, PictureAlign,
                         ::testing::Values(AlignCase{"a<IMG src=\"idx:0\">b", 40},
                                           AlignCase{"a<IMG src=\"idx:0\" align=\"top\">b", 16},
                                           AlignCase{"a<IMG src=\"idx:0\" align=\"middle\">b", 28},
                                           AlignCase{"a<IMG src=\"idx:0\" ALIGN=\"Middle\">b", 28},
                                           AlignCase{"a<IMG src=\"idx:0\" align=top>b", 40},
                                           AlignCase{"a<IMG src=\"idx:0\" align=\"bottom\">b", 40}));

// A scale of 1.5 turns 16 into 24. The picture's box shows the scaling in drawing; the text's
// start at 1 + 24 = 25 and its bottom at 24 show that the layout used the same size.
TEST(PictureTag, StretchedPicturesAreScaledInLayoutAndDrawing) {
    const FixedImageList images(16, 16, 1);
    DrawMarkupOptions options = DrawMarkupOptions::Painting(&images, clBlue);
    options.stretchImages = true;
    options.imageScale = 1.5;
    const Rendered rendered = Paint("<IMG src=\"idx:0\">a", Wide, options);
    EXPECT_EQ(Pictures(rendered), (std::vector<DrawnPicture>{{"idx:0", {1, 0, 25, 24}}}));
    EXPECT_EQ(TextRuns(rendered), (std::vector<DrawnRun>{{"a", {25, 0, 200, 24}}}));
}

// The list's pictures are 16 x 16: "<A><IMG></A>" covers x 1 to 17 of the
// first line.
struct LinkedPictureCase {
    int x;
    int y;
    // Empty for a miss, because paint starts each call with a fresh result.
    const char* anchor;
    bool onAnchor;
};

class LinkedPicture : public ::testing::TestWithParam<LinkedPictureCase> {};

TEST_P(LinkedPicture, IsHitWithinItsBox) {
    const LinkedPictureCase& c = GetParam();
    const FixedImageList images(16, 16, 1);
    Scene scene;
    const Rendered rendered = scene.paint("<A href=\"pic\"><IMG src=\"idx:0\"></A> text", Wide,
                                          DrawMarkupOptions::HitTest(&images, c.x, c.y));
    EXPECT_EQ(rendered.result.anchorText, c.anchor);
    EXPECT_EQ(rendered.onAnchor, c.onAnchor);
    EXPECT_TRUE(rendered.operations.empty()) << "the hit test draws nothing";
}

// The box is open on all four sides: a hit needs 1 < x < 17 and 0 < y < 16, so 2 and 16 are the
// outermost columns that count. Linked text differs, as its first column and its end both hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedPicture,
    ::testing::Values(LinkedPictureCase{8, 8, "pic", true}, LinkedPictureCase{2, 1, "pic", true},
                      LinkedPictureCase{16, 15, "pic", true},
                      // the edges themselves do not count
                      LinkedPictureCase{1, 8, "", false}, LinkedPictureCase{17, 8, "", false},
                      LinkedPictureCase{8, 0, "", false}, LinkedPictureCase{8, 16, "", false},
                      // the text behind the link
                      LinkedPictureCase{30, 8, "", false}));

// A broken file throws, whereas a missing one is skipped and takes no room. The exception arrives
// while the second line is being laid out: "first" is already painted, but "then ", which stands
// before the picture on that line, is not.
TEST(PictureTag, ABrokenPictureFileEndsTheCallAndKeepsEarlierLines) {
    Scene scene;
    scene.canvas.metrics().addBrokenPictureFile("broken.bmp");
    DrawMarkupResult result;
    EXPECT_THROW(DrawMarkup(scene.canvas, "first<BR>then <IMG src=\"file://broken.bmp\"> more", Wide,
                            DrawMarkupOptions::Painting(nullptr, clBlue), result),
                 InvalidPictureError);
    ASSERT_EQ(scene.canvas.operations().size(), 1u);
    EXPECT_EQ(scene.canvas.operations()[0].text, "first");
    // Font and brush must equal what the Scene constructor set even when the call leaves by an
    // exception, so that the canvas can be used further.
    EXPECT_EQ(scene.canvas.font, CellFont());
    EXPECT_EQ(scene.canvas.brush.color(), clWhite);
}

// A hit test paints nothing, yet it lays out the markup and so meets the broken file as well. No
// link is needed for the error to surface.
TEST(PictureTag, ABrokenPictureFileAlsoEndsAHitTest) {
    Scene scene;
    scene.canvas.metrics().addBrokenPictureFile("broken.bmp");
    DrawMarkupResult result;
    EXPECT_THROW(DrawMarkup(scene.canvas, "<IMG src=\"file://broken.bmp\">", Wide,
                            DrawMarkupOptions::HitTest(nullptr, 5, 5), result),
                 InvalidPictureError);
}

}  // namespace
}  // namespace corvane::testing
