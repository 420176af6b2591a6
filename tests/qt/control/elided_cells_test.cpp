// A single-line cell whose text does not fit ends in "…" at the cut, on the
// row and nothing below it; a cell that fits is drawn as before, and with
// ElideCells off every cell is.
#include <QImage>
#include <optional>
#include <utility>

#include "control_fixture.h"

namespace corvane {
namespace {

// Column 0 112 wide, as the demo's would be when widened: a model two levels
// down has its cell from 57 to 110, where "3.0 quattro" does not fit.
constexpr int CellLeft = 57;
constexpr int CellRight = 110;
constexpr int RowHeight = 16;
constexpr int ShortRow = 2;  // "3.0"
constexpr int LongRow = 3;   // "3.0 quattro", the last row

bool IsInk(const QColor& pixel) {
    return qGray(pixel.rgb()) < 160;
}

// The first and last column with ink in the first cell of a row.
std::optional<std::pair<int, int>> InkColumns(const QImage& rows, int row) {
    std::optional<std::pair<int, int>> span;
    for (int x = CellLeft; x < CellRight; ++x) {
        for (int y = row * RowHeight; y < (row + 1) * RowHeight; ++y) {
            if (!IsInk(rows.pixelColor(x, y))) continue;
            if (!span) span = std::make_pair(x, x);
            span->second = x;
        }
    }
    return span;
}

// The ink's height in one column of a row, 0 for none.
int InkHeight(const QImage& rows, int row, int x) {
    int top = -1;
    int bottom = -1;
    for (int y = row * RowHeight; y < (row + 1) * RowHeight; ++y) {
        if (!IsInk(rows.pixelColor(x, y))) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    return top < 0 ? 0 : bottom - top + 1;
}

QImage CellOf(const QImage& rows, int row) {
    return rows.copy(CellLeft, row * RowHeight, CellRight - CellLeft, RowHeight);
}

class ElidedCells : public testing::Test {
protected:
    void SetUp() override {
        form.resize(600, 420);
        tree = new TCorvane(&form);
        tree->SetBounds(8, 24, 513, 337);
        tree->setIndent(19);
        for (int width : {112, 50, 50}) tree->columns().Add().setWidth(width);
        const NodeId audi = tree->addRoot("<B>Audi</B>");
        const NodeId a4 = tree->addChild(audi, "A4");
        tree->addChild(a4, "3.0;2976");
        tree->addChild(a4, "3.0 quattro;2976");
        tree->expandAll();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QImage rows() {
        tree->viewport()->repaint();
        return tree->viewport()->grab().toImage();
    }

    QWidget form;
    TCorvane* tree = nullptr;
};

TEST_F(ElidedCells, ACutCellEndsInAnEllipsisOnItsRow) {
    ASSERT_TRUE(tree->elideCells()) << "on for a control made in code";
    const QImage shown = rows();
    const auto word = InkColumns(shown, ShortRow);
    const auto cut = InkColumns(shown, LongRow);
    ASSERT_TRUE(word && cut);
    EXPECT_EQ(cut->first, word->first) << "both begin with \"3.0\"";
    EXPECT_GT(cut->second, word->second + 6) << "more than \"3.0\" is drawn";
    EXPECT_LT(cut->second, CellRight) << "within the cell";
    // The last columns of ink are the ellipsis's dot: low, where a letter
    // would stand as tall as its x-height.
    EXPECT_GE(InkHeight(shown, LongRow, cut->second), 1);
    EXPECT_LE(InkHeight(shown, LongRow, cut->second), 2);
    EXPECT_LE(InkHeight(shown, LongRow, cut->second - 1), 2);
    EXPECT_FALSE(InkColumns(shown, LongRow + 1)) << "nothing below the row";
}

// With ElideCells off, the second word wraps below the row, out of sight:
// the long row shows what the short one does.
TEST_F(ElidedCells, OffTheSecondWordGoesOutOfSightAsBefore) {
    const QImage elided = rows();
    tree->setElideCells(false);
    const QImage plain = rows();
    EXPECT_EQ(CellOf(plain, LongRow), CellOf(plain, ShortRow));
    EXPECT_NE(CellOf(elided, LongRow), CellOf(plain, LongRow));
}

// Rows whose cells fit are the same pixels either way.
TEST_F(ElidedCells, CellsThatFitAreDrawnTheSame) {
    const QImage elided = rows();
    tree->setElideCells(false);
    const QImage plain = rows();
    const QRect fitting(0, 0, elided.width(), LongRow * RowHeight);
    EXPECT_EQ(elided.copy(fitting), plain.copy(fitting));
}

}  // namespace
}  // namespace corvane
