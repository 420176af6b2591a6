// The live tree through the control's own calls, as both hosts run it
// (control_api_cases.h describes the Host): its changes and their refusals,
// the walks, the nodes that go and their values, the rows shown and the
// selection through changes, and a long random run checked against a plain
// tree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/control/control_api_cases.h"
#include "core/model/reference_tree.h"
#include "corvane/core/control/sort_order.h"

namespace corvane {

// Runs the tree control of any host through inserts, moves, deletes and batches and compares what
// it then reports with what is expected. The helpers turn the control's own walks into short
// bracketed texts, one read forwards and one backwards, so a test can state a whole tree in one
// line. The shown rows are read through the host, apart from the walks, since a closed node hides
// its children from the rows but not from the walks. The last test repeats this against a
// ReferenceTree kept in step with the control. The suite is parameterised by type, so each host
// instantiates the same tests.
template <class Host>
class ControlApiLiveTree : public ControlApi<Host> {
protected:
    // The ids addOutline got back. They belong to that one build of the tree: after clearNodes the
    // numbering starts again, so an old Outline may name new nodes.
    struct Outline {
        NodeId a, b, c, d, e;
    };
    // A[B[C] D] E.
    Outline addOutline() {
        // E goes in before B, so the ids do not follow the order of the walk: in a fresh or
        // cleared control A is 0, E 1, B 2, D 3 and C 4. Messages that spell out "node 0" below
        // rely on A being inserted first.
        auto& tree = this->control();
        Outline o{};
        o.a = tree.insertNode(NoNode, NoNode, "A");
        o.e = tree.insertNode(NoNode, NoNode, "E");
        o.b = tree.insertNode(o.a, NoNode, "B");
        o.d = tree.insertNode(o.a, NoNode, "D");
        o.c = tree.insertNode(o.b, NoNode, "C");
        return o;
    }
    // The nodes as the control's walks give them, "A[B[C] D] E".
    std::string brackets(NodeId parent = NoNode) {
        auto& tree = this->control();
        std::string out;
        // NoNode as the parent stands for the roots, which are reached through firstRoot; every
        // level below starts at firstChild.
        for (NodeId node = parent == NoNode ? tree.firstRoot() : tree.firstChild(parent); node != NoNode;
             node = tree.nextSibling(node)) {
            if (!out.empty()) out += ' ';
            out += tree.nodeText(node);
            // The count decides whether to descend and the links decide what is found there, so a
            // count without links shows up as "A[]" and links without a count as missing children.
            if (tree.childCount(node) != 0) out += "[" + brackets(node) + "]";
        }
        return out;
    }
    // The same read from the last child to the first: "E A[D B[C]]".
    std::string backwards(NodeId parent = NoNode) {
        auto& tree = this->control();
        NodeId last = parent == NoNode ? tree.firstRoot() : tree.lastChild(parent);
        // The last root is found by going forward from the first one. The test for NoNode comes
        // first so that an empty tree asks for no sibling and gives an empty text.
        if (parent == NoNode) {
            while (last != NoNode && tree.nextSibling(last) != NoNode) last = tree.nextSibling(last);
        }
        std::string out;
        for (NodeId node = last; node != NoNode; node = tree.previousSibling(node)) {
            if (!out.empty()) out += ' ';
            out += tree.nodeText(node);
            // Descends by lastChild, not by childCount, so that below the roots this text rests on
            // lastChild and previousSibling alone and can disagree with the forward one.
            if (tree.lastChild(node) != NoNode) out += "[" + backwards(node) + "]";
        }
        return out;
    }
    // Pumps the host before it reads the rows, so a test can compare them straight after a change.
    // Tests that read the selection after a change mostly pump for themselves.
    std::vector<NodeId> rows() {
        this->host.pump();
        return this->host.shownRows();
    }
    // The first walk of the control that differs from the reference's, up to
    // id `ids`, or an empty text.
    std::string walkDifferences(const ReferenceTree& reference, NodeId ids) {
        auto& tree = this->control();
        const auto first = [](const std::vector<NodeId>& list) {
            return list.empty() ? NoNode : list.front();
        };
        const auto last = [](const std::vector<NodeId>& list) { return list.empty() ? NoNode : list.back(); };
        if (tree.firstRoot() != first(reference.roots)) return "firstRoot";
        if (tree.childCount(NoNode) != reference.roots.size()) return "childCount of the roots";
        // `ids` is the next id to be given, so this covers live ids, deleted ones and two not
        // given yet: with ids at 3 it asks for 0 to 4. It runs before the walks below, which throw
        // for a node the control has lost, so that such a loss is reported by name.
        for (NodeId id = 0; id < ids + 2; ++id) {
            if (tree.containsNode(id) != reference.contains(id)) return "containsNode " + std::to_string(id);
        }
        // Goes over the reference's nodes, not the control's, because the calls below are refused
        // for dead ids. Both directions of the sibling links are compared, as one can be wrong
        // while the other is right.
        for (const auto& [node, expected] : reference.nodes) {
            const std::string at = " of " + std::to_string(node);
            if (tree.parentNode(node) != expected.parent) return "parentNode" + at;
            if (tree.firstChild(node) != first(expected.children)) return "firstChild" + at;
            if (tree.lastChild(node) != last(expected.children)) return "lastChild" + at;
            if (tree.nextSibling(node) != reference.sibling(node, 1)) return "nextSibling" + at;
            if (tree.previousSibling(node) != reference.sibling(node, -1)) return "previousSibling" + at;
            if (tree.childCount(node) != expected.children.size()) return "childCount" + at;
            if (tree.nodeLevel(node) != reference.level(node)) return "nodeLevel" + at;
            if (tree.nodeText(node) != expected.text) return "nodeText" + at;
        }
        return "";
    }
};

// Has to stand before the first TYPED_TEST_P of the suite. The tests are templates over the host,
// which is why they reach the fixture's members through `this->`.
TYPED_TEST_SUITE_P(ControlApiLiveTree);

// The second argument names the sibling to insert before, and NoNode puts the node last: "first"
// goes before B, "middle" before D, "last" after D. The same holds among the roots, with NoNode as
// the parent.
TYPED_TEST_P(ControlApiLiveTree, InsertsNodesAtEveryPlaceAndWalksThem) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    EXPECT_EQ(this->brackets(), "A[B[C] D] E");
    tree.insertNode(o.a, o.b, "first");
    tree.insertNode(o.a, o.d, "middle");
    tree.insertNode(o.a, NoNode, "last");
    tree.insertNode(NoNode, o.a, "R1");
    tree.insertNode(NoNode, o.e, "R2");
    const NodeId under = tree.insertNode(o.c, NoNode, "under");
    EXPECT_EQ(this->brackets(), "R1 A[first B[C[under]] middle D last] R2 E");
    // Read backwards as well, since an insert that sets the next link but not the previous one
    // would still pass the forward reading.
    EXPECT_EQ(this->backwards(), "E R2 A[last D middle B[C[under]] first] R1");
    EXPECT_EQ(tree.parentNode(o.a), NoNode);
    EXPECT_EQ(tree.parentNode(under), o.c);
    EXPECT_EQ(tree.childCount(NoNode), 4u);
    EXPECT_EQ(tree.childCount(o.a), 5u);
    EXPECT_EQ(tree.childCount(under), 0u);
    EXPECT_EQ(tree.nodeLevel(o.e), 0);
    // Levels count from 0 at the roots: A 0, B 1, C 2, "under" 3.
    EXPECT_EQ(tree.nodeLevel(under), 3);
    EXPECT_EQ(tree.firstChild(under), NoNode);
    EXPECT_EQ(tree.lastChild(under), NoNode);
    EXPECT_EQ(tree.nodeText(o.d), "D");
    // One tab for each level, with the children of closed nodes written too: no node has been
    // opened here.
    EXPECT_EQ(this->outline(), "R1\nA\n\tfirst\n\tB\n\t\tC\n\t\t\tunder\n\tmiddle\n\tD\n\tlast\nR2\nE\n");
}

// A sorted tree puts each insert in its sorted place, whatever place it
// names, also as the first child of a node without any, or the first root.
TYPED_TEST_P(ControlApiLiveTree, ASortedTreeTakesInsertsInTheirPlaces) {
    auto& tree = this->control();
    // Set while the tree is empty, so each insert below meets the sort order already in force.
    tree.setSortColumn(0, SortOrder::Descending);
    const NodeId b = tree.insertNode(NoNode, NoNode, "b");
    tree.insertNode(b, NoNode, "x");
    tree.insertNode(b, tree.firstChild(b), "y");
    // Asked to go last, z lands first among b's children; likewise "a", asked to go before b,
    // lands after it, and "c", asked to go last, becomes the first root.
    tree.insertNode(b, NoNode, "z");
    tree.insertNode(NoNode, b, "a");
    tree.insertNode(NoNode, NoNode, "c");
    EXPECT_EQ(this->brackets(), "c b[z y x] a");
}

// Each move is checked by the level of a node deeper in the moved subtree as well as by the
// outline, since a level has to follow when an ancestor changes depth.
TYPED_TEST_P(ControlApiLiveTree, MovesSubtreesWithTheirLevels) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    tree.moveNode(o.b, o.e, NoNode);
    EXPECT_EQ(this->brackets(), "A[D] E[B[C]]");
    EXPECT_EQ(tree.nodeLevel(o.c), 2);
    // B leaves level 1 for the roots, so C goes from 2 to 1 although C itself is not named in the
    // call.
    tree.moveNode(o.b, NoNode, o.a);
    EXPECT_EQ(this->brackets(), "B[C] A[D] E");
    EXPECT_EQ(tree.nodeLevel(o.c), 1);
    tree.moveNode(o.e, o.c, NoNode);
    EXPECT_EQ(this->brackets(), "B[C[E]] A[D]");
    EXPECT_EQ(tree.nodeLevel(o.e), 2);
    // E already lies two levels down in B, so A lands at level 3 and its child D at 4.
    tree.moveNode(o.a, o.e, NoNode);
    EXPECT_EQ(this->brackets(), "B[C[E[A[D]]]]");
    EXPECT_EQ(tree.nodeLevel(o.d), 4);
    tree.moveNode(o.d, NoNode, o.b);
    tree.moveNode(o.a, NoNode, NoNode);
    EXPECT_EQ(this->brackets(), "D B[C[E]] A");
    EXPECT_EQ(this->backwards(), "A B[C[E]] D");
    // A place before the node itself is taken as long as the node is already under that parent.
    // Under another parent it is refused, as the refusal test below shows for E under A.
    tree.moveNode(o.a, NoNode, o.a);
    EXPECT_EQ(this->brackets(), "D B[C[E]] A") << "before itself is where it is";
}

TYPED_TEST_P(ControlApiLiveTree, DeletesNodesAndChildren) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    // Takes C along, because deleting a node deletes its whole subtree; D, the sibling, stays and
    // becomes A's first child.
    tree.deleteNode(o.b);
    EXPECT_EQ(this->brackets(), "A[D] E");
    EXPECT_FALSE(tree.containsNode(o.b));
    EXPECT_FALSE(tree.containsNode(o.c));
    EXPECT_TRUE(tree.containsNode(o.d));
    tree.insertNode(o.a, o.d, "X");
    tree.insertNode(o.a, NoNode, "Y");
    tree.deleteChildren(o.a);
    EXPECT_EQ(this->brackets(), "A E");
    EXPECT_EQ(tree.childCount(o.a), 0u);
    EXPECT_EQ(tree.firstChild(o.a), NoNode);
    tree.deleteChildren(o.a);
    EXPECT_EQ(this->brackets(), "A E") << "a node without children";
    tree.deleteNode(o.a);
    EXPECT_EQ(tree.firstRoot(), o.e);
    // With A gone, E must no longer link back to it.
    EXPECT_EQ(tree.previousSibling(o.e), NoNode);
    tree.deleteNode(o.e);
    EXPECT_EQ(tree.firstRoot(), NoNode);
    EXPECT_EQ(tree.childCount(NoNode), 0u);
    EXPECT_EQ(this->rows(), std::vector<NodeId>{});
}

// Every call that takes a node refuses one the control does not hold, a
// deleted one or one never given, and changes nothing.
TYPED_TEST_P(ControlApiLiveTree, EveryCallRefusesADeadId) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    tree.deleteNode(o.d);
    // The outline gives five ids from 0 up, and the inserts below are refused, so 40 stays an id
    // that no node has had.
    const NodeId never = 40;
    for (const NodeId dead : {o.d, never}) {
        SCOPED_TRACE(dead);
        // A call that takes several nodes is listed once for each position, with live nodes in the
        // others, so the dead id is the one reason to refuse. The trace prints the index in this
        // list: 3, for example, is deleteNode.
        const std::vector<std::function<void()>> calls = {
            [&] { tree.insertNode(dead, NoNode, "X"); },
            [&] { tree.insertNode(o.a, dead, "X"); },
            [&] { tree.addChild(dead, "X"); },
            [&] { tree.deleteNode(dead); },
            [&] { tree.deleteChildren(dead); },
            [&] { tree.moveNode(dead, NoNode, NoNode); },
            [&] { tree.moveNode(o.b, dead, NoNode); },
            [&] { tree.moveNode(o.b, o.a, dead); },
            [&] { tree.parentNode(dead); },
            [&] { tree.firstChild(dead); },
            [&] { tree.lastChild(dead); },
            [&] { tree.nextSibling(dead); },
            [&] { tree.previousSibling(dead); },
            [&] { tree.childCount(dead); },
            [&] { tree.nodeLevel(dead); },
            [&] { tree.nodeText(dead); },
            [&] { tree.setNodeText(dead, "X"); },
            [&] { tree.setHasChildren(dead, true); },
            [&] { this->host.setData(dead, 1); },
            [&] { this->host.data(dead); },
        };
        for (std::size_t call = 0; call < calls.size(); ++call) {
            SCOPED_TRACE(call);
            try {
                calls[call]();
                ADD_FAILURE() << "not refused";
            } catch (const std::invalid_argument& error) {
                EXPECT_EQ(error.what(), "No node " + std::to_string(dead));
            }
            // Checked after each call and not once at the end, so a call that changes the tree
            // before it throws is caught under its own trace.
            EXPECT_EQ(this->brackets(), "A[B[C]] E");
        }
        EXPECT_FALSE(tree.containsNode(dead));
    }
    // NoNode may stand for the roots as a parent, yet it is not itself a node of the tree.
    EXPECT_FALSE(tree.containsNode(NoNode));
}

TYPED_TEST_P(ControlApiLiveTree, BadPlacesAndMovesIntoTheSubtreeAreRefused) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    // With A open the rows are A, B, D and E, so a refused change that reached the rows but not
    // the walks would still be seen.
    tree.setExpanded(o.a, true);
    const std::vector<NodeId> shown = this->rows();
    struct Refusal {
        std::function<void()> call;
        std::string message;
    };
    // Here every id is live and the place is what is wrong: a sibling that lies under another
    // parent, or a new parent that is the moved node itself, its child or its grandchild.
    const Refusal refusals[] = {
        {[&] { tree.insertNode(o.a, o.c, "X"); },
         "Node " + std::to_string(o.c) + " is not a child of node 0"},
        {[&] { tree.insertNode(NoNode, o.b, "X"); },
         "Node " + std::to_string(o.b) + " is not a child of the roots"},
        {[&] { tree.moveNode(o.e, o.a, o.e); }, "Node " + std::to_string(o.e) + " is not a child of node 0"},
        {[&] { tree.moveNode(o.a, o.a, NoNode); }, "Cannot move a node into its own subtree"},
        {[&] { tree.moveNode(o.a, o.c, NoNode); }, "Cannot move a node into its own subtree"},
        {[&] { tree.moveNode(o.b, o.c, NoNode); }, "Cannot move a node into its own subtree"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        try {
            refusal.call();
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), refusal.message);
        }
        EXPECT_EQ(this->brackets(), "A[B[C] D] E");
        EXPECT_EQ(this->rows(), shown);
    }
}

// Each node of a deleted subtree is told, children before their parents,
// while it can still be read.
TYPED_TEST_P(ControlApiLiveTree, NodeDeletingTellsEveryNodeChildrenFirst) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    const NodeId f = tree.insertNode(o.e, NoNode, "F");
    const NodeId g = tree.insertNode(f, NoNode, "G");
    const NodeId h = tree.insertNode(o.e, NoNode, "H");
    std::vector<NodeId> told;
    tree.OnNodeDeleting = [&](auto* sender, NodeId node) {
        EXPECT_EQ(sender, &tree);
        EXPECT_TRUE(tree.containsNode(node));
        EXPECT_FALSE(tree.nodeText(node).empty());
        // The handler walks the tree in the middle of a deletion: a child still linked to the node
        // must have been told before it.
        for (NodeId child = tree.firstChild(node); child != NoNode; child = tree.nextSibling(child)) {
            EXPECT_NE(std::find(told.begin(), told.end(), child), told.end()) << "a child after its parent";
        }
        told.push_back(node);
    };
    tree.deleteNode(o.a);
    // Depth first, siblings in order: C before its parent B, then D, and A last.
    EXPECT_EQ(told, (std::vector<NodeId>{o.c, o.b, o.d, o.a}));
    told.clear();
    tree.deleteChildren(o.e);
    // Sorted because this check is about which nodes are told, not the order between siblings; the
    // handler has already checked children against parents. The ids rise in the order of the
    // inserts, so the sorted list is F, G, H. E is absent because its children go and it stays.
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<NodeId>{f, g, h}));
    const NodeId x = tree.insertNode(NoNode, NoNode, "X");
    told.clear();
    tree.clearNodes();
    EXPECT_EQ(told, (std::vector<NodeId>{o.e, x}));
}

// The program's value goes with its node, whether or not the program
// listens to nodeDeleting: a new node under the same id after a clear has
// none.
TYPED_TEST_P(ControlApiLiveTree, NodeDataIsForgottenWithItsNode) {
    auto& tree = this->control();
    auto o = this->addOutline();
    this->host.setData(o.a, 5);
    this->host.setData(o.b, 6);
    this->host.setData(o.e, 7);
    EXPECT_EQ(this->host.data(o.b), 6u);
    EXPECT_EQ(this->host.data(o.c), 0u);
    // A value belongs to the node's id and not to its place, so a move must leave it alone.
    tree.moveNode(o.b, o.e, NoNode);
    EXPECT_EQ(this->host.data(o.b), 6u) << "a moved node keeps its value";
    tree.deleteNode(o.b);
    EXPECT_THROW(this->host.data(o.b), std::invalid_argument);
    EXPECT_EQ(this->host.data(tree.insertNode(NoNode, NoNode, "new")), 0u);
    tree.clearNodes();
    // Built again in the same order after the clear, the outline gets the same ids as before, so a
    // value left behind under an id, such as A's 5 or E's 7, would turn up here.
    o = this->addOutline();
    EXPECT_EQ(this->host.data(o.a), 0u);
    EXPECT_EQ(this->host.data(o.b), 0u);
    EXPECT_EQ(this->host.data(o.e), 0u);

    std::vector<std::uintptr_t> freed;
    this->host.setData(o.c, 9);
    this->host.setData(o.a, 8);
    // Reads the value inside the handler, which is the last moment a program can free what it
    // stands for. The order is that of the deletion, C, B, D, A, which gives 9, 0, 0, 8.
    tree.OnNodeDeleting = [&](auto*, NodeId node) { freed.push_back(this->host.data(node)); };
    tree.deleteNode(o.a);
    EXPECT_EQ(freed, (std::vector<std::uintptr_t>{9, 0, 0, 8})) << "the value is at hand while its node goes";
    tree.OnNodeDeleting = nullptr;
    this->host.setData(o.e, 3);
    tree.clearNodes();
    EXPECT_EQ(this->host.data(tree.addRoot("after")), 0u);
}

TYPED_TEST_P(ControlApiLiveTree, IdsAreNeverGivenAgainUntilTheNodesAreCleared) {
    auto& tree = this->control();
    const NodeId a = tree.insertNode(NoNode, NoNode, "A");
    const NodeId b = tree.insertNode(a, NoNode, "B");
    tree.deleteNode(b);
    const NodeId c = tree.insertNode(a, NoNode, "C");
    // B's id was the last one given and is free, yet it must not come back: a program that kept it
    // would then reach another node without an error.
    EXPECT_NE(c, b);
    tree.deleteNode(a);
    const NodeId d = tree.insertNode(NoNode, NoNode, "D");
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    for (NodeId dead : {a, b, c}) {
        EXPECT_FALSE(tree.containsNode(dead));
        EXPECT_THROW(tree.nodeText(dead), std::invalid_argument) << "never another node's text";
    }
    EXPECT_EQ(tree.nodeText(d), "D");
    tree.clearNodes();
    EXPECT_FALSE(tree.containsNode(d));
    // Clearing starts the numbering at 0 again, so ids kept from before a clear may name new nodes
    // afterwards.
    EXPECT_EQ(tree.insertNode(NoNode, NoNode, "again"), 0u);
}

// Inside a batch the walks see each change at once; the rows show them all
// at its end.
TYPED_TEST_P(ControlApiLiveTree, ABatchOfManyChangesShowsThemAtItsEnd) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    tree.setExpanded(o.a, true);
    // Called for its pump: the rows are brought up to date before the batch begins, and the result
    // is not needed.
    this->rows();
    tree.beginUpdate();
    std::vector<NodeId> added;
    // Each goes directly before D, so they end up in counting order between B and D.
    for (int i = 0; i < 50; ++i) added.push_back(tree.insertNode(o.a, o.d, std::to_string(i)));
    for (int i = 0; i < 50; i += 2) tree.deleteNode(added[static_cast<std::size_t>(i)]);
    tree.moveNode(o.d, o.a, o.b);
    tree.moveNode(o.e, NoNode, o.a);
    tree.deleteNode(o.c);
    EXPECT_EQ(tree.firstRoot(), o.e);
    // Read inside the batch: of the 50 inserted nodes 25 remain, and with B and D that makes 27.
    EXPECT_EQ(tree.childCount(o.a), 27u);
    tree.endUpdate();
    // D was moved before B and E before A. C is deleted, so B has nothing to show, and the odd
    // numbers follow it.
    std::vector<NodeId> expected = {o.e, o.a, o.d, o.b};
    for (int i = 1; i < 50; i += 2) expected.push_back(added[static_cast<std::size_t>(i)]);
    EXPECT_EQ(this->rows(), expected);
    EXPECT_EQ(tree.nodeText(tree.lastChild(o.a)), "49");
}

// Open nodes stay open wherever they move; a child under a closed node
// shows once it opens.
TYPED_TEST_P(ControlApiLiveTree, TheRowsFollowTheChanges) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    using Rows = std::vector<NodeId>;
    EXPECT_EQ(this->rows(), (Rows{o.a, o.e}));
    tree.setExpanded(o.a, true);
    EXPECT_EQ(this->rows(), (Rows{o.a, o.b, o.d, o.e}));
    const NodeId x = tree.insertNode(o.a, o.d, "X");
    const NodeId r = tree.insertNode(NoNode, o.a, "R");
    EXPECT_EQ(this->rows(), (Rows{r, o.a, o.b, x, o.d, o.e}));
    const NodeId y = tree.insertNode(o.b, o.c, "Y");
    EXPECT_EQ(this->rows(), (Rows{r, o.a, o.b, x, o.d, o.e})) << "under a closed node";
    tree.setExpanded(o.b, true);
    EXPECT_EQ(this->rows(), (Rows{r, o.a, o.b, y, o.c, x, o.d, o.e}));
    // E is closed, so A's open subtree leaves the rows at once while A and B keep their open
    // state. Opening E brings the whole of it back without opening A or B again.
    tree.moveNode(o.a, o.e, NoNode);
    EXPECT_EQ(this->rows(), (Rows{r, o.e})) << "under a closed node";
    tree.setExpanded(o.e, true);
    EXPECT_EQ(this->rows(), (Rows{r, o.e, o.a, o.b, y, o.c, x, o.d}));
    EXPECT_TRUE(tree.isExpanded(o.a));
    EXPECT_TRUE(tree.isExpanded(o.b));
    tree.moveNode(o.b, NoNode, r);
    EXPECT_EQ(this->rows(), (Rows{o.b, y, o.c, r, o.e, o.a, x, o.d}));
    tree.deleteNode(y);
    // X and D go with A; B, Y and C had already left it by the move to the roots.
    tree.deleteNode(o.a);
    EXPECT_EQ(this->rows(), (Rows{o.b, o.c, r, o.e}));
    const NodeId z = tree.insertNode(o.c, NoNode, "Z");
    EXPECT_EQ(this->rows(), (Rows{o.b, o.c, r, o.e}));
    tree.setExpanded(o.c, true);
    EXPECT_EQ(this->rows(), (Rows{o.b, o.c, z, r, o.e}));
}

// The selection stays on its node through every change that leaves it,
// its own moves included.
TYPED_TEST_P(ControlApiLiveTree, TheSelectionStaysOnItsNodeThroughChanges) {
    auto& tree = this->control();
    const auto o = this->addOutline();
    tree.selectNode(o.c);
    ASSERT_EQ(tree.selectedNode(), o.c);
    // The steps build on each other and their order matters: C moves under E before "its parent
    // moved" moves E, and deleteChildren on B at the end would delete C too if it had not left B
    // by then.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a root inserted first", [&] { tree.insertNode(NoNode, o.a, "R"); }},
        {"a sibling inserted before it", [&] { tree.insertNode(o.b, o.c, "S"); }},
        {"a child inserted", [&] { tree.insertNode(o.c, NoNode, "T"); }},
        {"a node moved above it", [&] { tree.moveNode(o.d, o.a, o.b); }},
        {"a node deleted above it", [&] { tree.deleteNode(o.d); }},
        {"its root moved", [&] { tree.moveNode(o.a, NoNode, NoNode); }},
        {"it moved", [&] { tree.moveNode(o.c, o.e, NoNode); }},
        {"its parent moved", [&] { tree.moveNode(o.e, o.a, NoNode); }},
        {"a sibling deleted", [&] { tree.deleteChildren(o.b); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        this->host.pump();
        EXPECT_EQ(tree.selectedNode(), o.c) << "after " << what;
    }
}

// As file managers do: the next sibling, else the previous one, else the
// parent, when the selected node or one above it goes.
TYPED_TEST_P(ControlApiLiveTree, ADeletedSelectionGoesToTheNextSiblingElseThePreviousElseTheParent) {
    auto& tree = this->control();
    // `heir` is the node expected to be selected afterwards. The search starts from the deleted
    // node, not from the selected one: with B1 selected, deleting B gives C, and with D1 selected,
    // deleting A gives E. After deleteChildren the parent is still there and takes the selection.
    // The case that selects C and deletes B expects no change.
    struct Case {
        const char* selected;
        const char* deleted;
        bool children;  // deleteChildren rather than deleteNode
        const char* heir;
    };
    // A[B[B1] C D[D1]] E
    const Case cases[] = {
        {"C", "C", false, "D"},  {"D", "D", false, "C"},  {"B1", "B1", false, "B"},
        {"B1", "B", false, "C"}, {"D1", "A", false, "E"}, {"E", "E", false, "A"},
        {"B1", "A", true, "A"},  {"D1", "D", true, "D"},  {"C", "B", false, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " selected, " + c.deleted + " deleted");
        // Each case starts from the same full tree, whatever the one before it deleted.
        tree.clearNodes();
        std::map<std::string, NodeId> named;
        named["A"] = tree.insertNode(NoNode, NoNode, "A");
        named["E"] = tree.insertNode(NoNode, NoNode, "E");
        for (const char* child : {"B", "C", "D"}) named[child] = tree.insertNode(named["A"], NoNode, child);
        named["B1"] = tree.insertNode(named["B"], NoNode, "B1");
        named["D1"] = tree.insertNode(named["D"], NoNode, "D1");
        tree.selectNode(named[c.selected]);
        this->host.pump();
        // Stops the test if the selection did not take, since the check after the deletion would
        // then say nothing about the heir.
        ASSERT_EQ(tree.selectedNode(), named[c.selected]);
        if (c.children) {
            tree.deleteChildren(named[c.deleted]);
        } else {
            tree.deleteNode(named[c.deleted]);
        }
        this->host.pump();
        EXPECT_EQ(tree.selectedNode(), named[c.heir]);
    }
    tree.clearNodes();
    const NodeId alone = tree.insertNode(NoNode, NoNode, "alone");
    tree.selectNode(alone);
    tree.deleteNode(alone);
    // With no sibling and no parent left, nothing is selected. No pump comes between the deletion
    // and this check.
    EXPECT_EQ(tree.selectedNode(), NoNode);
}

// Hundreds of changes at random places on the control, refused ones among
// them, each followed by every walk and the rows, given which nodes are
// open.
TYPED_TEST_P(ControlApiLiveTree, RandomChangesAgreeWithAPlainTree) {
    auto& tree = this->control();
    ReferenceTree reference;
    std::set<NodeId> open;
    NodeId ids = 0;
    // The fixed seed repeats the same draws on each run, so a failing step can be met again.
    std::mt19937 random(7);
    // `count` must not be 0, as it is a divisor. anyLive therefore needs a tree with nodes, and
    // placeIn adds 1 for the place at the end.
    const auto below = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const auto anyLive = [&] {
        auto node = reference.nodes.begin();
        std::advance(node, static_cast<std::ptrdiff_t>(below(reference.nodes.size())));
        return node->first;
    };
    // Each place has the same chance: three children give four places, the last being NoNode. A
    // parent without children gives NoNode.
    const auto placeIn = [&](NodeId parent) {
        const std::vector<NodeId>& children = reference.childrenOf(parent);
        const std::size_t index = below(children.size() + 1);
        return index == children.size() ? NoNode : children[index];
    };
    for (int step = 0; step < 300; ++step) {
        // An empty tree forces the insert, which keeps the other branches from calling anyLive
        // with nothing to pick.
        const std::size_t choice = reference.nodes.empty() ? 0 : below(100);
        std::string what;
        // Below 40 nodes a step inserts in 45 cases of 100 and deletes in 15; from 40 on it is 25
        // and 35, which holds the size back. Moves keep 25 and opening or closing 15 in either
        // case.
        if (choice < (reference.nodes.size() < 40 ? 45u : 25u)) {
            const NodeId parent = reference.nodes.empty() || below(4) == 0 ? NoNode : anyLive();
            const NodeId before = placeIn(parent);
            what = "insert under " + std::to_string(parent) + " before " + std::to_string(before);
            const NodeId node = tree.insertNode(parent, before, "n" + std::to_string(step));
            // Ids must come in an unbroken row from 0, also after deletions. The count kept here
            // is also the upper end of the ids that walkDifferences asks for.
            ASSERT_EQ(node, ids++) << what;
            reference.insert(node, parent, before, "n" + std::to_string(step));
        } else if (choice < 60) {
            const NodeId node = anyLive();
            what = "delete " + std::to_string(node);
            tree.deleteNode(node);
            reference.remove(node);
            // A deletion can take many nodes, so every open id the reference no longer holds is
            // dropped, not just the one deleted.
            for (auto it = open.begin(); it != open.end();)
                it = reference.contains(*it) ? std::next(it) : open.erase(it);
        } else if (choice < 85) {
            const NodeId node = anyLive();
            const NodeId parent = below(4) == 0 ? NoNode : anyLive();
            // The place may be the moved node itself when it is already under that parent, which
            // must leave it where it is.
            const NodeId before = placeIn(parent);
            what = "move " + std::to_string(node) + " under " + std::to_string(parent) + " before " +
                   std::to_string(before);
            // The place is a child of the chosen parent, so the subtree is the one ground for a
            // refusal. The reference is left as it was, and the checks at the end of the step then
            // show that the refused move changed nothing.
            if (reference.inSubtree(parent, node)) {
                EXPECT_THROW(tree.moveNode(node, parent, before), std::invalid_argument) << what;
            } else {
                tree.moveNode(node, parent, before);
                reference.move(node, parent, before);
            }
        } else {
            const NodeId node = anyLive();
            // Nodes without children are neither opened nor closed; the step ends without checks,
            // as nothing has changed. An open node that loses its children stays in `open`.
            if (reference.nodes.at(node).children.empty()) continue;
            const bool opening = open.count(node) == 0;
            what = (opening ? "open " : "close ") + std::to_string(node);
            tree.setExpanded(node, opening);
            if (opening) {
                open.insert(node);
            } else {
                open.erase(node);
            }
        }
        // Walks first, then rows, and the first difference ends the test: later steps would work
        // on two trees that no longer match. `what` names the last change made.
        ASSERT_EQ(this->walkDifferences(reference, ids), "") << "after step " << step << ", " << what;
        ASSERT_EQ(this->rows(), reference.shownRows(open)) << "after step " << step << ", " << what;
    }
}

// googletest needs each TYPED_TEST_P of the suite named here, in any order, and stops the program
// if one is left out, so a new test must be added to this list and defined above it.
REGISTER_TYPED_TEST_SUITE_P(ControlApiLiveTree, InsertsNodesAtEveryPlaceAndWalksThem,
                            MovesSubtreesWithTheirLevels, DeletesNodesAndChildren, EveryCallRefusesADeadId,
                            BadPlacesAndMovesIntoTheSubtreeAreRefused,
                            NodeDeletingTellsEveryNodeChildrenFirst, NodeDataIsForgottenWithItsNode,
                            IdsAreNeverGivenAgainUntilTheNodesAreCleared,
                            ABatchOfManyChangesShowsThemAtItsEnd, TheRowsFollowTheChanges,
                            TheSelectionStaysOnItsNodeThroughChanges,
                            ADeletedSelectionGoesToTheNextSiblingElseThePreviousElseTheParent,
                            RandomChangesAgreeWithAPlainTree, ASortedTreeTakesInsertsInTheirPlaces);

}  // namespace corvane
