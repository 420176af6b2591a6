// TreeList scrolled sideways: the horizontal range covers the columns and the
// widest label, the bar, Shift with the wheel and the sideways wheel scroll,
// and the tree's own lines, buttons and presses move with the cells.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t Lime = 0x00FF00;
constexpr std::uint32_t Red = 0xFF0000;

// The last column's cell is lime, its caption red; the middle column is made
// wider than the tree.
class TreeListScrolling : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        list().setReadableColors(false);
        list().columns().Items(2).setHeader("<font color=\"clred\">LAST</font>");
    }

    SCROLLINFO bar() const {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(tree(), SB_HORZ, &info);
        return info;
    }
    bool barShown() const { return (GetWindowLongPtrW(tree(), GWL_STYLE) & WS_HSCROLL) != 0; }
    int position() const { return GetScrollPos(tree(), SB_HORZ); }

    // Where the lime of the last cell shows in the tree, and the red of its
    // caption in the header; empty where none shows.
    TRect lastCell() {
        return print()->bounds([](std::uint32_t pixel) { return pixel == Lime; });
    }
    TRect lastCaption() {
        RECT header{};
        GetClientRect(list().headerWindow(), &header);
        Surface caption(header.right, header.bottom);
        SendMessageW(list().headerWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(caption.dc()),
                     PRF_CLIENT);
        return caption.bounds([](std::uint32_t pixel) { return pixel == Red; });
    }

    // The tree view's own handling of a press waits for the release to tell
    // a click from a drag: the release is queued first.
    void press(int x, int y) {
        PostMessageW(tree(), WM_LBUTTONUP, 0, Point(x, y));
        SendMessageW(tree(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        PumpMessages();
    }
};

LPARAM Wheel(int delta, WORD keys) {
    return static_cast<LPARAM>(MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))));
}

// However the column grows wider than the tree, the bar appears with the
// columns' width as its range; each way of scrolling to the end brings the
// last column's text into view, the header's caption above it.
TEST_F(TreeListScrolling, AWidenedColumnCanBeScrolledPastByEveryWay) {
    struct Way {
        const char* name;
        std::function<void(HWND)> scroll;
    };
    const std::vector<Way> ways{
        {"the bar's end", [](HWND tree) { SendMessageW(tree, WM_HSCROLL, SB_RIGHT, 0); }},
        {"the bar's thumb",
         [](HWND tree) { SendMessageW(tree, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0); }},
        {"pages of the bar",
         [](HWND tree) {
             for (int i = 0; i < 3; ++i) SendMessageW(tree, WM_HSCROLL, SB_PAGERIGHT, 0);
         }},
        {"Shift with the wheel",
         [](HWND tree) { SendMessageW(tree, WM_MOUSEWHEEL, Wheel(-20 * WHEEL_DELTA, MK_SHIFT), 0); }},
        {"the sideways wheel",
         [](HWND tree) { SendMessageW(tree, WM_MOUSEHWHEEL, Wheel(20 * WHEEL_DELTA, 0), 0); }},
        {"the sideways wheel in small steps",
         [](HWND tree) {
             for (int i = 0; i < 200; ++i) SendMessageW(tree, WM_MOUSEHWHEEL, Wheel(WHEEL_DELTA / 8, 0), 0);
         }},
    };
    struct Widening {
        const char* name;
        std::function<void()> widen;
    };
    const std::vector<Widening> widenings{
        {"by the program", [this] { list().columns().Items(1).setWidth(600); }},
        {"in the header",
         [this] {
             HDITEMW item{};
             item.mask = HDI_WIDTH;
             item.cxy = 600;
             SendMessageW(list().headerWindow(), HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
         }},
    };
    for (const Widening& widening : widenings) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", widened " + widening.name);
            list().columns().Items(1).setWidth(50);
            load("a;b;<font color=\"cllime\">LAST</font>\n");
            PumpMessages();
            ASSERT_FALSE(barShown());
            widening.widen();
            ASSERT_EQ(list().columns().Items(1).width(), 600);
            ASSERT_TRUE(barShown());
            EXPECT_EQ(bar().nMax + 1, 750);
            EXPECT_EQ(static_cast<int>(bar().nPage), client().right);
            EXPECT_EQ(lastCell(), TRect{}) << "in view before scrolling";
            EXPECT_EQ(lastCaption(), TRect{}) << "in view before scrolling";
            way.scroll(tree());
            const int end = 750 - client().right;
            EXPECT_EQ(position(), end);
            EXPECT_EQ(list().cellRect(node({0}), 2).left, 700 - end);
            const TRect cell = lastCell();
            EXPECT_TRUE(cell.left >= 700 - end && cell.right <= client().right)
                << cell.left << ".." << cell.right;
            const TRect caption = lastCaption();
            EXPECT_TRUE(caption.left >= 700 - end && caption.left < 700 - end + 8) << caption.left;
            SendMessageW(tree(), WM_HSCROLL, SB_LEFT, 0);
            EXPECT_EQ(position(), 0);
            EXPECT_EQ(lastCell(), TRect{});
        }
    }
}

// In a pane narrower than the columns the bar appears; once the pane holds
// them again it goes, and the view is back at the left.
TEST_F(TreeListScrolling, ANarrowPaneScrollsToTheLastColumn) {
    load("a;b;<font color=\"cllime\">LAST</font>\n");
    list().SetBounds(TreeLeft, TreeTop, 160, TreeHeight);
    ASSERT_TRUE(barShown());
    EXPECT_EQ(bar().nMax + 1, 200);
    SendMessageW(tree(), WM_MOUSEHWHEEL, Wheel(5 * WHEEL_DELTA, 0), 0);
    EXPECT_EQ(position(), 200 - client().right);
    EXPECT_GT(lastCell().right, 0);
    list().SetBounds(TreeLeft, TreeTop, TreeWidth, TreeHeight);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(position(), 0);
}

// The tree view lays out and fills its rows over its own width, moved left
// when painted scrolled: the tree's ground still reaches the right end.
TEST_F(TreeListScrolling, ScrolledTheGroundReachesTheRightEnd) {
    constexpr std::uint32_t Yellow = 0xFFFF00;
    list().setColor(clYellow);
    load("a;b;c\nd;e;f\n");
    list().columns().Items(1).setWidth(600);
    SendMessageW(tree(), WM_HSCROLL, SB_RIGHT, 0);
    ASSERT_GT(position(), 100);
    const auto surface = print();
    const int x = client().right - 1;
    for (int y = 0; y < client().bottom; ++y) ASSERT_EQ(surface->pixel(x, y), Yellow) << y;
}

// Without Shift the wheel scrolls the rows, not sideways.
TEST_F(TreeListScrolling, TheWheelAloneScrollsTheRows) {
    std::string outline;
    for (int i = 0; i < 40; ++i) outline += "row " + std::to_string(i) + "\n";
    load(outline);
    list().columns().Items(1).setWidth(600);
    SendMessageW(tree(), WM_MOUSEWHEEL, Wheel(-WHEEL_DELTA, 0), 0);
    EXPECT_EQ(position(), 0);
    EXPECT_GT(GetScrollPos(tree(), SB_VERT), 0);
}

// A deep label reaches further than the columns: the range covers it while
// its row shows, and shrinks back to the columns when it goes.
TEST_F(TreeListScrolling, TheRangeCoversTheWidestLabelInView) {
    std::string outline = "a;1;2\n";
    for (int level = 1; level <= 30; ++level) outline += std::string(std::size_t(level), '\t') + "deeper\n";
    load(outline);
    std::vector<int> path(30, 0);
    expandDown(node(path));
    PumpMessages();
    ASSERT_TRUE(barShown());
    EXPECT_GT(bar().nMax + 1, 31 * list().indent());
    SendMessageW(tree(), WM_HSCROLL, SB_RIGHT, 0);
    ASSERT_GT(position(), 0);
    list().setExpanded(node({0}), false);
    PumpMessages();
    EXPECT_FALSE(barShown());
    EXPECT_EQ(position(), 0);
}

// A chain 30 levels deep, open down to a node of level 24 whose button
// lies beyond the tree's width; that node is the last row.
class TreeListDeepScrolling : public TreeListScrolling {
protected:
    void SetUp() override {
        TreeListScrolling::SetUp();
        std::string outline = "a;1;2\n";
        for (int level = 1; level <= 30; ++level)
            outline += std::string(std::size_t(level), '\t') + "deeper\n";
        load(outline);
        expandDown(deep());
        list().setExpanded(deep(), false);
        list().columns().Items(1).setWidth(1000);
        PumpMessages();
    }

    NodeId deep() const { return node(std::vector<int>(25, 0)); }
    // The selected node's label, as the tree view tells it.
    RECT selectedLabel() const {
        RECT rect{};
        const LRESULT item = SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_CARET, 0);
        std::memcpy(&rect, &item, sizeof item);
        SendMessageW(tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    void key(WPARAM key) { SendMessageW(tree(), WM_KEYDOWN, key, 0); }

    // The pixels the tree draws in the indent before the node's first cell:
    // its button and lines, as far from the cell as they are.
    TRect buttonInk(NodeId node) {
        const TRect cell = list().cellRect(node, 0);
        const int indent = list().indent();
        const auto surface = print();
        TRect found{};
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = std::max(cell.left - indent, 0); x < cell.left; ++x) {
                if (surface->pixel(x, y) == White) continue;
                const TRect here{x - cell.left, y - cell.top, x - cell.left + 1, y - cell.top + 1};
                found = found.left < found.right
                            ? TRect{std::min(found.left, here.left), std::min(found.top, here.top),
                                    std::max(found.right, here.right), std::max(found.bottom, here.bottom)}
                            : here;
            }
        }
        return found;
    }
};

// A selection by the keys brings the node's button and label into view, as
// the tree view's own scrolling did; Home goes back to the left.
TEST_F(TreeListDeepScrolling, KeysBringTheSelectedLabelIntoView) {
    list().selectNode(node({0}));
    key(VK_END);
    ASSERT_EQ(list().selectedNode(), deep());
    const RECT deepLabel = selectedLabel();
    EXPECT_GT(position(), 0);
    EXPECT_GE(deepLabel.left - list().indent(), 0);
    EXPECT_LE(deepLabel.right, client().right);
    key(VK_HOME);
    EXPECT_EQ(list().selectedNode(), node({0}));
    EXPECT_EQ(position(), 0);
}

// A click selects where it lands, also right of the tree view's unscrolled
// width: the view stays.
TEST_F(TreeListDeepScrolling, AClickLeavesTheViewWhereItIs) {
    SendMessageW(tree(), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(tree(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 700), 0);
    ASSERT_EQ(position(), 700);
    const TRect cell = list().cellRect(node({0, 0}), 1);
    const int x = client().right - 20;
    ASSERT_TRUE(cell.left < x && x < cell.right);
    EXPECT_EQ(list().nodeAt(x, cell.top + 5), node({0, 0}));
    press(x, cell.top + 5);
    EXPECT_EQ(list().selectedNode(), node({0, 0}));
    EXPECT_EQ(position(), 700);
}

// The tree's own button and lines move with the cells, and a press on the
// button where it shows, beyond the tree's unscrolled width, opens it. The
// first column, where the tree's buttons stand, reaches past the button.
TEST_F(TreeListDeepScrolling, TheTreesButtonsMoveWithTheCells) {
    list().columns().Items(0).setWidth(1200);
    PumpMessages();
    list().selectNode(node({0}));
    key(VK_END);
    const int scrolled = position();
    ASSERT_GT(scrolled, 0);
    const TRect button = buttonInk(deep());
    EXPECT_GT(button.right - button.left, 4) << "no button drawn";
    SendMessageW(tree(), WM_HSCROLL, SB_LINELEFT, 0);
    ASSERT_EQ(position(), scrolled - list().indent());
    EXPECT_EQ(buttonInk(deep()), button);
    const TRect cell = list().cellRect(deep(), 0);
    ASSERT_GT(cell.left - list().indent() / 2, 0);
    ASSERT_GT(cell.left + position(), client().right) << "the button lies within the unscrolled width";
    TVHITTESTINFO hit{};
    hit.pt = {cell.left - list().indent() / 2, cell.top + RowHeight / 2};
    SendMessageW(tree(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, UINT{TVHT_ONITEMBUTTON});
    EXPECT_EQ(list().nodeAt(hit.pt.x, hit.pt.y), deep());
    press(hit.pt.x, hit.pt.y);
    EXPECT_TRUE(list().isExpanded(deep()));
}

}  // namespace
}  // namespace corvane::testing
