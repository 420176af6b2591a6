// The outline loader: any text loads, or stops at a line indented too deep
// with the nodes before it; the tree it builds is whole: every node is
// reached once in tree order, each at its parent's level plus one, and the
// rows are the roots.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "corvane/core/model/outline_file.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/tree_view_base.h"

namespace {

corvane::TreeViewBase& Tree() {
    static int argc = 1;
    static char name[] = "outline_fuzzer";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static corvane::TreeViewBase tree;
    (void)offscreen;
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvane::TreeViewBase& tree = Tree();
    try {
        corvane::LoadOutline(tree.model(), std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        // A line indented too deep: the nodes before it stay.
    }
    const corvane::TreeNodes& nodes = tree.nodes();
    std::size_t reached = 0;
    std::size_t roots = 0;
    for (corvane::NodeId node = nodes.firstRoot(); node != corvane::NoNode; node = nodes.next(node)) {
        const corvane::NodeId parent = nodes.parent(node);
        if (parent == corvane::NoNode) ++roots;
        if (parent != corvane::NoNode && nodes.level(node) != nodes.level(parent) + 1) std::abort();
        if (++reached > nodes.size()) std::abort();
    }
    if (reached != nodes.size() || tree.visibleRowCount() != roots) std::abort();
    return 0;
}
