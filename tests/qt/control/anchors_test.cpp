// Links in cells: which link lies under a point, and the hover, click and
// hint behaviour built on it, driven with the mouse as a person would.
#include <qpa/qwindowsysteminterface.h>

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <functional>

#include "control_fixture.h"
#include "corvane/core/control/link_hint.h"

namespace corvane {
namespace {

// Columns 100, 50 and 50 on a control 513 wide at (8, 24), indent 19, rows
// 16 high: the first cell of a root starts at 19, its text at 20; the second
// cell at 100, its text at 101.
class Anchors : public testing::Test {
protected:
    void SetUp() override {
        form.resize(600, 420);
        tree = new TCorvane(&form);
        tree->SetBounds(8, 24, 513, 337);
        tree->setIndent(19);
        for (int width : {100, 50, 50}) tree->columns().Add().setWidth(width);
        log.attach(*tree);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void moveTo(int x, int y) { QTest::mouseMove(tree->viewport(), QPoint(x, y)); }
    bool handCursor() const { return tree->viewport()->cursor().shape() == Qt::PointingHandCursor; }

    QWidget form;
    TCorvane* tree = nullptr;
    AnchorLog log;
    std::vector<SeenAnchor>& seen = log.events;
};

struct CellTextCase {
    std::string separator;
    std::string text;
    int index;
    std::string cell;
};

TEST_F(Anchors, CellTextsByIndex) {
    const CellTextCase cases[] = {
        {";", "a;b;c", 0, "a"}, {";", "a;b;c", 2, "c"}, {";", "a;b;c", 3, ""}, {";", "a;b;c", -1, "a;b;c"},
        {";", "a;;c", 1, ""},   {"", "a;b", 0, "a;b"},  {"", "a;b", 1, ""},    {"::", "a::b", 1, "b"},
        {";", "", 0, ""},       {";", "a;", 1, ""},
    };
    for (const CellTextCase& c : cases) {
        tree->setSeparator(c.separator);
        EXPECT_EQ(tree->GetCellText(c.index, c.text), c.cell) << c.text << " [" << c.index << "]";
    }
}

// The test of a column runs two pixels left of its edges: x 98 still tests
// column 0, x 99 tests column 1, whose cell starts at 100.
// Cut at the right edge without an ellipsis, the first link reaches it.
TEST_F(Anchors, ColumnsAreTestedTwoPixelsLeftOfTheirEdges) {
    tree->setElideCells(false);
    const NodeId node =
        tree->addRoot("<A href=\"zero\">xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</A>;<A href=\"one\">yyyy</A>");
    EXPECT_EQ(tree->AnchorAtPoint(node, 97, 8), "zero");
    EXPECT_EQ(tree->AnchorAtPoint(node, 99, 8), "") << "column 1, left of its text";
    EXPECT_EQ(tree->AnchorAtPoint(node, 104, 8), "one");
    EXPECT_EQ(tree->AnchorAtPoint(node, 104, 17), "") << "below the row";
}

TEST_F(Anchors, TheFirstCellStartsAfterTheIndentOfItsLevel) {
    const NodeId root = tree->addRoot("root");
    const NodeId child = tree->addChild(root, "child");
    const NodeId deep = tree->addChild(child, "<A href=\"deep\">link</A>");
    tree->expandAll();
    EXPECT_EQ(tree->AnchorAtPoint(deep, 56, 40), "");
    EXPECT_EQ(tree->AnchorAtPoint(deep, 60, 40), "deep") << "the cell starts at 57";
}

// The link under the pointer is the link drawn there: with the tree scrolled
// the first cell moves, and a column's own font sets the width of its text.
TEST_F(Anchors, ScrolledTreeFindsTheLinkWhereItIsDrawn) {
    const NodeId node = tree->addRoot("<A href=\"a\">ab</A>");
    NodeId deep = tree->addRoot("deep");
    for (int level = 0; level < 30; ++level) deep = tree->addChild(deep, "deeper");
    tree->expandAll();
    EXPECT_EQ(tree->AnchorAtPoint(node, 25, 8), "a");
    tree->horizontalScrollBar()->setValue(30);
    EXPECT_EQ(tree->AnchorAtPoint(node, 25, 8), "") << "the link moved 30 pixels left";
    EXPECT_EQ(tree->AnchorAtPoint(node, 0, 8), "a");
}

TEST_F(Anchors, AColumnsFontSetsTheWidthOfItsLinks) {
    tree->setElideCells(false);  // the large link overflows its cell, uncut
    Font large = tree->controlFont();
    large.height = -30;
    const NodeId node = tree->addRoot("x;<A href=\"big\">WWW</A>");
    const std::string before = tree->AnchorAtPoint(node, 140, 8);
    tree->columns().Items(1).setFont(large);
    EXPECT_EQ(before, "") << "in the control's font the link ends well before 140";
    EXPECT_EQ(tree->AnchorAtPoint(node, 140, 8), "big");
}

TEST_F(Anchors, WithoutColumnsTheFirstFieldIsTheCell) {
    tree->columns().Clear();
    const NodeId node = tree->addRoot("<A href=\"first\">a</A>;<A href=\"second\">b</A>");
    EXPECT_EQ(tree->AnchorAtPoint(node, 22, 8), "first");
}

TEST_F(Anchors, HoveringRaisesEnterOnceThenExitAndShowsTheHand) {
    const NodeId node = tree->addRoot("x;<A href=\"one\">link</A> <A href=\"two\">link</A>;plain");
    moveTo(104, 8);
    EXPECT_TRUE(handCursor());
    moveTo(106, 8);
    EXPECT_EQ(seen, (std::vector<SeenAnchor>{{"enter", node, "one"}}))
        << "further moves over it raise nothing";
    // Straight onto the next link: the old one's exit, then the new one's enter.
    const int second = 101 + QFontMetrics(QFont("MS Sans Serif", 8)).horizontalAdvance("link ") + 4;
    moveTo(second, 8);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], (SeenAnchor{"exit", node, "one"}));
    EXPECT_EQ(seen[2], (SeenAnchor{"enter", node, "two"}));
    EXPECT_TRUE(handCursor());
    moveTo(160, 8);
    EXPECT_EQ(seen.back(), (SeenAnchor{"exit", node, "two"}));
    EXPECT_FALSE(handCursor());
    EXPECT_EQ(tree->LastAnchor(), "");
}

// Leaving a link off the rows raises its exit at once, with the node the
// link was on, whichever way the pointer goes: below the last row, onto the
// header (a widget of its own) or out of the window. The link is on the
// second row, so that the exit cannot name a node by chance.
struct LeaveCase {
    const char* name;
    std::function<void()> leave;
};

TEST_F(Anchors, LeavingTheRowsLeavesTheLinkAtOnce) {
    tree->addRoot("first");
    const NodeId node = tree->addRoot("x;<A href=\"one\">link</A>");
    TCVHeader* header = tree->HeaderControl();
    ASSERT_NE(header, nullptr);
    const LeaveCase cases[] = {
        {"below the rows", [&] { moveTo(104, 200); }},
        {"onto the header", [&] { QTest::mouseMove(header, QPoint(104, header->height() / 2)); }},
        {"out of the window",
         [&] {
             QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(
                 form.windowHandle());
         }},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(30, 8);
        moveTo(104, 24);
        ASSERT_TRUE(handCursor());
        seen.clear();
        log.signalsSeen.clear();
        c.leave();
        const std::vector<SeenAnchor> exit{{"exit", node, "one"}};
        EXPECT_EQ(seen, exit);
        EXPECT_EQ(log.signalsSeen, exit);
        EXPECT_FALSE(handCursor());
        EXPECT_EQ(tree->LastAnchor(), "");
        // Coming back onto the link enters it anew.
        moveTo(106, 24);
        EXPECT_EQ(seen.back(), (SeenAnchor{"enter", node, "one"}));
        moveTo(30, 8);
        EXPECT_EQ(seen.back(), (SeenAnchor{"exit", 0, "one"})) << "onto plain text the exit names that node";
        EXPECT_EQ(seen.size(), 3u);
    }
}

// Off the rows without a link nothing is raised and the cursor stays.
TEST_F(Anchors, LeavingTheRowsFromPlainTextRaisesNothing) {
    tree->addRoot("x;<A href=\"one\">link</A>");
    tree->viewport()->setCursor(Qt::IBeamCursor);
    moveTo(30, 8);
    moveTo(104, 200);
    QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(
        form.windowHandle());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::IBeamCursor);
}

// Links are told apart by their target: the same target in two cells, or
// two nodes, is one link to the pointer.
TEST_F(Anchors, TheSameTargetInTwoCellsCountsAsOne) {
    const NodeId first = tree->addRoot("<A href=\"same\">link</A>;<A href=\"same\">link</A>");
    const NodeId second = tree->addRoot("<A href=\"same\">link</A>");
    moveTo(24, 8);
    moveTo(104, 8);
    moveTo(24, 24);
    EXPECT_EQ(seen, (std::vector<SeenAnchor>{{"enter", first, "same"}}));
    EXPECT_TRUE(handCursor());
    moveTo(300, 24);
    EXPECT_EQ(seen.back(), (SeenAnchor{"exit", second, "same"}));
}

TEST_F(Anchors, ClickingALinkSelectsItsNodeAndRaisesTheClick) {
    tree->addRoot("first");
    const NodeId node = tree->addRoot("x;<A href=\"https://www.example.com/a b\">link</A>");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(104, 24));
    EXPECT_EQ(tree->selectedNode(), node);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (SeenAnchor{"click", node, "https://www.example.com/a b"}));
    seen.clear();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(104, 24));
    EXPECT_TRUE(seen.empty()) << "only the left button clicks a link";
}

TEST_F(Anchors, ClickingTheButtonTogglesAndSelects) {
    const NodeId parent = tree->addRoot("parent");
    tree->addChild(parent, "child");
    tree->addRoot("other");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(9, 8));
    EXPECT_TRUE(tree->isExpanded(parent));
    EXPECT_EQ(tree->selectedNode(), parent);
}

TEST_F(Anchors, TheHintShowsTheTargetOnlyWithAnchorHint) {
    tree->addRoot("x;<A href=\"target\">link</A>");
    auto askForHint = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(104, 8), tree->viewport()->mapToGlobal(QPoint(104, 8)));
        QApplication::sendEvent(tree->viewport(), &help);
    };
    QToolTip::hideText();
    askForHint();
    EXPECT_NE(QToolTip::text(), "target");
    tree->setAnchorHint(true);
    askForHint();
    EXPECT_EQ(QToolTip::text(), "target");
    QToolTip::hideText();
}

// A target's bytes read as a cell's do: UTF-8 where valid, else Windows-1252.
TEST_F(Anchors, TheHintReadsTheTargetAsTheCellsReadText) {
    tree->addRoot("x;<A href=\"caf\xE9/\xC3\xA9t\xE9\">link</A>");
    tree->setAnchorHint(true);
    QHelpEvent help(QEvent::ToolTip, QPoint(104, 8), tree->viewport()->mapToGlobal(QPoint(104, 8)));
    QApplication::sendEvent(tree->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("caf\xC3\xA9/\xC3\xA9t\xC3\xA9"));
    QToolTip::hideText();
}

// A target of a megabyte shows its first few hundred characters: the hover
// lays out no megabyte of tooltip.
TEST_F(Anchors, TheHintOfALongTargetIsCut) {
    const std::string target = "https://x.org/" + std::string(1 << 20, 'a');
    tree->addRoot("x;<A href=\"" + target + "\">link</A>");
    tree->setAnchorHint(true);
    QHelpEvent help(QEvent::ToolTip, QPoint(104, 8), tree->viewport()->mapToGlobal(QPoint(104, 8)));
    QApplication::sendEvent(tree->viewport(), &help);
    const QString hint = QToolTip::text();
    EXPECT_EQ(hint.size(), static_cast<qsizetype>(LinkHintCharacters));
    EXPECT_TRUE(hint.startsWith("https://x.org/aaa"));
    EXPECT_TRUE(hint.endsWith(QChar(0x2026)));
    EXPECT_EQ(tree->AnchorAtPoint(tree->nodeAt(QPoint(104, 8)), 104, 8), target)
        << "the target itself stays whole";
    QToolTip::hideText();
}

}  // namespace
}  // namespace corvane
