// The view's state on a shown control, as both hosts run it
// (control_api_cases.h describes the Host, which here also scrolls the rows):
// saved and restored on the same nodes, on the same outline loaded anew, on
// a tree that lost some of its nodes, and bytes that are no state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/control/control_api_cases.h"
#include "core/temporary_folder.h"
#include "corvane/core/control/sort_order.h"

namespace corvane {

template <class Host>
class ControlApiViewState : public ControlApi<Host> {
protected:
    // Roots R00;0 to R19;13 (the second cell i * 7 % 20), each
    // C0 C1[G0 G1[L0]] C2; the same outline in a file.
    ControlApiViewState() {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 20; ++i) out << rootText(i) << "\n\tC0\n\tC1\n\t\tG0\n\t\tG1\n\t\t\tL0\n\tC2\n";
    }
    static std::string rootText(int i) {
        return (i < 10 ? "R0" : "R") + std::to_string(i) + ";" + std::to_string(i * 7 % 20);
    }

    // The outline built by the control's calls, the roots from the last to
    // the first, so that its ids differ from a load's.
    void buildOutline() {
        auto& tree = this->control();
        for (int i = 19; i >= 0; --i) {
            const NodeId root = tree.insertNode(NoNode, tree.firstRoot(), rootText(i));
            tree.addChild(root, "C0");
            const NodeId c1 = tree.addChild(root, "C1");
            tree.addChild(root, "C2");
            tree.addChild(c1, "G0");
            tree.addChild(tree.addChild(c1, "G1"), "L0");
        }
    }
    // The node at a path of texts ("R14;18/C1"), or NoNode.
    NodeId at(const std::string& path) {
        auto& tree = this->control();
        NodeId parent = NoNode;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t end = std::min(path.find('/', from), path.size());
            const std::string text = path.substr(from, end - from);
            NodeId node = parent == NoNode ? tree.firstRoot() : tree.firstChild(parent);
            while (node != NoNode && tree.nodeText(node) != text) node = tree.nextSibling(node);
            if (node == NoNode) return NoNode;
            parent = node;
            from = end + 1;
        }
        return parent;
    }
    std::string pathOf(NodeId node) {
        auto& tree = this->control();
        std::string path;
        for (; node != NoNode; node = tree.parentNode(node))
            path = tree.nodeText(node) + (path.empty() ? "" : "/") + path;
        return path;
    }
    // The view in a state: widths, sort, open nodes at three levels, a
    // selection, scrolled down three rows.
    void setView() {
        auto& tree = this->control();
        for (int column = 0; column < 3; ++column) tree.columns().Items(column).setWidth(60 + 10 * column);
        tree.setSortColumn(1, SortOrder::Descending);
        for (const char* path : {"R14;18", "R14;18/C1", "R14;18/C1/G1", "R10;10", "R10;10/C1"})
            tree.setExpanded(at(path), true);
        tree.selectNode(tree.firstRoot());  // scrolled to the top, whatever opening the nodes did
        tree.selectNode(at("R14;18/C1/G1/L0"));
        this->host.pump();
        this->host.scrollDown(3);
    }
    // Everything a restore sets, nodes by their paths.
    struct Look {
        std::vector<int> widths;
        int sortColumn = -1;
        SortOrder sortOrder = SortOrder::Ascending;
        std::set<std::string> open;
        std::string selected;
        std::string top;
        std::vector<std::string> rows;
    };
    Look look() {
        auto& tree = this->control();
        this->host.pump();
        Look now;
        for (int column = 0; column < tree.columns().Count(); ++column)
            now.widths.push_back(tree.columns().Items(column).width());
        now.sortColumn = tree.sortColumn();
        now.sortOrder = tree.sortOrder();
        addOpen(NoNode, now.open);
        now.selected = pathOf(tree.selectedNode());
        now.top = pathOf(tree.nodeAt(40, 8));
        for (NodeId row : this->host.shownRows()) now.rows.push_back(pathOf(row));
        return now;
    }
    void addOpen(NodeId parent, std::set<std::string>& open) {
        auto& tree = this->control();
        for (NodeId node = parent == NoNode ? tree.firstRoot() : tree.firstChild(parent); node != NoNode;
             node = tree.nextSibling(node)) {
            if (tree.childCount(node) != 0 && tree.isExpanded(node)) open.insert(pathOf(node));
            addOpen(node, open);
        }
    }
    void expectLook(const Look& expected) {
        const Look now = look();
        EXPECT_EQ(now.widths, expected.widths);
        EXPECT_EQ(now.sortColumn, expected.sortColumn);
        EXPECT_EQ(now.sortOrder, expected.sortOrder);
        EXPECT_EQ(now.open, expected.open);
        EXPECT_EQ(now.selected, expected.selected);
        EXPECT_EQ(now.top, expected.top);
        EXPECT_EQ(now.rows, expected.rows);
    }
    // Moves everything a restore sets away from where setView put it.
    void changeView() {
        auto& tree = this->control();
        for (int column = 0; column < 3; ++column) tree.columns().Items(column).setWidth(100);
        tree.setSortColumn(0);
        tree.collapseAll();
        tree.selectNode(tree.firstRoot());
        this->host.pump();
    }

    TemporaryFolder folder;
    const std::string file = folder.file("outline.cv");
};

TYPED_TEST_SUITE_P(ControlApiViewState);

TYPED_TEST_P(ControlApiViewState, RestoresTheViewOnTheSameNodes) {
    auto& tree = this->control();
    this->buildOutline();
    this->setView();
    const auto saved = this->look();
    ASSERT_EQ(saved.top, "R14;18/C1") << "scrolled three rows";
    ASSERT_EQ(saved.open.size(), 5u);
    const auto state = tree.saveState();
    this->changeView();
    ASSERT_NE(this->look().rows, saved.rows);
    EXPECT_TRUE(tree.restoreState(state));
    this->expectLook(saved);
    EXPECT_EQ(tree.saveState(), state) << "the same view saves the same bytes";
}

// A load gives the same nodes new ids: they are found again by their paths.
TYPED_TEST_P(ControlApiViewState, FindsTheNodesAgainInTheSameOutlineLoadedAnew) {
    auto& tree = this->control();
    this->buildOutline();
    this->setView();
    const auto saved = this->look();
    const NodeId selected = tree.selectedNode();
    const auto state = tree.saveState();
    tree.clearNodes();
    this->changeView();
    tree.LoadFromFile(this->file);
    ASSERT_NE(this->at("R14;18/C1/G1/L0"), selected) << "the load gave other ids";
    EXPECT_TRUE(tree.restoreState(state));
    this->expectLook(saved);
}

// Saved nodes that are gone are left out; the others are found.
TYPED_TEST_P(ControlApiViewState, KeepsTheNodesStillThereWhenOthersAreGone) {
    auto& tree = this->control();
    this->buildOutline();
    this->setView();
    auto expected = this->look();
    const auto state = tree.saveState();
    tree.clearNodes();
    this->changeView();
    tree.LoadFromFile(this->file);
    tree.deleteNode(this->at("R10;10"));
    tree.deleteNode(this->at("R14;18/C1/G1/L0"));
    const NodeId kept = this->at("R03;1");
    tree.selectNode(kept);
    EXPECT_TRUE(tree.restoreState(state));
    const auto restored = this->look();
    EXPECT_EQ(restored.widths, expected.widths);
    EXPECT_EQ(restored.sortColumn, expected.sortColumn);
    EXPECT_EQ(restored.sortOrder, expected.sortOrder);
    expected.open.erase("R10;10");
    expected.open.erase("R10;10/C1");
    expected.open.erase("R14;18/C1/G1");  // left without children
    EXPECT_EQ(restored.open, expected.open);
    EXPECT_EQ(restored.selected, "R03;1") << "the selection stays where it was";
    EXPECT_EQ(restored.top, expected.top);
}

// Bytes a restore cannot read change nothing of the view.
TYPED_TEST_P(ControlApiViewState, BytesThatAreNoStateChangeNothing) {
    auto& tree = this->control();
    this->buildOutline();
    const auto good = tree.saveState();
    this->setView();
    const auto before = this->look();
    using Bytes = typename std::decay<decltype(good)>::type;
    const Bytes truncated(good.data(), good.size() - 1);
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    const Bytes refused[] = {Bytes(), Bytes("garbage, not a state at all"), truncated, wrongMagic};
    for (const Bytes& bytes : refused) {
        SCOPED_TRACE(::testing::Message() << bytes.size() << " bytes");
        EXPECT_FALSE(tree.restoreState(bytes));
        this->expectLook(before);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ControlApiViewState, RestoresTheViewOnTheSameNodes,
                            FindsTheNodesAgainInTheSameOutlineLoadedAnew,
                            KeepsTheNodesStillThereWhenOthersAreGone, BytesThatAreNoStateChangeNothing);

}  // namespace corvane
