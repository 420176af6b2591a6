// Where TreeList's cells stand and which node a point is on, through the
// comctl32 tree view; the items that mirror the nodes and the text the tree
// takes for them.
#include <stdexcept>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

// Root (row 0), Child (row 1), Grand (row 2), Second (row 3) once Grand shows.
const char* const Outline =
    "Root;r1;r2\n"
    "\tChild;c1;c2\n"
    "\t\tGrand;g1;g2\n"
    "Second;s1\n";

class TreeListGeometry : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        load(Outline);
        expandDown(node({0, 0, 0}));
    }
};

TEST_F(TreeListGeometry, CellsStandInTheirColumnsFromTheNodesIndent) {
    const int indent = list().indent();
    ASSERT_GT(indent, 0);
    const int gap = list().cellGap();
    struct Case {
        std::vector<int> path;
        int level;
        int row;
    };
    for (const Case& c : {Case{{0}, 0, 0}, Case{{0, 0}, 1, 1}, Case{{0, 0, 0}, 2, 2}, Case{{1}, 0, 3}}) {
        const NodeId id = node(c.path);
        const int top = c.row * RowHeight;
        SCOPED_TRACE(c.row);
        EXPECT_EQ(list().cellRect(id, 0), (TRect{(c.level + 1) * indent, top, 100 - gap, top + RowHeight}));
        EXPECT_EQ(list().cellRect(id, 1), (TRect{100, top, 150 - gap, top + RowHeight}));
        // The last column reaches the control's outer width.
        EXPECT_EQ(list().cellRect(id, 2), (TRect{150, top, TreeWidth - gap, top + RowHeight}));
        // Past the last column a cell starts beyond the control.
        EXPECT_GE(list().cellRect(id, 3).left, TreeWidth);
    }
}

TEST_F(TreeListGeometry, ColumnLinesWidenTheCellGap) {
    EXPECT_EQ(list().cellGap(), 2);
    list().setColumnLines(false);
    EXPECT_EQ(list().cellGap(), 2);
    list().setColumnLines(true);
    EXPECT_EQ(list().cellGap(), 4);
    EXPECT_EQ(list().cellRect(node({0}), 1).right, 146);
}

TEST_F(TreeListGeometry, NodeWithoutRowHasNoCell) {
    expandDown(node({0}));
    SendMessageW(tree(), TVM_EXPAND, TVE_COLLAPSE, SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_EQ(list().cellRect(node({0, 0}), 1), TRect{});
    EXPECT_EQ(list().cellRect(NoNode, 1), TRect{});
    EXPECT_EQ(list().cellRect(node({0}), 1), (TRect{100, 0, 148, RowHeight}));
}

// Scrolling sideways moves every cell with the columns; the last still
// reaches the control's end.
TEST_F(TreeListGeometry, HorizontalScrollingMovesTheCellsWithTheColumns) {
    load("Wide;" + std::string(120, 'W') + "\n\tChild\n");
    SendMessageW(tree(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
    ASSERT_EQ(GetScrollPos(tree(), SB_HORZ), 30);
    const int indent = list().indent();
    EXPECT_EQ(list().cellRect(node({0}), 0), (TRect{indent - 30, 0, 68, RowHeight}));
    EXPECT_EQ(list().cellRect(node({0}), 1), (TRect{70, 0, 118, RowHeight}));
    EXPECT_EQ(list().cellRect(node({0}), 2), (TRect{120, 0, 398, RowHeight}));
    EXPECT_EQ(list().nodeAt(5, 3), node({0}));
}

// The tree would move its pixels sideways and repaint only the strip that
// comes into view; every cell but the first must stay under its column.
TEST_F(TreeListGeometry, ScrollingSidewaysRepaintsTheWholeTree) {
    load("Wide;" + std::string(120, 'W') + "\n");
    ShowWindow(form(), SW_SHOWNOACTIVATE);
    const auto updateAfterScrollTo = [this](int position) {
        UpdateWindow(tree());
        SendMessageW(tree(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
        RECT update{};
        GetUpdateRect(tree(), &update, FALSE);
        return TRect{update.left, update.top, update.right, update.bottom};
    };
    EXPECT_EQ(updateAfterScrollTo(30), client());
    EXPECT_EQ(updateAfterScrollTo(30), TRect{}) << "the position did not change";
}

TEST_F(TreeListGeometry, NodeAtFindsTheRowWhereverOnIt) {
    struct Case {
        int x;
        int y;
        std::vector<int> path;  // empty: no node
    };
    const Case cases[] = {
        {2, 0, {0}},                // left of the indent, top pixel
        {300, RowHeight - 1, {0}},  // right of the label, bottom pixel
        {60, RowHeight, {0, 0}},    // the next row's first pixel
        {120, 2 * RowHeight + 8, {0, 0, 0}},
        {390, 3 * RowHeight + 8, {1}},
        {50, 4 * RowHeight + 1, {}},  // below the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(list().nodeAt(c.x, c.y), c.path.empty() ? NoNode : node(c.path));
    }
}

// The tree asks for the plain text of the whole node, separators and all,
// cut to its buffer.
TEST_F(TreeListGeometry, TreeTakesTheNodesPlainText) {
    load("<b>Golf</b>;<a href=\"x\">1400</a>;55\n");
    struct Case {
        int buffer;
        const wchar_t* text;
    };
    for (const Case& c : {Case{64, L"Golf;1400;55"}, Case{5, L"Golf"}, Case{1, L""}}) {
        std::wstring buffer(64, L'?');
        TVITEMW item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        item.pszText = buffer.data();
        item.cchTextMax = c.buffer;
        ASSERT_TRUE(SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(std::wstring(item.pszText), c.text);
    }
}

// The tree's text reads as the cells draw it, for its keyboard search and
// screen readers: entities decoded, bytes read as UTF-8 or Windows-1252.
TEST_F(TreeListGeometry, TreeTakesTheTextTheCellsShow) {
    load("R&amp;D &lt;x&gt;;1\n\xC9t\xE9;caf\xC3\xA9\n");
    const wchar_t* expected[] = {L"R&D <x>;1", L"\u00C9t\u00E9;caf\u00E9"};
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (const wchar_t* text : expected) {
        std::wstring buffer(64, L'?');
        TVITEMW query{};
        query.mask = TVIF_TEXT | TVIF_HANDLE;
        query.hItem = item;
        query.pszText = buffer.data();
        query.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)));
        EXPECT_EQ(std::wstring(query.pszText), text);
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
}

// Children become tree items when their parent first expands.
TEST_F(TreeListGeometry, ChildrenBecomeItemsOnFirstExpansion) {
    load("A\n\tA1\n\tA2\n\t\tA21\nB\n");
    EXPECT_EQ(SendMessageW(tree(), TVM_GETCOUNT, 0, 0), 2);
    expandDown(node({0}));
    EXPECT_EQ(SendMessageW(tree(), TVM_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(list().isExpanded(node({0})));
    // Expanding through the tree's own button path does the same.
    const auto a2 = SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_NEXT,
                                 SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_CHILD,
                                              SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    SendMessageW(tree(), TVM_EXPAND, TVE_EXPAND, a2);
    EXPECT_EQ(SendMessageW(tree(), TVM_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(list().nodeAt(100, 3 * RowHeight + 2), node({0, 1, 0}));
}

// The form's windows, the control's among them, may go before the control.
TEST_F(TreeListGeometry, FormDestroyedBeforeTheControl) {
    const HWND treeWindow = tree();
    DestroyWindow(form());
    EXPECT_FALSE(IsWindow(treeWindow));
    EXPECT_EQ(list().treeWindow(), nullptr);
    EXPECT_EQ(list().headerWindow(), nullptr);
    EXPECT_EQ(list().nodeAt(5, 5), NoNode);
}

TEST_F(TreeListGeometry, FileThatCannotBeOpenedLeavesTheNodes) {
    const std::size_t before = list().nodes().size();
    try {
        list().LoadFromFile("no such file.cv");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot open file no such file.cv");
    }
    EXPECT_EQ(list().nodes().size(), before);
    EXPECT_EQ(SendMessageW(tree(), TVM_GETCOUNT, 0, 0), 4);
}

}  // namespace
}  // namespace corvane::testing
