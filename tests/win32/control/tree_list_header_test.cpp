// The header above TreeList's tree: its place, its sections following the
// columns, resizing by dragging a border, presses with the section under
// them, and its painting.
#include <string>
#include <vector>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

class TreeListHeader : public TreeListTest {
protected:
    HWND header() { return list().headerWindow(); }

    int itemCount() { return static_cast<int>(SendMessageW(header(), HDM_GETITEMCOUNT, 0, 0)); }

    int itemWidth(int index) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header(), HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }

    int clientWidth() {
        RECT rect{};
        GetClientRect(header(), &rect);
        return rect.right;
    }

    // A drag of the border at x to x + by, as the mouse does it.
    void drag(int x, int by) {
        SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, 5));
        SendMessageW(header(), WM_MOUSEMOVE, MK_LBUTTON, Point(x + by, 5));
        SendMessageW(header(), WM_LBUTTONUP, 0, Point(x + by, 5));
    }
};

TEST_F(TreeListHeader, StandsAboveTheTreeOnePixelNarrower) {
    RECT rect{};
    GetWindowRect(header(), &rect);
    MapWindowPoints(nullptr, GetParent(header()), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, TreeLeft);
    EXPECT_EQ(rect.top, TreeTop - 16);
    EXPECT_EQ(rect.right - rect.left, TreeWidth - 1);
    EXPECT_EQ(rect.bottom - rect.top, 18);
    list().headerSettings().setHeight(24);
    list().SetBounds(8, 40, 513, 100);
    GetWindowRect(header(), &rect);
    MapWindowPoints(nullptr, GetParent(header()), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.top, 40 - 22);
    EXPECT_EQ(rect.right - rect.left, 512);
    EXPECT_EQ(rect.bottom - rect.top, 24);
}

TEST_F(TreeListHeader, SectionsFollowTheColumns) {
    ASSERT_EQ(itemCount(), 3);
    EXPECT_EQ(itemWidth(0), 100);
    EXPECT_EQ(itemWidth(1), 50);
    EXPECT_EQ(itemWidth(2), clientWidth() - 150);  // the last reaches the end
    list().columns().Items(1).setWidth(70);
    EXPECT_EQ(itemWidth(1), 70);
    EXPECT_EQ(itemWidth(2), clientWidth() - 170);
    list().columns().Delete(0);
    ASSERT_EQ(itemCount(), 2);
    EXPECT_EQ(itemWidth(0), 70);
    list().columns().BeginUpdate();
    list().columns().Add();
    list().columns().Add();
    EXPECT_EQ(itemCount(), 2) << "rebuilt inside a batch";
    list().columns().EndUpdate();
    EXPECT_EQ(itemCount(), 4);
    list().columns().Clear();
    EXPECT_EQ(itemCount(), 0);
}

// A flat header loses its frame; its last section still reaches its end.
TEST_F(TreeListHeader, FlatHeaderHasNoFrame) {
    EXPECT_EQ(clientWidth(), TreeWidth - 1 - 2);
    list().headerSettings().setFlat(true);
    EXPECT_EQ(GetWindowLongPtrW(header(), GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(clientWidth(), TreeWidth - 1);
    EXPECT_EQ(itemWidth(2), TreeWidth - 1 - 150);
    list().headerSettings().setFlat(false);
    EXPECT_EQ(itemWidth(2), TreeWidth - 1 - 2 - 150);
}

TEST_F(TreeListHeader, DraggingABorderSetsTheColumnWidth) {
    struct Case {
        bool allowResize;
        int border;  // x of the border dragged
        int by;
        int column;
        int width;  // the column's width afterwards
    };
    const int indent = list().indent();
    const Case cases[] = {
        {true, 100, 30, 0, 130},
        {true, 100, -95, 0, indent},  // column 0 keeps room for the indent
        {true, 150, -47, 1, 3},
        {false, 100, 30, 0, 100},               // refused
        {true, clientWidth() - 1, -40, 2, 50},  // the last section's end is no border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.border << " by " << c.by);
        list().columns().Items(0).setWidth(100);
        list().columns().Items(1).setWidth(50);
        list().headerSettings().setAllowResize(c.allowResize);
        drag(c.border, c.by);
        EXPECT_EQ(list().columns().Items(c.column).width(), c.width);
        if (c.column < 2) {
            EXPECT_EQ(itemWidth(c.column), c.width);
        }
        // The last section still reaches the header's end.
        EXPECT_EQ(itemWidth(0) + itemWidth(1) + itemWidth(2), clientWidth());
    }
}

TEST_F(TreeListHeader, PressesReportTheSectionUnderThem) {
    std::vector<int> left;
    std::vector<int> right;
    list().OnHeaderClick = [&left](TreeList*, int section) { left.push_back(section); };
    list().OnHeaderRightClick = [&right](TreeList*, int section) { right.push_back(section); };
    const std::vector<int> xs{0, 1, 100, 101, 150, 151, clientWidth() - 1};
    for (int x : xs) {
        SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, 5));
        SendMessageW(header(), WM_LBUTTONUP, 0, Point(x, 5));
        SendMessageW(header(), WM_RBUTTONDOWN, MK_RBUTTON, Point(x, 5));
        SendMessageW(header(), WM_RBUTTONUP, 0, Point(x, 5));
    }
    const std::vector<int> expected{-1, 0, 0, 1, 1, 2, 2};
    EXPECT_EQ(left, expected);
    EXPECT_EQ(right, expected);
    list().columns().Clear();
    SendMessageW(header(), WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 5));
    SendMessageW(header(), WM_LBUTTONUP, 0, Point(50, 5));
    EXPECT_EQ(left.back(), -1);
}

// Sections in the header's colour, captions as markup two pixels inside
// them, links in the control's link colour.
TEST_F(TreeListHeader, PaintsCaptionsAsMarkupInTheirSections) {
    list().headerSettings().setColor(clRed);
    list().setURLColor(clLime);
    list().columns().Items(1).setHeader("<a href=\"x\">Lk</a>");
    RECT client{};
    GetClientRect(header(), &client);
    Surface surface(client.right, client.bottom);
    SendMessageW(header(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
    EXPECT_EQ(surface.pixel(140, client.bottom / 2), 0xFF0000u);
    EXPECT_EQ(surface.pixel(300, client.bottom / 2), 0xFF0000u);
    const TRect link = surface.bounds([](std::uint32_t pixel) { return pixel == 0x00FF00; });
    ASSERT_LT(link.left, link.right) << "no caption drawn";
    EXPECT_TRUE(Contains(TRect{102, 2, 148, client.bottom - 2}, link));
}

}  // namespace
}  // namespace corvane::testing
