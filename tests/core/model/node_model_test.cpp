// The model tells its views of every change as it happens, of a batch's end
// once, and of a load's steps; a change it refuses tells nobody.
#include "corvane/core/model/node_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/model/new_nodes.h"
#include "corvane/core/model/outline_file.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// NoNode stands for the level above the roots, so a notice about a root reads "removed 0 from
// roots" instead of showing the marker's number.
std::string Name(NodeId node) {
    return node == NoNode ? "roots" : std::to_string(node);
}

// Every notice as a line: "added 3", "text 1", "loaded 0 A", ...
class NoticeLog : public NodeObserver {
public:
    void nodeAdded(NodeId node) override { notices.push_back("added " + std::to_string(node)); }
    void nodeRemoving(NodeId node) override { notices.push_back("removing " + std::to_string(node)); }
    void nodeRemoved(NodeId node, NodeId parent) override {
        notices.push_back("removed " + std::to_string(node) + " from " + Name(parent));
    }
    void nodeMoving(NodeId node) override { notices.push_back("moving " + std::to_string(node)); }
    void nodeMoved(NodeId node, NodeId oldParent) override {
        notices.push_back("moved " + std::to_string(node) + " from " + Name(oldParent));
    }
    void childrenReordered(NodeId parent, bool recursive) override {
        notices.push_back("reordered " + Name(parent) + (recursive ? " and below" : ""));
    }
    void nodeChanged(NodeId node, NodeChange change) override {
        // The change's value is the index here, so these words must keep the order of NodeChange:
        // 0 gives "text ", 2 gives "button ". A further kind of change needs its own word, or the
        // lookup runs past the end.
        static const char* const names[] = {"text ", "picture ", "button "};
        notices.push_back(names[static_cast<int>(change)] + std::to_string(node));
    }
    void nodesCleared() override { notices.push_back("cleared"); }
    void updateBegan() override { notices.push_back("began"); }
    void updateEnded() override { notices.push_back("ended"); }
    void loadStarted() override { notices.push_back("load"); }
    void rootLoaded(NodeId root, std::string_view text) override {
        // The text comes as a view, so it is copied into the line, which then does not depend on
        // how long the viewed bytes live.
        notices.push_back("loaded " + std::to_string(root) + " " + std::string(text));
    }
    void nodesReplaced() override { notices.push_back("replaced"); }
    void loadAbandoned() override { notices.push_back("abandoned"); }

    std::vector<std::string> notices;
};

using Notices = std::vector<std::string>;

class ModelNotices : public testing::Test {
protected:
    // Both members are built before this body runs, so the log is a whole object when the model
    // gets to know it.
    ModelNotices() { model.addObserver(log); }

    NodeModel model;
    NoticeLog log;
};

TEST_F(ModelNotices, EveryChangeIsToldAsItHappens) {
    const NodeId a = model.addRoot("A");
    const NodeId b = model.addChild(a, "B");
    model.setText(b, "B2");
    model.setImageIndex(a, 3);
    model.clear();
    // Ids count up from 0 in the order of adding, so A is 0 and B is 1. Clearing both nodes gives
    // a single notice, not one for each.
    EXPECT_EQ(log.notices, (Notices{"added 0", "added 1", "text 1", "picture 0", "cleared"}));
    EXPECT_EQ(model.nodes().size(), 0u);
}

TEST_F(ModelNotices, ABatchIsToldOnceAtItsOutermostEnds) {
    model.beginUpdate();
    model.beginUpdate();
    model.addRoot("A");
    model.endUpdate();
    // Two begins and one end leave one batch open, so "ended" has not been told yet.
    EXPECT_TRUE(model.updating());
    model.endUpdate();
    model.endUpdate();  // one end too many changes nothing
    EXPECT_FALSE(model.updating());
    EXPECT_EQ(log.notices, (Notices{"began", "added 0", "ended"}));
}

TEST_F(ModelNotices, ARefusedChangeTellsNobody) {
    model.addRoot("A");
    log.notices.clear();
    // Only id 0 was given out, so 9 names no node and cannot be a parent.
    EXPECT_THROW(model.addChild(9, "X"), std::invalid_argument);
    EXPECT_EQ(log.notices, Notices{});
    EXPECT_EQ(model.nodes().size(), 1u);
}

TEST_F(ModelNotices, AViewThatStopsIsToldNothingMore) {
    NoticeLog other;
    model.addObserver(other);
    model.removeObserver(log);
    model.addRoot("A");
    EXPECT_EQ(log.notices, Notices{});
    EXPECT_EQ(other.notices, Notices{"added 0"});
}

// Roots are told with their texts while the load builds them aside; the
// model's nodes stay until the hand-over.
TEST_F(ModelNotices, ALoadTellsItsRootsAndThenReplacesTheNodes) {
    model.addRoot("old");
    log.notices.clear();
    LoadOutline(model, "A\n\tB\nC");
    // Ids follow the lines of the outline: A is 0, B is 1 and C is 2. B is a child, so no notice
    // carries its id. The count starts at 0 again although the old root had that id too.
    EXPECT_EQ(log.notices, (Notices{"load", "loaded 0 A", "loaded 2 C", "replaced"}));
    EXPECT_EQ(model.nodes().text(1), "B");
}

TEST_F(ModelNotices, ALoadThatIsNotHandedOverIsAbandoned) {
    model.addRoot("kept");
    log.notices.clear();
    {
        // The inner block ends the life of the new nodes before the log is compared: going out of
        // scope without a hand-over is what tells "abandoned".
        NewNodes aside(model);
        aside.addRoot("new");
        // Both sets have a node 0 at this moment, and the model's own still answers.
        EXPECT_EQ(model.nodes().text(0), "kept");
    }
    EXPECT_EQ(log.notices, (Notices{"load", "loaded 0 new", "abandoned"}));
    EXPECT_EQ(model.nodes().text(0), "kept");
}

// The nodes as "A[B[C] D] E": texts in tree order, children in brackets.
std::string Shape(const TreeNodes& nodes, NodeId parent = NoNode) {
    std::string out;
    // Starting from NoNode walks the roots, and each node with children calls this again for them.
    // A space goes in only once something is written: for A this gives "B[C] D", which the caller
    // wraps into "A[B[C] D]".
    for (NodeId node = nodes.firstOf(parent); node != NoNode; node = nodes.nextSibling(node)) {
        if (!out.empty()) out += ' ';
        out += nodes.text(node);
        if (nodes.hasChildren(node)) out += "[" + Shape(nodes, node) + "]";
    }
    return out;
}

// A[B[C] D] E, built through the model before the log starts.
class StructureNotices : public ModelNotices {
protected:
    StructureNotices() {
        a = model.addRoot("A");
        b = model.addChild(a, "B");
        c = model.addChild(b, "C");
        d = model.addChild(a, "D");
        e = model.addRoot("E");
        // The ids are now a 0, b 1, c 2, d 3 and e 4, and the next node added gets 5. The notices
        // of building are dropped, so that tests compare only their own.
        log.notices.clear();
    }
    const TreeNodes& nodes() const { return model.nodes(); }

    NodeId a, b, c, d, e;
};

TEST_F(StructureNotices, EachChangeOfTheStructureIsTold) {
    // The second argument is the parent and the third the node to go before, NoNode meaning last.
    // X lands before D, giving A[B[C] X D] E.
    const NodeId x = model.insert(a, d, "X");
    // B goes to the roots before A, taking C along: B[C] A[X D] E. The next move puts it last
    // under E: A[X D] E[B[C]].
    model.move(b, NoNode, a);
    model.move(b, e, NoNode);
    model.move(b, e, b);  // where it is: no change, no notice
    model.reorderChildren(NoNode, false,
                          [](std::vector<NodeId>& roots) { std::swap(roots.front(), roots.back()); });
    // One notice covers the whole reorder, however many levels it reaches. The roots were swapped
    // before, so this leaves E[B[C]] A[D X].
    model.reorderChildren(
        a, true, [](std::vector<NodeId>& children) { std::swap(children.front(), children.back()); });
    model.setChildrenPromised(x, true);
    // The promise is already set, so "button 5" is told once.
    model.setChildrenPromised(x, true);
    // Only the top of a removed subtree is told to the views: X and D go with A and get no notice
    // of their own.
    model.remove(a);
    model.remove(c);
    EXPECT_EQ(log.notices, (Notices{"added 5", "moving 1", "moved 1 from 0", "moving 1", "moved 1 from roots",
                                    "reordered roots", "reordered 0 and below", "button 5", "removing 0",
                                    "removed 0 from roots", "removing 2", "removed 2 from 1"}));
    EXPECT_EQ(Shape(nodes()), "E[B]");
}

// A refused change throws before anyone is told, and the nodes stay as they
// were: the level limit of a move is checked before its notices too.
TEST_F(StructureNotices, ARefusedChangeOfTheStructureTellsNobody) {
    // This makes 4 the id of a removed node, which several refusals below use, and leaves A[B[C]
    // D].
    model.remove(e);
    log.notices.clear();
    struct Refusal {
        const char* what;
        std::function<void()> change;
    };
    // Each change is refused and leaves the nodes alone, so all can run one after another on the
    // same tree, in any order.
    const Refusal refusals[] = {
        {"an insert before a node of another parent", [&] { model.insert(a, c, "X"); }},
        {"an insert under a removed node", [&] { model.insert(e, NoNode, "X"); }},
        {"a removed node removed", [&] { model.remove(e); }},
        {"a move into its own subtree", [&] { model.move(a, c, NoNode); }},
        {"a move of a removed node", [&] { model.move(e, a, NoNode); }},
        {"a move before a node of another parent", [&] { model.move(d, NoNode, c); }},
        {"a reorder under a removed node",
         [&] { model.reorderChildren(e, true, [](std::vector<NodeId>&) {}); }},
        {"a promise of a removed node", [&] { model.setChildrenPromised(e, true); }},
        {"a text of a removed node", [&] { model.setText(e, "X"); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_THROW(refusal.change(), std::invalid_argument);
        EXPECT_EQ(log.notices, Notices{});
        EXPECT_EQ(Shape(nodes()), "A[B[C] D]");
    }
}

TEST_F(ModelNotices, AMoveBelowTheLastLevelTellsNobody) {
    // The last limit is the number of levels. A[B[C]] already fills three, so putting A under D
    // would need a fourth.
    TreeNodes limited(TreeNodeLimits{100, 1000, 3});
    const NodeId a = limited.addRoot("A");
    const NodeId b = limited.addChild(a, "B");
    limited.addChild(b, "C");
    const NodeId d = limited.addRoot("D");
    // The limits travel with the nodes, and the ids taken from them stay good in the model.
    model.replace(std::move(limited));
    log.notices.clear();
    // The ids and the place are valid here, only the depth is not, hence another exception type
    // than for the refusals above.
    EXPECT_THROW(model.move(a, d, NoNode), std::length_error);
    EXPECT_EQ(log.notices, Notices{});
    EXPECT_EQ(Shape(model.nodes()), "A[B[C]] D");
}

// What the removal listener hears, into the same log as the views' notices.
class GoingLog final : public NodeRemovalListener {
public:
    // The listener writes into the log's own vector, so one list shows the order between its calls
    // and the views' notices.
    explicit GoingLog(Notices& notices) : notices_(notices) {}
    bool listening() const override { return listening_; }
    void nodeGoing(NodeId node) override {
        notices_.push_back("going " + std::to_string(node));
        // The line is written before the callback runs, so a node whose callback throws is still
        // in the log.
        if (whileGoing) whileGoing(node);
    }

    bool listening_ = true;
    std::function<void(NodeId)> whileGoing;

private:
    Notices& notices_;
};

class RemovalNotices : public StructureNotices {
protected:
    RemovalNotices() { model.setRemovalListener(&going); }

    GoingLog going{log.notices};
};

// Every node of the subtree, children first, while the tree is whole, and
// all of them before the views hear of the removal.
TEST_F(RemovalNotices, TheListenerHearsEachNodeChildrenFirstBeforeTheViews) {
    // The check runs at each of the four calls, so it also covers the last one, when the children
    // have already been told of.
    going.whileGoing = [this](NodeId) { EXPECT_EQ(Shape(nodes()), "A[B[C] D] E"); };
    model.remove(a);
    EXPECT_EQ(log.notices,
              (Notices{"going 2", "going 1", "going 3", "going 0", "removing 0", "removed 0 from roots"}));
    going.whileGoing = nullptr;
    log.notices.clear();
    model.insert(e, NoNode, "F");
    log.notices.clear();
    model.clear();
    // F got id 5 and is told before its parent E. The nodes removed earlier are not told of a
    // second time.
    EXPECT_EQ(log.notices, (Notices{"going 5", "going 4", "cleared"}));
}

TEST_F(RemovalNotices, ALoadThatReplacesTheNodesTellsOfEachOldNode) {
    model.remove(a);
    log.notices.clear();
    LoadOutline(model, "X\n\tY");
    // Only E, id 4, was left. It is told of after the new root is loaded and before "replaced", so
    // old nodes go at the hand-over, not when the load starts.
    EXPECT_EQ(log.notices, (Notices{"load", "loaded 0 X", "going 4", "replaced"}));
}

TEST_F(RemovalNotices, AListenerNotListeningHearsNothing) {
    going.listening_ = false;
    model.remove(b);
    model.clear();
    EXPECT_EQ(log.notices, (Notices{"removing 1", "removed 1 from 0", "cleared"}));
}

// The nodes stay whole while the listener hears of them: every change from
// inside it is refused, and the removal goes on.
TEST_F(RemovalNotices, ChangingTheNodesWhileTheyGoThrows) {
    const std::vector<std::function<void()>> changes = {
        [&] { model.addRoot("X"); },
        [&] { model.insert(a, NoNode, "X"); },
        [&] { model.remove(e); },
        [&] { model.move(e, a, NoNode); },
        [&] { model.setText(e, "X"); },
        [&] { model.setChildrenPromised(e, true); },
        [&] { model.reorderChildren(NoNode, false, [](std::vector<NodeId>&) {}); },
        [&] { model.clear(); },
    };
    int refused = 0;
    going.whileGoing = [&](NodeId) {
        for (const auto& change : changes) {
            try {
                // std::invalid_argument is a std::logic_error too, so an ordinary refusal would
                // also be caught below. Comparing the message tells the two apart.
                change();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "The nodes cannot change while nodes are being deleted");
                ++refused;
            }
        }
    };
    model.remove(b);
    // Removing B calls the listener for C and for B, and each call tries all eight changes, so 16
    // refusals are due. A change that went through would leave the count short.
    EXPECT_EQ(refused, 2 * static_cast<int>(changes.size()));
    EXPECT_EQ(Shape(nodes()), "A[D] E");
    going.whileGoing = nullptr;
    model.insert(a, NoNode, "F");
    EXPECT_EQ(Shape(nodes()), "A[D F] E") << "changes work again after the removal";
}

// A listener that throws stops the removal before anything goes.
TEST_F(RemovalNotices, AListenerThatThrowsLeavesTheNodes) {
    going.whileGoing = [](NodeId node) {
        // C is told of first and B throws, so a listener may hear that a node is going although it
        // then stays.
        if (node == 1) throw std::runtime_error("no");
    };
    EXPECT_THROW(model.remove(a), std::runtime_error);
    EXPECT_EQ(Shape(nodes()), "A[B[C] D] E");
    EXPECT_EQ(log.notices, (Notices{"going 2", "going 1"}));
    going.whileGoing = nullptr;
    // The throw does not leave the model refusing changes: the next removal works.
    model.remove(b);
    EXPECT_EQ(Shape(nodes()), "A[D] E");
}

TEST_F(StructureNotices, ReordersChildrenAndEveryLevelBelow) {
    const auto reverse = [](std::vector<NodeId>& children) {
        std::reverse(children.begin(), children.end());
    };
    model.insert(b, NoNode, "F");
    // Without the recursive flag only A's own children turn round, and B keeps C before F.
    model.reorderChildren(a, false, reverse);
    EXPECT_EQ(Shape(nodes()), "A[D B[C F]] E");
    // From NoNode with the flag, three lists are reversed: the roots, A's children and B's
    // children.
    model.reorderChildren(NoNode, true, reverse);
    EXPECT_EQ(Shape(nodes()), "E A[B[F C] D]");
}

// Every new order is worked out before the first is applied.
TEST_F(StructureNotices, AnOrderThatThrowsChangesNothing) {
    model.insert(b, NoNode, "F");
    log.notices.clear();
    int orders = 0;
    const auto failsSecond = [&](std::vector<NodeId>& children) {
        // The first list is reversed without trouble and the second throws. Had the first order
        // been applied at once, the shape below would already differ.
        if (++orders == 2) throw std::runtime_error("no order");
        std::reverse(children.begin(), children.end());
    };
    EXPECT_THROW(model.reorderChildren(NoNode, true, failsSecond), std::runtime_error);
    EXPECT_EQ(Shape(nodes()), "A[B[C F] D] E");
    EXPECT_EQ(log.notices, Notices{});
}

}  // namespace
}  // namespace corvane
