// TreeList's single-line cells whose text does not fit end in "…" at the cut,
// on the row and nothing below it; cells that fit are drawn as before, and
// with ElideCells off every cell is.
#include <string>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

constexpr int ShortRow = 2;  // "3.0"
constexpr int LongRow = 3;   // "3.0 quattro", the last row

// Column 0 as wide as the demo's, 100: a model two levels down has its cell
// from 57 to 98, where "3.0 quattro" does not fit in wine's narrow bitmap
// font (it would at 112).
class TreeListElided : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
                load("<B>Audi</B>\n\tA4\n\t\t3.0;2976\n\t\t3.0 quattro;2976\n");
        expandDown(node({0, 0}));
    }

    TRect cellOfRow(int row) {
        const TRect cell = list().cellRect(node({0, 0, 0}), 0);
        return {cell.left, row * RowHeight, cell.right, (row + 1) * RowHeight};
    }

    // The ink of the row's first cell.
    TRect inkOf(const Surface& surface, int row) { return ColorBounds(surface, cellOfRow(row), Black); }

    // Whether two rows' first cells are the same pixels.
    bool sameCells(const Surface& a, int rowA, const Surface& b, int rowB) {
        const TRect cell = cellOfRow(0);
        for (int y = 0; y < RowHeight; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                if (a.pixel(x, rowA * RowHeight + y) != b.pixel(x, rowB * RowHeight + y)) return false;
            }
        }
        return true;
    }

    // The ink's height in one column of a row.
    static int inkHeight(const Surface& surface, const TRect& ink, int x) {
        const TRect column = ColorBounds(surface, {x, ink.top, x + 1, ink.bottom}, Black);
        return column.bottom - column.top;
    }
};

TEST_F(TreeListElided, ACutCellEndsInAnEllipsisOnItsRow) {
    ASSERT_TRUE(list().elideCells()) << "on for a control made in code";
    ASSERT_EQ(cellOfRow(0).left, 57);
    ASSERT_EQ(cellOfRow(0).right, 98);
    const auto surface = print();
    const TRect word = inkOf(*surface, ShortRow);
    const TRect cut = inkOf(*surface, LongRow);
    ASSERT_LT(word.left, word.right);
    EXPECT_EQ(cut.left, word.left) << "both begin with \"3.0\"";
    EXPECT_GT(cut.right, word.right + 6) << "more than \"3.0\" is drawn";
    EXPECT_LE(cut.right, cellOfRow(LongRow).right) << "within the cell";
    // The last columns of ink are the ellipsis's dot: low, where a letter
    // would stand as tall as its x-height.
    EXPECT_GE(inkHeight(*surface, cut, cut.right - 1), 1);
    EXPECT_LE(inkHeight(*surface, cut, cut.right - 1), 2);
    const TRect below = inkOf(*surface, LongRow + 1);
    EXPECT_EQ(below.left, below.right) << "nothing below the row";
}

// With ElideCells off, the second word wraps below the row, out of sight:
// the long row shows what the short one does.
TEST_F(TreeListElided, OffTheSecondWordGoesOutOfSightAsBefore) {
    const auto elided = print();
    list().setElideCells(false);
    const auto plain = print();
    EXPECT_TRUE(sameCells(*plain, LongRow, *plain, ShortRow));
    EXPECT_FALSE(sameCells(*elided, LongRow, *plain, LongRow));
}

// Rows whose cells fit are the same pixels either way.
TEST_F(TreeListElided, CellsThatFitAreDrawnTheSame) {
    const auto elided = print();
    list().setElideCells(false);
    const auto plain = print();
    EXPECT_EQ(elided->count([&](int x, int y, std::uint32_t pixel) {
        return y < LongRow * RowHeight && pixel != plain->pixel(x, y);
    }),
              0);
}

}  // namespace
}  // namespace corvane::testing
