// TreeList's node pictures: the tree view draws each node's picture from the
// control's image list before its label, and the first cell starts after it.
#include <vector>

#include "corvane/win32/win32_image_list.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

constexpr int PictureSide = 16;
constexpr std::uint32_t Teal = 0x20A060;

// Pictured (row 0), Plain (row 1), Parent (row 2) and its Child (row 3).
const char* const Outline =
    "Pictured;p\n"
    "Plain;q\n"
    "Parent;r\n"
    "\tChild;c\n";

class TreeListImages : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        pictures_.add(GdiPicture("teal", PictureSide, PictureSide,
                                 std::vector<std::uint32_t>(PictureSide * PictureSide, 0xFF000000u | Teal)));
        load(Outline);
        list().setNodeImageIndex(node({0}), 0);
    }

    // Where the picture's colour shows in the row.
    TRect pictureIn(const Surface& surface, int row) const {
        return ColorBounds(surface, {0, row * RowHeight, client().right, (row + 1) * RowHeight}, Teal);
    }

    Win32ImageList pictures_{PictureSide, PictureSide};
};

// The picture takes the label's old place; the label, and the first cell
// with it, moves right by the picture's width and the tree's gap after it
// (none under wine, as in the Qt view).
TEST_F(TreeListImages, PictureStandsBeforeTheFirstCell) {
    const int before = list().cellRect(node({0}), 0).left;
    list().setImages(&pictures_);
    const auto surface = print();
    const TRect picture = pictureIn(*surface, 0);
    // Centred on a row whose rectangle some comctl32 builds give one pixel
    // short, the picture may lose a line to the row above.
    EXPECT_EQ(picture.right - picture.left, PictureSide);
    EXPECT_GE(picture.bottom - picture.top, PictureSide - 1);
    EXPECT_EQ(picture.left, before);
    const TRect cell = list().cellRect(node({0}), 0);
    EXPECT_GE(cell.left, picture.right);
    EXPECT_LE(cell.left, picture.right + 4);
    // The cell's text is drawn from the cell's new start.
    EXPECT_EQ(surface->count([&](int x, int y, std::uint32_t pixel) {
        return pixel == Black && y < RowHeight && x >= picture.left && x < cell.left;
    }),
              0);
    EXPECT_GT(surface->count([&](int x, int y, std::uint32_t pixel) {
        return pixel == Black && y < RowHeight && x >= cell.left && x < cell.right;
    }),
              0);
}

// The tree keeps the pictures' room before every label, as the Qt view does:
// a node without a picture shows none there but starts where the others do.
TEST_F(TreeListImages, NodeWithoutPictureShowsNone) {
    list().setImages(&pictures_);
    list().setNodeImageIndex(node({2}), 0);
    list().setNodeImageIndex(node({2}), -1);  // given one, then none again
    expandDown(node({2}));
    list().setNodeImageIndex(node({2, 0}), 5);  // outside the list
    const auto surface = print();
    ASSERT_LT(pictureIn(*surface, 0).left, pictureIn(*surface, 0).right);
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pictureIn(*surface, row), TRect{});
    }
    EXPECT_EQ(list().cellRect(node({1}), 0).left, list().cellRect(node({0}), 0).left);
}

// Children become tree items when their parent first expands; their
// pictures come from the node store as the roots' do, one indent further
// right, on a selected row too.
TEST_F(TreeListImages, ChildAndSelectedNodesShowTheirPictures) {
    list().setImages(&pictures_);
    list().setNodeImageIndex(node({2, 0}), 0);
    list().selectNode(node({2, 0}));
    list().setSelectionColor(clRed);
    const auto surface = print();
    const TRect root = pictureIn(*surface, 0);
    const TRect child = pictureIn(*surface, 3);
    ASSERT_LT(child.left, child.right) << "no picture in the selected child's row";
    EXPECT_EQ(child.right - child.left, PictureSide);
    EXPECT_EQ(child.left - root.left, list().indent());
    EXPECT_LE(child.right, list().cellRect(node({2, 0}), 0).left);
}

TEST_F(TreeListImages, NullListTakesThePicturesAway) {
    const int before = list().cellRect(node({0}), 0).left;
    list().setImages(&pictures_);
    ASSERT_GT(list().cellRect(node({0}), 0).left, before);
    list().setImages(nullptr);
    EXPECT_EQ(list().images(), nullptr);
    const auto surface = print();
    EXPECT_EQ(ColorBounds(*surface, client(), Teal), TRect{});
    EXPECT_EQ(list().cellRect(node({0}), 0).left, before);
}

}  // namespace
}  // namespace corvane::testing
