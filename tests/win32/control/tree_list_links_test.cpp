// Links in TreeList's cells: found where they are drawn, the hover events
// as the pointer moves, clicks with the mouse and with Enter, the hint.
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/link_hint.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t LinkBlue = 0x0000FF;  // clBlue as 0xRRGGBB

// The text of the control's hint while it shows, else empty.
std::wstring ShownHint(const TreeList& list) {
    const HWND hint = list.hintWindow();
    if (!hint || !IsWindowVisible(hint)) return L"";
    // Room for a megabyte: a hint as long as its target would show whole.
    std::wstring text((1 << 20) + 512, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = list.treeWindow();
    tool.uId = reinterpret_cast<UINT_PTR>(list.treeWindow());
    tool.lpszText = text.data();
    SendMessageW(hint, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

class TreeListLinks : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        // Row 1: two links side by side in the last column, then plain text.
        load(
            "Car;<a href=\"https://golf.example\">Golf</a>;55\n"
            "Two;x;<a href=\"a\">AAAA</a><a href=\"b\">BBBB</a> plain\n"
            "Plain;y;z\n");
        list().OnAnchorEnter = [this](TreeList*, NodeId node, const std::string& anchor) {
            events_.push_back("enter " + anchor + " @" + std::to_string(node));
        };
        list().OnAnchorExit = [this](TreeList*, NodeId node, const std::string& anchor) {
            events_.push_back("exit " + anchor + " @" + std::to_string(node));
        };
        list().OnAnchorClick = [this](TreeList*, NodeId node, const std::string& anchor) {
            events_.push_back("click " + anchor + " @" + std::to_string(node));
        };
    }

    // The first x of the row from `from` on where the anchor under the
    // point is `anchor`.
    int firstX(NodeId id, int y, const std::string& anchor, int from = 150) {
        for (int x = from; x < TreeWidth; ++x) {
            if (list().AnchorAtPoint(id, x, y) == anchor) return x;
        }
        ADD_FAILURE() << "no place with anchor '" << anchor << "'";
        return 0;
    }

    void move(int x, int y) { SendMessageW(tree(), WM_MOUSEMOVE, 0, Point(x, y)); }

    // The tree's own handling of a press waits for the release to tell a
    // click from a drag: the release is queued first.
    void click(int x, int y) {
        PostMessageW(tree(), WM_LBUTTONUP, 0, Point(x, y));
        SendMessageW(tree(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        PumpMessages();
    }

    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }
    std::string at(NodeId node) const { return " @" + std::to_string(node); }

    std::vector<std::string> events_;
};

// The link is found where its pixels are drawn, and nowhere beside them.
TEST_F(TreeListLinks, AnchorIsFoundWhereTheLinkIsDrawn) {
    const NodeId car = node({0});
    const TRect cell = list().cellRect(car, 1);
    const auto surface = print();
    const TRect link = ColorBounds(*surface, {0, 0, surface->width(), RowHeight}, LinkBlue);
    ASSERT_LT(link.left, link.right) << "no link drawn";
    ASSERT_TRUE(Contains(cell, link))
        << link.left << "," << link.top << "," << link.right << "," << link.bottom;
    const int middleY = (link.top + link.bottom) / 2;
    struct Case {
        int x;
        int y;
        const char* anchor;
    };
    const Case cases[] = {
        {(link.left + link.right) / 2, middleY, "https://golf.example"},
        {link.left, middleY, "https://golf.example"},
        {link.right + 3, middleY, ""},  // after the text, same cell
        {cell.left - 4, middleY, ""},   // the cell before
        {170, middleY, ""},             // the next column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(list().AnchorAtPoint(car, c.x, c.y), c.anchor);
    }
    // The same point on another row is that row's business.
    EXPECT_EQ(list().AnchorAtPoint(node({2}), (link.left + link.right) / 2, middleY + RowHeight), "");
}

TEST_F(TreeListLinks, HoverRaisesEnterAndExitInOrder) {
    const NodeId two = node({1});
    const int y = RowHeight + RowHeight / 2;
    const int onA = firstX(two, y, "a") + 1;
    const int onB = firstX(two, y, "b") + 1;
    const int plain = 300;
    ASSERT_EQ(list().AnchorAtPoint(two, plain, y), "");
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);

    move(onA, y);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"enter a" + at(two)});
    EXPECT_TRUE(list().onLink());
    EXPECT_EQ(GetCursor(), hand);
    move(onA + 1, y);  // the same link
    EXPECT_TRUE(takeEvents().empty());
    move(onB, y);  // straight onto the next link
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"exit a" + at(two), "enter b" + at(two)}));
    move(plain, y);  // onto plain text
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"exit b" + at(two)});
    EXPECT_FALSE(list().onLink());
    EXPECT_NE(GetCursor(), hand);
    EXPECT_EQ(list().LastAnchor(), "");

    // Off the rows, below the last one: the exit names the node the link was on.
    move(onA, y);
    move(onA, 3 * RowHeight + 5);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"enter a" + at(two), "exit a" + at(two)}));
    // Out of the window.
    move(onB, y);
    SendMessageW(tree(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"enter b" + at(two), "exit b" + at(two)}));
    EXPECT_FALSE(list().onLink());
}

TEST_F(TreeListLinks, ClickOnALinkSelectsTheNodeAndRaisesTheClick) {
    const NodeId two = node({1});
    const int y = RowHeight + 4;
    click(firstX(two, y, "b") + 1, y);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"click b" + at(two)});
    EXPECT_EQ(list().selectedNode(), two);
    // Right of every label, on plain text: the row is selected, nothing clicked.
    click(380, 2 * RowHeight + 4);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(list().selectedNode(), node({2}));
}

TEST_F(TreeListLinks, EnterClicksTheSelectedRowsFirstLink) {
    list().selectNode(node({1}));
    SendMessageW(tree(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"click a" + at(node({1}))});
    list().selectNode(node({2}));
    SendMessageW(tree(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(TreeListLinks, HintShowsTheTargetWhileOnALink) {
    const NodeId car = node({0});
    const int onGolf = firstX(car, 4, "https://golf.example", 100);
    move(onGolf, 4);
    EXPECT_EQ(list().hintWindow(), nullptr) << "no hint without AnchorHint";
    takeEvents();
    move(300, 4);

    list().setAnchorHint(true);
    move(onGolf, 4);
    ASSERT_NE(list().hintWindow(), nullptr);
    EXPECT_EQ(ShownHint(list()), L"https://golf.example");
    move(300, 4);
    EXPECT_FALSE(IsWindowVisible(list().hintWindow()));
}

// A target of a megabyte shows its first few hundred characters.
TEST_F(TreeListLinks, TheHintOfALongTargetIsCut) {
    const std::string target = "https://x.org/" + std::string(1 << 20, 'a');
    load("Long;<a href=\"" + target + "\">Long</a>\n");
    list().setAnchorHint(true);
    move(firstX(node({0}), 4, target, 100), 4);
    const std::wstring hint = ShownHint(list());
    EXPECT_EQ(hint.size(), LinkHintCharacters);
    EXPECT_EQ(hint.substr(0, 17), L"https://x.org/aaa");
    EXPECT_EQ(hint.back(), L'\u2026');
    EXPECT_EQ(list().LastAnchor(), target) << "the target itself stays whole";
}

// A cell whose content does not fit shows its whole plain text as the hint
// while the pointer is on it, as the last paint laid it out.
class TreeListCutCells : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        load(
            "Golf;1400;55\n"
            "A model name far too long for its column;1400\n"
            "two<BR>lines;1\n"
            "<A href=\"https://x.org\">link</A> with a tail too long to show;1\n"
            "1;a much longer second cell\n");
        print();
    }

    // The hint after the pointer came to x in the middle of the row.
    std::wstring hintAt(int row, int x) {
        SendMessageW(tree(), WM_MOUSEMOVE, 0, Point(x, row * RowHeight + RowHeight / 2));
        return ShownHint(list());
    }

    int onLink() {
        for (int x = 0; x < 100; ++x) {
            if (list().AnchorAtPoint(node({3}), x, 3 * RowHeight + 4) == "https://x.org") return x;
        }
        ADD_FAILURE() << "no link";
        return 0;
    }
};

TEST_F(TreeListCutCells, ShowTheirPlainTextAndCellsThatFitShowNone) {
    const struct {
        int row;
        int x;
        const wchar_t* hint;
    } cases[] = {
        {1, 40, L"A model name far too long for its column"},  // cut at the right
        {0, 40, L""},                                          // fits
        {2, 40, L"two\r\nlines"},                              // a second line below the row
        {1, 120, L""},                                         // its second cell fits
        {4, 120, L"a much longer second cell"},                // a cut cell after the first
        {4, 149, L""},                                         // the next column
        {1, 40, L"A model name far too long for its column"},
        {1, 10, L""},  // the indent, left of the cell
        {1, 40, L"A model name far too long for its column"},
        {6, 40, L""},  // below the rows
    };
    for (const auto& c : cases) EXPECT_EQ(hintAt(c.row, c.x), c.hint) << "row " << c.row << " at x " << c.x;
    hintAt(1, 40);
    SendMessageW(tree(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ShownHint(list()), L"") << "the pointer left the tree";
}

// With AnchorHint a link's target comes first; without it the link is part
// of the cut cell.
TEST_F(TreeListCutCells, ALinkWithAnchorHintKeepsItsHint) {
    const int link = onLink();
    EXPECT_EQ(hintAt(3, link), L"link with a tail too long to show");
    list().setAnchorHint(true);
    EXPECT_EQ(hintAt(3, link), L"https://x.org");
    EXPECT_EQ(hintAt(3, 80), L"link with a tail too long to show") << "beside it, in the cut cell";
}

TEST_F(TreeListCutCells, AWiderColumnThatShowsItAllShowsNoHint) {
    list().columns().Items(0).setWidth(380);
    print();
    EXPECT_EQ(hintAt(1, 40), L"");
}

}  // namespace
}  // namespace corvane::testing
