// The control as an object: its defaults, the window and header it creates
// on demand, placing the header above the tree, item height, column lines,
// visibility, the image list it forgets, the column geometry, horizontal
// scrolling and its properties by name.
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

#include "control_fixture.h"

namespace corvane {
namespace {

using CorvaneTest = ControlTest;

// ---- construction ----

TEST_F(CorvaneTest, StartsWithItsDefaultsAndNoHeader) {
    EXPECT_FALSE(control->anchorHint());
    EXPECT_EQ(header(), nullptr);
    EXPECT_EQ(control->columns().Count(), 0);
    EXPECT_EQ(&control->columns().OwnerControl(), control);
    EXPECT_EQ(&control->headerSettings().OwnerControl(), control);
    EXPECT_TRUE(control->columnLines());
    // Only the ColumnLines writer ties the gap to the lines.
    EXPECT_EQ(control->cellGap(), 2);
    EXPECT_EQ(control->LastHScrollPos(), -1);
    EXPECT_EQ(control->separator(), ";");
    EXPECT_EQ(control->urlColor(), clBlue);
    EXPECT_EQ(control->htmlImages(), nullptr);
    EXPECT_EQ(control->selectionColor(), clHighlight);
    EXPECT_EQ(control->selectionFontColor(), clHighlightText);
    EXPECT_FALSE(control->OnHeaderClick);
    EXPECT_FALSE(control->OnHeaderRightClick);
    EXPECT_FALSE(control->OnAnchorClick);
    EXPECT_FALSE(control->OnAnchorEnter);
    EXPECT_FALSE(control->OnAnchorExit);
    EXPECT_EQ(control->align(), alNone);
    // None of the above made the window.
    EXPECT_EQ(header(), nullptr);
    // The stored item height reaches the tree with the window.
    EXPECT_EQ(control->itemHeight(), 16);
    EXPECT_NE(header(), nullptr);
}

// ---- the window and the header ----

struct Creation {
    const char* name;
    std::function<void(QWidget& form, TCorvane&)> create;
};

void PrintTo(const Creation& test, std::ostream* out) {
    *out << test.name;
}

class WindowCreation : public ControlTest, public testing::WithParamInterface<Creation> {};

// Whatever makes the window makes the header: 16 pixels above the control,
// one pixel narrower, 18 high, framed, in the same parent, with a section for
// each column added before.
TEST_P(WindowCreation, PlacesTheHeaderAboveTheControl) {
    control->SetBounds(30, 60, 400, 200);
    addColumns({100, 50});
    ASSERT_EQ(header(), nullptr);

    ASSERT_NO_FATAL_FAILURE(GetParam().create(form, *control));
    const TCVHeader* created = header();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->geometry(), QRect(30, 44, 399, 18));
    EXPECT_EQ(created->parentWidget(), &form);
    EXPECT_EQ(created->borderStyle(), bsSingle);
    EXPECT_EQ(sectionCaptions(*created), (std::vector<std::string>{"C0", "C1"}));
    EXPECT_EQ(&created->owner(), control);
    EXPECT_EQ(control->geometry(), QRect(30, 60, 400, 200));
    EXPECT_FALSE(created->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Control, WindowCreation,
    testing::Values(Creation{"Show",
                             [](QWidget& form, TCorvane&) {
                                 form.show();
                                 ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
                             }},
                    Creation{"ReadItemHeight", [](QWidget&, TCorvane& c) { c.itemHeight(); }},
                    Creation{"WriteItemHeight", [](QWidget&, TCorvane& c) { c.setItemHeight(20); }},
                    Creation{"ReadIndent", [](QWidget&, TCorvane& c) { c.indent(); }},
                    Creation{"WriteIndent", [](QWidget&, TCorvane& c) { c.setIndent(25); }},
                    Creation{"WriteIndentByName",
                             [](QWidget&, TCorvane& c) { c.setProperty("Indent", 25); }}),
    CaseName<Creation>);

TEST_F(CorvaneTest, ShowingTheFormShowsTheHeaderMadeBefore) {
    control->SetBounds(10, 40, 300, 200);
    control->itemHeight();
    ASSERT_NO_FATAL_FAILURE(showForm());
    const TCVHeader* created = header();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->isVisible());
    EXPECT_EQ(created->geometry(), QRect(10, 24, 299, 18));
}

TEST_F(CorvaneTest, AHiddenControlMakesAHiddenHeader) {
    control->hide();
    ASSERT_NO_FATAL_FAILURE(showForm());
    control->itemHeight();
    const TCVHeader* created = header();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->isVisible());
    control->show();
    EXPECT_TRUE(created->isVisible());
}

// A control that is a window of its own holds its header inside; the header
// never becomes a window of its own. Put into a form that places it, the
// control has its header above it there.
TEST(CorvaneWithoutForm, HoldsItsHeaderInsideItsOwnWindow) {
    TCorvane lone;
    lone.resize(300, 200);
    lone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lone));
    const TCVHeader* created = lone.HeaderControl();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parentWidget(), &lone);
    EXPECT_FALSE(created->isWindow());
    EXPECT_TRUE(created->isVisible());
    EXPECT_TRUE(lone.rect().contains(created->geometry()));

    QWidget form;
    form.setFont(FormQFont());
    lone.setParent(&form);
    lone.SetBounds(10, 40, 200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(created->parentWidget(), &form);
    EXPECT_TRUE(created->isVisible());
    EXPECT_EQ(created->geometry(), QRect(10, 24, 199, 18));
    lone.setParent(nullptr);
}

// ---- placing control and header ----

struct Placement {
    const char* name;
    TAlign align;
    int headerHeight;
    QRect requested;
    QRect tree;
    QRect header;
};

void PrintTo(const Placement& test, std::ostream* out) {
    *out << test.name;
}

class Placing : public ControlTest, public testing::WithParamInterface<Placement> {};

// Aligned to the top or the whole client, the header takes the requested top
// and the tree moves down below it; otherwise the tree keeps it and the
// header goes above. Either way their rows overlap by two pixels.
TEST_P(Placing, PutsTheHeaderAboveTheTree) {
    const Placement& test = GetParam();
    control->itemHeight();
    ASSERT_NE(header(), nullptr);
    control->headerSettings().setHeight(test.headerHeight);
    control->setAlign(test.align);

    const QRect& r = test.requested;
    control->SetBounds(r.x(), r.y(), r.width(), r.height());
    EXPECT_EQ(control->geometry(), test.tree);
    const TCVHeader* placed = header();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->geometry(), test.header);
    EXPECT_EQ(placed->geometry().bottom() + 1, test.tree.top() + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Control, Placing,
    testing::Values(
        Placement{"None", alNone, 18, {8, 24, 513, 200}, {8, 24, 513, 200}, {8, 8, 512, 18}},
        Placement{"NoneTallHeader", alNone, 30, {8, 40, 513, 200}, {8, 40, 513, 200}, {8, 12, 512, 30}},
        Placement{"Bottom", alBottom, 18, {0, 300, 640, 100}, {0, 300, 640, 100}, {0, 284, 639, 18}},
        Placement{"Left", alLeft, 18, {0, 0, 120, 400}, {0, 0, 120, 400}, {0, -16, 119, 18}},
        Placement{"Right", alRight, 18, {500, 20, 140, 380}, {500, 20, 140, 380}, {500, 4, 139, 18}},
        Placement{"Top", alTop, 18, {0, 0, 640, 150}, {0, 16, 640, 150}, {0, 0, 639, 18}},
        Placement{"Client", alClient, 18, {5, 10, 600, 400}, {5, 26, 600, 400}, {5, 10, 599, 18}},
        Placement{"ClientTallHeader", alClient, 30, {5, 10, 600, 400}, {5, 38, 600, 400}, {5, 10, 599, 30}}),
    CaseName<Placement>);

TEST_F(CorvaneTest, WithoutAHeaderSetBoundsPlacesOnlyTheTree) {
    control->setAlign(alClient);
    control->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(control->geometry(), QRect(0, 16, 300, 200));
    EXPECT_EQ(header(), nullptr);
}

// Every writer of the control's bounds moves the header with it.
TEST_F(CorvaneTest, EveryWriterOfTheBoundsRePlacesTheHeader) {
    control->SetBounds(10, 40, 300, 200);
    ASSERT_NO_FATAL_FAILURE(showForm());
    const TCVHeader* placed = header();
    ASSERT_NE(placed, nullptr);

    control->setLeft(20);
    EXPECT_EQ(placed->geometry(), QRect(20, 24, 299, 18));
    control->setTop(60);
    EXPECT_EQ(placed->geometry(), QRect(20, 44, 299, 18));
    control->setWidth(250);
    EXPECT_EQ(placed->geometry(), QRect(20, 44, 249, 18));
    control->setHeight(90);
    EXPECT_EQ(placed->geometry(), QRect(20, 44, 249, 18));
    control->headerSettings().setHeight(26);
    EXPECT_EQ(placed->geometry(), QRect(20, 36, 249, 26));
    control->setTop(50);
    EXPECT_EQ(placed->geometry(), QRect(20, 26, 249, 26));
    EXPECT_EQ(placed->parentWidget(), &form);
}

// Qt's own geometry changes (what a layout or a splitter does) leave no
// place above the control that is the control's: it takes its header
// inside, over its rows. Placed by its bounds again, the header goes back
// above it.
TEST_F(CorvaneTest, QtGeometryTakesTheHeaderInsideAndTheBoundsTakeItBack) {
    addColumns({100, 50});
    control->SetBounds(10, 40, 300, 200);
    ASSERT_NO_FATAL_FAILURE(showForm());
    TCVHeader* placed = header();
    ASSERT_NE(placed, nullptr);
    const QRect rowsAtFirst = control->viewport()->geometry();

    using Move = std::function<void(TCorvane&)>;
    for (const Move& move :
         {Move([](TCorvane& c) { c.move(100, 120); }), Move([](TCorvane& c) { c.resize(333, 90); }),
          Move([](TCorvane& c) { c.setGeometry(8, 24, 513, 100); })}) {
        move(*control);
        EXPECT_EQ(placed->parentWidget(), control);
        EXPECT_TRUE(placed->isVisible());
        const QRect rows = control->viewport()->geometry();
        EXPECT_EQ(placed->geometry(), QRect(rows.left(), rows.top() - 18, rows.width(), 18));
        EXPECT_TRUE(control->rect().contains(placed->geometry()));
    }

    control->SetBounds(10, 40, 300, 200);
    EXPECT_EQ(placed->parentWidget(), &form);
    EXPECT_TRUE(placed->isVisible());
    EXPECT_EQ(placed->geometry(), QRect(10, 24, 299, 18));
    EXPECT_EQ(control->viewport()->geometry(), rowsAtFirst);
    EXPECT_EQ(sectionCaptions(*placed), (std::vector<std::string>{"C0", "C1"}));
}

// The header does not add to the tree's client area: the control reports
// the tree's client rectangle reaching the header's height further down.
TEST_F(CorvaneTest, ClientRectReachesTheHeaderHeightFurtherDown) {
    control->SetBounds(0, 20, 300, 200);
    const QRect viewport = control->viewport()->rect();
    EXPECT_EQ(control->GetClientRect(), viewport.adjusted(0, 0, 0, 18));
    control->headerSettings().setHeight(25);
    EXPECT_EQ(control->GetClientRect(), viewport.adjusted(0, 0, 0, 25));
}

// ---- item height ----

TEST_F(CorvaneTest, ItemHeightOfTheStoredValueMakesNoWindow) {
    control->setItemHeight(16);
    EXPECT_EQ(header(), nullptr);
}

TEST_F(CorvaneTest, ItemHeightMakesTheWindowAndReachesTheTree) {
    control->setItemHeight(20);
    EXPECT_NE(header(), nullptr);
    const TreeViewBase& tree = *control;
    EXPECT_EQ(tree.itemHeight(), 20);
    EXPECT_EQ(control->itemHeight(), 20);
    EXPECT_EQ(control->property("ItemHeight"), QVariant(20));
}

// A new window gets the stored item height again. The tree's own height is
// changed first, as a new window would start with its own.
TEST_F(CorvaneTest, ItemHeightReachesTheTreeAgainWhenTheWindowIsRecreated) {
    control->SetBounds(10, 40, 300, 200);
    addColumns({100, 50});
    control->setItemHeight(20);
    TCVHeader* first = header();
    ASSERT_NE(first, nullptr);
    control->TreeViewBase::setItemHeight(7);
    control->columns().Items(0).setHeader("kept");

    QWidget otherForm;
    control->setParent(&otherForm);
    EXPECT_EQ(control->TreeViewBase::itemHeight(), 20);
    // The same header follows the control, its sections as they were.
    EXPECT_EQ(header(), first);
    EXPECT_EQ(first->parentWidget(), &otherForm);
    EXPECT_EQ(sectionCaptions(*first), (std::vector<std::string>{"kept", "C1"}));
    control->setParent(&form);
    EXPECT_EQ(first->parentWidget(), &form);
}

TEST_F(CorvaneTest, TheHeaderFollowsIntoAShownForm) {
    control->SetBounds(10, 40, 300, 200);
    ASSERT_NO_FATAL_FAILURE(showForm());
    QWidget otherForm;
    otherForm.resize(400, 300);
    otherForm.setFont(FormQFont());
    otherForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherForm));

    control->setParent(&otherForm);
    control->show();
    const TCVHeader* moved = header();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parentWidget(), &otherForm);
    EXPECT_TRUE(moved->isVisible());
    EXPECT_EQ(moved->geometry(), QRect(10, 24, 299, 18));
    control->setParent(&form);
}

// ---- column lines ----

struct LinesCase {
    const char* name;
    std::vector<bool> writes;
    bool lines;
    int cellGap;
};

void PrintTo(const LinesCase& test, std::ostream* out) {
    *out << test.name;
}

class ColumnLines : public ControlTest, public testing::WithParamInterface<LinesCase> {};

// The gap follows only a change of the lines: 4 pixels with them, 2 without.
TEST_P(ColumnLines, SetTheCellGapOnlyWhenTheyChange) {
    for (bool lines : GetParam().writes) control->setColumnLines(lines);
    EXPECT_EQ(control->columnLines(), GetParam().lines);
    EXPECT_EQ(control->cellGap(), GetParam().cellGap);
}

INSTANTIATE_TEST_SUITE_P(Control, ColumnLines,
                         testing::Values(LinesCase{"TrueOnANewControl", {true}, true, 2},
                                         LinesCase{"False", {false}, false, 2},
                                         LinesCase{"FalseThenTrue", {false, true}, true, 4},
                                         LinesCase{"FalseTrueFalse", {false, true, false}, false, 2},
                                         LinesCase{"FalseTrueTrue", {false, true, true}, true, 4}),
                         CaseName<LinesCase>);

// ---- visibility ----

TEST_F(CorvaneTest, VisibleShowsAndHidesTheHeaderWithTheControl) {
    control->SetBounds(10, 40, 300, 200);
    ASSERT_NO_FATAL_FAILURE(showForm());
    const TCVHeader* shown = header();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());

    control->setVisible(false);
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(shown->isVisible());
    control->setVisible(true);
    EXPECT_TRUE(shown->isVisible());
    control->hide();
    EXPECT_FALSE(shown->isVisible());
    control->setProperty("Visible", true);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(shown->isVisible());
}

// Visible is the control's own flag, not whether the form shows it yet.
TEST_F(CorvaneTest, VisibleReadsTheControlsOwnFlag) {
    EXPECT_EQ(control->property("Visible"), QVariant(true));
    control->setProperty("Visible", false);
    EXPECT_EQ(control->property("Visible"), QVariant(false));
    ASSERT_NO_FATAL_FAILURE(showForm());
    EXPECT_EQ(control->property("Visible"), QVariant(false));
    control->setProperty("Visible", true);
    EXPECT_EQ(control->property("Visible"), QVariant(true));
}

// ---- the image list ----

TEST_F(CorvaneTest, ForgetsItsImageListWhenItIsDeleted) {
    auto* first = new TImageList(16, 16, &form);
    auto* second = new TImageList(16, 16, &form);
    control->setHTMLImages(first);
    EXPECT_EQ(control->htmlImages(), first);
    EXPECT_EQ(control->property("HTMLImages").value<TImageList*>(), first);

    // A list no longer assigned can go without the control noticing.
    control->setHTMLImages(second);
    delete first;
    EXPECT_EQ(control->htmlImages(), second);
    delete second;
    EXPECT_EQ(control->htmlImages(), nullptr);
}

TEST_F(CorvaneTest, NotificationOfOtherComponentsKeepsTheImageList) {
    TImageList images(16, 16);
    TImageList other(16, 16);
    control->setHTMLImages(&images);
    control->Notification(&other, opRemove);
    control->Notification(&images, opInsert);
    EXPECT_EQ(control->htmlImages(), &images);
    control->Notification(&images, opRemove);
    EXPECT_EQ(control->htmlImages(), nullptr);
}

// ---- column geometry ----

struct GeometryCase {
    const char* name;
    std::vector<int> widths;
    int index;
    int width;
    int left;
    int right;
};

void PrintTo(const GeometryCase& test, std::ostream* out) {
    *out << test.name;
}

class ColumnGeometry : public ControlTest, public testing::WithParamInterface<GeometryCase> {};

// The last column, and any index past it, takes the control's outer width;
// the last column ends at that width, or at its own width's end beyond it.
TEST_P(ColumnGeometry, OfAControl513Wide) {
    const GeometryCase& test = GetParam();
    control->SetBounds(0, 20, 513, 100);
    addColumns(test.widths);
    EXPECT_EQ(control->GetColumnWidth(test.index), test.width);
    EXPECT_EQ(control->ColumnLeft(test.index), test.left);
    EXPECT_EQ(control->ColumnRight(test.index), test.right);
}

INSTANTIATE_TEST_SUITE_P(Control, ColumnGeometry,
                         testing::Values(GeometryCase{"First", {100, 50, 50}, 0, 100, 0, 100},
                                         GeometryCase{"Second", {100, 50, 50}, 1, 50, 100, 150},
                                         GeometryCase{"Last", {100, 50, 50}, 2, 513, 150, 513},
                                         GeometryCase{"PastTheLast", {100, 50, 50}, 3, 513, 513, 1026},
                                         GeometryCase{"OnlyColumn", {100}, 0, 513, 0, 513},
                                         GeometryCase{
                                             "WiderThanTheControl", {400, 300, 50}, 2, 513, 700, 750},
                                         GeometryCase{"NoColumns", {}, 0, 513, 0, 513},
                                         GeometryCase{"NoColumnsSecondCell", {}, 1, 513, 513, 1026}),
                         CaseName<GeometryCase>);

TEST_F(CorvaneTest, ColumnFontPastTheLastColumnIsTheControls) {
    const Font controlFont = MakeFont("Verdana", -12, clNavy);
    control->setControlFont(controlFont);
    addColumns({100, 50, 50});
    const std::vector<Font> fonts = {MakeFont("Arial", -11, clRed), MakeFont("Courier", -14, clBlue),
                                     MakeFont("Times", -9, clGreen)};
    for (int i = 0; i < 3; ++i) control->columns().Items(i).setFont(fonts[static_cast<std::size_t>(i)]);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(control->GetColumnFont(i), fonts[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(&control->GetColumnFont(3), &control->controlFont());
    EXPECT_EQ(&control->GetColumnFont(5), &control->controlFont());
    EXPECT_EQ(control->GetColumnFont(5), controlFont);
}

// ---- horizontal scrolling ----

// A shown control narrower than its deepest row, so that it scrolls.
class Scrolling : public ControlTest {
protected:
    void SetUp() override {
        control->SetBounds(10, 40, 120, 150);
        NodeId node = control->addRoot("root");
        for (int level = 0; level < 20; ++level) node = control->addChild(node, "child");
        control->expandAll();
        ASSERT_NO_FATAL_FAILURE(showForm());
        ASSERT_GT(control->horizontalScrollBar()->maximum(), 100);
        settle();
    }

    // The paints of the tree that the action causes.
    int paintsOf(const std::function<void()>& action) {
        settle();
        PaintCounter counter(control->viewport());
        action();
        settle();
        return counter.paints;
    }
};

TEST_F(Scrolling, RepaintsOncePerNewPositionAndRemembersIt) {
    EXPECT_EQ(control->LastHScrollPos(), -1);
    for (int position : {30, 31, 100, 0}) {
        EXPECT_EQ(paintsOf([&] { control->horizontalScrollBar()->setValue(position); }), 1) << position;
        EXPECT_EQ(control->LastHScrollPos(), position);
    }
}

TEST_F(Scrolling, AnUnchangedPositionRepaintsNothing) {
    control->horizontalScrollBar()->setValue(40);
    ASSERT_EQ(control->LastHScrollPos(), 40);
    EXPECT_EQ(paintsOf([&] { control->horizontalScrolled(40); }), 0);
    EXPECT_EQ(paintsOf([&] { control->horizontalScrollBar()->setValue(40); }), 0);
    EXPECT_EQ(control->LastHScrollPos(), 40);
    // A position the handler has not seen repaints, and the position stored
    // is the one read back from the tree.
    EXPECT_EQ(paintsOf([&] { control->horizontalScrolled(41); }), 1);
    EXPECT_EQ(control->LastHScrollPos(), 40);
}

TEST_F(Scrolling, TheHeaderDoesNotScroll) {
    const TCVHeader* fixed = header();
    ASSERT_NE(fixed, nullptr);
    const QRect before = fixed->geometry();
    control->horizontalScrollBar()->setValue(60);
    EXPECT_EQ(fixed->geometry(), before);
}

// ---- properties by name ----

TEST_F(CorvaneTest, ColumnLinesByNameTiesTheGapAsTheWriterDoes) {
    control->setProperty("ColumnLines", false);
    control->setProperty("ColumnLines", true);
    EXPECT_EQ(control->cellGap(), 4);
}

TEST_F(CorvaneTest, ColumnsAndHeaderSettingsByNameAreTheControlsOwn) {
    EXPECT_EQ(control->property("Columns").value<TColumnCollection*>(), &control->columns());
    EXPECT_EQ(control->property("HeaderSettings").value<THeaderSettings*>(), &control->headerSettings());
    TImageList images(16, 16);
    EXPECT_TRUE(control->setProperty("HTMLImages", QVariant::fromValue(&images)));
    EXPECT_EQ(control->htmlImages(), &images);
    control->setHTMLImages(nullptr);
}

// ---- destruction ----

TEST_F(CorvaneTest, TakesItsHeaderAlongWhenDeleted) {
    control->itemHeight();
    QPointer<TCVHeader> created = header();
    ASSERT_FALSE(created.isNull());
    delete control;
    control = nullptr;
    EXPECT_TRUE(created.isNull());
}

}  // namespace
}  // namespace corvane
