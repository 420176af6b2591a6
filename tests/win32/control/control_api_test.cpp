// The API both hosts share (core/control/control_api_cases.h), on Win32: the
// control in a form window, its header above it, driven with the messages
// the mouse sends.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/control/control_api_cases.h"
#include "core/control/live_tree_cases.h"
#include "core/control/sorting_cases.h"
#include "core/control/view_state_cases.h"
#include "corvane/win32.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

// Gives the shared typed suites one set of operations, carried out here by sending window messages
// to a real TreeList. Each host owns its own form and control, so it cannot be copied.
class Win32Host {
public:
    using Control = TreeList;

    Win32Host() : form_(CreateForm()), list_(std::make_unique<TreeList>(form_, 8, 24, 513, 200)) {}
    ~Win32Host() {
        // The control goes first: DestroyWindow on the form would destroy its child windows while
        // the TreeList still exists.
        list_.reset();
        DestroyWindow(form_);
        PumpMessages();
    }
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    TreeList& control() { return *list_; }

    // The tree's own handling of a press waits for the release to tell a
    // click from a drag: the release is queued first.
    void press(int x, int y) {
        PostMessageW(list_->treeWindow(), WM_LBUTTONUP, 0, Point(x, y));
        SendMessageW(list_->treeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        PumpMessages();
    }

    void pressHeader(int clientX) {
        SendMessageW(list_->headerWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Point(clientX, 5));
        SendMessageW(list_->headerWindow(), WM_LBUTTONUP, 0, Point(clientX, 5));
    }

    // The widths are summed to find the section's right border, which is then dropped toWidth from
    // the section's left edge. With widths 100 and 80, dragging section 1 to 120 presses at 180
    // and releases at 220.
    void dragBorder(int section, int toWidth) {
        int left = 0;
        for (int i = 0; i < section; ++i) left += list_->columns().Items(i).width();
        const int border = left + list_->columns().Items(section).width();
        SendMessageW(list_->headerWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Point(border, 5));
        SendMessageW(list_->headerWindow(), WM_MOUSEMOVE, MK_LBUTTON, Point(left + toWidth, 5));
        SendMessageW(list_->headerWindow(), WM_LBUTTONUP, 0, Point(left + toWidth, 5));
    }

    void giveNodePictures(int width) {
        // The control is given a plain pointer, so the old list is taken off it before the
        // assignment below frees that list. A width of 0 or less leaves no pictures.
        list_->setImages(nullptr);
        pictures_ = width > 0 ? std::make_unique<Win32ImageList>(width, 16) : nullptr;
        list_->setImages(pictures_.get());
    }

    void pump() { PumpMessages(); }

    void scrollDown(int rows) {
        for (int row = 0; row < rows; ++row) SendMessageW(list_->treeWindow(), WM_VSCROLL, SB_LINEDOWN, 0);
        PumpMessages();
    }

    HeaderPixels headerPixels() {
        RECT client{};
        GetClientRect(list_->headerWindow(), &client);
        Surface surface(client.right, client.bottom);
        // The header paints into the surface's own device context, so the pixels do not depend on
        // what is on the screen.
        SendMessageW(list_->headerWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()),
                     PRF_CLIENT);
        HeaderPixels pixels{surface.width(), surface.height(), {}};
        for (int y = 0; y < surface.height(); ++y) {
            // Row by row from the top: pixel (x, y) lands at index y * width + x.
            for (int x = 0; x < surface.width(); ++x) pixels.pixels.push_back(surface.pixel(x, y));
        }
        return pixels;
    }

    // The tree view's items that are not inside a collapsed one, each
    // carrying its node in lParam.
    std::vector<NodeId> shownRows() {
        std::vector<NodeId> rows;
        const HWND tree = list_->treeWindow();
        // A root has no parent that could be collapsed, so the walk can start at the first one; an
        // empty tree gives null and no rows.
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        while (item) {
            TVITEMW query{};
            query.mask = TVIF_PARAM | TVIF_HANDLE;
            query.hItem = item;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
            rows.push_back(static_cast<NodeId>(query.lParam));
            item = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
        }
        return rows;
    }

    void setData(NodeId node, std::uintptr_t value) { list_->setNodeData(node, value); }
    std::uintptr_t data(NodeId node) { return list_->nodeData(node); }

private:
    HWND form_;
    // Owned here and declared before list_, so that the pictures outlive the control that points
    // to them.
    std::unique_ptr<Win32ImageList> pictures_;
    std::unique_ptr<TreeList> list_;
};

}  // namespace
}  // namespace corvane::testing

namespace corvane {
// Inside corvane, testing means corvane::testing, where Win32Host lives, not GoogleTest's
// namespace.
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ControlApi, testing::Win32Host);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ControlApiLiveTree, testing::Win32Host);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ControlApiSorting, testing::Win32Host);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ControlApiViewState, testing::Win32Host);
}  // namespace corvane
