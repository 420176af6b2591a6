// TreeList's node events on the live tree: the selected node told on every
// change of it, whatever makes it (keys, the mouse, code, a deletion, a
// clear, a load), and where a deletion puts it; a node's opening and closing,
// by the user or by code; activation by a double click and Enter; the nodes
// that go, children first, while their items are there; and children loaded
// on demand the first time a node opens.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tree_items.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

// r0 { a { a1 }, b, c }, r1 { d }, r2.
constexpr const char* Outline = "r0\n\ta\n\t\ta1\n\tb\n\tc\nr1\n\td\nr2\n";

// Records what the control tells as strings in events; a test acts on the tree and compares take()
// with the strings it expects, order included. The members are public because the case tables'
// lambdas reach them through a TreeListEvents reference, which protected access from a test's
// derived class would not allow.
class TreeListEvents : public TreeListTest {
public:
    using TreeListTest::list;

    void SetUp() override {
        TreeListTest::SetUp();
        // The outline is loaded before the handlers are set, so a test starts with no events from
        // this load.
        load(Outline);
        record();
    }

    // These look the node up by its path of child indexes on each call. After a deletion the same
    // path can lead to another node, so a test that deletes takes the ids it needs beforehand.
    NodeId r0() const { return node({0}); }
    NodeId a() const { return node({0, 0}); }
    NodeId a1() const { return node({0, 0, 0}); }
    NodeId b() const { return node({0, 1}); }
    NodeId c() const { return node({0, 2}); }
    NodeId r1() const { return node({1}); }
    NodeId d() const { return node({1, 0}); }
    NodeId r2() const { return node({2}); }

    static std::string id(NodeId node) { return node == NoNode ? "none" : std::to_string(node); }

    // Every event in one list: "select 3<1", "open 2", "close 2",
    // "activate 2", "delete 2", "needed 2", "click anchor".
    void record() {
        list().OnCurrentNodeChanged = [this](TreeList*, NodeId current, NodeId previous) {
            events.push_back("select " + id(current) + "<" + id(previous));
        };
        // Builds a handler that records its name and the node. The name is captured by value,
        // since the handler outlives both the call and the argument.
        const auto named = [this](std::string name) {
            return [this, name](TreeList*, NodeId node) { events.push_back(name + " " + id(node)); };
        };
        list().OnNodeExpanded = named("open");
        list().OnNodeCollapsed = named("close");
        list().OnNodeActivated = named("activate");
        list().OnNodeDeleting = named("delete");
        list().OnChildrenNeeded = named("needed");
        list().OnAnchorClick = [this](TreeList*, NodeId, std::string anchor) {
            events.push_back("click " + anchor);
        };
    }

    // Hands over the events and leaves the list empty, so each expectation covers just what
    // happened since the take before it.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    // The tree's own handling of a press waits for the release: it is
    // queued first.
    void press(int x, int y) {
        PostMessageW(tree(), WM_LBUTTONUP, 0, Point(x, y));
        SendMessageW(tree(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        PumpMessages();
    }
    void doubleClick(int x, int y) {
        press(x, y);
        // Windows sends the second press of a double click as WM_LBUTTONDBLCLK in place of a
        // second WM_LBUTTONDOWN. The first press is an ordinary one and can select the row or work
        // its button before this.
        SendMessageW(tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(x, y));
        SendMessageW(tree(), WM_LBUTTONUP, 0, Point(x, y));
        PumpMessages();
    }
    void key(WPARAM key) {
        SendMessageW(tree(), WM_KEYDOWN, key, 0);
        SendMessageW(tree(), WM_KEYUP, key, 0);
        PumpMessages();
    }
    // The middle of the node's row, and of its button.
    int rowY(NodeId node) {
        const TRect cell = list().cellRect(node, 0);
        return (cell.top + cell.bottom) / 2;
    }
    // The button stands in the indent left of the cell, so its middle is half an indent back: a
    // cell starting at 57 with an indent of 19 gives 57 - 9 = 48.
    int buttonX(NodeId node) { return list().cellRect(node, 0).left - list().indent() / 2; }
    int labelX(NodeId node) { return list().cellRect(node, 0).left + 3; }

    // Walks the shown rows only. A node inside a collapsed one is reported as a failure, so that
    // an EXPECT_FALSE on the result cannot pass merely because the row is missing.
    bool itemButton(NodeId node) const {
        for (HTREEITEM item = NextItem(tree(), TVGN_ROOT, nullptr); item;
             item = NextItem(tree(), TVGN_NEXTVISIBLE, item)) {
            const TreeItem read = ReadItem(tree(), item);
            if (read.node == node) return read.button;
        }
        ADD_FAILURE() << "no row of " << node;
        return false;
    }

    int ShownRowCount() const {
        int rows = 0;
        for (HTREEITEM item = NextItem(tree(), TVGN_ROOT, nullptr); item;
             item = NextItem(tree(), TVGN_NEXTVISIBLE, item))
            ++rows;
        return rows;
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TreeListEvents, EveryChangeOfTheSelectionIsToldOnce) {
    list().selectNode(r0());
    EXPECT_EQ(take(), Events{"select " + id(r0()) + "<none"}) << "by code";
    list().selectNode(r0());
    EXPECT_EQ(take(), Events{}) << "the same node again";
    // r0 is still closed, so the row below it is r1 and not its child a.
    key(VK_DOWN);
    EXPECT_EQ(take(), Events{"select " + id(r1()) + "<" + id(r0())}) << "by a key";
    press(labelX(r2()), rowY(r2()));
    EXPECT_EQ(take(), Events{"select " + id(r2()) + "<" + id(r1())}) << "by a press on the label";
    press(300, rowY(r0()));
    EXPECT_EQ(take(), Events{"select " + id(r0()) + "<" + id(r2())}) << "by a press right of the label";
    press(300, rowY(r0()));
    EXPECT_EQ(take(), Events{}) << "a press on the selected row";
    // a1 is two levels down: its ancestors open from the outermost inwards, and the selection is
    // told after them.
    list().selectNode(a1());
    EXPECT_EQ(take(), (Events{"open " + id(r0()), "open " + id(a()), "select " + id(a1()) + "<" + id(r0())}))
        << "by code, the nodes above opening";
    // Closing r0 hides the selected a1, so the selection moves up to r0, told after the close.
    list().setExpanded(r0(), false);
    EXPECT_EQ(take(), (Events{"close " + id(r0()), "select " + id(r0()) + "<" + id(a1())}))
        << "a collapse of the nodes above";
    // Without this handler the clear records no "delete" entries, which leaves the selection event
    // alone in the list.
    list().OnNodeDeleting = nullptr;
    list().clearNodes();
    EXPECT_EQ(take(), Events{"select none<none"}) << "a clear: the previous node is gone";
    load(Outline);
    list().selectNode(r1());
    // Drops the events of the load and the selection, so the next expectation sees the second load
    // by itself.
    take();
    load(Outline);
    EXPECT_EQ(take(), Events{"select none<none"}) << "a load";
}

// The selection goes to the next sibling of the deleted subtree's root,
// else the previous one, else the parent, where the tree view itself would
// choose another; it is told once, after the nodes are gone, with no
// previous node: that one is gone.
TEST_F(TreeListEvents, ADeletionHandsTheSelectionToTheHeir) {
    // The nodes are given as functions, not ids, because each case loads the outline anew and has
    // to look its nodes up after that load.
    struct Case {
        const char* name;
        std::function<NodeId(TreeListEvents&)> selected;
        std::function<NodeId(TreeListEvents&)> deleted;
        std::function<NodeId(TreeListEvents&)> heir;
    };
    const Case cases[] = {
        {"to the next sibling", [](TreeListEvents& t) { return t.b(); },
         [](TreeListEvents& t) { return t.b(); }, [](TreeListEvents& t) { return t.c(); }},
        {"the last to the previous sibling", [](TreeListEvents& t) { return t.c(); },
         [](TreeListEvents& t) { return t.c(); }, [](TreeListEvents& t) { return t.b(); }},
        {"an only child to the parent", [](TreeListEvents& t) { return t.d(); },
         [](TreeListEvents& t) { return t.d(); }, [](TreeListEvents& t) { return t.r1(); }},
        {"from inside the deleted subtree", [](TreeListEvents& t) { return t.a1(); },
         [](TreeListEvents& t) { return t.r0(); }, [](TreeListEvents& t) { return t.r1(); }},
        {"the last root to the previous root", [](TreeListEvents& t) { return t.r2(); },
         [](TreeListEvents& t) { return t.r2(); }, [](TreeListEvents& t) { return t.r1(); }},
    };
    for (const Case& c : cases) {
        load(Outline);
        list().selectNode(c.selected(*this));
        const NodeId deleted = c.deleted(*this);
        // Looked up before the deletion, while the paths still fit: once r0 is gone, the path of
        // r1 leads to r2.
        const NodeId heir = c.heir(*this);
        list().OnNodeDeleting = nullptr;
        take();
        list().deleteNode(deleted);
        EXPECT_EQ(list().selectedNode(), heir) << c.name;
        EXPECT_EQ(take(), Events{"select " + id(heir) + "<none"}) << c.name;
    }
    load("lone\n");
    list().selectNode(node({0}));
    take();
    // With no sibling and no parent there is no heir, so the selection ends at none.
    list().deleteNode(node({0}));
    EXPECT_EQ(take(), Events{"select none<none"}) << "the lone root";
    load(Outline);
    list().selectNode(b());
    take();
    // The selected b lies under r0, outside the deleted subtree, so the selection stays and
    // nothing is told.
    list().deleteNode(r1());
    EXPECT_EQ(list().selectedNode(), b());
    EXPECT_EQ(take(), Events{}) << "another subtree deleted";
}

// Each node goes children first, while the tree view still holds its item
// and the program its value; the selection is told after all of them.
TEST_F(TreeListEvents, NodesGoChildrenFirstWhileTheirItemsAreThere) {
    // With r0 and a open, the whole subtree has its items in the tree view before they are
    // counted.
    list().setExpanded(r0(), true);
    list().setExpanded(a(), true);
    list().selectNode(a1());
    list().setNodeData(a1(), 11);
    // TVM_GETCOUNT counts the items the tree view holds, so a drop between two calls would show an
    // item removed too early.
    const auto count = [this] { return SendMessageW(tree(), TVM_GETCOUNT, 0, 0); };
    const LRESULT items = count();
    std::vector<LRESULT> counts;
    std::vector<std::uintptr_t> values;
    list().OnNodeDeleting = [&](TreeList*, NodeId node) {
        events.push_back("delete " + id(node));
        counts.push_back(count());
        values.push_back(list().nodeData(node));
    };
    // Built before the deletion, since the ids come from paths that the deletion changes. Children
    // come before their parent and siblings in order: a1, a, b, c, then r0; the heir r1 is told
    // last.
    const Events expected{"delete " + id(a1()), "delete " + id(a()),  "delete " + id(b()),
                          "delete " + id(c()),  "delete " + id(r0()), "select " + id(r1()) + "<none"};
    take();
    list().deleteNode(r0());
    EXPECT_EQ(take(), expected);
    // All five calls see the full count, so no item is removed until the last node has been told.
    EXPECT_EQ(counts, std::vector<LRESULT>(5, items));
    // Just a1 was given a value, and it goes first; the other four read 0.
    EXPECT_EQ(values, (std::vector<std::uintptr_t>{11, 0, 0, 0, 0}));
}

TEST_F(TreeListEvents, ANodeOpeningOrClosingIsToldOnceWhateverOpensIt) {
    list().setExpanded(r0(), true);
    EXPECT_EQ(take(), Events{"open " + id(r0())}) << "by code, the first time";
    list().setExpanded(r0(), true);
    EXPECT_EQ(take(), Events{}) << "open already";
    list().setExpanded(r0(), false);
    list().setExpanded(r0(), true);
    EXPECT_EQ(take(), (Events{"close " + id(r0()), "open " + id(r0())})) << "by code, again";
    // Selected beforehand, so that the presses on the button and the keys below record no
    // selection event of their own.
    list().selectNode(r0());
    take();
    press(buttonX(r0()), rowY(r0()));
    EXPECT_EQ(take(), (Events{"close " + id(r0())})) << "the button pressed";
    press(buttonX(r0()), rowY(r0()));
    EXPECT_EQ(take(), (Events{"open " + id(r0())})) << "the button pressed again";
    key(VK_LEFT);
    EXPECT_EQ(take(), (Events{"close " + id(r0())})) << "by the left key";
    key(VK_RIGHT);
    EXPECT_EQ(take(), (Events{"open " + id(r0())})) << "by the right key";
    // r0 is open already and b, c, d and r2 have no children, which leaves a and r1 to open.
    list().expandAll();
    EXPECT_EQ(take(), (Events{"open " + id(a()), "open " + id(r1())})) << "expandAll, the nodes that opened";
    // The closes are told from the top down, a parent before its child: a is told as well, though
    // r0 has already closed over it. The selected r0 is a root and stays in sight, so no selection
    // event follows.
    list().collapseAll();
    EXPECT_EQ(take(), (Events{"close " + id(r0()), "close " + id(a()), "close " + id(r1())}))
        << "collapseAll";
    list().collapseAll();
    EXPECT_EQ(take(), Events{}) << "nothing open";
}

TEST_F(TreeListEvents, ADoubleClickOrEnterActivatesTheNode) {
    load("<a href=\"golf\">Golf</a> and more;x\n\tChild\nPlain\n");
    take();
    const NodeId linked = node({0});
    const NodeId plain = node({1});
    doubleClick(labelX(plain) + 5, rowY(plain));
    EXPECT_EQ(take(), (Events{"select " + id(plain) + "<none", "activate " + id(plain)})) << "on plain text";
    // The row is selected by now, so the first press tells nothing and the activation stands
    // alone.
    doubleClick(300, rowY(plain));
    EXPECT_EQ(take(), (Events{"activate " + id(plain)})) << "right of the label";
    // Finds the link by trying x from 0 upwards until AnchorAtPoint names it, so the test does not
    // depend on the font's widths. The limit of 200 ends the search if the link is never found.
    int golf = 0;
    while (golf < 200 && list().AnchorAtPoint(linked, golf, rowY(linked)) != "golf") ++golf;
    // On a link the double click counts as one click on the anchor, and the node is not activated.
    doubleClick(golf + 2, rowY(linked));
    EXPECT_EQ(take(), (Events{"select " + id(linked) + "<" + id(plain), "click golf"})) << "on a link";
    // Each of the two presses works the button, so the node opens and closes again and is not
    // activated.
    doubleClick(buttonX(linked), rowY(linked));
    EXPECT_EQ(take(), (Events{"open " + id(linked), "close " + id(linked)})) << "on the button";
    // Enter does both: the row's link is clicked first, then the node is activated.
    key(VK_RETURN);
    EXPECT_EQ(take(), (Events{"click golf", "activate " + id(linked)})) << "Enter on a row with a link";
    list().selectNode(plain);
    take();
    key(VK_RETURN);
    EXPECT_EQ(take(), (Events{"activate " + id(plain)})) << "Enter on a row without links";
}

// r2 promises children: the first time it opens the program is asked for
// them, and those it adds show at once, open.
TEST_F(TreeListEvents, APromisedNodeAsksForItsChildrenTheFirstTimeItOpens) {
    list().setHasChildren(r2(), true);
    EXPECT_TRUE(itemButton(r2()));
    // Replaces the recording handler with one that adds the children during the call, as a program
    // loading on demand would.
    list().OnChildrenNeeded = [this](TreeList*, NodeId node) {
        events.push_back("needed " + id(node));
        for (const char* text : {"x", "y", "z"}) list().insertNode(node, NoNode, text);
    };
    // Selecting first keeps the selection event out of the list taken after the press.
    list().selectNode(r2());
    take();
    press(buttonX(r2()), rowY(r2()));
    // The question comes before the opening, so the children are in place when "open" is told.
    EXPECT_EQ(take(), (Events{"needed " + id(r2()), "open " + id(r2())}));
    EXPECT_TRUE(list().isExpanded(r2()));
    EXPECT_EQ(list().childCount(r2()), 3u);
    EXPECT_EQ(ItemMismatch(list()), "");
    // Six rows: r0, r1 and r2, with r0 and r1 closed, and x, y and z under r2.
    EXPECT_EQ(ShownRowCount(), 6);
    list().setExpanded(r2(), false);
    // The node has its children now, so opening it again does not ask for them.
    list().setExpanded(r2(), true);
    EXPECT_EQ(take(), (Events{"close " + id(r2()), "open " + id(r2())})) << "asked once";
}

// The handler from record() notes the question but adds nothing. The node then stays closed, no
// "open" is told, and the promise is withdrawn, which takes the button away.
TEST_F(TreeListEvents, APromisedNodeThatGetsNoChildrenLosesItsButton) {
    struct Case {
        const char* name;
        std::function<void(TreeListEvents&)> open;
    };
    const Case cases[] = {
        {"the button pressed", [](TreeListEvents& t) { t.press(t.buttonX(t.r2()), t.rowY(t.r2())); }},
        {"by code", [](TreeListEvents& t) { t.list().setExpanded(t.r2(), true); }},
    };
    for (const Case& c : cases) {
        // A fresh outline for each case, because the case before has used up the promise on r2.
        load(Outline);
        list().setHasChildren(r2(), true);
        list().selectNode(r2());
        take();
        c.open(*this);
        EXPECT_EQ(take(), (Events{"needed " + id(r2())})) << c.name;
        EXPECT_FALSE(list().isExpanded(r2())) << c.name;
        EXPECT_FALSE(itemButton(r2())) << c.name;
        EXPECT_EQ(ItemMismatch(list()), "") << c.name;
    }
}

TEST_F(TreeListEvents, ExpandAllOpensWhatIsLoadedAndAsksForNothing) {
    list().setHasChildren(r2(), true);
    // b is promised children inside r0, so the test covers a promise below the roots as well as
    // r2's among them.
    list().setHasChildren(b(), true);
    list().expandAll();
    // No "needed" appears: the promised b and r2 are passed over and keep their buttons, ready to
    // ask when they are opened one by one.
    EXPECT_EQ(take(), (Events{"open " + id(r0()), "open " + id(a()), "open " + id(r1())}));
    EXPECT_FALSE(list().isExpanded(r2()));
    EXPECT_TRUE(itemButton(r2()));
    // b has a row to read here because expandAll opened r0 above it.
    EXPECT_TRUE(itemButton(b()));
    EXPECT_EQ(ItemMismatch(list()), "");
}

}  // namespace
}  // namespace corvane::testing
