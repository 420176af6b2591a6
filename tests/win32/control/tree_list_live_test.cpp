// The tree view's items follow the live tree: nodes inserted anywhere,
// deleted, moved and reordered leave the items the nodes and their open
// states say, in place, the open nodes and the selection kept, and a batch
// paints once, at its end. A long random sequence of such changes checks it
// after every step.
#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tree_items.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

// r0 { a { a1, a2 }, b, c }, r1 { d }, r2; r0 and r1 open, so that their
// children are items.
constexpr const char* Outline = "r0\n\ta\n\t\ta1\n\t\ta2\n\tb\n\tc\nr1\n\td\nr2\n";

// The members are public because the tests' case tables hold lambdas that take a TreeListLive&. A
// test body belongs to a class derived from this one, and C++ does not let it reach protected
// members through a reference to the base.
class TreeListLive : public TreeListTest {
public:
    using TreeListTest::list;

    void SetUp() override {
        TreeListTest::SetUp();
        reload();
    }

    // Puts the outline and its two open roots back, so that each case of a table starts from the
    // same tree whatever the case before it did. The node a stays closed: its children a1 and a2
    // have no items until something opens it.
    void reload() {
        load(Outline);
        list().setExpanded(r0(), true);
        list().setExpanded(r1(), true);
    }

    // A path holds the root's index and then the child's index at each level, counted from 0: {0,
    // 0, 1} is the second child of the first child of the first root, a2 in the outline.
    NodeId r0() const { return node({0}); }
    NodeId a() const { return node({0, 0}); }
    NodeId a1() const { return node({0, 0, 0}); }
    NodeId a2() const { return node({0, 0, 1}); }
    NodeId b() const { return node({0, 1}); }
    NodeId c() const { return node({0, 2}); }
    NodeId r1() const { return node({1}); }
    NodeId d() const { return node({1, 0}); }
    NodeId r2() const { return node({2}); }

    bool hasItem(NodeId node) const { return HasItem(tree(), node); }

    // One flag for each id below size(), indexed by the id itself. A move or a reorder keeps the
    // ids, so vectors taken before and after it compare node by node, wherever the nodes now
    // stand.
    std::vector<bool> openStates() {
        std::vector<bool> open;
        for (NodeId each = 0; each < list().nodes().size(); ++each) open.push_back(list().isExpanded(each));
        return open;
    }

    // Every selection change, as "current<previous".
    void recordSelection() {
        list().OnCurrentNodeChanged = [this](TreeList*, NodeId current, NodeId previous) {
            selections.push_back(std::to_string(current) + "<" + std::to_string(previous));
        };
    }

    // Grows until a test clears it. It is filled only while the handler set by recordSelection is
    // in place.
    std::vector<std::string> selections;
};

TEST_F(TreeListLive, AnInsertedNodeTakesItsPlaceWhereItsSiblingsAreItems) {
    // An empty prepare means that the outline is used as loaded. NoNode as the parent stands for
    // the roots' level, and NoNode as before puts the node last. The item flag says whether the
    // new node should have a tree item at once: yes where its siblings already have items or its
    // parent is open, no where the parent was never opened.
    struct Case {
        const char* name;
        std::function<void(TreeListLive&)> prepare;
        std::function<NodeId(TreeListLive&)> parent;
        std::function<NodeId(TreeListLive&)> before;
        bool item;
    };
    const auto none = [](TreeListLive&) { return NoNode; };
    const Case cases[] = {
        {"first root", {}, none, [](TreeListLive& t) { return t.r0(); }, true},
        {"root in the middle", {}, none, [](TreeListLive& t) { return t.r1(); }, true},
        {"last root", {}, none, none, true},
        {"first child of an open node",
         {},
         [](TreeListLive& t) { return t.r0(); },
         [](TreeListLive& t) { return t.a(); },
         true},
        {"child in the middle",
         {},
         [](TreeListLive& t) { return t.r0(); },
         [](TreeListLive& t) { return t.c(); },
         true},
        {"last child", {}, [](TreeListLive& t) { return t.r0(); }, none, true},
        {"child of a node closed after it opened",
         [](TreeListLive& t) { t.list().setExpanded(t.r1(), false); }, [](TreeListLive& t) { return t.r1(); },
         [](TreeListLive& t) { return t.d(); }, true},
        {"child of a node never opened",
         {},
         [](TreeListLive& t) { return t.a(); },
         [](TreeListLive& t) { return t.a2(); },
         false},
        {"first child of a leaf", {}, [](TreeListLive& t) { return t.b(); }, none, false},
        {"first child of a leaf marked open", [](TreeListLive& t) { t.list().setExpanded(t.b(), true); },
         [](TreeListLive& t) { return t.b(); }, none, true},
    };
    for (const Case& c : cases) {
        reload();
        if (c.prepare) c.prepare(*this);
        const NodeId parent = c.parent(*this);
        // Parent and before are looked up before the insertion, while the outline's paths still
        // lead to the nodes the case means.
        const NodeId before = c.before(*this);
        const NodeId added = list().insertNode(parent, before, "new");
        EXPECT_EQ(ItemMismatch(list()), "") << c.name;
        EXPECT_EQ(hasItem(added), c.item) << c.name;
        // For a node added last, before is NoNode, so the same check also proves that no sibling
        // follows it.
        EXPECT_EQ(list().nextSibling(added), before) << c.name;
    }
}

TEST_F(TreeListLive, ADeletedNodeTakesItsSubtreesItemsAndItsParentsButtonWithIt) {
    struct Case {
        const char* name;
        std::function<void(TreeListLive&)> prepare;
        std::function<NodeId(TreeListLive&)> node;
    };
    const Case cases[] = {
        {"a leaf in the middle", {}, [](TreeListLive& t) { return t.b(); }},
        {"a node with open children", [](TreeListLive& t) { t.list().setExpanded(t.a(), true); },
         [](TreeListLive& t) { return t.a(); }},
        {"the only child: the parent's button goes", {}, [](TreeListLive& t) { return t.d(); }},
        {"an open root", {}, [](TreeListLive& t) { return t.r0(); }},
        {"the only child of a node that promises more",
         [](TreeListLive& t) {
             // r2 is a leaf in the outline. It is marked as having children first and then given
             // its only real child, x, which the case deletes.
             t.list().setHasChildren(t.r2(), true);
             t.list().insertNode(t.r2(), NoNode, "x");
         },
         [](TreeListLive& t) { return t.list().firstChild(t.r2()); }},
    };
    for (const Case& c : cases) {
        reload();
        if (c.prepare) c.prepare(*this);
        const NodeId gone = c.node(*this);
        // The ids are gathered before the deletion, because the walk starts from the node that is
        // about to go. Each of them is then looked for among the tree's items, so a descendant's
        // item left behind is found as well as the node's own.
        std::vector<NodeId> subtree;
        list().nodes().forEachInPostOrder(gone, [&](NodeId each) { subtree.push_back(each); });
        list().deleteNode(gone);
        EXPECT_EQ(ItemMismatch(list()), "") << c.name;
        for (NodeId each : subtree) EXPECT_FALSE(hasItem(each)) << c.name << ", node " << each;
    }
    // The cases delete a node together with its subtree; here r0 stays and loses a, b and c, with
    // a1 and a2 below a.
    reload();
    list().deleteChildren(r0());
    EXPECT_EQ(ItemMismatch(list()), "") << "the children deleted";
}

// a is open and a2 selected: wherever a goes, it comes back open with a2
// selected, and no selection change is told.
TEST_F(TreeListLive, AMovedSubtreeKeepsItsOpenNodesAndTheSelection) {
    struct Case {
        const char* name;
        std::function<NodeId(TreeListLive&)> node;
        std::function<NodeId(TreeListLive&)> parent;
        std::function<NodeId(TreeListLive&)> before;
        // A node that opens so that the selected node shows.
        std::function<NodeId(TreeListLive&)> opens;
    };
    const auto none = [](TreeListLive&) { return NoNode; };
    const Case cases[] = {
        {"a to the roots' end", [](TreeListLive& t) { return t.a(); }, none, none, none},
        {"a to the first root", [](TreeListLive& t) { return t.a(); }, none,
         [](TreeListLive& t) { return t.r0(); }, none},
        {"a into another open node", [](TreeListLive& t) { return t.a(); },
         [](TreeListLive& t) { return t.r1(); }, [](TreeListLive& t) { return t.d(); }, none},
        {"a last among its siblings", [](TreeListLive& t) { return t.a(); },
         [](TreeListLive& t) { return t.r0(); }, none, none},
        {"a under a node never opened", [](TreeListLive& t) { return t.a(); },
         [](TreeListLive& t) { return t.r2(); }, none, [](TreeListLive& t) { return t.r2(); }},
        {"c before a", [](TreeListLive& t) { return t.c(); }, [](TreeListLive& t) { return t.r0(); },
         [](TreeListLive& t) { return t.a(); }, none},
        {"r0 after r1", [](TreeListLive& t) { return t.r0(); }, none, [](TreeListLive& t) { return t.r2(); },
         none},
    };
    for (const Case& c : cases) {
        reload();
        list().setExpanded(a(), true);
        // The id is kept from before the move, so the later checks follow the node and not the
        // path it used to have.
        const NodeId selected = a2();
        list().selectNode(selected);
        // Recording starts after selectNode, so the test's own selection is not among the changes,
        // and the list must still be empty after the move.
        recordSelection();
        std::vector<bool> open = openStates();
        const NodeId opens = c.opens(*this);
        // The expected states are those from before the move, with one more node open where the
        // case names it. When a goes under r2, r2 has to open, or the selected a2 would be hidden.
        if (opens != NoNode) open[opens] = true;
        list().moveNode(c.node(*this), c.parent(*this), c.before(*this));
        EXPECT_EQ(ItemMismatch(list()), "") << c.name;
        EXPECT_EQ(list().selectedNode(), selected) << c.name;
        EXPECT_EQ(selections, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(openStates(), open) << c.name;
        // The handler goes before the next round, whose reload and selectNode change the selection
        // themselves and would otherwise be recorded.
        list().OnCurrentNodeChanged = nullptr;
        selections.clear();
    }
}

TEST_F(TreeListLive, AMoveIntoItsOwnSubtreeChangesNoItem) {
    list().setExpanded(a(), true);
    list().selectNode(a1());
    const auto handles = ItemHandles(tree());
    // a2 is a child of a, so the move would make a its own ancestor. The exception must leave the
    // tree as it was: equal handles show that the items were not taken out and built again before
    // the refusal.
    EXPECT_THROW(list().moveNode(a(), a2(), NoNode), std::invalid_argument);
    EXPECT_EQ(ItemHandles(tree()), handles);
    EXPECT_EQ(list().selectedNode(), a1());
}

// The new orders reverse the children; no item is deleted (every node keeps
// its item), so the open nodes, the selection and the scroll position stay.
TEST_F(TreeListLive, AReorderSortsTheItemsInPlace) {
    struct Case {
        const char* name;
        std::function<NodeId(TreeListLive&)> parent;
        bool recursive;
    };
    const Case cases[] = {
        {"the roots", [](TreeListLive&) { return NoNode; }, false},
        {"the roots and every node below", [](TreeListLive&) { return NoNode; }, true},
        {"r0 and below", [](TreeListLive& t) { return t.r0(); }, true},
        {"a alone", [](TreeListLive& t) { return t.a(); }, false},
        {"a node whose children are no items", [](TreeListLive& t) { return t.b(); }, false},
    };
    for (const Case& c : cases) {
        reload();
        // b stays closed, so its twelve children are nodes without items. The twelve extra roots
        // make 21 rows with the nine of the outline, a being open, which gives the tree something
        // to scroll.
        for (int i = 0; i < 12; ++i) list().insertNode(b(), NoNode, "b" + std::to_string(i));
        for (int i = 0; i < 12; ++i) list().insertNode(NoNode, NoNode, "extra" + std::to_string(i));
        list().setExpanded(a(), true);
        const NodeId selected = a2();
        list().selectNode(selected);
        SendMessageW(tree(), WM_VSCROLL, SB_LINEDOWN, 0);
        SendMessageW(tree(), WM_VSCROLL, SB_LINEDOWN, 0);
        const int top = GetScrollPos(tree(), SB_VERT);
        // At position 0 the later comparison would also pass if the reorder had scrolled the tree
        // back to its top.
        ASSERT_GT(top, 0) << c.name;
        recordSelection();
        const std::vector<bool> open = openStates();
        const auto handles = ItemHandles(tree());
        list().model().reorderChildren(c.parent(*this), c.recursive, [](std::vector<NodeId>& children) {
            std::reverse(children.begin(), children.end());
        });
        EXPECT_EQ(ItemMismatch(list()), "") << c.name;
        EXPECT_EQ(ItemHandles(tree()), handles) << c.name;
        EXPECT_EQ(list().selectedNode(), selected) << c.name;
        EXPECT_EQ(selections, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(openStates(), open) << c.name;
        EXPECT_EQ(GetScrollPos(tree(), SB_VERT), top) << c.name;
        list().OnCurrentNodeChanged = nullptr;
        selections.clear();
    }
    // This relies on b being the last case: its children now run from b11 to b0 and have no items
    // yet. Opening b makes the items, which must come in the new order.
    list().setExpanded(b(), true);
    EXPECT_EQ(ItemMismatch(list()), "") << "the children opened after their reorder";
}

// Custom draw's first notification of each paint of the tree, counted.
LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR count) {
    // A tree view sends its notifications to its parent, so this procedure sits on the form and
    // not on the tree.
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        // The code is tested first because lParam points to a larger structure only for some
        // notifications. The stages of single items have other values than CDDS_PREPAINT, so a
        // paint counts once however many rows it draws.
        if (header.code == NM_CUSTOMDRAW &&
            reinterpret_cast<const NMTVCUSTOMDRAW*>(lParam)->nmcd.dwDrawStage == CDDS_PREPAINT) {
            ++*reinterpret_cast<int*>(count);
        }
    }
    // Each message goes on, counted or not, so the form handles its notifications as it would
    // without the counter.
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(TreeListLive, ABatchPaintsOnceAtItsEnd) {
    int paints = 0;
    // The procedure and the number 7 together identify the subclass, and the removal at the end
    // has to name the same pair. The address of the local counter travels along as reference data.
    SetWindowSubclass(form(), CountPaints, 7, reinterpret_cast<DWORD_PTR>(&paints));
    ShowWindow(form(), SW_SHOWNA);
    UpdateWindow(tree());
    // Without this check, a counter that never saw a paint would make the zero expected during the
    // batch meaningless.
    ASSERT_GT(paints, 0) << "the tree paints at all";
    list().setExpanded(a(), true);
    paints = 0;
    list().beginUpdate();
    const std::vector<std::function<void()>> changes = {
        [&] { list().insertNode(r0(), b(), "new"); },
        [&] { list().moveNode(a(), r1(), NoNode); },
        [&] {
            list().model().reorderChildren(NoNode, true, [](std::vector<NodeId>& children) {
                std::reverse(children.begin(), children.end());
            });
        },
        [&] { list().setExpanded(r2(), true); },
        [&] { list().expandAll(); },
        [&] { list().collapseAll(); },
        [&] { list().deleteNode(b()); },
    };
    for (const auto& change : changes) {
        change();
        // UpdateWindow paints at once if any part of the window is invalid, and the pump delivers
        // what is still queued. A paint that a change let through is therefore counted before the
        // next change runs.
        UpdateWindow(tree());
        PumpMessages();
    }
    EXPECT_EQ(paints, 0);
    list().endUpdate();
    UpdateWindow(tree());
    PumpMessages();
    EXPECT_GT(paints, 0);
    EXPECT_EQ(ItemMismatch(list()), "");
    // The subclass holds the address of a local variable, so it has to come off before the test
    // body ends.
    RemoveWindowSubclass(form(), CountPaints, 7);
}

// Every node whose ancestors are all open, in tree order, as the rows the
// tree view shows should be.
std::vector<NodeId> WalkedRows(const TreeList& list) {
    std::vector<NodeId> rows;
    const TreeNodes& nodes = list.nodes();
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        bool shown = true;
        // The whole chain of ancestors is asked, since an open parent is not enough: with r0
        // closed and a open, a1 is still hidden. A root has no ancestors and so is always shown.
        for (NodeId above = nodes.parent(node); above != NoNode; above = nodes.parent(above))
            shown = shown && list.isExpanded(above);
        if (shown) rows.push_back(node);
    }
    return rows;
}

std::vector<NodeId> ShownRows(HWND tree) {
    std::vector<NodeId> rows;
    // The next visible item is the next one whose ancestors are expanded, even below the window's
    // bottom edge, so the walk yields the rows that would need scrolling too.
    for (HTREEITEM item = NextItem(tree, TVGN_ROOT, nullptr); item;
         item = NextItem(tree, TVGN_NEXTVISIBLE, item))
        rows.push_back(ReadItem(tree, item).node);
    return rows;
}

// Inserts, deletes, moves, reorders, expansions and selections at random,
// some in batches. After each step the items are the nodes', the rows a
// plain walk's, and the selection where the rules put it: it stays through
// every change but the removal of its subtree, which hands it to the heir.
TEST_F(TreeListLive, ARandomSequenceOfChangesKeepsTheItemsTheNodes) {
    // The fixed seed repeats the same sequence in the same build, so a failing step can be reached
    // again. Another standard library may shuffle differently and take another course from there.
    std::mt19937 random(23);
    const TreeNodes& nodes = list().nodes();
    const auto anyLive = [&]() -> NodeId {
        // With no live node the loop below would never end. The ids below size() include those of
        // deleted nodes, so it draws again until it meets a live one.
        if (nodes.liveCount() == 0) return NoNode;
        for (;;) {
            const auto node = static_cast<NodeId>(random() % nodes.size());
            if (nodes.contains(node)) return node;
        }
    };
    // A child of parent, or NoNode, at random.
    const auto anyPlace = [&](NodeId parent) -> NodeId {
        const std::size_t count = nodes.childCount(parent);
        // With three children the index runs from 0 to 3. The values 0 to 2 stop at a child, while
        // 3 walks past the last one and gives NoNode, the place at the end.
        std::size_t index = random() % (count + 1);
        NodeId place = nodes.firstOf(parent);
        while (place != NoNode && index-- > 0) place = nodes.nextSibling(place);
        return place;
    };
    const auto anyParent = [&]() { return random() % 4 == 0 ? NoNode : anyLive(); };
    int counts[6] = {};
    for (int step = 0; step < 400; ++step) {
        const NodeId selected = list().selectedNode();
        NodeId expected = selected;
        const bool batch = random() % 8 == 0;
        if (batch) list().beginUpdate();
        for (int change = 0; change < (batch ? 4 : 1); ++change) {
            // Below five live nodes the action is always an insert, so the other actions find a
            // node to work on, even after a deletion has taken nearly the whole tree.
            const auto action = nodes.liveCount() < 5 ? 0 : random() % 12;
            if (action < 4) {
                const NodeId parent = anyParent();
                list().insertNode(parent, anyPlace(parent), "n" + std::to_string(step));
                ++counts[0];
            } else if (action < 6) {
                const NodeId gone = anyLive();
                // The heir is asked for before the deletion, while the node still has its place in
                // the tree. In a batch, expected carries over from change to change, so a later
                // deletion starts from the heir of an earlier one.
                if (expected != NoNode && nodes.isInSubtree(expected, gone)) expected = nodes.heirOf(gone);
                list().deleteNode(gone);
                ++counts[1];
            } else if (action < 8) {
                const NodeId moved = anyLive();
                const NodeId parent = anyParent();
                // A move into the node's own subtree throws, so it is skipped and not counted. The
                // step's checks still run.
                if (parent != NoNode && nodes.isInSubtree(parent, moved)) continue;
                // The moved node may already be a child of parent, so the place drawn can be the
                // moved node itself. The sequence expects such a move to hold as well.
                list().moveNode(moved, parent, anyPlace(parent));
                ++counts[2];
            } else if (action < 9) {
                list().model().reorderChildren(anyParent(), random() % 2 == 0,
                                               [&](std::vector<NodeId>& children) {
                                                   std::shuffle(children.begin(), children.end(), random);
                                               });
                ++counts[3];
            } else if (action < 11) {
                // A collapse moves the selection out of the closed subtree.
                const NodeId node = anyLive();
                list().setExpanded(node, !list().isExpanded(node));
                // Here the expectation is read from the control and not worked out; the later
                // changes of a batch build on it.
                expected = list().selectedNode();
                ++counts[4];
            } else {
                expected = anyLive();
                list().selectNode(expected);
                ++counts[5];
            }
        }
        // The batch is closed before the comparisons, which look at the items as they stand after
        // endUpdate.
        if (batch) list().endUpdate();
        ASSERT_EQ(ItemMismatch(list()), "") << "step " << step;
        ASSERT_EQ(ShownRows(tree()), WalkedRows(list())) << "step " << step;
        ASSERT_EQ(list().selectedNode(), expected) << "step " << step;
    }
    // One step in eight makes four changes, so 400 steps make about 550. The rarest kinds have one
    // action in twelve, about 45 changes each, well above 10. The check fails if new odds or
    // limits nearly starve a kind.
    for (int count : counts) EXPECT_GT(count, 10) << "every kind of change is made";
}

}  // namespace
}  // namespace corvane::testing
