// The view's state through the control's core: what it saves of the
// columns, the sort and the rows, and bytes it refuses without changing
// anything.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/control/fixed_host.h"
#include "corvane/core/control/view_state.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// Checks that view state saved as bytes brings a changed control back to where it was, and that
// refused bytes leave it alone. The fixture builds two roots, one with two children, under three
// columns, and sets open rows, selection and top row straight on the host. A snapshot taken before
// an action is compared with one taken after it, so a test need not name the part that went wrong.
// Node ids are compared rather than texts, so the nodes must survive between the two snapshots.
class ControlViewState : public testing::Test {
protected:
    ControlViewState() {
        for (int width : {100, 50, 50}) host.columns().Add().setWidth(width);
        vw = host.addRoot("VW;9");
        golf = host.addChild(vw, "Golf;2");
        polo = host.addChild(vw, "Polo;1");
        audi = host.addRoot("Audi;3");
        host.open = {vw};
        host.selected = polo;
        host.topRow = golf;
    }

    // Everything a restore may change.
    struct Look {
        std::vector<int> widths;
        int sortColumn;
        SortOrder sortOrder;
        std::set<NodeId> open;
        NodeId selected;
        NodeId top;
        NodeId firstRoot;

        bool operator==(const Look& other) const {
            return widths == other.widths && sortColumn == other.sortColumn && sortOrder == other.sortOrder &&
                   open == other.open && selected == other.selected && top == other.top &&
                   firstRoot == other.firstRoot;
        }
    };
    // Reads the widths back from the columns and the rest from the host, so two calls around a
    // restore show what it changed.
    Look look() {
        Look now{{},          host.sortColumn(), host.sortOrder(), host.open, host.selected,
                 host.topRow, host.firstRoot()};
        for (int column = 0; column < host.columns().Count(); ++column)
            now.widths.push_back(host.columns().Items(column).width());
        return now;
    }

    FixedHost host;
    NodeId vw, golf, polo, audi;
};

TEST_F(ControlViewState, RestoresWhatItSaved) {
    host.setSortColumn(1, SortOrder::Descending);
    const std::string saved = host.saveViewState();
    const Look before = look();
    host.columns().Items(0).setWidth(30);
    host.setSortColumn(-1);
    // Order is disturbed as well as settings. The restore has to sort again: by the second cell,
    // descending, VW with 9 comes before Audi with 3, and Golf with 2 before Polo with 1.
    host.moveNode(audi, NoNode, vw);
    host.open.clear();
    host.selected = audi;
    host.topRow = audi;
    ASSERT_TRUE(host.restoreViewState(saved));
    EXPECT_TRUE(look() == before);
    EXPECT_EQ(host.firstChild(vw), golf) << "sorted again by the second cell, descending";
}

// Bytes that read as a state but name a sort the control cannot take are
// no state either.
TEST_F(ControlViewState, BytesThatAreNoStateChangeNothing) {
    ViewState badSort;
    // Three widths match the control's three columns, which leaves the sort column as the part to
    // refuse.
    badSort.columnWidths = {7, 7, 7};
    badSort.sortColumn = -2;
    const std::string good = host.saveViewState();
    const std::vector<std::string> refused = {
        "",
        "CVVS",
        good.substr(0, good.size() - 1),
        EncodeViewState(host.model.nodes(), badSort, [](NodeId) { return std::string(); }),
    };
    // Set after the good bytes are saved and before the snapshot, so every refusal is measured
    // against a control sorted by column 0.
    host.setSortColumn(0);
    const Look before = look();
    for (const std::string& bytes : refused) {
        EXPECT_FALSE(host.restoreViewState(bytes)) << bytes.size() << " bytes";
        EXPECT_TRUE(look() == before) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace corvane
