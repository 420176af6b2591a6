// The column list: what it tells its owner, and the geometry and fonts it
// gives the cells.
#include "corvane/core/control/columns.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace corvane {
namespace {

struct ColumnsFixture : testing::Test {
    int notified = 0;
    ColumnList columns{[this] { ++notified; }};
    Font font(const char* name) {
        Font f;
        f.name = name;
        return f;
    }
};

TEST_F(ColumnsFixture, AddingGivesADefaultColumnInTheGivenFont) {
    std::vector<Column> seen;
    ColumnList watched{[&] { seen.push_back(watched.at(watched.count() - 1)); }};
    watched.add(font("Tahoma"));
    ASSERT_EQ(seen.size(), 1u) << "told once";
    EXPECT_EQ(seen[0].width, 0) << "told while the column is still 0 wide";
    EXPECT_EQ(seen[0].font.name, Font().name) << "and in the default font";
    columns.add(font("Tahoma"));
    ASSERT_EQ(columns.count(), 1);
    EXPECT_EQ(columns.at(0).width, 50);
    EXPECT_EQ(columns.at(0).header, "");
    EXPECT_EQ(columns.at(0).font.name, "Tahoma");
    EXPECT_EQ(notified, 1);
}

TEST_F(ColumnsFixture, ABatchTellsOnceAtTheEndOfTheOutermost) {
    columns.beginUpdate();
    columns.beginUpdate();
    columns.add(font("a"));
    columns.add(font("b"));
    columns.remove(0);
    columns.endUpdate();
    EXPECT_EQ(notified, 0);
    columns.endUpdate();
    EXPECT_EQ(notified, 1);
    columns.endUpdate();  // unbalanced: nothing
    EXPECT_EQ(notified, 1);
}

TEST_F(ColumnsFixture, ChangingAColumnTellsAtOnceEvenInABatch) {
    columns.add(font("a"));
    notified = 0;
    columns.beginUpdate();
    columns.setWidth(0, 120);
    columns.setHeader(0, "<b>Type</b>");
    columns.setFont(0, font("Symbol"));
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(columns.at(0).width, 120);
    EXPECT_EQ(columns.at(0).header, "<b>Type</b>");
    EXPECT_EQ(columns.at(0).font.name, "Symbol");
    EXPECT_THROW(columns.setWidth(1, 10), std::out_of_range);
}

TEST_F(ColumnsFixture, StoredChangesTellNobody) {
    columns.add(font("a"));
    notified = 0;
    columns.storeWidth(0, 77);
    columns.storeFont(0, font("b"));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(columns.at(0).width, 77);
    EXPECT_EQ(columns.at(0).font.name, "b");
}

TEST_F(ColumnsFixture, RemovingOutsideTheListOrClearingNothingTellsNobody) {
    columns.remove(0);
    columns.clear();
    columns.add(font("a"));
    columns.remove(-1);
    columns.remove(1);
    EXPECT_EQ(notified, 1);
    columns.clear();
    EXPECT_EQ(columns.count(), 0);
    EXPECT_EQ(notified, 2);
}

TEST_F(ColumnsFixture, FontsPastTheLastColumnAreTheControls) {
    const Font control = font("MS Sans Serif");
    EXPECT_EQ(columns.fontOf(0, control).name, "MS Sans Serif");
    columns.add(font("Arial"));
    EXPECT_EQ(columns.fontOf(0, control).name, "Arial");
    EXPECT_EQ(columns.fontOf(1, control).name, "MS Sans Serif");
    EXPECT_EQ(columns.fontOf(-1, control).name, "MS Sans Serif");
}

TEST_F(ColumnsFixture, GeometryFollowsTheWidths) {
    columns.add(font("a"));
    columns.add(font("a"));
    columns.add(font("a"));
    columns.setWidth(0, 100);
    columns.setWidth(2, 999);  // the last column reaches the control's width
    const CellGeometry cells = columns.geometry(400, 4);
    EXPECT_EQ(cells.left(1), 100);
    EXPECT_EQ(cells.right(1), 150);
    EXPECT_EQ(cells.right(2), 400);
    EXPECT_EQ(cells.lineCount(), 2);
}

}  // namespace
}  // namespace corvane
