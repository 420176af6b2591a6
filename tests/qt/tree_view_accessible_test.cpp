// The tree view as assistive technology sees it: the interfaces Qt's
// accessibility bridge reads (the tree, its rows, their names, states, levels
// and places on screen) and the events the view sends when its selection,
// focus and rows change.
#include "corvane/qt/tree_view_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "car_tree.h"
#include "corvane/qt/tree_cell_accessible.h"
#include "listening_screen_reader.h"

namespace corvane {
namespace {

// A subclass with its own plain text, as the control is: names must come
// through the hook, and the subclass must get the tree's interface.
class PlainTree : public TreeViewBase {
    Q_OBJECT

protected:
    // The prefix makes the hook visible: a name read straight from the model would be "Audi" and
    // not "plain:Audi".
    std::string displayText(NodeId node) const override { return "plain:" + TreeViewBase::displayText(node); }
};

// Keeps the selection and focus events in the order they were sent, as pairs a test can compare in
// one go, and drops the rest, such as table and state changes. The filter looks at the type only;
// the number is the child index the event carried.
std::vector<std::pair<QAccessible::Event, int>> RowEvents(const std::vector<SentEvent>& events) {
    std::vector<std::pair<QAccessible::Event, int>> rows;
    for (const SentEvent& event : events) {
        if (event.type == QAccessible::SelectionAdd || event.type == QAccessible::SelectionRemove ||
            event.type == QAccessible::Focus)
            rows.emplace_back(event.type, event.child);
    }
    return rows;
}

// Each test starts with three collapsed roots, Audi, BMW and Citroen in rows 0 to 2, nothing
// selected and no focus in the tree. The children come into view as tests expand or select nodes,
// so the row numbers in a test depend on what it has opened so far.
class TreeViewAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All eight rows at 16 pixels take 128, so the fully opened car tree fits in the view and
        // none of its rows is off screen.
        tree.resize(300, 200);
        // Away from the screen's corner, so that screen and view coordinates differ and a
        // forgotten translation shows.
        tree.move(120, 80);
        tree.setItemHeight(16);
        const CarTree cars(tree);
        // The helper object ends with SetUp, so the node ids are copied out into the fixture. Both
        // lists must name them in the same order, since std::tie assigns by position.
        std::tie(audi, a4, a6, bmw, three, five, touring, citroen) = std::tie(
            cars.audi, cars.a4, cars.a6, cars.bmw, cars.three, cars.five, cars.touring, cars.citroen);
        tree.show();
        // Places on screen and what is scrolled into view can be relied on only once the window is
        // really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
        // The only focusable widget of an active window takes the focus; the
        // tests give it when they want it.
        tree.clearFocus();
        // Qt keeps the interface in its own cache, one for the widget, and removes it with the
        // widget. The tests only borrow the pointer and must not delete it.
        accessible = QAccessible::queryAccessibleInterface(&tree);
        ASSERT_NE(accessible, nullptr);
    }

    // A widget has the focus only in the active window, and activation arrives later from the
    // window system, so it is waited for before setFocus.
    void focusTree() {
        tree.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
        tree.setFocus();
        ASSERT_TRUE(tree.hasFocus());
    }

    // Reads the names as a client would, through the child interfaces, so calling it also creates
    // an interface for each visible row.
    std::vector<QString> names() const {
        std::vector<QString> texts;
        for (int row = 0; row < accessible->childCount(); ++row) {
            texts.push_back(accessible->child(row)->text(QAccessible::Name));
        }
        return texts;
    }

    PlainTree tree;
    QAccessibleInterface* accessible = nullptr;
    NodeId audi, a4, a6, bmw, three, five, touring, citroen;
};

// Expanding Audi adds A4 and A6 and gives five rows. Selecting touring opens BMW and, inside it,
// 5, which adds three more and makes eight. Indexes run from 0, so with three rows both -1 and 3
// must give null.
TEST_F(TreeViewAccessibleTest, IsATreeWhoseChildrenAreTheVisibleRows) {
    EXPECT_EQ(accessible->role(), QAccessible::Tree);
    EXPECT_EQ(names(), (std::vector<QString>{"plain:Audi", "plain:BMW", "plain:Citroen"}));
    tree.setExpanded(audi, true);
    EXPECT_EQ(names(),
              (std::vector<QString>{"plain:Audi", "plain:A4", "plain:A6", "plain:BMW", "plain:Citroen"}));
    tree.selectNode(touring);
    EXPECT_EQ(accessible->childCount(), 8);
    tree.collapseAll();
    EXPECT_EQ(names(), (std::vector<QString>{"plain:Audi", "plain:BMW", "plain:Citroen"}));
    EXPECT_EQ(accessible->child(0)->role(), QAccessible::TreeItem);
    EXPECT_EQ(accessible->child(-1), nullptr);
    EXPECT_EQ(accessible->child(3), nullptr) << "past the last row";
}

TEST_F(TreeViewAccessibleTest, NameFollowsTheNodeText) {
    // The interface is taken before the rename on purpose: the name must be read when asked for,
    // not kept from when the row was made.
    QAccessibleInterface* row = accessible->child(1);
    tree.model().setText(bmw, "Bayern");
    EXPECT_EQ(row->text(QAccessible::Name), "plain:Bayern");
}

TEST_F(TreeViewAccessibleTest, RowsAreMadeOnceAndFindTheirIndexAgain) {
    QAccessibleInterface* citroenRow = accessible->child(2);
    for (int row = 0; row < accessible->childCount(); ++row) {
        EXPECT_EQ(accessible->child(row), accessible->child(row)) << "row " << row;
        EXPECT_EQ(accessible->indexOfChild(accessible->child(row)), row);
    }
    // Rows above Citroen come: its interface stays and knows its new index.
    tree.setExpanded(audi, true);
    tree.setExpanded(bmw, true);
    // Audi and BMW bring two rows each, since 5 stays closed and hides touring, so Citroen moves
    // from 2 to 6.
    EXPECT_EQ(accessible->indexOfChild(citroenRow), 6);
    EXPECT_EQ(accessible->child(6), citroenRow);
    EXPECT_EQ(citroenRow->tableCellInterface()->rowIndex(), 6);

    // A row of another tree, the tree itself and null are not children of this one; each must give
    // -1 and not be taken for a row.
    PlainTree other;
    other.model().addRoot("elsewhere");
    EXPECT_EQ(accessible->indexOfChild(QAccessible::queryAccessibleInterface(&other)->child(0)), -1);
    EXPECT_EQ(accessible->indexOfChild(accessible), -1);
    EXPECT_EQ(accessible->indexOfChild(nullptr), -1);
}

// Selecting touring opens the nodes above it, so all eight rows show. Level counts from 1 at the
// roots, which puts touring at 3. A row with children is either expanded or collapsed, while a
// leaf such as A4 reports neither.
TEST_F(TreeViewAccessibleTest, RowStatesAndLevels) {
    tree.setExpanded(audi, true);
    tree.selectNode(touring);
    // Rows: Audi, A4, A6, BMW, 3, 5, touring, Citroen.
    struct Case {
        int row;
        bool selected, expandable, expanded;
        const char* level;
    };
    const Case cases[] = {
        {0, false, true, true, "Level 1"},   {1, false, false, false, "Level 2"},
        {3, false, true, true, "Level 1"},   {4, false, false, false, "Level 2"},
        {5, false, true, true, "Level 2"},   {6, true, false, false, "Level 3"},
        {7, false, false, false, "Level 1"},
    };
    for (const Case& expected : cases) {
        QAccessibleInterface* row = accessible->child(expected.row);
        const QAccessible::State state = row->state();
        EXPECT_TRUE(state.selectable && state.focusable) << "row " << expected.row;
        // The states are one-bit fields, so bool() makes them comparable with the expected values.
        EXPECT_EQ(bool(state.selected), expected.selected) << "row " << expected.row;
        EXPECT_EQ(bool(state.expandable), expected.expandable) << "row " << expected.row;
        EXPECT_EQ(bool(state.expanded), expected.expanded) << "row " << expected.row;
        EXPECT_EQ(bool(state.collapsed), expected.expandable && !expected.expanded) << "row " << expected.row;
        EXPECT_FALSE(state.focused) << "the view has no focus yet";
        EXPECT_FALSE(state.offscreen) << "row " << expected.row;
        EXPECT_EQ(row->text(QAccessible::Description), expected.level);
    }
    // Closing 5 hides the selected touring. The selection must not stay on a hidden row, so it
    // goes to the row that was closed.
    tree.setExpanded(five, false);
    EXPECT_TRUE(accessible->child(5)->state().collapsed) << "collapsing moved the selection to 5";
    EXPECT_TRUE(accessible->child(5)->state().selected);
}

// A row counts as focused only when it is selected and the view has the focus, so selection alone
// must leave both the state and focusChild empty.
TEST_F(TreeViewAccessibleTest, TheSelectedRowIsFocusedWhileTheViewHasFocus) {
    tree.selectNode(bmw);
    ASSERT_FALSE(accessible->child(1)->state().focused);
    EXPECT_EQ(accessible->focusChild(), nullptr);
    focusTree();
    EXPECT_TRUE(accessible->child(1)->state().focused);
    EXPECT_FALSE(accessible->child(0)->state().focused);
    EXPECT_EQ(accessible->focusChild(), accessible->child(1));
}

TEST_F(TreeViewAccessibleTest, RowRectangleIsTheRowOnScreen) {
    const QPoint origin = tree.viewport()->mapToGlobal(QPoint(0, 0));
    ASSERT_NE(origin, QPoint(0, 0)) << "the window is moved, so screen and view coordinates differ";
    // rowRect is given in the coordinates of the viewport; adding the viewport's origin on screen
    // gives what the interface must report.
    const QRect bmwRow = tree.rowRect(bmw);
    EXPECT_EQ(accessible->child(1)->rect(), bmwRow.translated(origin));

    // Forty more roots: the view scrolls to the last, Audi leaves the view.
    for (int i = 0; i < 40; ++i) tree.model().addRoot("more");
    // Three roots and forty more make 43 rows, so the last index is 42. At 16 pixels each they
    // take 688, far more than the view's 200, so selecting the last row has to scroll.
    tree.selectNode(tree.nodeAtRow(42));
    QAccessibleInterface* audiRow = accessible->child(0);
    EXPECT_TRUE(audiRow->rect().isEmpty());
    EXPECT_TRUE(audiRow->state().offscreen);
    QAccessibleInterface* lastRow = accessible->child(42);
    EXPECT_EQ(lastRow->rect(), tree.rowRect(tree.nodeAtRow(42)).translated(origin));
    EXPECT_FALSE(lastRow->state().offscreen);
}

TEST_F(TreeViewAccessibleTest, ChildAtFindsTheRowUnderAScreenPoint) {
    const QPoint origin = tree.viewport()->mapToGlobal(QPoint(0, 0));
    // Rows are 16 pixels high, so 24 is the middle of row 1. The three rows end at 48, which
    // leaves 56 below the last one.
    EXPECT_EQ(accessible->childAt(origin.x() + 150, origin.y() + 16 + 8), accessible->child(1));
    EXPECT_EQ(accessible->childAt(origin.x() + 150, origin.y() + 3 * 16 + 8), nullptr)
        << "below the last row";
    EXPECT_EQ(accessible->childAt(origin.x() - 5, origin.y() + 8), nullptr) << "left of the view";
}

TEST_F(TreeViewAccessibleTest, IsATableOfOneColumn) {
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->cellAt(1, 0), accessible->child(1));
    EXPECT_EQ(table->cellAt(1, 1), nullptr);
    EXPECT_TRUE(table->selectedRows().isEmpty());
    EXPECT_EQ(table->selectedCellCount(), 0);

    // Selecting through the table interface must change the selection of the view itself, not only
    // what the interface reports. With three rows, row 3 must be refused.
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(tree.selectedNode(), citroen);
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{accessible->child(2)});
    EXPECT_TRUE(table->isRowSelected(2));
    EXPECT_FALSE(table->isRowSelected(1));
    EXPECT_FALSE(table->selectRow(3)) << "no such row";

    QAccessibleTableCellInterface* cell = accessible->child(2)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 2);
    EXPECT_EQ(cell->columnIndex(), 0);
    EXPECT_TRUE(cell->isSelected());
    // The cell leads back to the same interface object the test began with, not to a second one
    // for the same tree.
    EXPECT_EQ(cell->table(), accessible);
}

TEST(TreeViewAccessibleLifetime, RowInterfacesDieWithTheirView) {
    // The count covers the cells of all trees, so the test compares with what was alive before and
    // not with zero.
    const std::size_t before = TreeCellAccessible::aliveCount();
    auto tree = std::make_unique<PlainTree>();
    for (int i = 0; i < 5; ++i) tree->model().addRoot("row");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tree.get());
    for (int row = 0; row < 5; ++row) ASSERT_NE(accessible->child(row), nullptr);
    EXPECT_EQ(TreeCellAccessible::aliveCount(), before + 5);
    // The row interfaces are made for the view and must go with it; one left behind would still
    // refer to a destroyed tree.
    tree.reset();
    EXPECT_EQ(TreeCellAccessible::aliveCount(), before);
}

// A row's interface is made when child() first asks for it, not when the tree is filled or its
// rows are counted. The count of a million leaves the number alive unchanged, the first request
// for row 500000 adds one, and the second finds the same one again.
TEST(TreeViewAccessibleLifetime, MillionRowsMakeOnlyTheInterfacesAskedFor) {
    PlainTree tree;
    tree.resize(300, 200);
    // Between beginUpdate and endUpdate the million additions count as one change to the model, so
    // the view need not react to each.
    tree.model().beginUpdate();
    for (int i = 0; i < 1000000; ++i) tree.model().addRoot(std::to_string(i));
    tree.model().endUpdate();
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    const std::size_t before = TreeCellAccessible::aliveCount();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&tree);
    EXPECT_EQ(accessible->childCount(), 1000000);
    EXPECT_EQ(TreeCellAccessible::aliveCount(), before);
    QAccessibleInterface* middle = accessible->child(500000);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->text(QAccessible::Name), "plain:500000");
    EXPECT_EQ(accessible->child(500000), middle);
    EXPECT_EQ(TreeCellAccessible::aliveCount(), before + 1);
    EXPECT_EQ(accessible->indexOfChild(middle), 500000);
    EXPECT_TRUE(middle->state().offscreen);
}

// The keys select Audi, open it and close it again, and then a root is added. These are changes a
// screen reader would be told about, but with nobody listening no row interface may be created for
// them. That Audi ends up selected shows that the keys did reach the tree.
TEST_F(TreeViewAccessibleTest, NothingIsMadeForAnnouncementsWhileAccessibilityIsOff) {
    ASSERT_FALSE(QAccessible::isActive());
    const std::size_t before = TreeCellAccessible::aliveCount();
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Right);
    QTest::keyClick(&tree, Qt::Key_Left);
    tree.model().addRoot("Dacia");
    EXPECT_EQ(tree.selectedNode(), audi);
    EXPECT_EQ(TreeCellAccessible::aliveCount(), before);
}

// The same tree with a screen reader listening.
class TreeViewAccessibleEventsTest : public TreeViewAccessibleTest {
protected:
    void SetUp() override {
        TreeViewAccessibleTest::SetUp();
        // Listening starts only after the tree is filled and shown, so the events of setting it up
        // are not recorded.
        reader.emplace(&tree);
    }
    // The reader goes first, while the tree it was made for still exists.
    void TearDown() override { reader.reset(); }

    std::optional<ListeningScreenReader> reader;
};

TEST_F(TreeViewAccessibleEventsTest, KeyboardMovesAnnounceTheSelectedAndFocusedRow) {
    focusTree();
    // Drops the events sent as the view took the focus, so the list holds only what the keys
    // cause.
    reader->events.clear();
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Down);
    using Row = std::pair<QAccessible::Event, int>;
    EXPECT_EQ(RowEvents(reader->events), (std::vector<Row>{{QAccessible::SelectionAdd, 0},
                                                           {QAccessible::Focus, 0},
                                                           {QAccessible::SelectionRemove, 0},
                                                           {QAccessible::SelectionAdd, 1},
                                                           {QAccessible::Focus, 1},
                                                           {QAccessible::SelectionRemove, 1},
                                                           {QAccessible::SelectionAdd, 2},
                                                           {QAccessible::Focus, 2}}))
        << "the row left is deselected first; the fourth Down stays on the last row and says nothing";
}

// Screen readers follow focus events, so one sent here would draw the user away from the widget
// that really has the focus.
TEST_F(TreeViewAccessibleEventsTest, SelectionWithoutFocusIsNotAFocusChange) {
    ASSERT_FALSE(tree.hasFocus());
    tree.selectNode(citroen);
    using Row = std::pair<QAccessible::Event, int>;
    EXPECT_EQ(RowEvents(reader->events), (std::vector<Row>{{QAccessible::SelectionAdd, 2}}));
}

// A client hears each event with the state of the cell it names: the row
// left reads as no longer selected, the row entered as selected.
TEST_F(TreeViewAccessibleEventsTest, TheRowLeftReadsDeselectedAndTheRowEnteredSelected) {
    tree.selectNode(bmw);
    struct Read {
        QAccessible::Event type;
        int child;
        bool selected;
    };
    std::vector<Read> read;
    // The callback runs while the event is being sent, so it reads the state a client would find
    // at that moment. Read after selectNode returns, the states would be right even if the events
    // had gone out too early.
    reader->onEvent = [&read](QAccessibleEvent* event) {
        if (event->type() != QAccessible::SelectionAdd && event->type() != QAccessible::SelectionRemove)
            return;
        read.push_back({event->type(), event->child(), bool(event->accessibleInterface()->state().selected)});
    };
    tree.selectNode(citroen);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].type, QAccessible::SelectionRemove);
    EXPECT_EQ(read[0].child, 1);
    EXPECT_FALSE(read[0].selected);
    EXPECT_EQ(read[1].type, QAccessible::SelectionAdd);
    EXPECT_EQ(read[1].child, 2);
    EXPECT_TRUE(read[1].selected);

    tree.setExpanded(bmw, true);
    tree.selectNode(five);
    // Forgets the events of selecting 5, so that only those of the collapse are judged.
    read.clear();
    tree.setExpanded(bmw, false);
    ASSERT_EQ(read.size(), 1u) << "the row of 5 is gone; BMW takes the selection";
    EXPECT_EQ(read[0].type, QAccessible::SelectionAdd);
    EXPECT_EQ(read[0].child, 1);
}

// The row is selected and the focus taken away before recording starts, so the events come from
// the focus entering alone. The last one counts, because a client stays with the focus it heard of
// last.
TEST_F(TreeViewAccessibleEventsTest, FocusEnteringTheViewLandsOnTheSelectedRow) {
    tree.selectNode(bmw);
    focusTree();
    tree.clearFocus();
    reader->events.clear();
    tree.setFocus();
    QApplication::processEvents();
    const std::vector<SentEvent> focus = reader->ofType(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().child, 1) << "the row comes after the view's own focus event";
}

// The cases build on each other: Left closes what Right opened. BMW is row 1, so its two children
// are rows 2 and 3 both when they come and when they go; touring is not among them, as 5 stays
// closed.
TEST_F(TreeViewAccessibleEventsTest, ExpandingAndCollapsingAnnounceRowsAndState) {
    focusTree();
    tree.selectNode(bmw);
    struct Case {
        Qt::Key key;
        QAccessibleTableModelChangeEvent::ModelChangeType change;
        bool expanded;
    };
    const Case cases[] = {{Qt::Key_Right, QAccessibleTableModelChangeEvent::RowsInserted, true},
                          {Qt::Key_Left, QAccessibleTableModelChangeEvent::RowsRemoved, false}};
    for (const Case& expected : cases) {
        reader->events.clear();
        QTest::keyClick(&tree, expected.key);
        const std::vector<SentEvent> changes = reader->ofType(QAccessible::TableModelChanged);
        ASSERT_EQ(changes.size(), 1u) << expected.key;
        EXPECT_EQ(changes[0].change, expected.change);
        EXPECT_EQ(changes[0].firstRow, 2) << "the rows of 3 and 5, after BMW";
        EXPECT_EQ(changes[0].lastRow, 3);
        const std::vector<SentEvent> states = reader->ofType(QAccessible::StateChanged);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].child, 1);
        // Opening or closing turns one of the two flags on and the other off, so the event must
        // name both as changed.
        EXPECT_TRUE(states[0].changedStates.expanded && states[0].changedStates.collapsed);
        EXPECT_EQ(bool(accessible->child(1)->state().expanded), expected.expanded);
    }
}

TEST_F(TreeViewAccessibleEventsTest, HiddenRowsLoseTheirInterfacesAndShownRowsKeepThem) {
    struct Case {
        const char* how;
        // A plain function pointer is enough, since the lambdas capture nothing and get the tree
        // and the node as arguments.
        void (*hide)(PlainTree& tree, NodeId bmw);
    };
    const Case cases[] = {
        {"collapsing BMW", [](PlainTree& view, NodeId node) { view.setExpanded(node, false); }},
        {"collapsing all", [](PlainTree& view, NodeId) { view.collapseAll(); }},
    };
    for (const Case& hiding : cases) {
        // Opened again for each case, because the case before has closed it.
        tree.setExpanded(bmw, true);
        tree.setExpanded(five, true);
        // Rows: Audi, BMW, 3, 5, touring, Citroen.
        QAccessibleInterface* citroenRow = accessible->child(5);
        QAccessibleInterface* bmwRow = accessible->child(1);
        // Ids are kept and not pointers, because the interfaces are expected to be destroyed and
        // their pointers could not be used afterwards. Qt returns null for an id whose interface
        // is gone.
        const QAccessible::Id hiddenIds[] = {QAccessible::uniqueId(accessible->child(2)),
                                             QAccessible::uniqueId(accessible->child(3)),
                                             QAccessible::uniqueId(accessible->child(4))};
        const std::size_t before = TreeCellAccessible::aliveCount();
        hiding.hide(tree, bmw);
        for (QAccessible::Id id : hiddenIds) {
            EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << hiding.how;
        }
        // Exactly the three hidden rows may go. Citroen keeps its interface while its index falls
        // from 5 to 2.
        EXPECT_EQ(TreeCellAccessible::aliveCount(), before - 3) << hiding.how;
        EXPECT_EQ(accessible->child(1), bmwRow) << hiding.how;
        EXPECT_EQ(accessible->child(2), citroenRow) << hiding.how;
        EXPECT_EQ(accessible->indexOfChild(citroenRow), 2) << hiding.how;
    }
}

TEST_F(TreeViewAccessibleEventsTest, ClearingInABatchDropsEveryRowBeforeIdsAreReused) {
    // Asking for the child creates Audi's interface, which has to exist for the test to show that
    // it is dropped.
    const QAccessible::Id audiId = QAccessible::uniqueId(accessible->child(0));
    reader->events.clear();
    tree.model().beginUpdate();
    tree.model().clear();
    const NodeId zeta = tree.model().addRoot("Zeta");
    tree.model().endUpdate();
    // The test depends on this reuse of the id: an interface kept for the old node would otherwise
    // be found again and taken for the row of the new one.
    ASSERT_EQ(zeta, audi) << "the new node has the old one's id";
    EXPECT_EQ(QAccessible::accessibleInterface(audiId), nullptr);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), "plain:Zeta");
    const std::vector<SentEvent> changes = reader->ofType(QAccessible::TableModelChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().change, QAccessibleTableModelChangeEvent::ModelReset);
}

}  // namespace
}  // namespace corvane

#include "tree_view_accessible_test.moc"
