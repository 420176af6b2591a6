// A view's own table of the nodes it shows: which are expanded, how wide
// their labels were measured, and the rows that follow from them.
#include "corvane/core/control/visible_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The ids come out as A 0, B 1, C 2, D 3 and E 4. All nodes start collapsed, so a table built
    // right after this shows just the roots A and E.
    ShownOutline() {
        a = nodes.addRoot("A");
        b = nodes.addChild(a, "B");
        c = nodes.addChild(b, "C");
        d = nodes.addChild(a, "D");
        e = nodes.addRoot("E");
        states.growTo(nodes.size());
    }
    // Reads the rows from top to bottom as node texts, so a test can compare both which nodes are
    // shown and their order.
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
    // A width of -1 means not measured, which keeps it apart from a measured width of 0.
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

// Widths past what a node's own two bytes hold are kept apart, exactly, and
// forgotten with the rest; a narrow width written over a wide one replaces it.
TEST_F(ShownOutline, WideLabelWidthsAreKeptExactly) {
    // The widths step over the border between those kept with the node and those kept apart. D
    // gets one less than C, so in some rounds the two nodes lie on different sides of it and must
    // not disturb each other.
    for (const int width : {0x7FFD, 0x7FFE, 0x7FFF, 0x8000, 123456, NodeStates::MaxLabelWidth}) {
        states.setExpanded(c, true);
        states.setLabelWidth(c, width);
        states.setLabelWidth(d, width - 1);
        EXPECT_EQ(states.labelWidth(c), width);
        EXPECT_EQ(states.labelWidth(d), width - 1);
        EXPECT_TRUE(states.isExpanded(c)) << "the width leaves the flag alone";
        EXPECT_FALSE(states.isExpanded(d));
        // C is collapsed at the end of each round and expanded at the start of the next, so the
        // flag also changes while the previous round's width is still stored.
        states.setExpanded(c, false);
        EXPECT_EQ(states.labelWidth(c), width) << "the flag leaves the width alone";
    }
    states.setLabelWidth(c, 70000);
    // The narrow width has to win over the 70000 stored just before. A wide entry still consulted
    // first would give the old value back.
    states.setLabelWidth(c, 12);
    EXPECT_EQ(states.labelWidth(c), 12);
    states.setLabelWidth(d, 70000);
    states.forgetLabelWidths();
    EXPECT_EQ(states.labelWidth(d), -1);
    // Storing -1 by hand reads back the same as a forgotten width.
    states.setLabelWidth(d, -1);
    EXPECT_EQ(states.labelWidth(d), -1);
}

TEST_F(ShownOutline, NewStatesAreCollapsedAndUnmeasured) {
    states.setExpanded(a, true);
    // Five nodes plus two makes seven states, with ids 5 and 6 new. The last one, 6, is checked,
    // and A's flag shows that growing keeps what was there.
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
    // The flag is set first and the rows are told afterwards, by row number and not by node id. B
    // is then at row 1, which is the number the next expansion passes.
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
    // One call brings back C as well as B and D, because B's flag is still set and the rows follow
    // the flags of all the descendants they put in.
    rows.expanded(nodes, states, 0);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // A, B, C and D take rows 0 to 3, so D's row equals its id here only because everything is
    // open.
    EXPECT_EQ(rows.rowOf(d), 3u);
    EXPECT_EQ(rows.rowOf(NoNode), std::nullopt);
}

// Rows held in many chunks are found in each of them, and a node past the
// rows in none.
TEST(VisibleRows, RowsAreFoundInEveryChunk) {
    TreeNodes many;
    NodeStates manyStates;
    // Roots alone are all shown in the order they were added, so each node's id is also its row
    // number and the expected answers need no table.
    for (int i = 0; i < 300; ++i) many.addRoot("r");
    manyStates.growTo(many.size());
    VisibleRows rows(16);
    rows.rebuild(many, manyStates);
    // With at most 16 rows to a chunk, 300 rows need at least 19 chunks. The looser bound of 10
    // leaves the table free to fill its chunks less than full.
    EXPECT_GT(rows.chunkCount(), 10u);
    for (const NodeId node : {NodeId{0}, NodeId{15}, NodeId{16}, NodeId{140}, NodeId{299}}) {
        EXPECT_EQ(rows.rowOf(node), std::size_t{node});
        EXPECT_EQ(rows.node(node), node);
    }
    // 300 is both the first id not given out and the first row past the end, so the two lookups
    // are tested at the same border.
    EXPECT_EQ(rows.rowOf(300), std::nullopt);
    EXPECT_EQ(rows.node(300), NoNode);
    EXPECT_EQ(VisibleRows().rowOf(0), std::nullopt);
    EXPECT_EQ(VisibleRows().node(0), NoNode);
}

TEST_F(ShownOutline, RowsTakeNodesAtTheEndOrBeforeARow) {
    VisibleRows rows;
    rows.rebuild(nodes, states);
    // Neither call is given the tree, so the rows take any order asked for. Appending C gives A,
    // E, C, and inserting D before row 1 then gives A, D, E, C.
    rows.append(c);
    rows.insert(1, d);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"A", "D", "E", "C"}));
}

// Random trees and random expanding and collapsing: the spliced list must be
// the list built from scratch.
TEST(VisibleRows, SplicingMatchesRebuilding) {
    // The fixed seed makes a failing round come back the same on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        TreeNodes nodes;
        for (int i = 0; i < 60; ++i) {
            // The size test comes first because the first node must be a root: with no nodes yet,
            // the parent choice below would divide by zero.
            if (nodes.size() == 0 || random() % 5 == 0) {
                nodes.addRoot("r");
            } else {
                // The parent may be any node added so far, so ids do not follow the order of the
                // rows.
                nodes.addChild(static_cast<NodeId>(random() % nodes.size()), "c");
            }
        }
        NodeStates states;
        states.growTo(nodes.size());
        // Chunks of eight make a tree of 60 nodes spread over several chunks once enough of it is
        // open, so splices cross chunk borders.
        VisibleRows rows(8);
        rows.rebuild(nodes, states);
        for (int step = 0; step < 40; ++step) {
            // The count cannot be zero here: the roots are always shown, and collapsing a node
            // leaves its own row in place.
            const std::size_t row = random() % rows.count();
            const NodeId node = rows.node(row);
            if (!nodes.hasChildren(node)) continue;
            const bool expand = !states.isExpanded(node);
            states.setExpanded(node, expand);
            expand ? rows.expanded(nodes, states, row) : rows.collapsed(nodes, row);
            VisibleRows rebuilt;
            rebuilt.rebuild(nodes, states);
            // The counts are compared first, which keeps every index in the loop below within both
            // tables.
            ASSERT_EQ(rows.count(), rebuilt.count());
            for (std::size_t i = 0; i < rows.count(); ++i) ASSERT_EQ(rows.node(i), rebuilt.node(i));
        }
    }
}

// Nodes removed from random trees, leaves and whole subtrees, many in a row
// so that chunks empty and fall under a quarter full: the rows that are left
// must be the rows built from scratch, each found at its row.
TEST(VisibleRows, DroppingRemovedNodesMatchesRebuilding) {
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        TreeNodes nodes;
        for (int i = 0; i < 200; ++i) {
            if (nodes.size() == 0 || random() % 8 == 0) {
                nodes.addRoot("r");
            } else {
                nodes.addChild(static_cast<NodeId>(random() % nodes.size()), "c");
            }
        }
        NodeStates states;
        states.growTo(nodes.size());
        // About three nodes in four are expanded, so removals hit shown rows as well as nodes
        // hidden under a collapsed one.
        for (NodeId node = 0; node < nodes.size(); ++node) states.setExpanded(node, random() % 4 != 0);
        VisibleRows rows(8);
        rows.rebuild(nodes, states);
        // One round in ten draws up to 200 removals, which can empty most of the tree. The others
        // draw up to 30 and leave more rows standing around the gaps.
        const std::size_t removals = 1 + random() % (round % 10 == 0 ? 200 : 30);
        for (std::size_t removal = 0; removal < removals && nodes.liveCount() > 0; ++removal) {
            const auto node = static_cast<NodeId>(random() % nodes.size());
            // An id may be drawn again, or may have gone with an ancestor's subtree, so it is
            // removed only if the tree still holds it. Fewer nodes may therefore be removed than
            // draws are made.
            if (nodes.contains(node)) nodes.remove(node);
        }
        // Called once after all the removals, so until here the rows still hold ids the tree has
        // dropped. The expansion flags are untouched, which is why a rebuild from the same states
        // is the right answer.
        rows.dropRemoved(nodes);
        VisibleRows rebuilt;
        rebuilt.rebuild(nodes, states);
        ASSERT_EQ(rows.count(), rebuilt.count());
        for (std::size_t row = 0; row < rows.count(); ++row) {
            ASSERT_EQ(rows.node(row), rebuilt.node(row));
            // Looks the node up the other way round: node to row must undo row to node, even after
            // chunks have merged.
            ASSERT_EQ(rows.rowOf(rows.node(row)), row);
        }
        for (NodeId node = 0; node < nodes.size(); ++node) {
            if (!nodes.contains(node)) {
                ASSERT_EQ(rows.rowOf(node), std::nullopt);
            }
        }
        // A quarter of eight is two rows, so 10 rows may use at most 5 chunks. The lower bound of
        // 1 allows for a lone chunk with a single row or none.
        EXPECT_LE(rows.chunkCount(), std::max<std::size_t>(1, rows.count() / 2))
            << "every chunk but a lone one holds at least a quarter of its eight rows";
    }
}

// Each node the child of the one before: every walk must be a loop.
TEST(DeepTree, HundredThousandLevelsBuildWalkShowAndFree) {
    constexpr int depth = 100000;
    // Held by pointer so that the tree can be freed inside the test, at a chosen point. Freeing
    // that called itself once per level could run out of stack there.
    auto nodes = std::make_unique<TreeNodes>();
    NodeId node = nodes->addRoot("0");
    for (int level = 1; level < depth; ++level) node = nodes->addChild(node, std::to_string(level));
    EXPECT_EQ(nodes->level(node), depth - 1);
    // The last node of a chain has no sibling, and neither has any of its ancestors, so the search
    // climbs all the levels before it finds nothing.
    EXPECT_EQ(nodes->nextOutside(node), NoNode);
    NodeStates states;
    states.growTo(nodes->size());
    for (NodeId each = 0; each < nodes->size(); ++each) states.setExpanded(each, nodes->hasChildren(each));
    VisibleRows rows;
    rows.rebuild(*nodes, states);
    EXPECT_EQ(rows.count(), static_cast<std::size_t>(depth));
    EXPECT_EQ(nodes->level(rows.node(rows.count() - 1)), depth - 1);
    // Collapsing the root drops 99,999 rows in one step and leaves the root's own row.
    states.setExpanded(0, false);
    rows.collapsed(*nodes, 0);
    EXPECT_EQ(rows.count(), 1u);
    nodes.reset();
}

// The visible descendants of node, found another way than the rows find
// them: the nodes of its subtree in tree order whose ancestors up to node are
// all expanded.
std::vector<NodeId> VisibleSubtree(const TreeNodes& nodes, const NodeStates& states, NodeId node) {
    // The node itself always comes first, whatever its flag. Callers that want only the
    // descendants erase the first entry.
    std::vector<NodeId> result{node};
    const NodeId outside = nodes.nextOutside(node);
    for (NodeId each = nodes.next(node); each != outside; each = nodes.next(each)) {
        bool shown = true;
        // Climbs from the parent up to and including node, and stops at node's own parent, which
        // is NoNode for a root. If node is collapsed, each descendant fails on it and only node is
        // returned.
        for (NodeId up = nodes.parent(each); shown && up != nodes.parent(node); up = nodes.parent(up))
            shown = states.isExpanded(up);
        if (shown) result.push_back(each);
    }
    return result;
}

// Rows changed at random, checked after every step against a plain array of
// the same nodes. The tree's nodes are each shown at most once; a step that
// would show a node twice is skipped, and expanding or collapsing happens
// only where the rows around the node are the node's own.
class RandomRows : public ::testing::TestWithParam<std::size_t> {
protected:
    // The chunk size is the test parameter. The random source has a fixed seed, so each chunk size
    // gets the same tree and the same flags.
    RandomRows() : rows(GetParam()) {
        for (int i = 0; i < 500; ++i) {
            if (nodes.size() == 0 || random() % 6 == 0) {
                nodes.addRoot("r");
            } else {
                nodes.addChild(static_cast<NodeId>(random() % nodes.size()), "c");
            }
        }
        states.growTo(nodes.size());
        for (NodeId node = 0; node < nodes.size(); ++node) states.setExpanded(node, random() % 2 == 0);
    }

    // A number from 0 up to but not including bound. A bound of 0 gives 0, since the remainder by
    // zero is undefined.
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : random() % bound; }
    NodeId anyNode() { return static_cast<NodeId>(below(nodes.size())); }
    // Searches the plain array, not the rows under test. A node shown twice would have two rows,
    // while rowOf can name only one.
    bool allHidden(const std::vector<NodeId>& list) const {
        return std::none_of(list.begin(), list.end(), [&](NodeId node) {
            return std::find(expected.begin(), expected.end(), node) != expected.end();
        });
    }
    // Puts the list before the given row; a row equal to the size puts it at the end.
    void insertExpected(std::size_t row, const std::vector<NodeId>& list) {
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(row), list.begin(), list.end());
    }
    // The rows a rebuild must give: the roots in sibling order, each followed by its visible
    // descendants, worked out without the table under test.
    std::vector<NodeId> expectedRebuilt() const {
        std::vector<NodeId> result;
        for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root)) {
            const std::vector<NodeId> subtree = VisibleSubtree(nodes, states, root);
            result.insert(result.end(), subtree.begin(), subtree.end());
        }
        return result;
    }

    void step();
    void expand();
    void collapse();
    void checkAgainstExpected();

    std::mt19937 random{11};
    TreeNodes nodes;
    NodeStates states;
    VisibleRows rows;
    std::vector<NodeId> expected;
};

// Makes one random change to both the rows and the plain array. The case numbers set how often
// each kind comes up: 3 in 16 for an insert, 1 in 16 for an append. A change that does not apply
// returns early with both left as they were.
void RandomRows::step() {
    // One more than the size is allowed for, so inserts also happen after the last row.
    const std::size_t row = below(expected.size() + 1);
    switch (random() % 16) {
        case 0:
        case 1:
        case 2: {
            const NodeId node = anyNode();
            if (!allHidden({node})) return;
            rows.insert(row, node);
            return insertExpected(row, {node});
        }
        case 3: {
            const NodeId node = anyNode();
            if (!allHidden({node})) return;
            rows.append(node);
            return expected.push_back(node);
        }
        case 4:
        case 5:
        case 6: {
            if (expected.empty()) return;
            const std::size_t first = below(expected.size());
            const std::size_t most = random() % 32 == 0 ? expected.size() : 12;
            // The count is at least 1 and never runs past the end: with 10 rows and first 7, it is
            // drawn from 1 to 3. Mostly it stays within 12; one time in 32 it may reach the end of
            // the rows.
            const std::size_t count = 1 + below(std::min(most, expected.size() - first));
            // Erasing ignores the tree, so a node may lose some of its descendants' rows and stay
            // expanded. The collapsing step has to check for that.
            rows.erase(first, count);
            const auto from = expected.begin() + static_cast<std::ptrdiff_t>(first);
            expected.erase(from, from + static_cast<std::ptrdiff_t>(count));
            return;
        }
        case 7:
        case 8:
        case 9: {
            const NodeId node = anyNode();
            const std::vector<NodeId> subtree = VisibleSubtree(nodes, states, node);
            // The whole visible subtree must be hidden, not just the node: a descendant may
            // already have a row of its own from an earlier insert.
            if (!allHidden(subtree)) return;
            rows.insertSubtree(nodes, states, row, node);
            return insertExpected(row, subtree);
        }
        case 10:
        case 11:
            return expand();
        case 12:
        case 13:
            return collapse();
        case 14:
            // Leaves about one step in 128 to rebuild. Each rebuild puts the rows back in tree
            // order, so between two of them the other steps have time to mix them up.
            if (random() % 8 != 0) return;
            rows.rebuild(nodes, states);
            expected = expectedRebuilt();
            return;
        default:
            // Rows past the end are none and leave nothing.
            rows.erase(expected.size() + below(3), 1 + below(3));
            // Erasing zero rows at a row that does exist must leave that row in place too.
            if (expected.size() > 1) rows.erase(expected.size() - 1, 0);
            return;
    }
}

void RandomRows::expand() {
    if (expected.empty()) return;
    const std::size_t row = below(expected.size());
    const NodeId node = expected[row];
    if (!nodes.hasChildren(node) || states.isExpanded(node)) return;
    // The flag is set before the descendants are listed, because under a collapsed node the list
    // would hold only the node itself.
    states.setExpanded(node, true);
    std::vector<NodeId> descendants = VisibleSubtree(nodes, states, node);
    descendants.erase(descendants.begin());
    // Some descendant already has a row elsewhere, so the flag goes back to collapsed and the step
    // changes nothing.
    if (!allHidden(descendants)) return states.setExpanded(node, false);
    rows.expanded(nodes, states, row);
    insertExpected(row + 1, descendants);
}

// The rows after the node must be its visible descendants, ended by the next
// node outside its subtree or by the end of the rows.
void RandomRows::collapse() {
    if (expected.empty()) return;
    const std::size_t row = below(expected.size());
    const NodeId node = expected[row];
    if (!nodes.hasChildren(node) || !states.isExpanded(node)) return;
    std::vector<NodeId> descendants = VisibleSubtree(nodes, states, node);
    descendants.erase(descendants.begin());
    // The row just past the last descendant: a node at row 4 with 3 visible descendants gives 8.
    const std::size_t end = row + 1 + descendants.size();
    // Checked before the comparison below, which reads as many rows as there are descendants and
    // would otherwise run past the end of the array.
    if (end > expected.size()) return;
    if (!std::equal(descendants.begin(), descendants.end(),
                    expected.begin() + static_cast<std::ptrdiff_t>(row + 1)))
        return;
    if (end < expected.size() && expected[end] != nodes.nextOutside(node)) return;
    // Asked while the descendants still have their rows; after the collapse the answer would be 0.
    ASSERT_EQ(rows.descendantRows(nodes, row), descendants.size());
    states.setExpanded(node, false);
    rows.collapsed(nodes, row);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row + 1),
                   expected.begin() + static_cast<std::ptrdiff_t>(end));
}

// Compares everything the table can be asked with the plain array: rows by number, rows by node,
// the number of chunks, and the two ways of walking.
void RandomRows::checkAgainstExpected() {
    ASSERT_EQ(rows.count(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) ASSERT_EQ(rows.node(row), expected[row]) << row;
    EXPECT_EQ(rows.node(expected.size()), NoNode);
    // Three ids more than the tree has are looked up as well. They and the hidden nodes keep the
    // empty entry, so no row may be found for them.
    std::vector<std::optional<std::size_t>> rowOfNode(nodes.size() + 3);
    for (std::size_t row = 0; row < expected.size(); ++row) rowOfNode[expected[row]] = row;
    for (NodeId node = 0; node < rowOfNode.size(); ++node)
        ASSERT_EQ(rows.rowOf(node), rowOfNode[node]) << node;
    ASSERT_EQ(rows.rowOf(NoNode), std::nullopt);
    // For chunks of 4 the quarter is one row, so no chunk may be empty; for chunks of 16 it is
    // four, so 5 chunks need at least 20 rows. A lone chunk may hold fewer.
    const std::size_t quarter = GetParam() / 4;
    ASSERT_TRUE(rows.chunkCount() <= 1 || rows.chunkCount() * quarter <= rows.count())
        << rows.chunkCount() << " chunks for " << rows.count() << " rows";
    const std::size_t first = below(expected.size() + 1);
    // The end of the walk lies between first and one past the row count. With 10 rows and first 10
    // it is 10 or 11, so empty walks and walks that ask for too much both occur.
    const std::size_t last = first + below(expected.size() + 2 - first);
    std::vector<NodeId> walked;
    rows.forEach(first, last, [&](NodeId node) { walked.push_back(node); });
    const auto end = expected.begin() + static_cast<std::ptrdiff_t>(std::min(last, expected.size()));
    ASSERT_EQ(walked, std::vector<NodeId>(expected.begin() + static_cast<std::ptrdiff_t>(first), end));
    std::vector<NodeId> runs;
    // The runs hand out the rows in pieces of memory. Joined in order they must give all the rows,
    // and an empty piece is not allowed.
    rows.forEachRun(0, expected.size(), [&](const NodeId* run, std::size_t length) {
        ASSERT_GT(length, 0u);
        runs.insert(runs.end(), run, run + length);
    });
    ASSERT_EQ(runs, expected);
}

TEST_P(RandomRows, MatchAPlainArrayAfterEveryStep) {
    rows.rebuild(nodes, states);
    expected = expectedRebuilt();
    // A failed ASSERT in a helper only leaves that helper. This wrapper ends the test as well, so
    // no further steps run on rows that already differ.
    ASSERT_NO_FATAL_FAILURE(checkAgainstExpected());
    for (int round = 0; round < 4000; ++round) {
        // Names the step in a failure message; with the fixed seed, the same step fails again on
        // the next run.
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(step());
        ASSERT_NO_FATAL_FAILURE(checkAgainstExpected());
    }
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, RandomRows, ::testing::Values(std::size_t{4}, std::size_t{16}));

// A, holding B (holding C (holding D) and E) and F; then G, holding H.
// Everything expanded.
struct ShownDescendants : ::testing::Test {
    ShownDescendants() {
        // The number with each text is the parent's id, -1 for a root, so a parent must stand
        // before its children. The nodes are listed in tree order and all are shown, so row
        // numbers equal ids, from A at 0 to H at 7.
        for (const auto& [text, parent] : std::vector<std::pair<std::string, int>>{
                 {"A", -1}, {"B", 0}, {"C", 1}, {"D", 2}, {"E", 1}, {"F", 0}, {"G", -1}, {"H", 6}}) {
            parent < 0 ? nodes.addRoot(text) : nodes.addChild(static_cast<NodeId>(parent), text);
        }
        states.growTo(nodes.size());
        for (NodeId node = 0; node < nodes.size(); ++node) states.setExpanded(node, nodes.hasChildren(node));
        rows.rebuild(nodes, states);
    }
    TreeNodes nodes;
    NodeStates states;
    // With four rows to a chunk, the five descendants of A cannot lie in one chunk, so counting
    // them has to cross a border.
    VisibleRows rows{4};
};

TEST_F(ShownDescendants, EndAtTheNextNodeOutsideTheSubtree) {
    struct Case {
        const char* what;
        std::size_t row;
        std::size_t descendants;
    };
    for (const Case& each : {
             // A is at row 0 and the next node outside it, G, at row 6, which leaves the 5 rows
             // between them.
             Case{"a root with rows below it", 0, 5},
             Case{"a node whose next outside is its own sibling", 1, 3},
             Case{"the deepest node, followed by an ancestor's sibling", 3, 0},
             Case{"a node followed by its parent's sibling", 2, 1},
             Case{"the last root, whose rows end with the rows", 6, 1},
             Case{"the last row", 7, 0},
         }) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(rows.descendantRows(nodes, each.row), each.descendants);
    }
    EXPECT_EQ(rows.descendantRows(nodes, 8), 0u) << "past the rows";
}

TEST_F(ShownDescendants, OfACollapsedNodeAreNone) {
    // Collapsing B hides C, D and E and leaves A, B, F, G and H. A's descendants are then B and F,
    // and F moves up from row 5 to row 2.
    states.setExpanded(1, false);
    rows.collapsed(nodes, 1);
    EXPECT_EQ(rows.count(), 5u);
    EXPECT_EQ(rows.descendantRows(nodes, 1), 0u);
    EXPECT_EQ(rows.descendantRows(nodes, 0), 2u);
    EXPECT_EQ(rows.rowOf(3), std::nullopt) << "a hidden row is found in no chunk";
    EXPECT_EQ(rows.rowOf(5), 2u);
}

// Every node the child of the one before: each node's rows run to the end.
TEST(DeepTree, DescendantRowsOfAChainRunToTheEnd) {
    TreeNodes nodes;
    NodeId node = nodes.addRoot("0");
    // Each level adds one row, so a node's row is its level. No node has anything outside its
    // subtree after it, so the count must end with the rows: row 17 has 4982 below it.
    for (int level = 1; level < 5000; ++level) node = nodes.addChild(node, "deeper");
    NodeStates states;
    states.growTo(nodes.size());
    for (NodeId each = 0; each < nodes.size(); ++each) states.setExpanded(each, true);
    VisibleRows rows(16);
    rows.rebuild(nodes, states);
    for (const std::size_t row : {std::size_t{0}, std::size_t{17}, std::size_t{2500}, std::size_t{4999}})
        EXPECT_EQ(rows.descendantRows(nodes, row), 4999 - row);
}

// Rows taken out one at a time give most of their memory back: chunks left
// nearly empty merge, and a chunk gives back room it no longer needs.
TEST(VisibleRows, MemoryFollowsTheRowsDown) {
    constexpr NodeId Peak = 20000;
    VisibleRows rows(64);
    // Appending takes only an id, so the rows can be filled without a tree.
    for (NodeId node = 0; node < Peak; ++node) rows.append(node);
    const std::size_t atPeak = rows.memoryUsage();
    std::mt19937 random(3);
    while (rows.count() > Peak / 20) rows.erase(random() % rows.count(), 1);
    // The same 1000 rows that are left, appended to a new table, show how little memory they need
    // when nothing larger was there before.
    VisibleRows fresh(64);
    rows.forEach(0, rows.count(), [&](NodeId node) { fresh.append(node); });
    ASSERT_EQ(fresh.count(), rows.count());
    // What the shrunken table holds beyond the new one must be under a quarter of what the peak
    // held beyond it. If the new one took 10 units and the peak 110, the shrunken one would have
    // to stay below 35.
    EXPECT_LT(rows.memoryUsage() - fresh.memoryUsage(), (atPeak - fresh.memoryUsage()) / 4);
    EXPECT_LT(rows.chunkCount(), 2 * fresh.chunkCount());
}

}  // namespace
}  // namespace corvane
