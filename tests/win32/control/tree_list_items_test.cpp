// The tree view's items follow the model: long random sequences of nodes
// added while the list shows, in batches and outside them, among expanding,
// collapsing and selecting, leave the rows a plain walk over the tree gives.
#include <random>
#include <vector>

#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

class TreeListItems : public TreeListTest {
protected:
    // The rows the tree view shows, from its first item, as nodes.
    std::vector<NodeId> shownRows() {
        std::vector<NodeId> rows;
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(
                         tree(), TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)))) {
            TVITEMW query{};
            query.mask = TVIF_PARAM | TVIF_HANDLE;
            query.hItem = item;
            SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
            rows.push_back(static_cast<NodeId>(query.lParam));
        }
        return rows;
    }

    // Every node whose ancestors are all expanded, in tree order.
    std::vector<NodeId> walkedRows() {
        std::vector<NodeId> rows;
        const TreeNodes& nodes = list().nodes();
        for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
            bool shown = true;
            for (NodeId above = nodes.parent(node); above != NoNode; above = nodes.parent(above))
                shown = shown && list().isExpanded(above);
            if (shown) rows.push_back(node);
        }
        return rows;
    }
};

TEST_F(TreeListItems, RandomChangesKeepTheRowsOfAPlainWalk) {
    std::mt19937 random(5);
    for (int round = 0; round < 4; ++round) {
        list().clearNodes();
        for (int step = 0; step < 120; ++step) {
            const std::size_t count = list().nodes().size();
            const auto anyNode = [&] { return static_cast<NodeId>(random() % count); };
            const auto action = random() % 10;
            if (count == 0 || action < 2) {
                list().addRoot("r");
            } else if (action < 6) {
                list().addChild(anyNode(), "c");
            } else if (action < 7) {
                list().beginUpdate();
                for (int i = 0; i < 4; ++i) list().addChild(anyNode(), "b");
                list().endUpdate();
            } else if (action < 9) {
                const NodeId node = anyNode();
                list().setExpanded(node, !list().isExpanded(node));
            } else {
                const NodeId node = anyNode();
                list().selectNode(node);
                ASSERT_EQ(list().selectedNode(), node);
            }
            ASSERT_EQ(shownRows(), walkedRows()) << "round " << round << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
