// Where cells, column edges and column lines stand, for the widths a form
// gives its columns.
#include "corvane/core/control/cell_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace corvane {
namespace {

// Columns 100, 50 and 50 on a control 513 wide with a cell gap of 2, the
// first cell starting at 19.
const CellGeometry ThreeColumns({100, 50, 50}, 513, 2);

struct CellCase {
    int index;
    TRect rect;
};

TEST(CellGeometry, CellsStandInTheirColumnsLessTheGap) {
    const std::vector<CellCase> cases = {
        {0, {19, 0, 98, 16}},     // from the first cell's start
        {1, {100, 0, 148, 16}},   // a column's own edges
        {2, {150, 0, 511, 16}},   // the last column to the control's width
        {3, {513, 0, 1024, 16}},  // past the last column: columns as wide as the control
    };
    for (const CellCase& c : cases) EXPECT_EQ(ThreeColumns.cell(c.index, 19, 0, 16), c.rect) << c.index;
}

TEST(CellGeometry, EdgesAndLines) {
    EXPECT_EQ(ThreeColumns.left(0), 0);
    EXPECT_EQ(ThreeColumns.right(0), 100);
    EXPECT_EQ(ThreeColumns.left(2), 150);
    EXPECT_EQ(ThreeColumns.right(2), 513);
    ASSERT_EQ(ThreeColumns.lineCount(), 2);
    EXPECT_EQ(ThreeColumns.lineX(0), 98);
    EXPECT_EQ(ThreeColumns.lineX(1), 148);
}

// A column's range for links is its edges shifted two pixels left; what
// lies outside every column belongs to the last.
TEST(CellGeometry, ColumnUnderAPoint) {
    const std::vector<std::pair<int, int>> cases = {{-2, 0},  {97, 0},  {98, 0},  {99, 1},
                                                    {148, 1}, {149, 2}, {600, 2}, {-3, 2}};
    for (const auto& [x, column] : cases) EXPECT_EQ(ThreeColumns.columnAt(x), column) << "x " << x;
}

TEST(CellGeometry, WithoutColumnsTheFirstCellReachesTheControlsWidth) {
    const CellGeometry none({}, 300, 2);
    EXPECT_EQ(none.cell(0, 19, 0, 16), (TRect{19, 0, 298, 16}));
    EXPECT_EQ(none.cell(1, 19, 0, 16), (TRect{300, 0, 598, 16}));
    EXPECT_EQ(none.lineCount(), 0);
    EXPECT_EQ(none.columnAt(10), -1);
}

// A last column wider than what is left of the control keeps its own width,
// so that scrolling can bring all of it into view; scrolled, every edge moves
// left and the last column still reaches the control's end.
TEST(CellGeometry, ScrolledColumnsAndAWideLastColumn) {
    struct Case {
        std::vector<int> widths;
        int scroll;
        std::vector<std::pair<int, int>> columns;
    };
    const Case cases[] = {
        {{100, 50, 50}, 0, {{0, 100}, {100, 150}, {150, 300}}},
        {{100, 50, 400}, 0, {{0, 100}, {100, 150}, {150, 550}}},
        {{100, 50, 400}, 250, {{-250, -150}, {-150, -100}, {-100, 300}}},
        {{100, 50, 50}, 30, {{-30, 70}, {70, 120}, {120, 300}}},
        {{}, 40, {{0, 300}}},
    };
    for (const Case& c : cases) {
        const CellGeometry cells(c.widths, 300, 2, c.scroll);
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const int column = static_cast<int>(i);
            if (!c.widths.empty()) {
                EXPECT_EQ(cells.left(column), c.columns[i].first) << column;
            }
            EXPECT_EQ(cells.right(column), c.columns[i].second) << column;
        }
    }
    const CellGeometry scrolled({100, 50, 50}, 300, 2, 30);
    EXPECT_EQ(scrolled.lineX(0), 68);
    EXPECT_EQ(scrolled.cell(1, 0, 0, 16), (TRect{70, 0, 118, 16}));
    // Links: the range of column 1 is client 68 to 118 now.
    EXPECT_EQ(scrolled.columnAt(67), 0);
    EXPECT_EQ(scrolled.columnAt(69), 1);
    EXPECT_EQ(scrolled.columnAt(119), 2);
}

// The ground of a row begins at its first cell, or at the first column's end
// when the node's indent reaches past it.
TEST(CellGeometry, TheGroundBeginsNoLaterThanTheFirstColumnsEnd) {
    EXPECT_EQ(ThreeColumns.groundLeft(19), 19);
    EXPECT_EQ(ThreeColumns.groundLeft(114), 100);
    EXPECT_EQ(CellGeometry({100, 50}, 300, 2, 60).groundLeft(59), 40);
    EXPECT_EQ(CellGeometry({}, 300, 2).groundLeft(400), 300);
}

// Widths that add up beyond the coordinate range stay at its end.
TEST(CellGeometry, HugeWidthsStayInRange) {
    const CellGeometry huge({INT_MAX, INT_MAX, 10}, 500, 2);
    EXPECT_EQ(huge.left(1), INT_MAX);
    EXPECT_EQ(huge.left(2), INT_MAX);
    EXPECT_EQ(huge.cell(1, 0, 0, 16).right, INT_MAX - 2);
}

}  // namespace
}  // namespace corvane
