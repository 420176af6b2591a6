// The compact node store: links, texts, pictures, its limits and refusals.
#include "corvane/core/model/tree_nodes.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/reference_tree.h"
#include "corvane/core/model/segmented_array.h"

namespace corvane {
namespace {

// A, with B (holding C) and D; then E. Ids follow the order of adding.
struct Outline : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so a test starts from the full outline
    // whatever another one did.
    Outline() { fill(); }
    // The outline again, under the same ids.
    void fill() {
        // Clearing starts the ids at 0 again, so a to e are 0 to 4 after each fill. The cases that
        // spell out ids in messages, and those that expect 5 as the next id, rest on this.
        nodes.clear();
        a = nodes.addRoot("A");
        b = nodes.addChild(a, "B");
        c = nodes.addChild(b, "C");
        d = nodes.addChild(a, "D");
        e = nodes.addRoot("E");
    }
    TreeNodes nodes;
    // These are plain numbers and keep their values when a node is removed, so tests also use them
    // as ids of dead nodes.
    NodeId a, b, c, d, e;
};

TEST_F(Outline, LinksNodesInTheOrderTheyWereAdded) {
    EXPECT_EQ(nodes.firstRoot(), a);
    EXPECT_EQ(nodes.nextSibling(a), e);
    EXPECT_EQ(nodes.firstChild(a), b);
    EXPECT_EQ(nodes.lastChild(a), d);
    EXPECT_EQ(nodes.nextSibling(b), d);
    EXPECT_EQ(nodes.parent(c), b);
    EXPECT_EQ(nodes.parent(a), NoNode);
    EXPECT_EQ(nodes.level(a), 0);
    EXPECT_EQ(nodes.level(c), 2);
    EXPECT_FALSE(nodes.hasChildren(d));
    // -1 is the answer for a node without a picture.
    EXPECT_EQ(nodes.imageIndex(c), -1);
}

// Pictures are kept only as far as the last node given one; every other node
// has none, those added later included.
TEST_F(Outline, ImageIndexesOfSomeNodes) {
    const std::size_t before = nodes.memoryUsage();
    nodes.setImageIndex(d, -1);
    EXPECT_EQ(nodes.memoryUsage(), before) << "no picture takes no room";
    nodes.setImageIndex(c, 4);
    EXPECT_EQ(nodes.imageIndex(c), 4);
    // A has a lower id than C and E a higher one, so the two checks look on both sides of the last
    // node given a picture.
    EXPECT_EQ(nodes.imageIndex(a), -1);
    EXPECT_EQ(nodes.imageIndex(e), -1);
    const NodeId f = nodes.addRoot("F");
    EXPECT_EQ(nodes.imageIndex(f), -1);
    nodes.setImageIndex(c, -1);
    EXPECT_EQ(nodes.imageIndex(c), -1);
}

TEST_F(Outline, WalksInTreeOrder) {
    std::string order;
    // next gives a node's first child if it has one, else what follows its subtree, so parents
    // come before their children.
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) order += nodes.text(node);
    EXPECT_EQ(order, "ABCDE");
    EXPECT_EQ(nodes.nextOutside(b), d);
    // C is the last child of B, so the search climbs to B and takes its next sibling. E has
    // neither a sibling after it nor a parent, which ends the walk.
    EXPECT_EQ(nodes.nextOutside(c), d);
    EXPECT_EQ(nodes.nextOutside(d), e);
    EXPECT_EQ(nodes.nextOutside(e), NoNode);
}

TEST_F(Outline, TextsChangeAndStayApart) {
    // The new text cannot fit in the single byte of the old one, so it has to go elsewhere without
    // touching the texts of A and C.
    nodes.setText(b, "a much longer text than before");
    EXPECT_EQ(nodes.text(b), "a much longer text than before");
    EXPECT_EQ(nodes.text(a), "A");
    EXPECT_EQ(nodes.text(c), "C");
    nodes.addRoot("");
    // Ids are given in order, so the newest node is size() - 1.
    EXPECT_EQ(nodes.text(static_cast<NodeId>(nodes.size() - 1)), "");
}

TEST_F(Outline, ClearLeavesNothing) {
    nodes.clear();
    EXPECT_EQ(nodes.size(), 0u);
    EXPECT_EQ(nodes.firstRoot(), NoNode);
    NodeId again = nodes.addRoot("again");
    EXPECT_EQ(nodes.firstRoot(), again);
    // A link left over from the old outline would show up here as a sibling.
    EXPECT_EQ(nodes.nextSibling(again), NoNode);
}

// The live nodes as "A[B[C] D] E": texts in tree order, each node's
// children in brackets after it.
std::string Brackets(const TreeNodes& nodes) {
    // Built without recursion: brackets open when a node with children is met and close during the
    // climb from a last leaf.
    std::string out;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        out += nodes.text(node);
        if (nodes.hasChildren(node)) {
            out += '[';
            // The next node is this one's first child, so neither a space nor a closing bracket
            // belongs here.
            continue;
        }
        NodeId up = node;
        // Climbs from a leaf while there is no next sibling and closes one bracket per level.
        // After C in A[B[C] D] it steps to B and writes "]"; B is followed by D, so the climb
        // stops and a space is written.
        while (up != NoNode && nodes.nextSibling(up) == NoNode) {
            up = nodes.parent(up);
            // The step from a root to NoNode leaves no bracket open, so none is written.
            if (up != NoNode) out += ']';
        }
        if (up != NoNode) out += ' ';
    }
    return out;
}

// The same nodes read from the other ends, through lastChild and
// previousSibling: "E A[D B[C]]".
std::string Backwards(const TreeNodes& nodes, NodeId parent = NoNode) {
    std::string out;
    // NoNode as the parent reads the roots, which is also how the outer call starts.
    for (NodeId node = parent == NoNode ? nodes.lastRoot() : nodes.lastChild(parent); node != NoNode;
         node = nodes.previousSibling(node)) {
        if (!out.empty()) out += ' ';
        out += nodes.text(node);
        // A node's text still comes before its children. The order among siblings is what is
        // reversed, so this is not Brackets read from right to left.
        if (nodes.hasChildren(node)) out += "[" + Backwards(nodes, node) + "]";
    }
    return out;
}

// What the store says of each live node besides its links: its level one
// below its parent's, its count of children, its parent's firstOf; the first
// disagreement, or an empty text.
std::string CountsDisagree(const TreeNodes& nodes) {
    std::size_t live = 0;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        // Counted along the links and compared with liveCount at the end, so a node that is lost
        // from the links but still counted is noticed.
        ++live;
        const NodeId parent = nodes.parent(node);
        // The parent's level comes from the store itself, but the walk reaches a parent before its
        // children, so that level has been checked already.
        const int level = parent == NoNode ? 0 : nodes.level(parent) + 1;
        if (nodes.level(node) != level) return "level of " + std::to_string(node);
        std::size_t children = 0;
        for (NodeId child = nodes.firstChild(node); child != NoNode; child = nodes.nextSibling(child))
            ++children;
        if (nodes.childCount(node) != children) return "child count of " + std::to_string(node);
        if (nodes.firstOf(node) != nodes.firstChild(node)) return "firstOf " + std::to_string(node);
    }
    std::size_t roots = 0;
    for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root)) ++roots;
    // childCount and firstOf take NoNode to mean the roots, which have no node of their own to
    // hold the count.
    if (nodes.childCount(NoNode) != roots) return "root count";
    if (nodes.firstOf(NoNode) != nodes.firstRoot()) return "firstOf the roots";
    if (nodes.liveCount() != live) return "live count";
    return "";
}

// The outline "A[B[C] D] E" as a fixture: a change's result read forwards,
// backwards and by its counts.
struct Placing : Outline {
    // Reads the tree by next, nextSibling and parent, then by lastChild and previousSibling. A
    // change that repairs the links in one direction and forgets the other fails one of the two
    // readings.
    void expectShape(const std::string& brackets, const std::string& backwards) {
        EXPECT_EQ(Brackets(nodes), brackets);
        EXPECT_EQ(Backwards(nodes), backwards);
        EXPECT_EQ(CountsDisagree(nodes), "");
    }
    // What the outline's nodes are named by in the cases below.
    NodeId named(char name) const {
        switch (name) {
            case 'A':
                return a;
            case 'B':
                return b;
            case 'C':
                return c;
            case 'D':
                return d;
            case 'E':
                return e;
            // '-' ends up here. NoNode means the roots when it is given as the parent and the last
            // place when it is given as the node before which to put something.
            default:
                return NoNode;
        }
    }
};

// A node is inserted at any place among a parent's children or the roots.
TEST_F(Placing, InsertsAtEveryPlace) {
    struct Case {
        char parent;  // '-' for the roots
        char before;  // '-' for the last place
        const char* brackets;
        const char* backwards;
    };
    // Covers the first, middle and last place among children and among roots, and parents that had
    // no child before, where the first and last child have to be set together.
    const Case cases[] = {
        {'A', 'B', "A[X B[C] D] E", "E A[D B[C] X]"},   {'A', 'D', "A[B[C] X D] E", "E A[D X B[C]]"},
        {'A', '-', "A[B[C] D X] E", "E A[X D B[C]]"},   {'-', 'A', "X A[B[C] D] E", "E A[D B[C]] X"},
        {'-', 'E', "A[B[C] D] X E", "E X A[D B[C]]"},   {'-', '-', "A[B[C] D] E X", "X E A[D B[C]]"},
        {'C', '-', "A[B[C[X]] D] E", "E A[D B[C[X]]]"}, {'E', '-', "A[B[C] D] E[X]", "E[X] A[D B[C]]"},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(std::string("under ") + place.parent + " before " + place.before);
        // Starts each case from the same outline, which is also why the new node's id is 5 each
        // time.
        fill();
        const NodeId x = nodes.insert(named(place.parent), named(place.before), "X");
        EXPECT_EQ(x, 5u) << "the next id";
        EXPECT_EQ(nodes.parent(x), named(place.parent));
        expectShape(place.brackets, place.backwards);
    }
}

TEST_F(Placing, RefusesAPlaceThatIsNoChildOfTheParent) {
    // Leaves 3 as a dead id, so the cases can tell a removed node from 99, an id that was not
    // given out.
    nodes.remove(d);
    struct Case {
        NodeId parent;
        NodeId before;
        const char* message;
    };
    // The nodes have to exist before their relation is judged: D was a child of A, yet the message
    // is "No node 3" and not that it is no child.
    const Case cases[] = {
        {a, c, "Node 2 is not a child of node 0"},
        {NoNode, b, "Node 1 is not a child of the roots"},
        {e, a, "Node 0 is not a child of node 4"},
        {a, d, "No node 3"},
        {d, NoNode, "No node 3"},
        {a, 99, "No node 99"},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(place.message);
        try {
            nodes.insert(place.parent, place.before, "X");
            // ADD_FAILURE does not leave the test, so the shape is still checked and the remaining
            // cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), place.message);
        }
        // The outline is not filled again between cases, so a trace of one refused insert would
        // also spoil the cases after it.
        expectShape("A[B[C]] E", "E A[B[C]]");
        EXPECT_EQ(nodes.size(), 5u) << "no id given";
    }
}

// A removed subtree's ids are dead and stay so: new nodes take new ids
// until the store is cleared.
TEST_F(Placing, RemovesSubtreesAndNeverGivesTheirIdsAgain) {
    struct Case {
        char removed;
        const char* brackets;
        const char* backwards;
        // The names of the nodes that go with the removed one, itself included.
        const char* dead;
    };
    const Case cases[] = {
        {'B', "A[D] E", "E A[D]", "BC"},      {'C', "A[B D] E", "E A[D B]", "C"},
        {'D', "A[B[C]] E", "E A[B[C]]", "D"}, {'A', "E", "E", "ABCD"},
        {'E', "A[B[C] D]", "A[D B[C]]", "E"},
    };
    for (const Case& removal : cases) {
        SCOPED_TRACE(removal.removed);
        fill();
        nodes.remove(named(removal.removed));
        expectShape(removal.brackets, removal.backwards);
        const std::string dead = removal.dead;
        for (char name : std::string("ABCDE")) {
            // A node must be gone exactly if its letter is in the dead list: removing B takes B
            // and C and leaves A, D and E.
            EXPECT_EQ(nodes.contains(named(name)), dead.find(name) == std::string::npos) << name;
        }
        // size() counts the ids given out and stays at 5, while liveCount() drops: without B and C
        // it is 3.
        EXPECT_EQ(nodes.liveCount(), 5 - dead.size());
        EXPECT_EQ(nodes.size(), 5u);
        try {
            nodes.remove(named(removal.removed));
            ADD_FAILURE() << "a dead node removed again";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), "No node " + std::to_string(named(removal.removed)));
        }
        // X takes id 5 and is removed at once. Y must then get 6, although 5 is free and was the
        // newest id.
        const NodeId added = nodes.addRoot("X");
        EXPECT_EQ(added, 5u);
        nodes.remove(added);
        EXPECT_EQ(nodes.addRoot("Y"), 6u) << "ids are never given twice";
        EXPECT_FALSE(nodes.contains(added));
    }
    nodes.clear();
    EXPECT_EQ(nodes.addRoot("again"), 0u) << "a clear starts the ids again";
    EXPECT_EQ(nodes.liveCount(), 1u);
}

TEST_F(Placing, AnOnlyChildRemovedLeavesItsParentWithout) {
    // C is both the first and the last child of B, so both links have to be emptied. A last child
    // left standing would hang X behind a dead node.
    nodes.remove(c);
    EXPECT_FALSE(nodes.hasChildren(b));
    EXPECT_EQ(nodes.firstChild(b), NoNode);
    EXPECT_EQ(nodes.lastChild(b), NoNode);
    EXPECT_EQ(nodes.childCount(b), 0u);
    const NodeId x = nodes.addChild(b, "X");
    expectShape("A[B[X] D] E", "E A[D B[X]]");
    EXPECT_EQ(nodes.previousSibling(x), NoNode);
}

// A subtree moves whole, its levels following it.
TEST_F(Placing, MovesSubtreesAnywhere) {
    struct Case {
        char node;
        char parent;  // '-' for the roots
        char before;  // '-' for the last place
        const char* brackets;
        const char* backwards;
    };
    // The comments name the direction of each move. Besides the links at the old and the new
    // place, the levels of the whole subtree have to change, which expectShape checks against the
    // parents.
    const Case cases[] = {
        {'B', 'E', '-', "A[D] E[B[C]]", "E[B[C]] A[D]"},  // deeper
        {'B', '-', 'A', "B[C] A[D] E", "E A[D] B[C]"},    // a child becomes the first root
        {'C', '-', '-', "A[B D] E C", "C E A[D B]"},      // two levels up
        {'E', 'C', '-', "A[B[C[E]] D]", "A[D B[C[E]]]"},  // a root three levels down
        {'D', 'A', 'B', "A[D B[C]] E", "E A[B[C] D]"},    // the last child to the first place
        {'B', 'A', '-', "A[D B[C]] E", "E A[B[C] D]"},    // the first child to the last place
        {'A', 'E', '-', "E[A[B[C] D]]", "E[A[D B[C]]]"},  // a root under the other
        {'E', '-', 'A', "E A[B[C] D]", "A[D B[C]] E"},    // the last root first
        {'B', 'A', 'D', "A[B[C] D] E", "E A[D B[C]]"},    // to where it is
        {'B', 'A', 'B', "A[B[C] D] E", "E A[D B[C]]"},    // before itself: where it is
        {'C', 'D', '-', "A[B D[C]] E", "E A[D[C] B]"},    // to a sibling's child
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(std::string(1, m.node) + " under " + m.parent + " before " + m.before);
        fill();
        nodes.move(named(m.node), named(m.parent), named(m.before));
        EXPECT_EQ(nodes.parent(named(m.node)), named(m.parent));
        expectShape(m.brackets, m.backwards);
        // A move keeps the ids; taking the subtree out and adding it again would raise this count.
        EXPECT_EQ(nodes.size(), 5u);
    }
}

TEST_F(Placing, ARootMovedUnderAnotherAndBackIsAsItWas) {
    nodes.move(a, e, NoNode);
    // Under E, at level 0, A gets level 1, B level 2 and C level 3, so the change reaches nodes
    // that were not named in the move.
    EXPECT_EQ(nodes.level(c), 3);
    nodes.move(a, NoNode, e);
    expectShape("A[B[C] D] E", "E A[D B[C]]");
    EXPECT_EQ(nodes.level(c), 2);
}

TEST_F(Placing, RefusesMovesIntoTheSubtreeAndBadPlaces) {
    nodes.remove(e);
    // F gets id 5 and not the 4 that E had, so E stays an id without a node in the cases below.
    const NodeId f = nodes.addRoot("F");
    struct Case {
        NodeId node;
        NodeId parent;
        NodeId before;
        const char* message;
    };
    // In the case of A under B before C, the place itself exists, but it lies inside the moved
    // subtree. In that of B under F before B, the node is its own successor under a parent that is
    // not its own, which is refused too.
    const Case cases[] = {
        {a, a, NoNode, "Cannot move a node into its own subtree"},
        {a, c, NoNode, "Cannot move a node into its own subtree"},
        {b, c, NoNode, "Cannot move a node into its own subtree"},
        {a, b, c, "Cannot move a node into its own subtree"},
        {b, a, c, "Node 2 is not a child of node 0"},
        {b, NoNode, d, "Node 3 is not a child of the roots"},
        {b, f, b, "Node 1 is not a child of node 5"},
        {e, a, NoNode, "No node 4"},
        {b, e, NoNode, "No node 4"},
        {b, a, e, "No node 4"},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.message);
        try {
            nodes.move(m.node, m.parent, m.before);
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), m.message);
        }
        // One outline serves all the cases, so it has to come through each refusal with its links
        // and counts unchanged.
        expectShape("A[B[C] D] F", "F A[D B[C]]");
    }
}

// Three levels at most: C, at level 2, may move no deeper, and a subtree
// may not take its deepest node below the last level.
TEST(NodeStoreLimits, AMoveDeeperThanTheLevelsIsRefused) {
    // Room for 100 nodes and texts of 1000 bytes, so that the three levels, 0 to 2, are the limit
    // that is met here.
    TreeNodes nodes(TreeNodeLimits{100, 1000, 3});
    const NodeId a = nodes.addRoot("A");
    const NodeId b = nodes.addChild(a, "B");
    nodes.addChild(b, "C");
    const NodeId d = nodes.addRoot("D");
    const NodeId e = nodes.addChild(d, "E");
    try {
        // E is at level 1, so B would come to level 2, which is allowed, but C to level 3, which
        // is not. The height of the subtree counts, not just the node that is moved.
        nodes.move(b, e, NoNode);
        ADD_FAILURE() << "not refused";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "Unable to insert an item");
    }
    EXPECT_EQ(Brackets(nodes), "A[B[C]] D[E]");
    EXPECT_EQ(CountsDisagree(nodes), "");
    // A has two levels below it, so even under the root D its deepest node, C, would come to level
    // 3.
    EXPECT_THROW(nodes.move(a, d, NoNode), std::length_error);
    EXPECT_EQ(Brackets(nodes), "A[B[C]] D[E]");
    // Under D, B comes to level 1 and C to level 2, the last level allowed.
    nodes.move(b, d, NoNode);
    EXPECT_EQ(Brackets(nodes), "A D[E B[C]]") << "as deep as allowed";
    EXPECT_EQ(CountsDisagree(nodes), "");
}

TEST_F(Placing, SetsTheOrderOfChildrenAndOfRoots) {
    const NodeId children[] = {d, b};
    // The list names both children of A, and the call below names both roots.
    nodes.setChildOrder(a, children, 2);
    const NodeId roots[] = {e, a};
    nodes.setChildOrder(NoNode, roots, 2);
    expectShape("E A[D B[C]]", "A[B[C] D] E");
    EXPECT_EQ(nodes.previousSibling(e), NoNode);
    EXPECT_EQ(nodes.previousSibling(d), NoNode);
    // Additions at the end, before the first child and among the roots make use of the first and
    // last links that the new order has set. If one of them still followed the old order, X, Y or
    // Z would land in the wrong place.
    nodes.addChild(a, "X");
    nodes.insert(a, d, "Y");
    nodes.addRoot("Z");
    expectShape("E A[Y D B[C] X] Z", "Z A[X B[C] D Y] E");
}

TEST_F(Placing, TellsSiblingsAndCountsAtEveryPlace) {
    EXPECT_EQ(nodes.previousSibling(a), NoNode);
    EXPECT_EQ(nodes.previousSibling(e), a);
    EXPECT_EQ(nodes.previousSibling(b), NoNode);
    EXPECT_EQ(nodes.previousSibling(d), b);
    EXPECT_EQ(nodes.previousSibling(c), NoNode);
    EXPECT_EQ(nodes.lastChild(c), NoNode);
    EXPECT_EQ(nodes.lastChild(b), c);
    EXPECT_EQ(nodes.lastRoot(), e);
    EXPECT_EQ(nodes.childCount(NoNode), 2u);
    EXPECT_EQ(nodes.childCount(a), 2u);
    EXPECT_EQ(nodes.childCount(b), 1u);
    EXPECT_EQ(nodes.childCount(e), 0u);
    // A store that has not held a node must answer like one whose roots are gone.
    TreeNodes empty;
    EXPECT_EQ(empty.firstRoot(), NoNode);
    EXPECT_EQ(empty.lastRoot(), NoNode);
    EXPECT_EQ(empty.childCount(NoNode), 0u);
}

// Where a selection goes when a node's subtree goes.
TEST_F(Placing, TheHeirIsTheNextSiblingElseThePreviousElseTheParent) {
    // B has D after it. D has nothing after it and falls back to B, and C has no siblings and
    // falls back to its parent, B.
    EXPECT_EQ(nodes.heirOf(b), d);
    EXPECT_EQ(nodes.heirOf(d), b);
    EXPECT_EQ(nodes.heirOf(c), b);
    EXPECT_EQ(nodes.heirOf(a), e);
    EXPECT_EQ(nodes.heirOf(e), a);
    nodes.remove(e);
    EXPECT_EQ(nodes.heirOf(a), NoNode) << "a lone root";
}

TEST_F(Placing, VisitsASubtreeChildrenFirst) {
    // Joins the texts in the order of the visits, so that an order can be written as a word.
    const auto order = [this](NodeId node) {
        std::string visited;
        nodes.forEachInPostOrder(node, [&](NodeId inside) { visited += nodes.text(inside); });
        return visited;
    };
    EXPECT_EQ(order(a), "CBDA");
    // The visit has to stop at B and not go on to its sibling D.
    EXPECT_EQ(order(b), "CB");
    EXPECT_EQ(order(e), "E");
    // Puts E under C, a leaf until now, and F under D, so that the visit has to go down again
    // after it has come back up.
    nodes.move(e, c, NoNode);
    nodes.addChild(d, "F");
    EXPECT_EQ(order(a), "ECBFDA");
    EXPECT_TRUE(nodes.isInSubtree(e, a));
    // A node belongs to its own subtree.
    EXPECT_TRUE(nodes.isInSubtree(a, a));
    EXPECT_FALSE(nodes.isInSubtree(b, d));
}

// Bytes handed over, as a file read whole: texts that lie inside them are
// kept where they are; texts from elsewhere, and texts changed later, are
// copied, and the bytes themselves are never written over.
TEST(AdoptedTexts, AreKeptInPlaceAndNeverWrittenOver) {
    const std::string file = "alpha\n\tbeta\r\n";
    ByteBlock bytes = ByteBlock::FromHeap(file.size());
    std::copy(file.begin(), file.end(), bytes.data());
    // Taken before the block is handed over. The comparisons below rest on the bytes keeping their
    // address when the block moves into the store.
    const char* block = bytes.data();
    TreeNodes nodes;
    // Added before the bytes arrive; its text must still be readable once they are adopted.
    nodes.addRoot("before");
    nodes.adoptTexts(std::move(bytes));
    const NodeId alpha = nodes.addRoot(std::string_view(block, 5));
    // "alpha" takes bytes 0 to 4, the line feed 5 and the tab 6, so "beta" starts at 7 and is 4
    // bytes long.
    const NodeId beta = nodes.addChild(alpha, std::string_view(block + 7, 4));
    const std::string elsewhere = "elsewhere";
    const NodeId copied = nodes.addRoot(elsewhere);
    EXPECT_EQ(nodes.text(alpha).data(), block);
    EXPECT_EQ(nodes.text(beta).data(), block + 7);
    EXPECT_EQ(nodes.text(beta), "beta");
    // A text from outside the block must be copied, because its string does not belong to the
    // store.
    EXPECT_NE(nodes.text(copied).data(), elsewhere.data());
    EXPECT_EQ(nodes.text(copied), "elsewhere");
    EXPECT_EQ(nodes.text(0), "before");

    // Longer than the line it replaces: written in place, it would run over "beta".
    nodes.setText(alpha, "a text longer than the line it came from");
    // The new text is a view into the adopted bytes, so it is kept where it lies: two nodes then
    // share the four bytes at offset 7.
    nodes.setText(copied, nodes.text(beta));
    EXPECT_EQ(nodes.text(alpha), "a text longer than the line it came from");
    EXPECT_EQ(nodes.text(beta), "beta");
    EXPECT_EQ(nodes.text(copied).data(), block + 7);
    // The pointer still holds good because the store owns the block. The bytes must equal the
    // file, its line ends included.
    EXPECT_EQ(std::string(block, file.size()), file);
    EXPECT_GE(nodes.memoryUsage(), file.size());
}

TEST(AdoptedTexts, ClearingLetsTheBytesGo) {
    TreeNodes nodes;
    nodes.adoptTexts(ByteBlock::Mapped(1000));
    const std::size_t held = nodes.memoryUsage();
    nodes.clear();
    // At least the 1000 bytes must go, and more may. The sum on the left avoids a subtraction of
    // unsigned sizes that could wrap.
    EXPECT_LE(nodes.memoryUsage() + 1000, held);
    const NodeId node = nodes.addRoot("after");
    EXPECT_EQ(nodes.text(node), "after");
}

// Everything a store shows of its nodes, in tree order: each node's level,
// text and links, then the store's size.
std::string Everything(const TreeNodes& nodes) {
    std::string out;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        // Last children are written out as well as parents, so a node that was linked in halfway
        // changes the text.
        out += std::to_string(nodes.level(node)) + ":" + std::string(nodes.text(node)) + " parent " +
               std::to_string(nodes.parent(node)) + " last " + std::to_string(nodes.lastChild(node)) + "\n";
    }
    // The last root and the size catch a node that was given an id but is not reached by the walk.
    return out + "last root " + std::to_string(nodes.lastRoot()) + ", size " + std::to_string(nodes.size());
}

// A store with small limits, filled up to them: each change beyond a limit
// is refused with its message and leaves the store exactly as it was.
TEST(NodeStoreLimits, ARefusedChangeLeavesTheStoreAsItWas) {
    // Four nodes, eight bytes a text and three levels. Three nodes go in at first, so the refusals
    // in the table come from the level, the text or the parent and not from a full store.
    TreeNodes nodes(TreeNodeLimits{4, 8, 3});
    const NodeId a = nodes.addRoot("A");
    const NodeId b = nodes.addChild(a, "B");
    // Sits at the last level with a text of exactly eight bytes, so two limits are reached but not
    // passed.
    const NodeId c = nodes.addChild(b, "12345678");
    struct Refusal {
        const char* what;
        std::function<void()> change;
        const char* message;
    };
    // Each change is a function, so the loop can take the store's state before it runs the change.
    // Node 7 lies beyond the three ids given out, and NoNode - 1 is the largest number that is not
    // NoNode itself.
    const Refusal refusals[] = {
        {"a child deeper than the levels allow", [&] { nodes.addChild(c, "D"); }, "Unable to insert an item"},
        {"a root with a text one byte too long", [&] { nodes.addRoot("123456789"); }, "node text too long"},
        {"a new text one byte too long", [&] { nodes.setText(a, "123456789"); }, "node text too long"},
        {"a child of a node the store does not hold", [&] { nodes.addChild(7, "X"); }, "No node 7"},
        {"a child of NoNode, which no node is", [&] { nodes.addChild(NoNode - 1, "X"); },
         "No node 4294967294"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const std::string before = Everything(nodes);
        try {
            refusal.change();
            ADD_FAILURE() << "not refused";
        } catch (const std::logic_error& error) {
            // The catch takes std::logic_error, the common base of std::length_error and
            // std::invalid_argument, so the message tells which refusal it was.
            EXPECT_STREQ(error.what(), refusal.message);
        }
        EXPECT_EQ(Everything(nodes), before);
    }
    // Takes the fourth and last place, so from here on the number of nodes is the limit.
    nodes.addRoot("last");
    const std::string full = Everything(nodes);
    EXPECT_THROW(nodes.addChild(a, "more"), std::length_error);
    // A root with an empty text breaks neither the text limit nor the level limit, so the count
    // alone refuses it.
    EXPECT_THROW(nodes.addRoot(""), std::length_error);
    EXPECT_EQ(Everything(nodes), full) << "a full store stays as it was";
    // A full store still lets texts change, as this needs no new node.
    nodes.setText(c, "87654321");
    EXPECT_EQ(nodes.text(c), "87654321") << "a text at the limit fits";
}

// The first walk in which the store and the reference differ, or an empty
// text.
std::string Differences(const TreeNodes& store, const ReferenceTree& reference) {
    // An empty list gives NoNode, the answer the store gives for a missing first or last node.
    const auto first = [](const std::vector<NodeId>& list) { return list.empty() ? NoNode : list.front(); };
    const auto last = [](const std::vector<NodeId>& list) { return list.empty() ? NoNode : list.back(); };
    if (store.liveCount() != reference.nodes.size()) return "liveCount";
    if (store.firstRoot() != first(reference.roots)) return "firstRoot";
    if (store.lastRoot() != last(reference.roots)) return "lastRoot";
    if (store.childCount(NoNode) != reference.roots.size()) return "childCount of the roots";
    // Goes past the ids given out, so that the next few must be unknown to both. With this passed,
    // the loop below asks the store about nodes that it holds.
    for (NodeId id = 0; id < store.size() + 3; ++id) {
        if (store.contains(id) != reference.contains(id)) return "contains " + std::to_string(id);
    }
    for (const auto& [node, expected] : reference.nodes) {
        const std::string at = " of " + std::to_string(node);
        if (store.parent(node) != expected.parent) return "parent" + at;
        if (store.firstChild(node) != first(expected.children)) return "firstChild" + at;
        if (store.lastChild(node) != last(expected.children)) return "lastChild" + at;
        if (store.nextSibling(node) != reference.sibling(node, 1)) return "nextSibling" + at;
        if (store.previousSibling(node) != reference.sibling(node, -1)) return "previousSibling" + at;
        if (store.childCount(node) != expected.children.size()) return "childCount" + at;
        if (store.level(node) != reference.level(node)) return "level" + at;
        if (store.text(node) != expected.text) return "text" + at;
        if (store.next(node) != reference.next(node)) return "next" + at;
        if (store.nextOutside(node) != reference.nextOutside(node)) return "nextOutside" + at;
    }
    return "";
}

// Thousands of changes at random places, refused ones among them, each
// followed by every walk over the whole tree. Levels are few, so that moves
// and inserts reach the limit.
TEST(NodeStoreAgainstAPlainTree, EveryWalkAgreesAfterEveryChange) {
    constexpr int Levels = 6;
    // Node count and text length are left as wide as their types allow, so the level is the limit
    // that gets in the way.
    TreeNodes store(TreeNodeLimits{NoNode, std::numeric_limits<std::uint32_t>::max(), Levels});
    ReferenceTree reference;
    // The fixed seed gives the same changes at each run, so a failing step can be repeated.
    std::mt19937 random(20240601);
    // A number from 0 to count - 1; count must not be 0. The plain remainder gives the same
    // sequence with every standard library, which the standard distributions do not promise.
    const auto below = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const auto anyLive = [&] {
        auto node = reference.nodes.begin();
        // Steps through the map in id order; there must be at least one live node.
        std::advance(node, static_cast<std::ptrdiff_t>(below(reference.nodes.size())));
        return node->first;
    };
    // A place among parent's children, now and then one that is none.
    const auto placeIn = [&](NodeId parent) {
        const std::vector<NodeId>& children = reference.childrenOf(parent);
        // One time in ten a live node from anywhere, which may by chance be a child of this
        // parent; isPlace decides that.
        if (below(10) == 0) return anyLive();
        // One more than there are children: the extra number means the last place. Without
        // children the number is 0 and gives NoNode.
        const std::size_t index = below(children.size() + 1);
        return index == children.size() ? NoNode : children[index];
    };
    const auto isPlace = [&](NodeId parent, NodeId before) {
        return before == NoNode || reference.nodes.at(before).parent == parent;
    };
    int refusals = 0;
    for (int step = 0; step < 6000; ++step) {
        if (step == 3000) {
            // Halfway through, both trees start again, so the second half runs on a store that was
            // cleared and not newly built.
            store.clear();
            reference = ReferenceTree();
        }
        const std::size_t live = reference.nodes.size();
        // An empty tree forces an insert, since anyLive needs a node to choose from.
        const std::size_t choice = live == 0 ? 0 : below(100);
        std::string what;
        bool refused = false;
        try {
            // Below 150 live nodes, 45 of 100 steps insert and 20 remove; from 150 on it is the
            // other way round. This keeps the tree large enough to be varied and small enough to
            // compare after each step.
            if (choice < (live < 150 ? 45u : 20u)) {
                const NodeId parent = live == 0 || below(6) == 0 ? NoNode : anyLive();
                const NodeId before = live == 0 ? NoNode : placeIn(parent);
                what = "insert under " + std::to_string(parent) + " before " + std::to_string(before);
                const bool fits = parent == NoNode || reference.level(parent) + 1 < Levels;
                // Worked out from the reference before the store is called, so the catch below
                // knows whether the refusal was due.
                refused = !isPlace(parent, before) || !fits;
                const auto id = static_cast<NodeId>(store.size());
                const std::string text = "n" + std::to_string(step);
                const NodeId node = store.insert(parent, before, text);
                // Reached if the store accepted the insert; if a refusal was due, that is the
                // error.
                ASSERT_FALSE(refused) << what << " was not refused";
                ASSERT_EQ(node, id) << what;
                // The reference changes after the store has accepted. A refused insert therefore
                // leaves it alone, and the comparison then shows whether the store was left alone
                // too.
                reference.insert(node, parent, before, text);
            } else if (choice < 65) {
                // One time in eight any number up to size() + 1, which may be a removed node or an
                // id that was not given out.
                const NodeId node = below(8) == 0 ? static_cast<NodeId>(below(store.size() + 2)) : anyLive();
                what = "remove " + std::to_string(node);
                refused = !reference.contains(node);
                store.remove(node);
                ASSERT_FALSE(refused) << what << " was not refused";
                reference.remove(node);
            } else if (choice < 92) {
                const NodeId node = anyLive();
                const NodeId parent = below(5) == 0 ? NoNode : anyLive();
                const NodeId before = placeIn(parent);
                what = "move " + std::to_string(node) + " under " + std::to_string(parent) + " before " +
                       std::to_string(before);
                // With the roots as the target, parent is NoNode and this is false.
                const bool cycle = reference.inSubtree(parent, node);
                const int newLevel = parent == NoNode ? 0 : reference.level(parent) + 1;
                // The deepest node counts: a subtree of height 2 under a parent at level 3 would
                // reach 4 + 2 = 6, which is refused with six levels. A node put before itself
                // stays where it is, so its depth does not matter.
                const bool fits = before == node || newLevel + reference.height(node) < Levels;
                refused = !isPlace(parent, before) || cycle || !fits;
                store.move(node, parent, before);
                ASSERT_FALSE(refused) << what << " was not refused";
                reference.move(node, parent, before);
            } else {
                const NodeId node = anyLive();
                what = "text of " + std::to_string(node);
                // The node is live and the text short, so no refusal is due here and a throw fails
                // the test in the catch.
                store.setText(node, "t" + std::to_string(step));
                reference.nodes.at(node).text = "t" + std::to_string(step);
            }
        } catch (const std::logic_error& error) {
            // An exception that the reference did not foresee is a failure and is shown with its
            // message.
            ASSERT_TRUE(refused) << what << ": " << error.what();
            ++refusals;
        }
        // Runs after refused changes as well, which must leave the store equal to the unchanged
        // reference.
        ASSERT_EQ(Differences(store, reference), "") << "after step " << step << ", " << what;
    }
    // Without this, a change to the odds could leave the refusals untested and the test would
    // still pass.
    EXPECT_GT(refusals, 100) << "the sequence reaches the refusals";
}

// Address-space limits are what POSIX systems have for making memory run out.
#if !defined(_WIN32)
// The address space the process takes now, in bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    // The first number in statm is the size of the whole address space, counted in pages.
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Memory running out as a node is added, where the arrays need their next
// segments: the add throws std::bad_alloc and the store is as it was.
TEST(NodeStoreLimits, MemoryRunningOutLeavesTheStoreAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than a tight limit leaves";
#endif
    // Kept so that the limit can be put back after each case.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    // Built before the limit is lowered, so it takes none of the room that is left to the store.
    // At 256 KiB it makes the store ask for a good deal of memory for the text as well as for the
    // node.
    const std::string text(256 * 1024, 'x');
    int refusals = 0;
    // Room for none of the new segments, for the first, for two of them.
    for (const std::size_t room :
         {std::size_t{64} << 10, std::size_t{600} << 10, std::size_t{1100} << 10, std::size_t{1700} << 10}) {
        SCOPED_TRACE(room);
        // Filled with exactly one segment of nodes before the limit comes down, so that the next
        // node needs new segments.
        TreeNodes grown;
        const NodeId top = grown.addRoot("root");
        while (grown.size() < SegmentedArray<int>::SegmentSize) grown.addChild(top, "child");
        // Taken now because building this text needs memory itself.
        const std::string before = Everything(grown);
        rlimit tight = old;
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again.
        tight.rlim_cur = AddressSpaceInUse() + room;
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        bool refused = false;
        try {
            grown.addChild(top, text);
        } catch (const std::bad_alloc&) {
            // Notes the result and nothing more, as the checks need memory and have to wait until
            // the limit is lifted.
            refused = true;
        }
        // Put back before the checks below, which build long texts.
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &old), 0);
        if (!refused) continue;  // this much room was enough
        ++refusals;
        EXPECT_EQ(Everything(grown), before);
        // A further add would show a half-made node: if one array had grown and another had not,
        // the new id and its text would no longer match.
        EXPECT_EQ(grown.text(grown.addChild(top, "after")), "after") << "the arrays still agree";
    }
    // If each amount of room had been enough, nothing would have been tested, so at least one add
    // must have failed.
    EXPECT_GT(refusals, 0);
}
#endif

}  // namespace
}  // namespace corvane
