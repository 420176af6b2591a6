// The column list: what it tells its owner, and the geometry and fonts it
// gives the cells.
#include "corvane/core/control/columns.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace corvane {
namespace {

// Drives a ColumnList whose callback counts how often the owner is told, and whose control font
// the tests change under it. The tests add, batch, change, store and delete columns, then check
// the count and read widths and fonts back. Adding a column outside a batch counts too, so some
// tests set the count back to 0 after their set-up. The last test follows the widths into the
// CellGeometry the list builds.
Font Named(const char* name) {
    Font font;
    font.name = name;
    return font;
}

struct ColumnsFixture : testing::Test {
    Font control = Named("Tahoma");
    int notified = 0;
    // Declared last, so that the font and the count exist before the list and outlive it.
    ColumnList columns{control, [this] { ++notified; }};
};

// A copy taken inside the callback, since the column goes on changing after it: its width is 0
// then and 50 once Add returns.
struct ColumnSeen {
    int width;
    std::string font;
};

TEST_F(ColumnsFixture, AddingGivesADefaultColumnInTheControlsFont) {
    std::vector<ColumnSeen> seen;
    ColumnList watched{control, [&] {
                           // The new column already counts when the owner is told, so it is the
                           // last one.
                           const ColumnItem& last = watched.Items(watched.Count() - 1);
                           seen.push_back({last.width(), last.font().name});
                       }};
    watched.Add();
    ASSERT_EQ(seen.size(), 1u) << "told once";
    EXPECT_EQ(seen[0].width, 0) << "told while the column is still 0 wide";
    EXPECT_EQ(seen[0].font, "Tahoma") << "in the control's font";
    ColumnItem& column = columns.Add();
    ASSERT_EQ(columns.Count(), 1);
    EXPECT_EQ(&columns.Items(0), &column);
    EXPECT_EQ(column.width(), 50);
    EXPECT_EQ(column.header(), "");
    EXPECT_EQ(column.font().name, "Tahoma");
    EXPECT_EQ(column.index(), 0);
    EXPECT_EQ(notified, 1);
    control.name = "Arial";
    EXPECT_EQ(columns.Add().font().name, "Arial");
    // The reference from the first Add is read after a second one, so growing the list must not
    // move its columns.
    EXPECT_EQ(column.font().name, "Arial") << "the control's font, followed";
    EXPECT_FALSE(column.hasOwnFont());
}

TEST_F(ColumnsFixture, ABatchTellsOnceAtTheEndOfTheOutermost) {
    columns.BeginUpdate();
    columns.BeginUpdate();
    columns.Add();
    columns.Add();
    columns.Delete(0);
    // Closes the inner batch only; the depth goes from 2 to 1 and the three changes stay untold.
    columns.EndUpdate();
    EXPECT_EQ(notified, 0);
    columns.EndUpdate();
    EXPECT_EQ(notified, 1);
    columns.EndUpdate();  // unbalanced: nothing
    EXPECT_EQ(notified, 1);
}

TEST_F(ColumnsFixture, ChangingAColumnTellsAtOnceEvenInABatch) {
    ColumnItem& column = columns.Add();
    notified = 0;
    // Left open through the checks, so the three calls counted come from the setters themselves.
    columns.BeginUpdate();
    column.setWidth(120);
    column.setHeader("<b>Type</b>");
    column.setFont(Named("Symbol"));
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(columns.Items(0).width(), 120);
    EXPECT_EQ(columns.Items(0).header(), "<b>Type</b>");
    EXPECT_EQ(columns.Items(0).font().name, "Symbol");
    EXPECT_THROW(columns.Items(1), std::out_of_range);
}

TEST_F(ColumnsFixture, StoredChangesTellNobody) {
    columns.Add();
    notified = 0;
    // Unlike setWidth and setFont, the store calls leave the count at 0, yet a stored font still
    // counts as the column's own.
    columns.storeWidth(0, 77);
    columns.storeFont(0, Named("b"));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(columns.Items(0).width(), 77);
    EXPECT_EQ(columns.Items(0).font().name, "b");
    EXPECT_TRUE(columns.Items(0).hasOwnFont());
}

// A column set a font keeps it; the others, and every place past the last
// column, follow the control's.
TEST_F(ColumnsFixture, ColumnsWithoutAFontOfTheirOwnFollowTheControls) {
    columns.Add();
    columns.Add().setFont(Named("Symbol"));
    control = Named("Verdana");
    EXPECT_EQ(columns.Items(0).font().name, "Verdana");
    EXPECT_EQ(columns.Items(1).font().name, "Symbol");
    EXPECT_EQ(columns.fontOf(0).name, "Verdana");
    EXPECT_EQ(columns.fontOf(1).name, "Symbol");
    EXPECT_EQ(columns.fontOf(2).name, "Verdana");
}

TEST_F(ColumnsFixture, DeletingOutsideTheListOrClearingNothingTellsNobody) {
    columns.Delete(0);
    columns.Clear();
    columns.Add();
    columns.Delete(-1);
    columns.Delete(1);
    // The one call is from Add: with a single column, -1 and 1 both lie outside the list.
    EXPECT_EQ(notified, 1);
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_EQ(notified, 2);
}

TEST_F(ColumnsFixture, ColumnsKnowTheirPlaceAfterOthersGo) {
    columns.Add();
    columns.Add();
    ColumnItem& third = columns.Add();
    EXPECT_EQ(third.index(), 2);
    columns.Delete(0);
    EXPECT_EQ(third.index(), 1);
}

TEST_F(ColumnsFixture, FontsPastTheLastColumnAreTheControls) {
    EXPECT_EQ(columns.fontOf(0).name, "Tahoma");
    columns.Add().setFont(Named("Arial"));
    EXPECT_EQ(columns.fontOf(0).name, "Arial");
    EXPECT_EQ(columns.fontOf(1).name, "Tahoma");
    // A negative place gives the control's font too, where Items throws for a place past the end.
    EXPECT_EQ(columns.fontOf(-1).name, "Tahoma");
}

TEST_F(ColumnsFixture, GeometryFollowsTheWidths) {
    columns.Add().setWidth(100);
    columns.Add();
    columns.Add().setWidth(10);  // the last column reaches the control's width
    // The columns start at 0, 100 and 150, the middle one keeping its default width of 50.
    const CellGeometry cells = columns.geometry(400, 4);
    EXPECT_EQ(cells.left(1), 100);
    EXPECT_EQ(cells.right(1), 150);
    EXPECT_EQ(cells.right(2), 400);
    EXPECT_EQ(cells.lineCount(), 2);
    // Sums the columns' own widths, 100 + 50 + 10, not the last one's stretch to 400.
    EXPECT_EQ(columns.totalWidth(), 160);
    // ... or as far as its own width takes it, and scrolling moves it all.
    columns.Items(2).setWidth(999);
    EXPECT_EQ(columns.geometry(400, 4).right(2), 1149);
    // The last column ends at 150 + 999 = 1149, so a scroll of 749 brings that end to the
    // control's edge at 400.
    EXPECT_EQ(columns.geometry(400, 4, 749).right(2), 400);
    EXPECT_EQ(columns.geometry(400, 4, 749).left(1), -649);
}

}  // namespace
}  // namespace corvane
