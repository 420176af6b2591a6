// Sorting on a shown control, as both hosts run it (control_api_cases.h
// describes the Host, which here also gives the header's pixels): the rows,
// the selection and the open nodes through a sort, the header's clicks that
// sort and the presses that do not, and the sorted section's arrow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/control/control_api_cases.h"
#include "corvane/core/control/sort_order.h"
#include "corvane/renderer/color.h"

namespace corvane {

// The header's client area as the header paints it (Host::headerPixels()),
// each pixel 0xRRGGBB, row by row.
struct HeaderPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

template <class Host>
class ControlApiSorting : public ControlApi<Host> {
protected:
    // Roots c;1 a;3 b;2, each with children z x y, and under each x the
    // children 3 1 2.
    void addTree() {
        auto& tree = this->control();
        for (const char* root : {"c;1", "a;3", "b;2"}) {
            const NodeId node = tree.addRoot(root);
            for (const char* child : {"z", "x", "y"}) {
                const NodeId added = tree.addChild(node, child);
                if (std::string(child) == "x") {
                    for (const char* leaf : {"3", "1", "2"}) tree.addChild(added, leaf);
                }
            }
        }
    }
    // The child of parent (NoNode for the roots) whose text is `text`.
    NodeId child(NodeId parent, const std::string& text) {
        auto& tree = this->control();
        NodeId node = parent == NoNode ? tree.firstRoot() : tree.firstChild(parent);
        while (node != NoNode && tree.nodeText(node) != text) node = tree.nextSibling(node);
        return node;
    }
    // The rows the walks and the open nodes give, in tree order.
    std::vector<NodeId> walkedRows(NodeId parent = NoNode) {
        auto& tree = this->control();
        std::vector<NodeId> rows;
        for (NodeId node = parent == NoNode ? tree.firstRoot() : tree.firstChild(parent); node != NoNode;
             node = tree.nextSibling(node)) {
            rows.push_back(node);
            if (tree.isExpanded(node)) {
                const std::vector<NodeId> below = walkedRows(node);
                rows.insert(rows.end(), below.begin(), below.end());
            }
        }
        return rows;
    }
    // The texts of the rows shown.
    std::string shownTexts() {
        this->host.pump();
        std::string texts;
        for (NodeId node : this->host.shownRows()) {
            if (!texts.empty()) texts += ' ';
            texts += this->control().nodeText(node);
        }
        return texts;
    }

    // The header's face colour in these cases.
    static constexpr std::uint32_t Face = 0xFFFF00;
    // The pixels other than the face's in each row of the room at the right
    // of the section ending at x = right, inside its bevel: the rows with
    // none left out.
    static std::vector<int> inkRows(const HeaderPixels& header, int right) {
        std::vector<int> rows;
        for (int y = 2; y < header.height - 2; ++y) {
            int ink = 0;
            for (int x = right - 16; x < right - 2; ++x) ink += header.at(x, y) != Face ? 1 : 0;
            if (ink > 0) rows.push_back(ink);
        }
        return rows;
    }
    // The pixels near red between x = from and x = to.
    static int redPixels(const HeaderPixels& header, int from, int to) {
        int red = 0;
        for (int y = 0; y < header.height; ++y) {
            for (int x = from; x < to; ++x) {
                const std::uint32_t pixel = header.at(x, y);
                red += (pixel >> 16) >= 0xC0 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60 ? 1 : 0;
            }
        }
        return red;
    }
};

TYPED_TEST_SUITE_P(ControlApiSorting);

// The rows follow every sort as the walks give the nodes; the open nodes stay
// open and the selection stays on its node.
TYPED_TEST_P(ControlApiSorting, ASortOnAShownTreeKeepsTheSelectionAndTheOpenNodes) {
    auto& tree = this->control();
    this->addTree();
    const NodeId a = this->child(NoNode, "a;3");
    const NodeId ax = this->child(a, "x");
    const NodeId c = this->child(NoNode, "c;1");
    const NodeId selected = this->child(ax, "2");
    tree.setExpanded(a, true);
    tree.setExpanded(ax, true);
    tree.setExpanded(c, true);
    tree.selectNode(selected);
    ASSERT_EQ(this->shownTexts(), "c;1 z x y a;3 z x 3 1 2 y b;2");

    struct Step {
        const char* what;
        std::function<void()> sort;
        const char* shown;
    };
    const Step steps[] = {
        {"by the first cells, recursive", [&] { tree.sortChildren(NoNode, 0, SortOrder::Ascending, true); },
         "a;3 x 1 2 3 y z b;2 c;1 x y z"},
        {"the roots by the second cells, down",
         [&] { tree.sortChildren(NoNode, 1, SortOrder::Descending, false); },
         "a;3 x 1 2 3 y z b;2 c;1 x y z"},
        {"the roots by the second cells, up",
         [&] { tree.sortChildren(NoNode, 1, SortOrder::Ascending, false); }, "c;1 x y z b;2 a;3 x 1 2 3 y z"},
        {"one node's children in the program's order",
         [&] {
             tree.sortChildren(
                 ax, [&](NodeId x, NodeId y) { return tree.nodeText(x) > tree.nodeText(y); }, false);
         },
         "c;1 x y z b;2 a;3 x 3 2 1 y z"},
        {"kept sorted, down", [&] { tree.setSortColumn(0, SortOrder::Descending); },
         "c;1 z y x b;2 a;3 z y x 3 2 1"},
        {"a node added to an open node", [&] { tree.insertNode(ax, NoNode, "9"); },
         "c;1 z y x b;2 a;3 z y x 9 3 2 1"},
    };
    for (const Step& step : steps) {
        step.sort();
        EXPECT_EQ(this->shownTexts(), step.shown) << step.what;
        EXPECT_EQ(this->host.shownRows(), this->walkedRows()) << step.what;
        EXPECT_EQ(tree.selectedNode(), selected) << step.what;
        EXPECT_TRUE(tree.isExpanded(a) && tree.isExpanded(ax) && tree.isExpanded(c)) << step.what;
        EXPECT_FALSE(tree.isExpanded(this->child(NoNode, "b;2"))) << step.what;
    }
}

// Off by default, so that a caption click sorts nothing; on, a click sorts by
// the section's column and a second click the other way. A press that drags
// a border sorts nothing.
TYPED_TEST_P(ControlApiSorting, ACaptionClickSortsWhenSortOnHeaderClickIsOn) {
    auto& tree = this->control();
    this->addTree();
    const std::string unsorted = this->shownTexts();
    EXPECT_FALSE(tree.sortOnHeaderClick());
    this->host.pressHeader(50);
    EXPECT_EQ(tree.sortColumn(), -1);
    EXPECT_EQ(this->shownTexts(), unsorted);

    tree.setSortOnHeaderClick(true);
    EXPECT_TRUE(tree.sortOnHeaderClick());
    struct Click {
        int x;
        int column;
        SortOrder order;
        const char* shown;
    };
    const Click clicks[] = {
        {50, 0, SortOrder::Ascending, "a;3 b;2 c;1"},  {60, 0, SortOrder::Descending, "c;1 b;2 a;3"},
        {120, 1, SortOrder::Ascending, "c;1 b;2 a;3"}, {130, 1, SortOrder::Descending, "a;3 b;2 c;1"},
        {20, 0, SortOrder::Ascending, "a;3 b;2 c;1"},
    };
    for (const Click& click : clicks) {
        this->host.pressHeader(click.x);
        EXPECT_EQ(tree.sortColumn(), click.column) << click.x;
        EXPECT_EQ(tree.sortOrder(), click.order) << click.x;
        EXPECT_EQ(this->shownTexts(), click.shown) << click.x;
    }
    tree.setExpanded(this->child(NoNode, "a;3"), true);
    EXPECT_EQ(this->shownTexts(), "a;3 x y z b;2 c;1") << "the children sorted too";

    for (int section : {0, 1}) {
        this->host.dragBorder(section, 70);
        EXPECT_EQ(tree.columns().Items(section).width(), 70);
        EXPECT_EQ(tree.sortColumn(), 0) << "a drag of border " << section;
        EXPECT_EQ(tree.sortOrder(), SortOrder::Ascending) << "a drag of border " << section;
        EXPECT_EQ(this->shownTexts(), "a;3 x y z b;2 c;1");
    }
}

// The arrow stands in the room at the right of the sorted section, its point
// up for an ascending sort and down for a descending one.
TYPED_TEST_P(ControlApiSorting, TheSortedSectionShowsAnArrow) {
    auto& tree = this->control();
    tree.headerSettings().setColor(clYellow);
    for (int column = 0; column < 3; ++column) tree.columns().Items(column).setHeader("");
    // Sections 0 to 100 and 100 to 150.
    EXPECT_TRUE(this->inkRows(this->host.headerPixels(), 100).empty()) << "no sort, no arrow";
    EXPECT_TRUE(this->inkRows(this->host.headerPixels(), 150).empty()) << "no sort, no arrow";

    struct Case {
        int column;
        SortOrder order;
        int arrowRight;
        int plainRight;
    };
    const Case cases[] = {
        {0, SortOrder::Ascending, 100, 150},
        {0, SortOrder::Descending, 100, 150},
        {1, SortOrder::Ascending, 150, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "column " << c.column << (c.order == SortOrder::Ascending ? " up" : " down"));
        tree.setSortColumn(c.column, c.order);
        this->host.pump();
        const HeaderPixels header = this->host.headerPixels();
        const std::vector<int> arrow = this->inkRows(header, c.arrowRight);
        ASSERT_GE(arrow.size(), 3u);
        if (c.order == SortOrder::Ascending) {
            EXPECT_LT(arrow.front(), arrow.back()) << "its point up";
        } else {
            EXPECT_GT(arrow.front(), arrow.back()) << "its point down";
        }
        EXPECT_TRUE(this->inkRows(header, c.plainRight).empty()) << "only the sorted section";
    }
}

// A caption too long for its section is cut before the arrow's room; a
// section too narrow for the arrow shows none rather than drawing over its
// neighbour.
TYPED_TEST_P(ControlApiSorting, TheCaptionStopsShortOfTheArrow) {
    auto& tree = this->control();
    tree.headerSettings().setColor(clYellow);
    tree.columns().Items(0).setHeader("<FONT color=\"clRed\">WWWWWWWWWWWWWWWWWWWWWWWW</FONT>");
    tree.columns().Items(1).setHeader("");
    this->host.pump();
    const HeaderPixels unsorted = this->host.headerPixels();
    ASSERT_GT(this->redPixels(unsorted, 84, 98), 0) << "unsorted, the caption reaches the section's end";

    tree.setSortColumn(0);
    this->host.pump();
    const HeaderPixels sorted = this->host.headerPixels();
    EXPECT_GT(this->redPixels(sorted, 2, 84), 0);
    EXPECT_EQ(this->redPixels(sorted, 84, 100), 0);
    EXPECT_FALSE(this->inkRows(sorted, 100).empty());

    tree.columns().Items(1).setWidth(8);
    tree.setSortColumn(-1);
    this->host.pump();
    const HeaderPixels narrowUnsorted = this->host.headerPixels();
    tree.setSortColumn(1);
    this->host.pump();
    const HeaderPixels narrowSorted = this->host.headerPixels();
    int changed = 0;
    for (int y = 0; y < narrowSorted.height; ++y) {
        for (int x = 0; x < 100; ++x) changed += narrowSorted.at(x, y) != narrowUnsorted.at(x, y) ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "the narrow section's arrow drew over section 0";
}

REGISTER_TYPED_TEST_SUITE_P(ControlApiSorting, ASortOnAShownTreeKeepsTheSelectionAndTheOpenNodes,
                            ACaptionClickSortsWhenSortOnHeaderClickIsOn, TheSortedSectionShowsAnArrow,
                            TheCaptionStopsShortOfTheArrow);

}  // namespace corvane
