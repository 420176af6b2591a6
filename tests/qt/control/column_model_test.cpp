// The columns: what a new column starts with, which changes rebuild the
// header's sections and how often, copying columns and whole collections,
// and columns that exist before the header does.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <string>
#include <vector>

#include "control_fixture.h"

namespace corvane {
namespace {

using ColumnModelTest = ControlTest;

// ---- a new column ----

TEST_F(ColumnModelTest, NewColumnIs50WideUnnamedInTheControlsFont) {
    Font font = MakeFont("Courier New", -13, clMaroon);
    font.style.add(FontStyle::Italic);
    font.charset = 0;
    control->setControlFont(font);

    const TColumnItem& column = control->columns().Add();
    EXPECT_EQ(column.width(), 50);
    EXPECT_EQ(column.header(), "");
    EXPECT_EQ(column.font(), font);
    EXPECT_EQ(&column.collection(), &control->columns());
    EXPECT_EQ(column.index(), 0);
}

// Until a column has a font of its own, the control's later fonts reach it,
// whether set whole or changed in place through the header settings; its
// own font stays whatever the control's does.
TEST_F(ColumnModelTest, ColumnFollowsTheControlsFontUntilItsOwnIsSet) {
    TColumnItem& column = control->columns().Add();
    QSignalSpy told(&column, &TColumnItem::fontChanged);
    const Font arial = MakeFont("Arial", -20, clRed);
    control->setControlFont(arial);
    EXPECT_EQ(column.font(), arial);
    EXPECT_EQ(told.count(), 1) << "the column's font changed with the control's";
    control->headerSettings().font().height = -30;
    EXPECT_EQ(column.font().height, -30);

    const Font courier = MakeFont("Courier New", -13, clMaroon);
    column.setFont(courier);
    told.clear();
    control->setControlFont(arial);
    EXPECT_EQ(column.font(), courier);
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(control->GetColumnFont(0), courier);
}

TEST_F(ColumnModelTest, AddingNotifiesOnceWhileTheNewColumnIsStill0WideAndUnnamed) {
    addColumns({100});
    control->rebuilds.clear();

    const TColumnItem& column = control->columns().Add();
    ASSERT_EQ(control->rebuildCount(), 1);
    const std::vector<ColumnSeen>& seen = control->rebuilds[0];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].width, 100);
    EXPECT_EQ(seen[1].width, 0);
    EXPECT_EQ(seen[1].caption, "");
    // Its width comes after the notification, and without another one.
    EXPECT_EQ(column.width(), 50);
}

// ---- how many rebuilds each change causes ----

struct RebuildCase {
    const char* name;
    std::function<void(TCorvane&, TColumnCollection&)> change;
    int rebuilds;
    std::vector<int> widthsAfter;
};

void PrintTo(const RebuildCase& test, std::ostream* out) {
    *out << test.name;
}

class RebuildCount : public ControlTest, public testing::WithParamInterface<RebuildCase> {};

// Three columns 100, 50 and 50 wide, then one change.
TEST_P(RebuildCount, OfEachChange) {
    const RebuildCase& test = GetParam();
    addColumns({100, 50, 50});
    control->rebuilds.clear();

    test.change(*control, control->columns());
    EXPECT_EQ(control->rebuildCount(), test.rebuilds);
    std::vector<int> widths;
    for (int i = 0; i < control->columns().Count(); ++i) {
        widths.push_back(control->columns().Items(i).width());
    }
    EXPECT_EQ(widths, test.widthsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, RebuildCount,
    testing::Values(
        RebuildCase{
            "Width", [](TCorvane&, TColumnCollection& c) { c.Items(1).setWidth(70); }, 1, {100, 70, 50}},
        RebuildCase{"SameWidthAgain",
                    [](TCorvane&, TColumnCollection& c) { c.Items(1).setWidth(50); },
                    1,
                    {100, 50, 50}},
        RebuildCase{"Caption",
                    [](TCorvane&, TColumnCollection& c) { c.Items(0).setHeader("<B>x</B>"); },
                    1,
                    {100, 50, 50}},
        RebuildCase{"Font",
                    [](TCorvane&, TColumnCollection& c) { c.Items(2).setFont(MakeFont("Arial", -8, clRed)); },
                    1,
                    {100, 50, 50}},
        RebuildCase{"ColumnFromColumn",
                    [](TCorvane&, TColumnCollection& c) { c.Items(1).Assign(c.Items(0)); },
                    2,
                    {100, 100, 50}},
        RebuildCase{"Delete", [](TCorvane&, TColumnCollection& c) { c.Delete(0); }, 1, {50, 50}},
        RebuildCase{
            "DeleteOutOfRange", [](TCorvane&, TColumnCollection& c) { c.Delete(3); }, 0, {100, 50, 50}},
        RebuildCase{"Clear", [](TCorvane&, TColumnCollection& c) { c.Clear(); }, 1, {}},
        RebuildCase{"ClearTwice",
                    [](TCorvane&, TColumnCollection& c) {
                        c.Clear();
                        c.Clear();
                    },
                    1,
                    {}},
        // The collection's own changes wait for the end of the outermost batch;
        // a column's writers do not wait.
        RebuildCase{"AddInBatch",
                    [](TCorvane&, TColumnCollection& c) {
                        c.BeginUpdate();
                        c.Add();
                        c.Add();
                        c.EndUpdate();
                    },
                    1,
                    {100, 50, 50, 50, 50}},
        RebuildCase{"NestedBatch",
                    [](TCorvane&, TColumnCollection& c) {
                        c.BeginUpdate();
                        c.BeginUpdate();
                        c.Delete(2);
                        c.EndUpdate();
                        c.Delete(1);
                        c.EndUpdate();
                    },
                    1,
                    {100}},
        RebuildCase{
            "UnmatchedEndUpdate", [](TCorvane&, TColumnCollection& c) { c.EndUpdate(); }, 0, {100, 50, 50}},
        RebuildCase{"WidthInBatch",
                    [](TCorvane&, TColumnCollection& c) {
                        c.BeginUpdate();
                        c.Items(0).setWidth(80);
                        c.Items(1).setWidth(90);
                        c.EndUpdate();
                    },
                    3,
                    {80, 90, 50}},
        // Cleared and refilled inside one batch: two notifications per
        // column copied, one at the end.
        RebuildCase{"CollectionFromCollection",
                    [](TCorvane& control, TColumnCollection& c) {
                        TCorvane source;
                        source.columns().Add().setWidth(10);
                        source.columns().Add().setWidth(20);
                        control.setColumns(source.columns());
                        EXPECT_EQ(&control.columns(), &c);
                    },
                    5,
                    {10, 20}},
        RebuildCase{"CollectionFromItself",
                    [](TCorvane& control, TColumnCollection& c) { control.setColumns(c); },
                    0,
                    {100, 50, 50}}),
    CaseName<RebuildCase>);

TEST_F(ColumnModelTest, AWidthWrittenInsideABatchRebuildsAtOnce) {
    addColumns({100, 50});
    control->rebuilds.clear();

    control->columns().BeginUpdate();
    control->columns().Items(1).setWidth(75);
    ASSERT_EQ(control->rebuildCount(), 1);
    EXPECT_EQ(control->rebuilds[0][1].width, 75);
    control->columns().EndUpdate();
    EXPECT_EQ(control->rebuildCount(), 2);
}

// ---- copying ----

TEST_F(ColumnModelTest, ColumnFromColumnTakesWidthThenCaptionThenTheFontUnannounced) {
    addColumns({100, 50});
    TColumnItem& source = control->columns().Items(0);
    TColumnItem& target = control->columns().Items(1);
    source.setHeader("<I>Make</I>");
    const Font sourceFont = MakeFont("Times", -15, clGreen);
    source.setFont(sourceFont);
    const Font oldFont = target.font();
    control->rebuilds.clear();

    target.Assign(source);
    EXPECT_EQ(target.width(), 100);
    EXPECT_EQ(target.header(), "<I>Make</I>");
    EXPECT_EQ(target.font(), sourceFont);
    ASSERT_EQ(control->rebuildCount(), 2);
    // The first rebuild sees the new width with the old caption, the second
    // the new caption; neither sees the new font yet.
    EXPECT_EQ(control->rebuilds[0][1].width, 100);
    EXPECT_EQ(control->rebuilds[0][1].caption, "C1");
    EXPECT_EQ(control->rebuilds[1][1].caption, "<I>Make</I>");
    EXPECT_EQ(control->rebuilds[1][1].font, oldFont);
    // The source is left as it was.
    EXPECT_EQ(source.width(), 100);
    EXPECT_EQ(source.font(), sourceFont);
}

TEST_F(ColumnModelTest, CollectionFromCollectionLeavesEqualColumnsInTheControlsOwnCollection) {
    TCorvane source;
    const std::vector<Font> fonts = {MakeFont("Arial", -11, clRed), MakeFont("Courier", -14, clBlue),
                                     MakeFont("Times", -9, clGreen)};
    for (int i = 0; i < 3; ++i) {
        TColumnItem& column = source.columns().Add();
        column.setWidth(30 * (i + 1));
        column.setHeader("<B>" + std::to_string(i) + "</B>");
        column.setFont(fonts[static_cast<std::size_t>(i)]);
    }
    addColumns({7, 8, 9, 10});
    TColumnCollection* own = &control->columns();

    control->setColumns(source.columns());
    ASSERT_EQ(&control->columns(), own);
    ASSERT_EQ(control->columns().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TColumnItem& copy = control->columns().Items(i);
        const TColumnItem& original = source.columns().Items(i);
        EXPECT_NE(&copy, &original);
        EXPECT_EQ(copy.width(), original.width()) << i;
        EXPECT_EQ(copy.header(), original.header()) << i;
        EXPECT_EQ(copy.font(), original.font()) << i;
        EXPECT_EQ(&copy.collection(), own) << i;
        EXPECT_EQ(copy.index(), i);
    }
    EXPECT_EQ(source.columns().Count(), 3);
}

// ---- columns and the header ----

// The columns that exist when the header is made are not copied into it: it
// starts without sections, and the next change of any column fills them all.
struct NextChange {
    const char* name;
    std::function<void(TColumnCollection&)> change;
    std::vector<int> widths;
    std::vector<std::string> captions;
};

void PrintTo(const NextChange& test, std::ostream* out) {
    *out << test.name;
}

class EarlyColumns : public ControlTest, public testing::WithParamInterface<NextChange> {
protected:
    void SetUp() override {
        control->SetBounds(0, 20, 300, 200);
        addColumns({100, 50, 50});
        ASSERT_EQ(header(), nullptr);
        control->itemHeight();
        ASSERT_NE(header(), nullptr);
    }
};

// Columns added before the header exists show as its captions at once;
// every later change keeps the sections in step.
TEST_P(EarlyColumns, ShowWhenTheHeaderIsMadeAndFollowEveryChange) {
    TCVHeader* created = header();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(sectionCaptions(*created), (std::vector<std::string>{"C0", "C1", "C2"}));
    EXPECT_EQ(sectionWidths(*created), (std::vector<int>{100, 50, 147}));

    GetParam().change(control->columns());
    // The header is 299 wide inside a one-pixel frame: 297 client pixels.
    EXPECT_EQ(sectionWidths(*created), GetParam().widths);
    EXPECT_EQ(sectionCaptions(*created), GetParam().captions);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, EarlyColumns,
    testing::Values(
        NextChange{"Width",
                   [](TColumnCollection& c) { c.Items(1).setWidth(60); },
                   {100, 60, 137},
                   {"C0", "C1", "C2"}},
        NextChange{"Caption",
                   [](TColumnCollection& c) { c.Items(2).setHeader("Z"); },
                   {100, 50, 147},
                   {"C0", "C1", "Z"}},
        // The rebuild happens while the new column is 0 wide; as the last
        // section it still reaches the header's end.
        NextChange{"Add", [](TColumnCollection& c) { c.Add(); }, {100, 50, 50, 97}, {"C0", "C1", "C2", ""}},
        NextChange{"Delete", [](TColumnCollection& c) { c.Delete(0); }, {50, 247}, {"C1", "C2"}}),
    CaseName<NextChange>);

TEST_F(ColumnModelTest, EveryChangeOnceTheHeaderExistsRebuildsAllSections) {
    control->SetBounds(0, 20, 400, 200);
    control->itemHeight();
    TCVHeader* created = header();
    ASSERT_NE(created, nullptr);

    addColumns({100, 50, 50});
    EXPECT_EQ(sectionCaptions(*created), (std::vector<std::string>{"C0", "C1", "C2"}));
    EXPECT_EQ(sectionWidths(*created), (std::vector<int>{100, 50, 247}));

    control->columns().Items(0).setHeader("<U>Name</U>");
    control->columns().Items(0).setWidth(120);
    EXPECT_EQ(sectionCaptions(*created), (std::vector<std::string>{"<U>Name</U>", "C1", "C2"}));
    EXPECT_EQ(sectionWidths(*created), (std::vector<int>{120, 50, 227}));

    control->columns().Delete(1);
    EXPECT_EQ(sectionCaptions(*created), (std::vector<std::string>{"<U>Name</U>", "C2"}));
    control->columns().Clear();
    EXPECT_EQ(created->sectionCount(), 0);
}

}  // namespace
}  // namespace corvane
