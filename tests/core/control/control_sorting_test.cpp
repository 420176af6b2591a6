// Sorting through the control's core: children put in order by a column's
// cells or by the program's comparison, the tree kept sorted by a column as
// nodes come and change, and the header's clicks that sort.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/control/fixed_host.h"
#include "core/temporary_folder.h"
#include "corvane/core/control/header_sections.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/fixed_canvas.h"

namespace corvane {
namespace {

// Columns 100, 50 and 50.
class ControlSorting : public testing::Test {
protected:
    ControlSorting() {
        for (int width : {100, 50, 50}) host.columns().Add().setWidth(width);
    }

    // The nodes by their texts, children in brackets: "b;3[q;1 p;2] c;2".
    std::string brackets(NodeId parent = NoNode) const {
        // Depth-first walk in sibling order. NoNode as parent starts at the first root, so one
        // call without arguments gives the whole tree. A leaf gets no brackets, and the texts are
        // the stored ones, tags and entities included.
        std::string out;
        for (NodeId node = parent == NoNode ? host.firstRoot() : host.firstChild(parent); node != NoNode;
             node = host.nextSibling(node)) {
            if (!out.empty()) out += ' ';
            out += host.nodeText(node);
            if (host.childCount(node) != 0) out += "[" + brackets(node) + "]";
        }
        return out;
    }

    // b;3[q;1 p;2] A;10[z;9[n2 n10 N1] y;10] c;2, the nodes by their first cells.
    void addCars() {
        // A test may clear the nodes and build the cars again, so ids left from the round before
        // must go before new ones are looked up.
        named.clear();
        // NoNode as the second argument names no sibling to stand before, so without a sort column
        // the node goes to the end. Parents have to be added before their children, since named.at
        // throws for a name not there yet.
        const auto add = [this](const char* parent, const std::string& text) {
            const NodeId node = host.insertNode(parent ? named.at(parent) : NoNode, NoNode, text);
            // "b;3" is filed under "b". A text without ';' makes find return npos, and substr then
            // takes it whole, so "n2" is filed under "n2".
            named[text.substr(0, text.find(';'))] = node;
        };
        add(nullptr, "b;3");
        add("b", "q;1");
        add("b", "p;2");
        add(nullptr, "A;10");
        add("A", "z;9");
        // Out of order on purpose. Natural order without regard to case gives N1 n2 n10, a plain
        // character comparison would put n10 before n2, and none of the three has a second cell,
        // so a sort by column 1 must leave them as they are.
        for (const char* text : {"n2", "n10", "N1"}) add("z", text);
        add("A", "y;10");
        add(nullptr, "c;2");
    }

    FixedHost host;
    // Node ids by first cell. An entry outlives its node: deleting a node from the host leaves its
    // id here, which is how a test gets hold of a dead one.
    std::map<std::string, NodeId> named;
};

// Each row sorts a fresh tree once. Column 1 compares as numbers, 2 before 3 before 10, while
// column 7 is past every node's cells, so all keys tie and even a recursive descending sort
// changes nothing. A sort of "c", which has no children, is accepted and does nothing.
TEST_F(ControlSorting, SortsTheChildrenOfTheRootsOrOfANodeByAColumn) {
    struct Case {
        const char* parent;  // nullptr for the roots
        int column;
        SortOrder order;
        bool recursive;
        const char* sorted;
    };
    const auto Up = SortOrder::Ascending;
    const auto Down = SortOrder::Descending;
    const Case cases[] = {
        {nullptr, 0, Up, false, "A;10[z;9[n2 n10 N1] y;10] b;3[q;1 p;2] c;2"},
        {nullptr, 0, Up, true, "A;10[y;10 z;9[N1 n2 n10]] b;3[p;2 q;1] c;2"},
        {nullptr, 0, Down, true, "c;2 b;3[q;1 p;2] A;10[z;9[n10 n2 N1] y;10]"},
        {nullptr, 1, Up, true, "c;2 b;3[q;1 p;2] A;10[z;9[n2 n10 N1] y;10]"},
        {nullptr, 1, Down, true, "A;10[y;10 z;9[n2 n10 N1]] b;3[p;2 q;1] c;2"},
        {"A", 1, Down, false, "b;3[q;1 p;2] A;10[y;10 z;9[n2 n10 N1]] c;2"},
        {"A", 0, Up, true, "b;3[q;1 p;2] A;10[y;10 z;9[N1 n2 n10]] c;2"},
        {"z", 0, Down, false, "b;3[q;1 p;2] A;10[z;9[n10 n2 N1] y;10] c;2"},
        {"c", 0, Up, true, "b;3[q;1 p;2] A;10[z;9[n2 n10 N1] y;10] c;2"},
        {nullptr, 7, Down, true, "b;3[q;1 p;2] A;10[z;9[n2 n10 N1] y;10] c;2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.parent ? c.parent : "roots") << ", column " << c.column
                     << (c.order == Up ? " up" : " down") << (c.recursive ? ", recursive" : ""));
        // The sort works in place, so without a rebuild each case would start from the order the
        // last one left.
        host.clearNodes();
        addCars();
        host.sortChildren(c.parent ? named.at(c.parent) : NoNode, c.column, c.order, c.recursive);
        EXPECT_EQ(brackets(), c.sorted);
        EXPECT_EQ(host.sortColumn(), -1) << "a sort once does not keep the tree sorted";
    }
}

// The cells as they read: tags left out, entities decoded, the control's
// separator, nothing past the last field; equal keys keep their order, in
// both directions.
TEST_F(ControlSorting, ComparesTheCellsAsTheyReadInNaturalOrder) {
    // The rows hold ';' inside their entities and '|' between their cells, so the expected orders
    // come out only if the sort cuts cells at the separator set here.
    host.setSeparator("|");
    for (const char* text : {"r1|<B>car 10</B>", "r2|Car 9", "r3|&amp;", "r4", "r5|CAR 9|zzz",
                             "r6|<I>b</I>ee", "r7|&QUOT;car"}) {
        host.addRoot(text);
    }
    // The keys in order are the empty one of r4, a quotation mark, an ampersand, "bee", "Car 9",
    // "CAR 9" and "car 10". The two nines are equal without regard to case, so r2 stays before r5,
    // and 9 comes before 10 as a number.
    host.sortChildren(NoNode, 1, SortOrder::Ascending, false);
    EXPECT_EQ(brackets(), "r4 r7|&QUOT;car r3|&amp; r6|<I>b</I>ee r2|Car 9 r5|CAR 9|zzz r1|<B>car 10</B>");
    // Descending is not the ascending result read backwards: r2 still stands before r5, because
    // equal keys are not turned round.
    host.sortChildren(NoNode, 1, SortOrder::Descending, false);
    EXPECT_EQ(brackets(), "r1|<B>car 10</B> r2|Car 9 r5|CAR 9|zzz r6|<I>b</I>ee r3|&amp; r7|&QUOT;car r4");
    host.sortChildren(NoNode, 2, SortOrder::Descending, false);
    EXPECT_EQ(brackets(), "r5|CAR 9|zzz r1|<B>car 10</B> r2|Car 9 r6|<I>b</I>ee r3|&amp; r7|&QUOT;car r4")
        << "only r5 has a third cell; the others tie and keep their order";
}

// The program's comparison, stable, sees siblings only; one that throws
// changes nothing.
TEST_F(ControlSorting, SortsInTheProgramsOrderKeepingEqualNodesInTheirOrder) {
    addCars();
    const auto byLength = [this](NodeId a, NodeId b) {
        // Checked inside the comparison, so a sort that ever compared nodes of different parents
        // would fail here, whatever order came out.
        EXPECT_EQ(host.parentNode(a), host.parentNode(b));
        return host.nodeText(a).size() < host.nodeText(b).size();
    };
    host.sortChildren(named.at("A"), byLength, false);
    EXPECT_EQ(brackets(), "b;3[q;1 p;2] A;10[z;9[n2 n10 N1] y;10] c;2");
    // The lengths are 2, 3 and 2, so N1 passes n10 but stays behind n2, its equal.
    host.sortChildren(named.at("z"), byLength, false);
    EXPECT_EQ(brackets(), "b;3[q;1 p;2] A;10[z;9[n2 N1 n10] y;10] c;2");
    const auto longerFirst = [this](NodeId a, NodeId b) {
        return host.nodeText(a).size() > host.nodeText(b).size();
    };
    // Recursive from the roots: "A;10" has four characters against three for the other roots and
    // moves first, and "y;10" passes "z;9" in the same way. b's children are equally long and
    // stay.
    host.sortChildren(NoNode, longerFirst, true);
    EXPECT_EQ(brackets(), "A;10[y;10 z;9[n10 n2 N1]] b;3[q;1 p;2] c;2");

    int compared = 0;
    // The three roots alone take at least two comparisons and the lists below them take more, so a
    // recursive sort surely reaches the third. Lists already put in order by then must not show in
    // the tree either.
    const auto failing = [&compared](NodeId, NodeId) -> bool {
        if (++compared == 3) throw std::runtime_error("no order");
        return true;
    };
    EXPECT_THROW(host.sortChildren(NoNode, failing, true), std::runtime_error);
    EXPECT_EQ(brackets(), "A;10[y;10 z;9[n10 n2 N1]] b;3[q;1 p;2] c;2");
}

TEST_F(ControlSorting, ADeadParentAndANegativeColumnAreRefused) {
    addCars();
    // Taken before the delete; the id then names no node and is what the calls below pass as the
    // parent.
    const NodeId dead = named.at("q");
    host.deleteNode(dead);
    const std::string before = brackets();
    const auto any = [](NodeId a, NodeId b) { return a > b; };
    const std::vector<std::function<void()>> deadCalls = {
        [&] { host.sortChildren(dead, 0, SortOrder::Ascending, false); },
        [&] { host.sortChildren(dead, any, true); },
        [&] { host.sortChildren(NoNode - 1, 0, SortOrder::Descending, true); },
    };
    for (const auto& call : deadCalls) {
        EXPECT_THROW(call(), std::invalid_argument);
        EXPECT_EQ(brackets(), before);
    }
    // Here -1 is refused as well, although setSortColumn takes it as "no sort column"; for the
    // setter the first refused value is -2.
    for (const int column : {-1, -2}) {
        EXPECT_THROW(host.sortChildren(NoNode, column, SortOrder::Ascending, true), std::invalid_argument);
        EXPECT_EQ(brackets(), before);
    }
    EXPECT_THROW(host.setSortColumn(-2), std::invalid_argument);
    EXPECT_EQ(host.sortColumn(), -1);
    EXPECT_EQ(brackets(), before);
    // The refused setSortColumn threw before telling the host of any write.
    EXPECT_TRUE(host.written.empty());
}

// Sorted by a column, nodes take their sorted place whatever place an insert
// names (which must still be a child of the parent), after the nodes of an
// equal key.
TEST_F(ControlSorting, ASortColumnKeepsTheTreeSortedAsNodesCome) {
    addCars();
    // Setting the column sorts the nodes already there, at every level, and the order defaults to
    // ascending.
    host.setSortColumn(0);
    EXPECT_EQ(host.sortColumn(), 0);
    EXPECT_EQ(host.sortOrder(), SortOrder::Ascending);
    EXPECT_EQ(brackets(), "A;10[y;10 z;9[N1 n2 n10]] b;3[p;2 q;1] c;2");

    // Asked to stand before the first root, "d" lands last; "0", asked for at the end, lands
    // first. "B;equal" ties with "b;3" on the first cell and goes after it, and "n3" falls between
    // n2 and n10.
    host.insertNode(NoNode, host.firstRoot(), "d");
    host.addRoot("B;equal");
    host.insertNode(NoNode, NoNode, "0");
    host.addChild(named.at("z"), "n3");
    host.insertNode(named.at("b"), named.at("q"), "r");
    EXPECT_EQ(brackets(), "0 A;10[y;10 z;9[N1 n2 n3 n10]] b;3[p;2 q;1 r] B;equal c;2 d");

    // y is a child of A, not of b. The place is checked even though the sort column would override
    // it.
    EXPECT_THROW(host.insertNode(named.at("b"), named.at("y"), "x"), std::invalid_argument);
    EXPECT_THROW(host.insertNode(named.at("q"), NoNode - 1, "x"), std::invalid_argument);
    EXPECT_EQ(brackets(), "0 A;10[y;10 z;9[N1 n2 n3 n10]] b;3[p;2 q;1 r] B;equal c;2 d")
        << "a refused insert adds nothing";

    // Text comes after numbers, as a number compares as the digit "0" does.
    host.setSortColumn(1, SortOrder::Descending);
    EXPECT_EQ(brackets(), "B;equal A;10[y;10 z;9[N1 n2 n3 n10]] b;3[p;2 q;1 r] c;2 0 d");
    // "e;3" ties with "b;3" and goes behind it, ahead of "c;2". "f" has no second cell and joins 0
    // and d at the end, as the last of that tie.
    host.addRoot("e;3");
    host.addRoot("f");
    EXPECT_EQ(brackets(), "B;equal A;10[y;10 z;9[N1 n2 n3 n10]] b;3[p;2 q;1 r] e;3 c;2 0 d f");

    // Switching the sort off moves nothing. From here inserts go where they are told, and c keeps
    // its place although its cell becomes 99.
    host.setSortColumn(-1);
    EXPECT_EQ(host.sortColumn(), -1);
    host.insertNode(NoNode, host.firstRoot(), "z");
    host.addRoot("a");
    host.setNodeText(named.at("c"), "c;99");
    EXPECT_EQ(brackets(), "z B;equal A;10[y;10 z;9[N1 n2 n3 n10]] b;3[p;2 q;1 r] e;3 c;99 0 d f a")
        << "without a sort column places are kept";
}

// A node whose text changes moves only when its neighbours are no longer in
// order with it; otherwise it keeps its place, also among nodes of an equal
// key.
TEST_F(ControlSorting, ANodeMovesWhenItsNewTextIsOutOfOrder) {
    // The variables keep naming the nodes by their first texts while the steps rename them, and
    // each step starts from the order the one before left. After the first step, for instance, c
    // reads "d".
    const NodeId a = host.addRoot("a");
    const NodeId b1 = host.addRoot("b;1");
    const NodeId b2 = host.addRoot("b;2");
    const NodeId c = host.addRoot("c");
    const NodeId e = host.addRoot("e");
    host.setSortColumn(0);
    struct Step {
        NodeId node;
        const char* text;
        const char* sorted;
    };
    const Step ascending[] = {
        {c, "d", "a b;1 b;2 d e"},     {b1, "B;1", "a B;1 b;2 d e"},
        {a, "c;0", "B;1 b;2 c;0 d e"}, {e, "b;9", "B;1 b;2 b;9 c;0 d"},  // after the nodes of an equal key
        {b2, "f", "B;1 b;9 c;0 d f"},  {b1, "b;5", "b;5 b;9 c;0 d f"},   // in order beside an equal key: it
                                                                         // stays
    };
    for (const Step& step : ascending) {
        host.setNodeText(step.node, step.text);
        EXPECT_EQ(brackets(), step.sorted) << step.text;
    }
    host.setSortColumn(0, SortOrder::Descending);
    EXPECT_EQ(brackets(), "f d c;0 b;5 b;9");
    // b1 leaves the b's for the front. c, reading "d" since the first ascending step, becomes "A"
    // and goes to the end.
    const Step descending[] = {{b1, "g", "g f d c;0 b;9"}, {c, "A", "g f c;0 b;9 A"}};
    for (const Step& step : descending) {
        host.setNodeText(step.node, step.text);
        EXPECT_EQ(brackets(), step.sorted) << step.text;
    }
    EXPECT_THROW(host.setNodeText(NoNode - 1, "x"), std::invalid_argument);
}

TEST_F(ControlSorting, ALoadedOutlineComesSorted) {
    TemporaryFolder folder;
    const std::string file = folder.file("cars.cv");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before it is loaded. Binary mode keeps the line ends as written on every platform.
    std::ofstream(file, std::ios::binary) << "VW\n\tPolo\n\tGolf 10\n\tGolf 9\nAudi\n\tA6\n\tA4\n";
    host.setSortColumn(0, SortOrder::Descending);
    host.LoadFromFile(file);
    EXPECT_EQ(brackets(), "VW[Polo Golf 10 Golf 9] Audi[A6 A4]");
    // Sorts what is loaded now; the load after it replaces those nodes and has to come out sorted
    // by itself.
    host.setSortColumn(0);
    host.LoadFromFile(file);
    EXPECT_EQ(brackets(), "Audi[A4 A6] VW[Golf 9 Golf 10 Polo]");
}

TEST_F(ControlSorting, AHeaderClickSortsOnlyWhenAsked) {
    addCars();
    const std::string unsorted = brackets();
    EXPECT_FALSE(host.sortOnHeaderClick());
    host.headerSectionClicked(0);
    EXPECT_EQ(host.sortColumn(), -1);
    EXPECT_EQ(brackets(), unsorted);
    EXPECT_TRUE(host.written.empty());

    host.setSortOnHeaderClick(true);
    struct Click {
        int section;
        int column;
        SortOrder order;
    };
    // A click on another section starts ascending, and a click on the sorted one turns the order
    // round: section 2 starts ascending although section 0 was left descending. Sections -1 and 3
    // do not exist and leave column and order alone.
    const Click clicks[] = {
        {1, 1, SortOrder::Ascending},  {1, 1, SortOrder::Descending}, {1, 1, SortOrder::Ascending},
        {0, 0, SortOrder::Ascending},  {0, 0, SortOrder::Descending}, {2, 2, SortOrder::Ascending},
        {-1, 2, SortOrder::Ascending}, {3, 2, SortOrder::Ascending},
    };
    for (const Click& click : clicks) {
        host.headerSectionClicked(click.section);
        EXPECT_EQ(host.sortColumn(), click.column) << click.section;
        EXPECT_EQ(host.sortOrder(), click.order) << click.section;
    }
    // z's children still stand as the descending click on section 0 left them, n10 n2 N1. They
    // have no second or third cell, so the sorts by columns 2 and 1 since then found only ties.
    host.headerSectionClicked(1);
    EXPECT_EQ(brackets(), "c;2 b;3[q;1 p;2] A;10[z;9[n10 n2 N1] y;10]");
    host.headerSectionClicked(1);
    EXPECT_EQ(brackets(), "A;10[y;10 z;9[n10 n2 N1]] b;3[p;2 q;1] c;2");

    host.columns().Clear();
    host.setSortColumn(-1);
    host.headerSectionClicked(0);
    EXPECT_EQ(host.sortColumn(), 0) << "without columns the one section sorts by the first cell";
    // Only section 0 exists without columns, so this click is ignored and does not turn the sort
    // off.
    host.headerSectionClicked(1);
    EXPECT_EQ(host.sortColumn(), 0);
}

// The arrow's rows, one pixel high each, as the sorted section paints them.
std::vector<TRect> ArrowRows(FixedHost& host, const std::vector<HeaderSection>& sections) {
    FixedCanvas canvas;
    host.paintHeaderSections(canvas, sections, 512, 18, clBtnFace, true, [](const PaintedSection&) {});
    std::vector<TRect> rows;
    for (const CanvasOperation& operation : canvas.operations()) {
        // The height tells the arrow from the sections' grounds, which are filled over the full 18
        // pixels.
        if (operation.kind == CanvasOperation::Kind::Fill && operation.rect.height() == 1)
            rows.push_back(operation.rect);
    }
    return rows;
}

// Seven pixels wide and four high, in the room right of the caption; none
// in a section too narrow for it.
TEST_F(ControlSorting, TheSortedSectionPaintsAnArrowThatFits) {
    const std::vector<HeaderSection> sections = {{100, "A"}, {50, "B"}, {362, "C"}};
    EXPECT_TRUE(ArrowRows(host, sections).empty());
    host.setSortColumn(1);
    // Section B runs from 100 to 150. The widest row, 138 to 145, ends 5 pixels before its right
    // edge, and the four rows from 7 to 11 leave 7 pixels above and below in a height of 18.
    // Ascending points up, with rows of 1, 3, 5 and 7 pixels; descending has them in reverse.
    EXPECT_EQ(
        ArrowRows(host, sections),
        (std::vector<TRect>{{141, 7, 142, 8}, {140, 8, 143, 9}, {139, 9, 144, 10}, {138, 10, 145, 11}}));
    host.setSortColumn(1, SortOrder::Descending);
    EXPECT_EQ(
        ArrowRows(host, sections),
        (std::vector<TRect>{{138, 7, 145, 8}, {139, 8, 144, 9}, {140, 9, 143, 10}, {141, 10, 142, 11}}));
    // The room is judged by the sections passed in, not by the host's columns, which still have
    // their width of 50.
    EXPECT_TRUE(ArrowRows(host, {{100, "A"}, {15, "B"}, {362, "C"}}).empty()) << "15 pixels wide";
    EXPECT_EQ(ArrowRows(host, {{100, "A"}, {16, "B"}, {362, "C"}}).size(), 4u) << "16 pixels wide";
}

TEST_F(ControlSorting, TheWritersTellWhetherTheSortChanged) {
    host.setSortColumn(1);
    host.setSortColumn(1);
    host.setSortColumn(1, SortOrder::Descending);
    host.setSortColumn(-1, SortOrder::Descending);
    // The order falls back to its default, ascending, after a descending one, yet this tells of no
    // change: without a sort column the order does not count.
    host.setSortColumn(-1);
    host.setSortOnHeaderClick(true);
    host.setSortOnHeaderClick(true);
    // A header click tells of its sort in the same way as the writer does, with one Sort entry.
    host.headerSectionClicked(2);
    host.setSortOnHeaderClick(false);
    const std::vector<std::pair<ControlSetting, bool>> told = {
        {ControlSetting::Sort, true},
        {ControlSetting::Sort, false},
        {ControlSetting::Sort, true},
        {ControlSetting::Sort, true},
        {ControlSetting::Sort, false},
        {ControlSetting::SortOnHeaderClick, true},
        {ControlSetting::SortOnHeaderClick, false},
        {ControlSetting::Sort, true},
        {ControlSetting::SortOnHeaderClick, true},
    };
    EXPECT_EQ(host.written, told);
}

}  // namespace
}  // namespace corvane
