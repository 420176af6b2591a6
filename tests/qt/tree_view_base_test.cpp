// The tree view base as a person uses it: clicks, double clicks, keys and
// scrolling on a real widget, and the rows it hands to the painting hook.
#include "corvane/qt/tree_view_base.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <random>
#include <tuple>

#include "car_tree.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/timage_list.h"

namespace corvane {
namespace {

// Records every row handed to the painting hook.
class RecordingTree : public TreeViewBase {
public:
    std::vector<RowPaint> painted;
    std::vector<int> scrolledTo;

protected:
    void paintRow(QPainter& painter, const RowPaint& row) override {
        painted.push_back(row);
        TreeViewBase::paintRow(painter, row);
    }
    void horizontalScrolled(int position) override { scrolledTo.push_back(position); }
};

class TreeViewBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.resize(300, 200);
        tree.setItemHeight(16);
        tree.setIndent(19);
        const CarTree cars(tree);
        std::tie(audi, a4, a6, bmw, three, five, touring, citroen) = std::tie(
            cars.audi, cars.a4, cars.a6, cars.bmw, cars.three, cars.five, cars.touring, cars.citroen);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    QWidget* viewport() { return tree.viewport(); }
    // The middle of a row's label, in viewport coordinates.
    QPoint onRow(int row, int x = 120) { return QPoint(x, row * 16 + 8); }
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        for (std::size_t row = 0; row < tree.visibleRowCount(); ++row) {
            texts.emplace_back(tree.nodes().text(tree.nodeAtRow(row)));
        }
        return texts;
    }

    RecordingTree tree;
    NodeId audi, a4, a6, bmw, three, five, touring, citroen;
};

TEST_F(TreeViewBaseTest, RootsStartCollapsed) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "Citroen"}));
    EXPECT_EQ(tree.nodeAt(onRow(1)), bmw);
    EXPECT_EQ(tree.nodeAt(onRow(1, 2)), bmw) << "anywhere on the row";
    EXPECT_EQ(tree.nodeAt(onRow(3)), NoNode) << "below the last row";
    EXPECT_EQ(tree.nodeAt(QPoint(10, -1)), NoNode);
}

TEST_F(TreeViewBaseTest, RowAndLabelRectangles) {
    EXPECT_EQ(tree.rowRect(bmw), QRect(0, 16, viewport()->width(), 16));
    EXPECT_EQ(tree.labelRect(bmw).left(), 19);
    EXPECT_TRUE(tree.rowRect(a4).isEmpty()) << "a collapsed child has no row";
    tree.setExpanded(audi, true);
    EXPECT_EQ(tree.labelRect(a4), QRect(38, 16, viewport()->width() - 38, 16));
}

TEST_F(TreeViewBaseTest, ClickingTheButtonTogglesAndTheRowSelects) {
    // The button of a root stands in the first indent column.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onRow(0, 9));
    EXPECT_TRUE(tree.isExpanded(audi));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "A4", "A6", "BMW", "Citroen"}));
    EXPECT_EQ(tree.selectedNode(), NoNode) << "the button does not select";
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onRow(2));
    EXPECT_EQ(tree.selectedNode(), a6);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, onRow(0, 9));
    EXPECT_FALSE(tree.isExpanded(audi));
    EXPECT_EQ(tree.selectedNode(), audi) << "collapsing moves the selection out of the hidden rows";
}

TEST_F(TreeViewBaseTest, DoubleClickToggles) {
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, onRow(1));
    EXPECT_TRUE(tree.isExpanded(bmw));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, onRow(1));
    EXPECT_FALSE(tree.isExpanded(bmw));
}

TEST_F(TreeViewBaseTest, KeyboardMovesExpandsAndCollapses) {
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.selectedNode(), audi);
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.selectedNode(), bmw);
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_TRUE(tree.isExpanded(bmw));
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_EQ(tree.selectedNode(), three);
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(tree.selectedNode(), bmw);
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_FALSE(tree.isExpanded(bmw));
    QTest::keyClick(&tree, Qt::Key_End);
    EXPECT_EQ(tree.selectedNode(), citroen);
    QTest::keyClick(&tree, Qt::Key_Home);
    EXPECT_EQ(tree.selectedNode(), audi);
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_EQ(tree.selectedNode(), audi) << "stays at the top";
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Asterisk);
    EXPECT_TRUE(tree.isExpanded(bmw));
    EXPECT_TRUE(tree.isExpanded(five)) << "the asterisk opens the whole subtree";
}

TEST_F(TreeViewBaseTest, TypingFindsARowByItsText) {
    tree.setFocus();
    QTest::keyClicks(&tree, "ci");
    EXPECT_EQ(tree.selectedNode(), citroen);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&tree, "b");
    EXPECT_EQ(tree.selectedNode(), bmw);
}

TEST_F(TreeViewBaseTest, SelectingAHiddenNodeOpensItsAncestors) {
    tree.selectNode(touring);
    EXPECT_TRUE(tree.isExpanded(bmw));
    EXPECT_TRUE(tree.isExpanded(five));
    EXPECT_EQ(tree.selectedNode(), touring);
    EXPECT_EQ(tree.nodeAt(onRow(4)), touring);
}

TEST_F(TreeViewBaseTest, PaintHookGetsEachRowInViewWithItsState) {
    tree.setFocus();
    tree.selectNode(bmw);
    tree.painted.clear();
    tree.viewport()->repaint();
    ASSERT_EQ(tree.painted.size(), 3u);
    EXPECT_EQ(tree.painted[1].node, bmw);
    EXPECT_EQ(tree.painted[1].rect, QRect(0, 16, viewport()->width(), 16));
    EXPECT_TRUE(tree.painted[1].selected);
    EXPECT_EQ(tree.painted[1].focused, tree.hasFocus());
    EXPECT_FALSE(tree.painted[0].selected);
}

TEST_F(TreeViewBaseTest, BatchUpdateLaysOutAndPaintsOnceAtTheEnd) {
    tree.model().beginUpdate();
    for (int i = 0; i < 1000; ++i) tree.model().addRoot("more");
    tree.painted.clear();
    tree.viewport()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(tree.painted.empty()) << "no painting inside a batch update";
    tree.model().endUpdate();
    EXPECT_EQ(tree.visibleRowCount(), 1003u);
    tree.viewport()->repaint();
    EXPECT_FALSE(tree.painted.empty());
}

TEST_F(TreeViewBaseTest, HorizontalScrollingReportsThePosition) {
    // A deep row makes the tree wider than the view.
    NodeId node = citroen;
    for (int level = 0; level < 40; ++level) node = tree.model().addChild(node, "deeper");
    tree.expandAll();
    ASSERT_GT(tree.horizontalScrollBar()->maximum(), 30);
    tree.horizontalScrollBar()->setValue(30);
    EXPECT_EQ(tree.horizontalScrollPosition(), 30);
    EXPECT_EQ(tree.scrolledTo, std::vector<int>{30});
    EXPECT_EQ(tree.labelRect(audi).left(), 19 - 30);
    EXPECT_EQ(tree.rowRect(audi).left(), 0) << "the row itself does not move";
}

TEST_F(TreeViewBaseTest, ClearingForgetsNodesAndSelection) {
    tree.selectNode(bmw);
    tree.model().clear();
    EXPECT_EQ(tree.visibleRowCount(), 0u);
    EXPECT_EQ(tree.selectedNode(), NoNode);
    EXPECT_EQ(tree.nodeAt(onRow(0)), NoNode);
}

// Nodes built aside take the place of the old ones: rows, selection and
// content width are those of the new nodes, nothing of them expanded.
TEST_F(TreeViewBaseTest, ReplacingTheNodesForgetsTheOldOnes) {
    tree.selectNode(bmw);
    tree.setExpanded(bmw, true);
    tree.horizontalScrollBar()->setValue(0);
    TreeNodes nodes;
    const NodeId root = nodes.addRoot("root");
    nodes.addChild(root, "child " + std::string(200, 'w'));
    nodes.addRoot("last");
    tree.model().replace(std::move(nodes));
    EXPECT_EQ(rows(), (std::vector<std::string>{"root", "last"}));
    EXPECT_FALSE(tree.isExpanded(root));
    tree.setExpanded(root, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"root", "child " + std::string(200, 'w'), "last"}));
    EXPECT_EQ(tree.selectedNode(), NoNode);
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0) << "the wide child is measured";
    tree.setExpanded(root, false);
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0) << "and no label of the old nodes is left";
}

TEST_F(TreeViewBaseTest, ButtonsShowWhetherARowIsOpen) {
    auto buttonOf = [&](int row) { return tree.viewport()->grab(QRect(0, row * 16, 19, 16)).toImage(); };
    const QImage closed = buttonOf(1);
    tree.setExpanded(bmw, true);
    tree.viewport()->repaint();
    EXPECT_NE(buttonOf(1), closed) << "plus becomes minus";
    // A leaf has no button: its column holds tree lines only.
    const QImage leaf = buttonOf(2);
    EXPECT_NE(leaf, closed);
}

TEST_F(TreeViewBaseTest, ImagesMoveTheLabelAndAreForgottenWhenDestroyed) {
    auto images = std::make_unique<TImageList>(16, 16);
    tree.setImages(images.get());
    EXPECT_EQ(tree.labelRect(bmw).left(), 19 + 16);
    images.reset();
    EXPECT_EQ(tree.images(), nullptr);
    EXPECT_EQ(tree.labelRect(bmw).left(), 19);
}

// A node added while the tree shows takes its row at once, where a walk over
// the tree puts it, and nothing else a person sees moves: the selection, the
// open nodes, the rows above it.
TEST_F(TreeViewBaseTest, ANodeAddedWhileShownTakesItsRowInPlace) {
    tree.setExpanded(bmw, true);
    tree.selectNode(citroen);
    tree.model().addChild(bmw, "X5");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "3", "5", "X5", "Citroen"}));
    tree.model().addChild(audi, "A8");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "3", "5", "X5", "Citroen"}))
        << "a collapsed parent's child has no row";
    tree.model().addRoot("Dacia");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "3", "5", "X5", "Citroen", "Dacia"}));
    EXPECT_EQ(tree.selectedNode(), citroen);
    EXPECT_EQ(tree.rowRect(citroen).top(), 5 * 16) << "the selected row's place follows the new row above";
    EXPECT_TRUE(tree.isExpanded(bmw));
}

TEST_F(TreeViewBaseTest, AWideNodeAddedWhileShownWidensTheRange) {
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0);
    tree.model().addRoot(std::string(100, 'W'));
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
    tree.model().addChild(audi, std::string(300, 'W'));
    const int hidden = tree.horizontalScrollBar()->maximum();
    tree.setExpanded(audi, true);
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), hidden) << "a hidden child counts once it shows";
}

// The rows of a tree as a plain walk gives them: every node whose ancestors
// are all expanded, in tree order.
std::vector<NodeId> WalkedRows(const TreeViewBase& tree) {
    std::vector<NodeId> rows;
    const TreeNodes& nodes = tree.nodes();
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        bool shown = true;
        for (NodeId above = nodes.parent(node); above != NoNode; above = nodes.parent(above))
            shown = shown && tree.isExpanded(above);
        if (shown) rows.push_back(node);
    }
    return rows;
}

std::vector<NodeId> ShownRows(const TreeViewBase& tree) {
    std::vector<NodeId> rows;
    for (std::size_t row = 0; row < tree.visibleRowCount(); ++row) rows.push_back(tree.nodeAtRow(row));
    return rows;
}

// Long random sequences of adds, in batches and outside them, among
// expanding, collapsing and selecting: after every step the rows are those
// of the plain walk, and the selected node stays selected.
TEST(LiveTree, RandomAddsKeepTheRowsOfAPlainWalk) {
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        TreeViewBase tree;
        tree.resize(200, 160);
        for (int step = 0; step < 300; ++step) {
            const std::size_t count = tree.nodes().size();
            const auto anyNode = [&] { return static_cast<NodeId>(random() % count); };
            const auto action = random() % 10;
            if (count == 0 || action < 2) {
                tree.model().addRoot("r");
            } else if (action < 6) {
                tree.model().addChild(anyNode(), "c");
            } else if (action < 7) {
                tree.model().beginUpdate();
                for (int i = 0; i < 5; ++i) tree.model().addChild(anyNode(), "b");
                tree.model().endUpdate();
            } else if (action < 9) {
                const NodeId node = anyNode();
                tree.setExpanded(node, !tree.isExpanded(node));
            } else {
                tree.selectNode(anyNode());
            }
            const NodeId selected = tree.selectedNode();
            ASSERT_EQ(ShownRows(tree), WalkedRows(tree)) << "round " << round << ", step " << step;
            if (selected != NoNode) {
                ASSERT_TRUE(tree.rowOfNode(selected).has_value());
            }
        }
    }
}

// The live nodes, in tree order.
std::vector<NodeId> LiveNodes(const TreeViewBase& tree) {
    std::vector<NodeId> live;
    for (NodeId node = tree.nodes().firstRoot(); node != NoNode; node = tree.nodes().next(node)) {
        live.push_back(node);
    }
    return live;
}

// Inserts, removals, moves and reorders anywhere, single and in batches, in
// a scrolled view: after every step the rows are those of the plain walk,
// the selection stays on its node unless the node went, and the first row
// in view keeps its node unless the change removed it or reached the view's
// end.
TEST(LiveTree, RandomChangesKeepTheRowsTheSelectionAndTheFirstRow) {
    std::mt19937 random(23);
    for (int round = 0; round < 8; ++round) {
        TreeViewBase tree;
        tree.resize(200, 160);
        for (int i = 0; i < 60; ++i) tree.model().addRoot("r");
        tree.expandAll();
        for (int step = 0; step < 400; ++step) {
            const std::vector<NodeId> live = LiveNodes(tree);
            const auto anyNode = [&] { return live.empty() ? NoNode : live[random() % live.size()]; };
            const auto childOf = [&](NodeId parent) {
                const std::size_t count = tree.nodes().childCount(parent);
                NodeId child = tree.nodes().firstOf(parent);
                for (std::size_t skip = count == 0 ? 0 : random() % (count + 1); skip > 0 && child != NoNode;
                     --skip)
                    child = tree.nodes().nextSibling(child);
                return child;
            };
            const NodeId selected = tree.selectedNode();
            const NodeId top = tree.topRowNode();
            const std::size_t rowsBefore = tree.visibleRowCount();
            bool removesSelection = false;
            bool removesTop = false;
            const auto action = random() % 12;
            if (live.empty() || action < 4) {
                const NodeId parent = random() % 3 == 0 ? NoNode : anyNode();
                tree.model().insert(parent, childOf(parent), "n");
            } else if (action < 6) {
                const NodeId node = anyNode();
                removesSelection = selected != NoNode && tree.nodes().isInSubtree(selected, node);
                removesTop = top != NoNode && tree.nodes().isInSubtree(top, node);
                tree.model().remove(node);
            } else if (action < 8) {
                const NodeId node = anyNode();
                const NodeId parent = random() % 4 == 0 ? NoNode : anyNode();
                if (parent == NoNode || !tree.nodes().isInSubtree(parent, node)) {
                    removesTop = top != NoNode && tree.nodes().isInSubtree(top, node);
                    tree.model().move(node, parent, childOf(parent));
                }
            } else if (action < 9) {
                const NodeId parent = random() % 4 == 0 ? NoNode : anyNode();
                removesTop = true;  // a reorder of the roots may move the first row's node anywhere
                tree.model().reorderChildren(parent, random() % 2 == 0, [&](std::vector<NodeId>& children) {
                    std::shuffle(children.begin(), children.end(), random);
                });
            } else if (action < 10) {
                tree.model().beginUpdate();
                for (int i = 0; i < 4 && !live.empty(); ++i) tree.model().insert(anyNode(), NoNode, "b");
                tree.model().endUpdate();
            } else if (action < 11) {
                const NodeId node = anyNode();
                tree.setExpanded(node, !tree.isExpanded(node));
                removesSelection = removesTop = true;  // a collapse selects the collapsed node
            } else {
                tree.selectNode(anyNode());
                removesSelection = removesTop = true;
            }
            SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
            ASSERT_EQ(ShownRows(tree), WalkedRows(tree));
            if (selected != NoNode && !removesSelection) {
                ASSERT_EQ(tree.selectedNode(), selected);
            }
            if (tree.selectedNode() != NoNode) {
                ASSERT_TRUE(tree.nodes().contains(tree.selectedNode()));
            }
            const std::optional<std::size_t> topRow = top == NoNode ? std::nullopt : tree.rowOfNode(top);
            const auto lastFirstRow = static_cast<std::size_t>(tree.verticalScrollBar()->maximum());
            const bool pinned = tree.visibleRowCount() < rowsBefore || (topRow && *topRow > lastFirstRow);
            if (top != NoNode && !removesTop && !pinned) {
                ASSERT_EQ(tree.topRowNode(), top);
            }
            if (step % 50 == 0) tree.verticalScrollBar()->setValue(static_cast<int>(random() % 100));
        }
    }
}

// The horizontal range the view keeps through its changes, against the one
// it finds measuring every row again.
void ExpectTheMeasuredRange(TreeViewBase& tree) {
    const int kept = tree.horizontalScrollBar()->maximum();
    tree.setIndent(tree.indent());
    ASSERT_EQ(kept, tree.horizontalScrollBar()->maximum());
}

// The range narrows only when the last of the widest rows goes, whether its
// node is removed, collapsed away or given a narrower text.
TEST(LiveTree, TheRangeNarrowsWhenTheLastWidestRowGoes) {
    TreeViewBase tree;
    tree.resize(200, 160);
    tree.show();
    const std::string wide(60, 'W');
    const NodeId first = tree.model().addRoot("narrow");
    std::vector<NodeId> widest;
    for (int i = 0; i < 3; ++i) widest.push_back(tree.model().addChild(first, wide));
    const NodeId second = tree.model().addRoot("narrow");
    const NodeId alike = tree.model().addChild(second, wide);
    tree.model().addChild(second, std::string(40, 'W'));
    tree.expandAll();
    const int wideRange = tree.horizontalScrollBar()->maximum();
    ASSERT_GT(wideRange, 0);
    tree.model().remove(widest[0]);
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), wideRange);
    tree.model().setText(widest[1], "narrow");
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), wideRange);
    tree.setExpanded(first, false);
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), wideRange) << "one wide row is left";
    tree.model().remove(alike);
    const int narrower = tree.horizontalScrollBar()->maximum();
    EXPECT_LT(narrower, wideRange);
    ExpectTheMeasuredRange(tree);
    tree.setExpanded(first, true);
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), wideRange);
    tree.model().setText(widest[2], "narrow");
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), narrower);
    ExpectTheMeasuredRange(tree);
}

// Labels of a few widths, many rows of each, so that several rows are the
// widest at once: removals, single and in batches of removals alone or mixed
// with inserts, expanding and moves, and text changes. After every step the
// rows are those of the plain walk and the horizontal range is the one a new
// measure gives, however many of the widest rows went.
TEST(LiveTree, RemovalsKeepTheRowsAndTheRangeOfTheWidestRows) {
    const std::string widths[] = {"i", "wwww", std::string(40, 'W'), std::string(60, 'W')};
    std::mt19937 random(31);
    // The widest label is rare, so that its rows often all go.
    const auto anyText = [&] { return widths[random() % 16 == 0 ? 3 : random() % 3]; };
    for (int round = 0; round < 6; ++round) {
        TreeViewBase tree;
        tree.resize(200, 160);
        tree.show();
        for (int i = 0; i < 40; ++i) {
            const NodeId root = tree.model().addRoot(anyText());
            for (int child = 0; child < 6; ++child) tree.model().addChild(root, anyText());
        }
        tree.expandAll();
        for (int step = 0; step < 150 && LiveNodes(tree).size() >= 10; ++step) {
            // A live node, looked for again after every change.
            const auto anyNode = [&] {
                const std::vector<NodeId> live = LiveNodes(tree);
                return live.empty() ? NoNode : live[random() % live.size()];
            };
            const auto removeAny = [&] {
                if (const NodeId node = anyNode(); node != NoNode) tree.model().remove(node);
            };
            const auto action = random() % 8;
            if (action < 2) {
                removeAny();
            } else if (action < 5) {
                tree.model().beginUpdate();
                for (int i = 0; i < 6; ++i) removeAny();
                const NodeId node = anyNode();
                if (action == 3 && node != NoNode) tree.model().addChild(node, anyText());
                if (action == 4 && node != NoNode) tree.setExpanded(node, !tree.isExpanded(node));
                tree.model().endUpdate();
            } else if (action < 6) {
                tree.model().beginUpdate();
                removeAny();
                const NodeId moving = anyNode();
                const NodeId parent = anyNode();
                if (moving != NoNode && parent != NoNode && !tree.nodes().isInSubtree(parent, moving))
                    tree.model().move(moving, parent, NoNode);
                tree.model().endUpdate();
            } else if (action < 7) {
                tree.model().setText(anyNode(), anyText());
            } else {
                tree.model().addChild(anyNode(), anyText());
            }
            SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
            ASSERT_EQ(ShownRows(tree), WalkedRows(tree));
            ExpectTheMeasuredRange(tree);
        }
    }
}

// A scrolled tree of mixed depths: for every row in view the row under a
// point and the rectangle of the row agree, at the row's first and last
// pixel lines; above the rows (where a header may overlap) and below the last
// row there is none.
TEST(RowGeometry, RowsUnderPointsAndRowRectanglesAgree) {
    TreeViewBase tree;
    tree.resize(300, 203);
    tree.setItemHeight(16);
    for (int root = 0; root < 30; ++root) {
        NodeId node = tree.model().addRoot("root");
        for (int level = 0; level < root % 4; ++level) node = tree.model().addChild(node, "child");
        tree.model().addChild(tree.model().addRoot("leaf root"), "hidden");
    }
    tree.expandAll();
    tree.collapseAll();
    for (NodeId node = 0; node < tree.nodes().size(); node += 3) tree.setExpanded(node, true);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QScrollBar* scroll = tree.verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 10);
    for (const int position : {0, scroll->maximum() / 2, scroll->maximum()}) {
        scroll->setValue(position);
        const auto first = static_cast<std::size_t>(position);
        const int height = tree.viewport()->height();
        for (std::size_t row = first; row < tree.visibleRowCount() && tree.rectOfRow(row).top() < height;
             ++row) {
            const QRect rect = tree.rectOfRow(row);
            EXPECT_EQ(rect.height(), 16);
            EXPECT_EQ(rect.top(), static_cast<int>(row - first) * 16);
            for (const QPoint point : {rect.topLeft(), rect.bottomRight(), QPoint(150, rect.center().y())}) {
                EXPECT_EQ(tree.rowAt(point), row) << "row " << row << " at y " << point.y();
            }
            const NodeId node = tree.nodeAtRow(row);
            EXPECT_EQ(tree.nodeAt(rect.topLeft()), node);
            EXPECT_EQ(tree.rowRect(node), rect);
            EXPECT_EQ(tree.rowRectAt(node, rect.center()), rect);
        }
        EXPECT_EQ(tree.rowAt(QPoint(10, -1)), std::nullopt) << "above the first row";
        EXPECT_EQ(tree.nodeAt(QPoint(10, -16)), NoNode);
    }
    const QRect last = tree.rectOfRow(tree.visibleRowCount() - 1);
    EXPECT_EQ(tree.rowAt(QPoint(10, last.bottom() + 1)), std::nullopt) << "below the last row";
    EXPECT_EQ(tree.rowAt(QPoint(10, last.bottom())), tree.visibleRowCount() - 1);
}

TEST(DeepTreeView, HundredThousandLevelsExpandPaintAndSelect) {
    RecordingTree tree;
    tree.resize(300, 200);
    tree.model().beginUpdate();
    NodeId node = tree.model().addRoot("0");
    for (int level = 1; level < 100000; ++level) node = tree.model().addChild(node, "deeper");
    tree.model().endUpdate();
    tree.expandAll();
    EXPECT_EQ(tree.visibleRowCount(), 100000u);
    tree.selectNode(node);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.selectNode(node);
    tree.painted.clear();
    tree.viewport()->repaint();
    EXPECT_TRUE(std::any_of(tree.painted.begin(), tree.painted.end(),
                            [&](const auto& row) { return row.node == node && row.selected; }));
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    tree.viewport()->repaint();
    tree.collapseAll();
    EXPECT_EQ(tree.visibleRowCount(), 1u);
    EXPECT_EQ(tree.selectedNode(), 0u);
    // Selecting the deepest node opens its 99,999 ancestors in one layout.
    tree.selectNode(node);
    EXPECT_EQ(tree.visibleRowCount(), 100000u);
    EXPECT_EQ(tree.selectedNode(), node);
}

}  // namespace
}  // namespace corvane
