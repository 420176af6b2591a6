// A TreeList in a top-level window, as a form holds it, for the Win32 host's
// tests: the tree 400 x 200 at (10, 30) of the form's client area, the
// header above it, columns 100, 50 and the rest wide.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "corvane/core/model/outline_file.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"
#include "surface.h"

namespace corvane::testing {

constexpr int TreeLeft = 10;
constexpr int TreeTop = 30;
constexpr int TreeWidth = 400;
constexpr int TreeHeight = 200;
constexpr int RowHeight = 16;

inline HWND CreateForm() {
    static const ATOM formClass = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CorvaneTestForm";
        return RegisterClassW(&windowClass);
    }();
    EXPECT_NE(formClass, 0);
    return CreateWindowExW(0, L"CorvaneTestForm", L"form", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640,
                           480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Runs the messages posted so far.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// The smallest rectangle holding every pixel of the colour inside the area;
// empty when there is none.
inline TRect ColorBounds(const Surface& surface, const TRect& area, std::uint32_t color) {
    TRect found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (surface.pixel(x, y) != color) continue;
            found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                     std::max(found.bottom, y + 1)};
        }
    }
    return found.left < found.right ? found : TRect{};
}

// Runs the messages that come within the time until a timer message of the
// window has run; false when none came.
inline bool DispatchTimerOf(HWND window, DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool timer = message.message == WM_TIMER && message.hwnd == window;
            DispatchMessageW(&message);
            if (timer) return true;
        }
        const DWORD now = GetTickCount();
        if (now >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    }
}

inline LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = CreateForm();
        ASSERT_NE(form_, nullptr);
        list_ = std::make_unique<TreeList>(form_, TreeLeft, TreeTop, TreeWidth, TreeHeight);
        list_->setControlFont(TestFont());
        for (int width : {100, 50, 50}) list_->columns().Add().setWidth(width);
    }

    void TearDown() override {
        list_.reset();
        DestroyWindow(form_);
        PumpMessages();
    }

    TreeList& list() { return *list_; }
    HWND form() const { return form_; }
    HWND tree() const { return list_->treeWindow(); }

    void load(const std::string& outline) { LoadOutline(list_->model(), outline); }

    // Expands the node and every node above it, so that its children show.
    void expandDown(NodeId node) {
        std::vector<NodeId> chain;
        for (NodeId above = node; above != NoNode; above = list_->nodes().parent(above))
            chain.push_back(above);
        for (auto each = chain.rbegin(); each != chain.rend(); ++each) list_->setExpanded(*each, true);
    }

    // The node at this path of child indexes from the roots.
    NodeId node(const std::vector<int>& path) const {
        const TreeNodes& nodes = list_->nodes();
        NodeId node = NoNode;
        for (int index : path) {
            node = node == NoNode ? nodes.firstRoot() : nodes.firstChild(node);
            for (int i = 0; i < index; ++i) node = nodes.nextSibling(node);
        }
        return node;
    }

    TRect client() const {
        RECT rect{};
        GetClientRect(tree(), &rect);
        return {rect.left, rect.top, rect.right, rect.bottom};
    }

    // The tree as WM_PRINTCLIENT paints it, custom draw and all.
    std::unique_ptr<Surface> print() const {
        auto surface = std::make_unique<Surface>(client().right, client().bottom);
        SendMessageW(tree(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->dc()),
                     PRF_CLIENT | PRF_ERASEBKGND);
        return surface;
    }

private:
    HWND form_ = nullptr;
    std::unique_ptr<TreeList> list_;
};

}  // namespace corvane::testing
