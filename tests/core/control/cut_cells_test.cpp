// Which cells did not fit where they were painted, which of them is under
// the pointer, and the text their tooltip shows.
#include "corvane/core/control/cut_cells.h"

#include <gtest/gtest.h>

#include <climits>

#include "corvane/core/control/line_ends.h"

namespace corvane {
namespace {

DrawMarkupResult LaidOut(int maxWidth, int totalHeight, bool linesLeftOut = false) {
    DrawMarkupResult result;
    result.maxWidth = maxWidth;
    result.totalHeight = totalHeight;
    result.linesLeftOut = linesLeftOut;
    return result;
}

DrawMarkupResult Elided(DrawMarkupResult result) {
    result.elided = true;
    return result;
}

// A cell 80 wide and 16 high; its lines start one pixel in.
TEST(IsCut, LinesPastTheRectangleCutTheCell) {
    const TRect cell{19, 0, 99, 16};
    const struct {
        const char* name;
        DrawMarkupResult laidOut;
        bool cut;
    } cases[] = {
        {"fits", LaidOut(40, 16), false},
        {"one pixel short of the right", LaidOut(79, 16), false},
        {"reaches the right edge", LaidOut(80, 16), true},
        {"a line below the row", LaidOut(40, 17), true},
        {"markup left out", LaidOut(40, 16, true), true},
        {"widest possible", LaidOut(INT_MAX, 16), true},
        {"empty", LaidOut(0, 0), false},
        {"cut at an ellipsis within the room", Elided(LaidOut(60, 16)), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCut(c.laidOut, cell), c.cut) << c.name;
}

// Columns 100, 50 and 50 on a control 513 wide with a cell gap of 2; the
// first cell starts at 19.
class CutCellsTest : public ::testing::Test {
protected:
    const CellGeometry geometry{{100, 50, 50}, 513, 2};
    CutCells cut;

    std::optional<CutCells::Cell> at(NodeId node, int x) const {
        return cut.cellAt(node, x, geometry, 19, 32, 48);
    }
};

TEST_F(CutCellsTest, OnlyCutCellsAreNoted) {
    cut.note(3, 1, LaidOut(60, 16), TRect{100, 32, 148, 48});
    cut.note(3, 2, LaidOut(20, 16), TRect{150, 32, 511, 48});
    EXPECT_TRUE(cut.contains(3, 1));
    EXPECT_FALSE(cut.contains(3, 2));
    EXPECT_FALSE(cut.contains(4, 1)) << "another node's cell";
}

// A row painted anew forgets its own cells, and no other row's.
TEST_F(CutCellsTest, ForgettingARowLeavesTheOthers) {
    for (NodeId node : {2u, 3u, 4u}) {
        for (int column : {0, 1, 2}) cut.note(node, column, LaidOut(0, 0, true), TRect{0, 0, 10, 16});
    }
    cut.forgetRow(3);
    for (int column : {0, 1, 2}) {
        EXPECT_TRUE(cut.contains(2, column));
        EXPECT_FALSE(cut.contains(3, column));
        EXPECT_TRUE(cut.contains(4, column));
    }
    cut.clear();
    EXPECT_FALSE(cut.contains(2, 0));
}

// The column is the one links are found in (two pixels left of the edges);
// the point must also be inside that column's cell.
TEST_F(CutCellsTest, TheCutCellUnderAPoint) {
    cut.note(3, 0, LaidOut(0, 0, true), TRect{19, 32, 98, 48});
    cut.note(3, 1, LaidOut(0, 0, true), TRect{100, 32, 148, 48});
    const struct {
        int x;
        int column;  // -1: none
    } cases[] = {
        {10, -1},   // in column 0, left of its cell: the indent
        {19, 0},    // the cell's first pixel
        {97, 0},    // its last
        {98, -1},   // the cell gap, still column 0's
        {99, -1},   // column 1 for links, left of its cell
        {100, 1},   // column 1's cell
        {147, 1},   // its last pixel
        {148, -1},  // the gap
        {160, -1},  // column 2 fits
        {-5, -1},   // left of everything
    };
    for (const auto& c : cases) {
        const std::optional<CutCells::Cell> cell = at(3, c.x);
        if (c.column < 0) {
            EXPECT_FALSE(cell) << "x " << c.x;
            continue;
        }
        ASSERT_TRUE(cell) << "x " << c.x;
        EXPECT_EQ(cell->column, c.column) << "x " << c.x;
        EXPECT_EQ(cell->rect, geometry.cell(c.column, 19, 32, 48)) << "x " << c.x;
    }
    EXPECT_FALSE(at(4, 120)) << "another node's row";
}

TEST(CutCellText, IsTheCellsPlainTextWithTheHostsLineEnds) {
    const char* text = "<B>Golf</B>;two<br>li<BR>nes;x";
    EXPECT_EQ(CutCellText(text, 0, ";", "\n"), "Golf");
    EXPECT_EQ(CutCellText(text, 1, ";", "\n"), "two\nli\nnes");
    EXPECT_EQ(CutCellText(text, 1, ";", "\r\n"), "two\r\nli\r\nnes");
    EXPECT_EQ(CutCellText(text, 5, ";", "\n"), "") << "past the last cell";
}

TEST(WithLineEnds, WritesEveryLineEndAlike) {
    const struct {
        const char* text;
        const char* crlf;
        const char* lf;
    } cases[] = {
        {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd", "a\nb\nc\nd"},
        {"\n\r", "\r\n\r\n", "\n\n"},    // LF then CR: two line ends
        {"\r\r\n", "\r\n\r\n", "\n\n"},  // CR, then CR LF
        {"a\r", "a\r\n", "a\n"},         // at the end
        {"no line end", "no line end", "no line end"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithLineEnds(c.text, "\r\n"), c.crlf) << c.text;
        EXPECT_EQ(WithLineEnds(c.text, "\n"), c.lf) << c.text;
    }
}

}  // namespace
}  // namespace corvane
