// The pointer as on a desktop, on Win32: the hover follows the rows when
// they scroll under a pointer that stays, a double click on a link leaves
// its node as it was, and a right press selects the node under it before the
// tree's context menu message reaches the parent.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

// Forty roots: "golf" in the first cell of row 0, over the tree's own label
// and before plain text,
// "polo" in row 3, plain text elsewhere; row 0 has a child.
class TreeListPointer : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        std::string outline = "<a href=\"golf\">Golf</a> and more;x\n\tChild\n";
        for (int row = 1; row < 40; ++row) {
            outline += row == 3 ? "<a href=\"polo\">Polo</a>;x\n" : "Plain " + std::to_string(row) + ";x\n";
        }
        load(outline);
        list().OnAnchorEnter = record("enter");
        list().OnAnchorExit = record("exit");
        list().OnAnchorClick = record("click");
        SetWindowSubclass(form(), RecordContextMenus, 1, reinterpret_cast<DWORD_PTR>(this));
    }

    void TearDown() override {
        RemoveWindowSubclass(form(), RecordContextMenus, 1);
        TreeListTest::TearDown();
    }

    TAnchorEvent record(std::string name) {
        return [this, name](TreeList*, NodeId node, const std::string& anchor) {
            events.push_back(name + " " + anchor + " @" + std::to_string(node));
        };
    }
    std::string at(NodeId node) const { return " @" + std::to_string(node); }

    void move(int x, int y) { SendMessageW(tree(), WM_MOUSEMOVE, 0, Point(x, y)); }
    // The tree's own handling of a press waits for the release: it is
    // queued first.
    void press(UINT down, UINT up, int x, int y) {
        PostMessageW(tree(), up, 0, Point(x, y));
        SendMessageW(tree(), down, down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, Point(x, y));
        PumpMessages();
    }
    // Where "golf" is drawn in row 0.
    int golfX() {
        for (int x = 0; x < 100; ++x) {
            if (list().AnchorAtPoint(node({0}), x, 8) == "golf") return x + 2;
        }
        ADD_FAILURE() << "no golf";
        return 0;
    }

    static LRESULT CALLBACK RecordContextMenus(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR, DWORD_PTR self) {
        auto& test = *reinterpret_cast<TreeListPointer*>(self);
        if (message == WM_CONTEXTMENU) {
            test.menus.push_back({reinterpret_cast<HWND>(wParam), test.list().selectedNode()});
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    std::vector<std::string> events;
    // The window each context menu message named, and the node selected then.
    std::vector<std::pair<HWND, NodeId>> menus;
};

struct ScrollCase {
    const char* name;
    std::function<void(HWND tree, int x, int y)> scroll;
};

class TreeListScrolls : public TreeListPointer, public ::testing::WithParamInterface<ScrollCase> {};

// The pointer rests on "golf" while the rows move under it: its exit comes at
// once, named by the node now under the pointer, and a link there is entered.
TEST_P(TreeListScrolls, TheHoverFollowsAtOnce) {
    const int x = golfX();
    move(x, 8);
    ASSERT_EQ(events, (std::vector<std::string>{"enter golf" + at(node({0}))}));
    events.clear();
    GetParam().scroll(tree(), x, 8);
    const NodeId under = list().nodeAt(x, 8);
    ASSERT_NE(under, node({0})) << "the rows scrolled";
    const std::string entered = list().AnchorAtPoint(under, x, 8);
    std::vector<std::string> expected = {"exit golf" + at(under)};
    if (!entered.empty()) expected.push_back("enter " + entered + at(under));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(list().LastAnchor(), entered);
    EXPECT_EQ(list().onLink(), !entered.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scrolls, TreeListScrolls,
    ::testing::Values(ScrollCase{"Wheel",
                                 [](HWND tree, int x, int y) {
                                     POINT screen{x, y};
                                     ClientToScreen(tree, &screen);
                                     SendMessageW(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                                                  MAKELPARAM(screen.x, screen.y));
                                 }},
                      ScrollCase{"ScrollBar",
                                 [](HWND tree, int, int) { SendMessageW(tree, WM_VSCROLL, SB_LINEDOWN, 0); }},
                      // End on the first row selects the last.
                      ScrollCase{"Keys",
                                 [](HWND tree, int, int) {
                                     const LRESULT first = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                                     SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, first);
                                     SendMessageW(tree, WM_KEYDOWN, VK_END, 0);
                                 }}),
    [](const ::testing::TestParamInfo<ScrollCase>& param) { return param.param.name; });

// Off the tree the pointer is forgotten: a scroll then raises nothing.
TEST_F(TreeListPointer, AScrollAfterThePointerLeftRaisesNothing) {
    move(golfX(), 8);
    SendMessageW(tree(), WM_MOUSELEAVE, 0, 0);
    events.clear();
    SendMessageW(tree(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(events, std::vector<std::string>{});
}

// As the system delivers a double click: a press, a release, the double
// click in place of the second press, a release. On the link the first press
// clicked it, once, and the node stays collapsed; on the label's plain text
// the node expands.
TEST_F(TreeListPointer, ADoubleClickOnALinkLeavesTheBranchAsItWas) {
    struct Case {
        const char* name;
        int x;
        bool expanded;
        std::vector<std::string> events;
    };
    const int link = golfX();
    const Case cases[] = {{"on the link", link, false, {"click golf" + at(node({0}))}},
                          {"on the label after it", link + 30, true, {}}};
    for (const Case& c : cases) {
        list().setExpanded(node({0}), false);
        events.clear();
        press(WM_LBUTTONDOWN, WM_LBUTTONUP, c.x, 8);
        SendMessageW(tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(c.x, 8));
        SendMessageW(tree(), WM_LBUTTONUP, 0, Point(c.x, 8));
        PumpMessages();
        EXPECT_EQ(list().isExpanded(node({0})), c.expanded) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
}

// The tree itself only marks the row while the button is down; the control
// makes the node current, and the context menu message that follows reaches
// the parent, from the tree, with the node selected. A link clicks nothing.
TEST_F(TreeListPointer, ARightClickSelectsTheNodeBeforeTheContextMenu) {
    list().selectNode(node({1}));
    press(WM_RBUTTONDOWN, WM_RBUTTONUP, 30, 3 * RowHeight + 8);
    EXPECT_EQ(list().selectedNode(), node({3}));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, tree());
    EXPECT_EQ(menus[0].second, node({3}));
    EXPECT_EQ(events, std::vector<std::string>{});

    press(WM_RBUTTONDOWN, WM_RBUTTONUP, 30, 190);
    EXPECT_EQ(list().selectedNode(), list().nodeAt(30, 190)) << "wherever on its row";
}

}  // namespace
}  // namespace corvane::testing
