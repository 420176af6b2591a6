// The control as a screen reader reads it through Qt's accessibility
// interfaces: a table of cells under the columns' captions, each cell read as
// its plain text, the row's level and a cell's link in the description, the
// actions a cell offers, and the events of selection and expansion.
#include <QAccessible>
#include <QApplication>
#include <stdexcept>
#include <string>

#include "control_fixture.h"
#include "qt/listening_screen_reader.h"

namespace corvane {
namespace {

// Two brands, one with a model, under three columns. Audi starts collapsed, so the rows are Audi 0
// and BMW 1; once it is expanded A4 takes row 1 and BMW moves to row 2. Tests that pass row
// numbers to the helpers depend on this.
class ControlAccessibility : public ControlTest {
protected:
    ControlAccessibility() {
        // The captions carry markup so that the header names can be checked as plain text too.
        for (const auto& [caption, width] : std::vector<std::pair<const char*, int>>{
                 {"<B>Make</B>", 100}, {"CC", 50}, {"<I>Site</I> <FONT color=\"clred\">link</FONT>", 150}}) {
            TColumnItem& column = control->columns().Add();
            column.setHeader(caption);
            column.setWidth(width);
        }
        // The field between the two semicolons is empty: Audi has a cell in the CC column without
        // text, and its link stands in the third.
        audi = control->addRoot("<B>Audi</B>;;<A href=\"https://www.audi.com\">www</A>");
        a4 = control->addChild(audi, "<FONT color=\"clnavy\">A4</FONT>;1781;");
        // Four fields for three columns, with a link in the first and the third, so that one row
        // covers a surplus field and a first cell that has both a level and a link.
        bmw = control->addRoot(
            "<A href=\"https://www.bmw.com\">BMW</A>;1895;<A href=\"b\">x</A>;past the columns");
        // Qt's accessibility cache owns the interface, so the fixture keeps plain pointers and
        // deletes nothing.
        accessible = QAccessible::queryAccessibleInterface(control);
        tableInterface = accessible->tableInterface();
        // An exception ends the test here, where a fatal assertion could not be used: those return
        // from their function, which a constructor does not allow.
        if (!tableInterface) throw std::runtime_error("the control is no table");
    }

    QAccessibleTableInterface& table() const { return *tableInterface; }
    // Gives a reference, so callers need no null check; a missing cell throws and fails the test
    // with its row and column. A test that expects no cell calls cellAt itself.
    QAccessibleInterface& cell(int row, int column) const {
        QAccessibleInterface* found = table().cellAt(row, column);
        if (!found)
            throw std::runtime_error("no cell " + std::to_string(row) + ", " + std::to_string(column));
        return *found;
    }
    QString name(int row, int column) const { return cell(row, column).text(QAccessible::Name); }
    QString description(int row, int column) const {
        return cell(row, column).text(QAccessible::Description);
    }
    // The cell is looked up by its row at the time of the call, so after expanding or collapsing
    // the same numbers may reach another node.
    QAccessibleActionInterface& action(int row, int column) const {
        QAccessibleActionInterface* found = cell(row, column).actionInterface();
        if (!found) throw std::runtime_error("a cell without actions");
        return *found;
    }
    QStringList actions(int row, int column) const { return action(row, column).actionNames(); }

    // Both pointers lead to the same control: one sees it as a list of children, the other as rows
    // and columns.
    QAccessibleInterface* accessible = nullptr;
    QAccessibleTableInterface* tableInterface = nullptr;
    NodeId audi = NoNode, a4 = NoNode, bmw = NoNode;
};

// A cell per column, the separators gone, each cell its markup's plain text;
// fields past the last column are never shown and are not read.
TEST_F(ControlAccessibility, EachColumnIsACellReadAsItsPlainText) {
    EXPECT_EQ(table().columnCount(), 3);
    EXPECT_EQ(table().rowCount(), 2);
    const std::vector<std::vector<QString>> rows = {{"Audi", "", "www"}, {"BMW", "1895", "x"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(name(row, column), rows[row][column]) << row << ", " << column;
            QAccessibleTableCellInterface* cellInterface = cell(row, column).tableCellInterface();
            // Fatal, because the next lines use the pointer.
            ASSERT_NE(cellInterface, nullptr);
            EXPECT_EQ(cellInterface->rowIndex(), row);
            EXPECT_EQ(cellInterface->columnIndex(), column);
        }
    }
    EXPECT_EQ(table().cellAt(0, 3), nullptr) << "no cell past the last column";
    // A4 now takes row 1, which BMW held until here.
    control->setExpanded(audi, true);
    EXPECT_EQ(name(1, 0), "A4");
    EXPECT_EQ(name(1, 1), "1781");
    control->setNodeText(a4, "A4 <B>1.8T</B>;1781");
    EXPECT_EQ(name(1, 0), "A4 1.8T") << "names follow the node text";
}

// The children are the headers, then the cells row by row, as in a stock
// tree view of several columns.
TEST_F(ControlAccessibility, ChildrenAreTheHeadersThenTheCellsRowByRow) {
    // Three headers and two visible rows of three cells make 9; the collapsed A4 adds none.
    EXPECT_EQ(accessible->childCount(), 3 + 2 * 3);
    const QStringList headers = {"Make", "CC", "Site link"};
    for (int column = 0; column < 3; ++column) {
        QAccessibleInterface* header = accessible->child(column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), headers[column]);
        EXPECT_EQ(table().columnDescription(column), headers[column]);
        // The header found through the cell must be the very object that child() gave, not just
        // one of the same name.
        EXPECT_EQ(cell(1, column).tableCellInterface()->columnHeaderCells(),
                  QList<QAccessibleInterface*>{header});
        EXPECT_EQ(accessible->indexOfChild(header), column);
    }
    // A cell's child index is the headers, plus the row times the columns, plus the column: 3 + 1
    // * 3 + 2 = 8.
    EXPECT_EQ(accessible->child(3 + 3 + 2), table().cellAt(1, 2));
    EXPECT_EQ(accessible->indexOfChild(table().cellAt(1, 2)), 8);
    EXPECT_EQ(accessible->child(9), nullptr);
    EXPECT_EQ(cell(0, 0).role(), QAccessible::TreeItem);

    // Headers and cells both shrink: two headers and two rows of two cells make 6.
    control->columns().Delete(2);
    EXPECT_EQ(accessible->childCount(), 2 + 2 * 2) << "a column deleted";
    EXPECT_EQ(table().columnCount(), 2);
    control->columns().Clear();
    EXPECT_EQ(table().columnCount(), 1) << "without columns the whole first field is the one cell";
    EXPECT_EQ(accessible->childCount(), 2) << "and there is no header";
    EXPECT_EQ(name(0, 0), "Audi");
    EXPECT_TRUE(cell(0, 0).tableCellInterface()->columnHeaderCells().isEmpty());
}

// The first cell says the row's level, a link cell where it leads.
TEST_F(ControlAccessibility, DescriptionsGiveTheLevelAndTheLinkTarget) {
    // Rows are now Audi 0, A4 1 and BMW 2, as the table below counts them.
    control->setExpanded(audi, true);
    const struct {
        int row, column;
        const char* description;
    } cases[] = {
        {0, 0, "Level 1"},
        {0, 1, ""},
        {0, 2, "Link to https://www.audi.com"},
        {1, 0, "Level 2"},
        {2, 0, "Level 1, Link to https://www.bmw.com"},
        {2, 2, "Link to b"},
    };
    // Level and link are joined by a comma when a cell has both; a cell with neither, such as
    // Audi's CC cell, has an empty description.
    for (const auto& c : cases)
        EXPECT_EQ(description(c.row, c.column), c.description) << c.row << ", " << c.column;
}

// Only the first cell carries the expandable state, as in a stock tree view;
// every cell of the row is selected with it.
TEST_F(ControlAccessibility, StatesOfTheCells) {
    control->selectNode(bmw);
    for (int column = 0; column < 3; ++column) {
        const QAccessible::State audiState = cell(0, column).state();
        // The flags are bit fields, so bool() gives the comparison two values of one type.
        EXPECT_EQ(bool(audiState.expandable), column == 0) << column;
        EXPECT_EQ(bool(audiState.collapsed), column == 0) << column;
        EXPECT_FALSE(audiState.selected);
        EXPECT_TRUE(cell(1, column).state().selected) << column;
    }
    // One selected row counts as its three cells.
    EXPECT_EQ(table().selectedCells().size(), 3);
    EXPECT_EQ(table().selectedCellCount(), 3);
}

TEST_F(ControlAccessibility, CellsStandInTheirColumns) {
    showForm();
    // Cells give their rectangles in screen coordinates while the control measures in its
    // viewport, so the viewport's origin is added before comparing.
    const QPoint origin = control->viewport()->mapToGlobal(QPoint(0, 0));
    const QRect row = control->rowRect(bmw);
    const QRect second = cell(1, 1).rect();
    EXPECT_EQ(second.left(), origin.x() + control->ColumnLeft(1));
    EXPECT_EQ(second.top(), origin.y() + row.top());
    EXPECT_EQ(second.height(), row.height());
    const QPoint inside = second.center();
    EXPECT_EQ(accessible->childAt(inside.x(), inside.y()), table().cellAt(1, 1));
    const QRect first = cell(1, 0).rect();
    EXPECT_EQ(first.left(), origin.x() + control->indent()) << "the first cell starts after the indent";
    // QRect::right() is the last pixel inside, so cells that meet exactly differ by one here; the
    // check rules out an overlap.
    EXPECT_LE(first.right(), second.left());
}

// Expand and collapse for rows with children, activate for every row.
TEST_F(ControlAccessibility, CellsOfferExpandCollapseAndActivate) {
    // The lists are compared in order, so the order of the names is part of what is checked.
    const QStringList parent = {"expand", "collapse", "activate"};
    EXPECT_EQ(actions(0, 0), parent);
    EXPECT_EQ(actions(0, 2), parent) << "on every cell of the row";
    EXPECT_EQ(actions(1, 0), QStringList{"activate"}) << "BMW has no children";
    QAccessibleActionInterface& audiActions = action(0, 0);
    EXPECT_EQ(audiActions.keyBindingsForAction("expand"), QStringList{"Right"});
    EXPECT_EQ(audiActions.keyBindingsForAction("activate"), QStringList{"Return"});
    EXPECT_FALSE(audiActions.localizedActionName("collapse").isEmpty());
}

TEST_F(ControlAccessibility, ExpandAndCollapseOpenAndCloseTheNode) {
    // Taken from the second column, to show that a cell other than the first opens the node as
    // well.
    QAccessibleActionInterface& audiActions = action(0, 1);
    audiActions.doAction("expand");
    EXPECT_FALSE(control->isExpanded(audi)) << "actions run after the call that asked for them";
    // The action is queued, so each doAction needs the event loop to run before its effect can be
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(control->isExpanded(audi));
    EXPECT_EQ(table().rowCount(), 3);
    audiActions.doAction("expand");
    QApplication::processEvents();
    EXPECT_TRUE(control->isExpanded(audi)) << "expanding an expanded node leaves it";
    audiActions.doAction("collapse");
    QApplication::processEvents();
    EXPECT_FALSE(control->isExpanded(audi));
    // With Audi collapsed again, row 1 is BMW.
    action(1, 0).doAction("expand");
    QApplication::processEvents();
    EXPECT_FALSE(control->isExpanded(bmw)) << "a node without children offers no expand";
}

// Activating a cell does what Enter does on its row: select it and click its
// first link, whichever cell was activated.
TEST_F(ControlAccessibility, ActivateSelectsTheRowAndDoesWhatEnterDoes) {
    AnchorLog log;
    log.attach(*control);
    // This cell is the empty one; the link that gets clicked is in the third column.
    action(0, 1).doAction("activate");
    QApplication::processEvents();
    EXPECT_EQ(control->selectedNode(), audi);
    EXPECT_EQ(log.events, (std::vector<SeenAnchor>{{"click", audi, "https://www.audi.com"}}));
    // Brings A4 to row 1 for the second half.
    control->setExpanded(audi, true);
    log.events.clear();
    action(1, 2).doAction("activate");
    QApplication::processEvents();
    EXPECT_EQ(control->selectedNode(), a4);
    EXPECT_TRUE(log.events.empty()) << "A4's row has no link";
}

// With a screen reader listening: the row left and the row entered, and the
// first cell's expanded state.
class ControlAccessibilityEvents : public ControlAccessibility {
protected:
    // The base constructor runs first, so the columns and nodes are in place before the reader
    // starts to listen and their setup leaves no events in its list.
    ControlAccessibilityEvents() : reader(control) {}

    ListeningScreenReader reader;
};

TEST_F(ControlAccessibilityEvents, SelectionMovingDeselectsTheRowLeft) {
    control->selectNode(audi);
    // Drops what the first selection sent, so that the two events counted below come from the move
    // alone.
    reader.events.clear();
    control->selectNode(bmw);
    ASSERT_EQ(reader.events.size(), 2u);
    EXPECT_EQ(reader.events[0].type, QAccessible::SelectionRemove);
    EXPECT_EQ(reader.events[0].child, 3 + 0) << "Audi's first cell, after the headers";
    EXPECT_EQ(reader.events[1].type, QAccessible::SelectionAdd);
    EXPECT_EQ(reader.events[1].child, 3 + 3) << "BMW's first cell";
}

TEST_F(ControlAccessibilityEvents, ExpandingChangesTheFirstCellsExpandedState) {
    control->setExpanded(audi, true);
    // Expanding may send events of other types as well, so just the state changes are counted.
    const std::vector<SentEvent> states = reader.ofType(QAccessible::StateChanged);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].child, 3 + 0);
    // changedStates tells which flags changed, not their new value; the next line reads the value
    // from the cell.
    EXPECT_TRUE(states[0].changedStates.expanded);
    EXPECT_TRUE(accessible->child(3)->state().expanded);
}

// Removed columns take their cells and headers with them.
TEST_F(ControlAccessibilityEvents, CellsOfARemovedColumnGo) {
    // Ids are taken instead of pointers because the interfaces may be gone after the deletion;
    // looking up an id that is no longer registered gives null, where an old pointer would dangle.
    const QAccessible::Id lastCell = QAccessible::uniqueId(&cell(0, 2));
    const QAccessible::Id lastHeader = QAccessible::uniqueId(accessible->child(2));
    const QAccessible::Id kept = QAccessible::uniqueId(&cell(0, 1));
    control->columns().Delete(2);
    EXPECT_EQ(QAccessible::accessibleInterface(lastCell), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(lastHeader), nullptr);
    // The cell of a column that stays keeps its id and its object, so what a screen reader
    // remembers of it remains valid.
    EXPECT_EQ(QAccessible::accessibleInterface(kept), table().cellAt(0, 1));
}

}  // namespace
}  // namespace corvane
