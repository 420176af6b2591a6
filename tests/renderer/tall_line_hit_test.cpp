// Links in lines made taller than their text are hit where they are drawn:
// a point on the drawn run finds the link, a point beside or above it does
// not, and the result flag and the target agree.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

// One picture 16 wide and 40 high.
const FixedImageList& TallPictures() {
    static const FixedImageList pictures(16, 40, 1);
    return pictures;
}

Rendered Draw(std::string_view markup) {
    return Paint(markup, {0, 0, 200, 100}, DrawMarkupOptions::Painting(&TallPictures(), clBlue));
}

Rendered HitAt(std::string_view markup, int x, int y) {
    return Paint(markup, {0, 0, 200, 100}, DrawMarkupOptions::HitTest(&TallPictures(), x, y));
}

// Where the run "ab" is drawn: its text from its left, as wide as its
// characters and as high as its font, up from its bottom.
TRect DrawnRect(const Rendered& rendered, const std::string& text) {
    for (const CanvasOperation& op : OperationsOf(rendered, CanvasOperation::Kind::Text)) {
        if (op.text != text) continue;
        FixedMetricsCanvas metrics;
        metrics.font = op.font;
        return {op.rect.left, op.rect.bottom - metrics.textHeight(text),
                op.rect.left + metrics.textWidth(text), op.rect.bottom};
    }
    ADD_FAILURE() << "no run \"" << text << "\" drawn";
    return {};
}

struct TallLineCase {
    const char* name;
    const char* markup;
};

void PrintTo(const TallLineCase& c, std::ostream* out) {
    *out << '"' << c.markup << '"';
}

class TallLines : public ::testing::TestWithParam<TallLineCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, TallLines,
    ::testing::Values(
        TallLineCase{"PictureBefore", "<IMG src=\"idx:0\"><A href=\"x\">ab</A>"},
        TallLineCase{"LargerFontAfter", "<A href=\"x\">ab</A><FONT size=\"20\">CD</FONT>"},
        TallLineCase{"Centred", "<P align=\"center\"><IMG src=\"idx:0\"><A href=\"x\">ab</A>"},
        TallLineCase{"RightAligned", "<P align=\"right\"><IMG src=\"idx:0\"><A href=\"x\">ab</A>"},
        TallLineCase{"Superscript", "q<SUP><A href=\"x\">ab</A></SUP><IMG src=\"idx:0\">"},
        TallLineCase{"Subscript", "q<SUB><A href=\"x\">ab</A></SUB><IMG src=\"idx:0\">"},
        TallLineCase{"PictureAlignedMiddle", "<IMG src=\"idx:0\" align=\"middle\"><A href=\"x\">ab</A>"},
        TallLineCase{"PictureAlignedTop", "<IMG src=\"idx:0\" align=\"top\"><A href=\"x\">ab</A>"},
        TallLineCase{"Indented", "<IND x=\"40\"><IMG src=\"idx:0\"><A href=\"x\">ab</A>"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(TallLines, TheLinkIsHitWhereItIsDrawn) {
    const char* markup = GetParam().markup;
    const TRect drawn = DrawnRect(Draw(markup), "ab");
    const int middleX = (drawn.left + drawn.right) / 2;
    const int middleY = (drawn.top + drawn.bottom) / 2;
    const Rendered on = HitAt(markup, middleX, middleY);
    EXPECT_EQ(on.result.anchorText, "x") << "on the drawn run at " << middleX << ", " << middleY;
    EXPECT_TRUE(on.onAnchor);
    const Rendered above = HitAt(markup, middleX, drawn.top - 2);
    EXPECT_EQ(above.result.anchorText, "") << "above the drawn run";
    EXPECT_FALSE(above.onAnchor);
    const Rendered beside = HitAt(markup, drawn.right + 6, middleY);
    EXPECT_EQ(beside.result.anchorText, "") << "right of the drawn run";
    EXPECT_FALSE(beside.onAnchor);
}

// A linked picture is hit over the picture, drawn from the line's top, and
// not below it where a larger font made the line taller.
TEST(TallLinePictureLinks, AreHitOverThePicture) {
    const char* markup = "<A href=\"x\"><IMG src=\"idx:0\" align=\"middle\"></A><FONT size=\"40\">Q</FONT>";
    const Rendered drawn = Draw(markup);
    const std::vector<CanvasOperation> pictures = OperationsOf(drawn, CanvasOperation::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    const TRect picture = pictures[0].rect;
    ASSERT_GT(drawn.result.totalHeight, picture.bottom + 10) << "the line must reach below the picture";
    const int x = (picture.left + picture.right) / 2;
    EXPECT_EQ(HitAt(markup, x, picture.bottom - 2).result.anchorText, "x");
    EXPECT_TRUE(HitAt(markup, x, picture.bottom - 2).onAnchor);
    EXPECT_EQ(HitAt(markup, x, picture.bottom + 5).result.anchorText, "");
    EXPECT_FALSE(HitAt(markup, x, picture.bottom + 5).onAnchor);
}

}  // namespace
}  // namespace corvane::testing
