// A view's own table of the nodes it shows: which are expanded, how wide
// their labels were measured, and the rows that follow from them.
#include "corvane/core/control/visible_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corvane/core/control/node_states.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// A, with B (holding C) and D; then E. Ids follow the order of adding.
struct ShownOutline : ::testing::Test {
    ShownOutline() {
        a = nodes.addRoot("A");
        b = nodes.addChild(a, "B");
        c = nodes.addChild(b, "C");
        d = nodes.addChild(a, "D");
        e = nodes.addRoot("E");
        states.growTo(nodes.size());
    }
    std::vector<std::string> texts(const VisibleRows& rows) const {
        std::vector<std::string> result;
        for (std::size_t row = 0; row < rows.count(); ++row) result.emplace_back(nodes.text(rows.node(row)));
        return result;
    }
    TreeNodes nodes;
    NodeStates states;
    NodeId a, b, c, d, e;
};

// Unknown at first and after the font changes; an expanded node keeps its
// flag through both.
TEST_F(ShownOutline, LabelWidthsAreKeptUntilForgotten) {
    EXPECT_EQ(states.labelWidth(b), -1);
    states.setExpanded(b, true);
    states.setLabelWidth(b, 40);
    EXPECT_EQ(states.labelWidth(b), 40);
    EXPECT_TRUE(states.isExpanded(b));
    states.setLabelWidth(b, 0);
    EXPECT_EQ(states.labelWidth(b), 0) << "an empty label is measured too";
    states.setLabelWidth(b, NodeStates::MaxLabelWidth);
    EXPECT_EQ(states.labelWidth(b), NodeStates::MaxLabelWidth);
    states.forgetLabelWidths();
    EXPECT_EQ(states.labelWidth(b), -1);
    EXPECT_TRUE(states.isExpanded(b));
    states.setExpanded(b, false);
    EXPECT_FALSE(states.isExpanded(b));
}

TEST_F(ShownOutline, NewStatesAreCollapsedAndUnmeasured) {
    states.setExpanded(a, true);
    states.growTo(nodes.size() + 2);
    EXPECT_EQ(states.size(), nodes.size() + 2);
    EXPECT_TRUE(states.isExpanded(a));
    EXPECT_FALSE(states.isExpanded(static_cast<NodeId>(nodes.size() + 1)));
    EXPECT_EQ(states.labelWidth(static_cast<NodeId>(nodes.size() + 1)), -1);
    states.growTo(1);
    EXPECT_EQ(states.size(), nodes.size() + 2) << "growing never shrinks";
}

TEST_F(ShownOutline, VisibleRowsFollowExpansion) {
    VisibleRows rows;
    rows.rebuild(nodes, states);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "E"}));
    states.setExpanded(a, true);
    rows.expanded(nodes, states, 0);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "B", "D", "E"}));
    states.setExpanded(b, true);
    rows.expanded(nodes, states, 1);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Collapsing A hides B and C; B stays expanded for when A opens again.
    states.setExpanded(a, false);
    rows.collapsed(nodes, 0);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "E"}));
    states.setExpanded(a, true);
    rows.expanded(nodes, states, 0);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(rows.rowOf(d), 3u);
    EXPECT_EQ(rows.rowOf(NoNode), std::nullopt);
}

// A row looked for near where it is likely to be is found wherever it is.
TEST(VisibleRows, RowsAreFoundFromAnyStartingRow) {
    TreeNodes many;
    NodeStates manyStates;
    for (int i = 0; i < 300; ++i) many.addRoot("r");
    manyStates.growTo(many.size());
    VisibleRows rows;
    rows.rebuild(many, manyStates);
    for (const std::size_t near : {std::size_t{0}, std::size_t{150}, std::size_t{299}, std::size_t{5000}}) {
        SCOPED_TRACE(near);
        EXPECT_EQ(rows.rowOf(0, near), 0u);
        EXPECT_EQ(rows.rowOf(140, near), 140u);
        EXPECT_EQ(rows.rowOf(299, near), 299u);
        EXPECT_EQ(rows.rowOf(300, near), std::nullopt);
    }
    EXPECT_EQ(VisibleRows().rowOf(0, 3), std::nullopt);
}

TEST_F(ShownOutline, RowsTakeNodesAtTheEndOrBeforeARow) {
    VisibleRows rows;
    rows.rebuild(nodes, states);
    rows.append(c);
    rows.insert(1, d);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "D", "E", "C"}));
}

// Random trees and random expanding and collapsing: the spliced list must be
// the list built from scratch.
TEST(VisibleRows, SplicingMatchesRebuilding) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        TreeNodes nodes;
        for (int i = 0; i < 60; ++i) {
            if (nodes.size() == 0 || random() % 5 == 0) {
                nodes.addRoot("r");
            } else {
                nodes.addChild(static_cast<NodeId>(random() % nodes.size()), "c");
            }
        }
        NodeStates states;
        states.growTo(nodes.size());
        VisibleRows rows;
        rows.rebuild(nodes, states);
        for (int step = 0; step < 40; ++step) {
            const std::size_t row = random() % rows.count();
            const NodeId node = rows.node(row);
            if (!nodes.hasChildren(node)) continue;
            const bool expand = !states.isExpanded(node);
            states.setExpanded(node, expand);
            expand ? rows.expanded(nodes, states, row) : rows.collapsed(nodes, row);
            VisibleRows rebuilt;
            rebuilt.rebuild(nodes, states);
            ASSERT_EQ(rows.count(), rebuilt.count());
            for (std::size_t i = 0; i < rows.count(); ++i) ASSERT_EQ(rows.node(i), rebuilt.node(i));
        }
    }
}

// Each node the child of the one before: every walk must be a loop.
TEST(DeepTree, HundredThousandLevelsBuildWalkShowAndFree) {
    constexpr int depth = 100000;
    auto nodes = std::make_unique<TreeNodes>();
    NodeId node = nodes->addRoot("0");
    for (int level = 1; level < depth; ++level) node = nodes->addChild(node, std::to_string(level));
    EXPECT_EQ(nodes->level(node), depth - 1);
    EXPECT_EQ(nodes->nextOutside(node), NoNode);
    NodeStates states;
    states.growTo(nodes->size());
    for (NodeId each = 0; each < nodes->size(); ++each) states.setExpanded(each, nodes->hasChildren(each));
    VisibleRows rows;
    rows.rebuild(*nodes, states);
    EXPECT_EQ(rows.count(), static_cast<std::size_t>(depth));
    EXPECT_EQ(nodes->level(rows.node(rows.count() - 1)), depth - 1);
    states.setExpanded(0, false);
    rows.collapsed(*nodes, 0);
    EXPECT_EQ(rows.count(), 1u);
    nodes.reset();
}

}  // namespace
}  // namespace corvane
