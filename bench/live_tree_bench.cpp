// The live tree in a shown control: single inserts and deletes at the top,
// the middle and the end of a fully expanded tree of 1,000,000 nodes (1,000
// roots of 999 children) beside one of 10,000, each followed by the view's
// answer to a query; deleting 100,000 scattered nodes in one batch; clearing
// the million; sorting them all by a column; and the memory a node takes
// besides its text. Each figure is measured in a fresh process: run without
// arguments, the program runs itself once a case and prints the figures
// beside each other with their targets; `live_tree_bench CASE` runs one case
// and prints its figures as "name value" lines.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt.h"
#include "demo/form_description.h"

namespace corvane {
namespace {

constexpr int ChildrenPerRoot = 999;
constexpr int Changes = 1000;  // single inserts, then as many deletes, at each place
constexpr int ScatteredDeletes = 100000;

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Where the queries' answers go, so that none is left out.
volatile std::size_t Answer = 0;

void Print(const std::string& name, double value) {
    std::printf("%s %.6g\n", name.c_str(), value);
}

// The demo's columns, a shown control, and the nodes added in one batch
// and all expanded.
class LiveTree {
public:
    explicit LiveTree(int roots) {
        tree_.resize(513, 337);
        tree_.setIndent(19);
        for (const FormColumn& stored : Corvane1Columns) {
            TColumnItem& column = tree_.columns().Add();
            column.setHeader(stored.header);
            column.setWidth(stored.width);
        }
        tree_.setSeparator(";");
        std::mt19937 random(7);
        tree_.beginUpdate();
        for (int root = 0; root < roots; ++root) {
            const NodeId parent = tree_.addRoot(CarText(random));
            for (int child = 0; child < ChildrenPerRoot; ++child) tree_.addChild(parent, CarText(random));
        }
        tree_.endUpdate();
        tree_.expandAll();
        tree_.show();
        QApplication::processEvents();
        tree_.selectNode(tree_.firstRoot());
    }

    // "Car 12345;<B>1400</B>;55": a name with a number, a bold price, a count.
    static std::string CarText(std::mt19937& random) {
        return "Car " + std::to_string(random() % 100000) + ";<B>" + std::to_string(1000 + random() % 9000) +
               "</B>;" + std::to_string(random() % 100);
    }

    TCorvane& tree() { return tree_; }

    // The root at the given share of the roots: 0 the first, 1 the last.
    NodeId rootAt(double share) const {
        const auto index =
            static_cast<std::size_t>(share * static_cast<double>(tree_.childCount(NoNode) - 1));
        NodeId root = tree_.firstRoot();
        for (std::size_t i = 0; i < index; ++i) root = tree_.nextSibling(root);
        return root;
    }

private:
    TCorvane tree_;
};

struct Timing {
    double median;
    double worst;
};

Timing Summary(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros.back()};
}

// Nodes inserted one at a time at a place, each looked up with the row
// count, and then deleted one at a time, the node after each looked up.
// At the top: before the first child of the first root (row 1); in the
// middle: before the middle child of the middle root; at the end: after the
// last child of the last root.
void SingleChanges(int roots) {
    LiveTree live(roots);
    TCorvane& tree = live.tree();
    std::mt19937 random(11);
    const std::pair<const char*, double> places[] = {{"top", 0.0}, {"middle", 0.5}, {"end", 1.0}};
    for (const auto& [place, share] : places) {
        const NodeId parent = live.rootAt(share);
        NodeId before = NoNode;
        if (share == 0.0) before = tree.firstChild(parent);
        if (share == 0.5) {
            before = tree.firstChild(parent);
            for (int i = 0; i < ChildrenPerRoot / 2; ++i) before = tree.nextSibling(before);
        }
        std::vector<NodeId> added;
        std::vector<double> inserts;
        std::vector<double> deletes;
        for (int change = 0; change < Changes; ++change) {
            const std::string text = LiveTree::CarText(random);
            const Clock::time_point start = Clock::now();
            const NodeId node = tree.insertNode(parent, before, text);
            Answer = tree.visibleRowCount() + tree.rowOfNode(node).value_or(0);
            inserts.push_back(MicrosSince(start));
            added.push_back(node);
        }
        for (const NodeId node : added) {
            const NodeId following = tree.nextSibling(node);
            const Clock::time_point start = Clock::now();
            tree.deleteNode(node);
            Answer =
                tree.visibleRowCount() + (following == NoNode ? 0 : tree.rowOfNode(following).value_or(0));
            deletes.push_back(MicrosSince(start));
        }
        const Timing insert = Summary(inserts);
        const Timing erase = Summary(deletes);
        Print(std::string("insert_") + place + "_median", insert.median);
        Print(std::string("insert_") + place + "_worst", insert.worst);
        Print(std::string("delete_") + place + "_median", erase.median);
        Print(std::string("delete_") + place + "_worst", erase.worst);
    }
}

// Every tenth child, from the fifth on: 100,000 leaves spread over every
// root, deleted in one batch, in random order or in the tree's; the figure
// takes the end of the batch and the queries after it.
void BatchDelete(bool listened, bool inTreeOrder) {
    LiveTree live(1000);
    TCorvane& tree = live.tree();
    std::size_t told = 0;
    if (listened) tree.OnNodeDeleting = [&told](QObject*, NodeId) { ++told; };
    std::vector<NodeId> going;
    for (NodeId root = tree.firstRoot(); root != NoNode; root = tree.nextSibling(root)) {
        int index = 0;
        for (NodeId child = tree.firstChild(root); child != NoNode;
             child = tree.nextSibling(child), ++index) {
            if (index % 10 == 5) going.push_back(child);
        }
    }
    going.resize(std::min<std::size_t>(going.size(), ScatteredDeletes));
    if (!inTreeOrder) std::shuffle(going.begin(), going.end(), std::mt19937(3));
    const Clock::time_point start = Clock::now();
    tree.beginUpdate();
    for (const NodeId node : going) tree.deleteNode(node);
    tree.endUpdate();
    Answer = tree.visibleRowCount() + tree.rowOfNode(tree.lastChild(tree.firstRoot())).value_or(0);
    Print(std::string(listened ? "batch_delete_listened" : "batch_delete") +
              (inTreeOrder ? "_in_order_ms" : "_ms"),
          MicrosSince(start) / 1000);
    if (listened && told != going.size()) std::abort();
}

void Clear(bool listened) {
    LiveTree live(1000);
    TCorvane& tree = live.tree();
    std::size_t told = 0;
    if (listened) tree.OnNodeDeleting = [&told](QObject*, NodeId) { ++told; };
    const Clock::time_point start = Clock::now();
    tree.clearNodes();
    Answer = tree.visibleRowCount();
    Print(listened ? "clear_listened_ms" : "clear_ms", MicrosSince(start) / 1000);
    if (listened && told != 1000 * (ChildrenPerRoot + 1)) std::abort();
}

void Sort(int column, SortOrder order) {
    LiveTree live(1000);
    TCorvane& tree = live.tree();
    const Clock::time_point start = Clock::now();
    tree.sortChildren(NoNode, column, order, true);
    Answer = tree.visibleRowCount() + tree.rowOfNode(tree.firstRoot()).value_or(0);
    Print("sort_column" + std::to_string(column) +
              (order == SortOrder::Ascending ? "_ascending" : "_descending") + "_s",
          MicrosSince(start) / 1e6);
}

// The node store without the texts' own bytes, the view's states and its
// rows, a node each.
void Memory() {
    LiveTree live(1000);
    TCorvane& tree = live.tree();
    const TreeNodes& nodes = tree.nodes();
    std::size_t textBytes = 0;
    for (NodeId node = 0; node < nodes.size(); ++node) textBytes += nodes.text(node).size();
    const auto count = static_cast<double>(nodes.liveCount());
    Print("memory_store", static_cast<double>(nodes.memoryUsage() - textBytes) / count);
    Print("memory_states", static_cast<double>(tree.stateMemoryUsage()) / count);
    Print("memory_rows", static_cast<double>(tree.rowsMemoryUsage()) / count);
}

// Each case by the name the program takes, in the order they run.
const std::vector<std::pair<std::string, std::function<void()>>>& Cases() {
    static const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"single-10000", [] { SingleChanges(10); }},
        {"single-1000000", [] { SingleChanges(1000); }},
        {"batch-delete", [] { BatchDelete(false, false); }},
        {"batch-delete-in-order", [] { BatchDelete(false, true); }},
        {"batch-delete-listened", [] { BatchDelete(true, false); }},
        {"clear", [] { Clear(false); }},
        {"clear-listened", [] { Clear(true); }},
        {"sort", [] { Sort(0, SortOrder::Ascending); }},
        {"sort-descending", [] { Sort(0, SortOrder::Descending); }},
        {"sort-markup", [] { Sort(1, SortOrder::Ascending); }},
        {"memory", [] { Memory(); }},
    };
    return cases;
}

bool RunCase(const std::string& name) {
    for (const auto& [caseName, run] : Cases()) {
        if (caseName != name) continue;
        run();
        return true;
    }
    return false;
}

// Runs the program itself on the case and reads its figures.
std::map<std::string, double> RunFresh(const std::string& self, const std::string& name,
                                       std::map<std::string, double> figures) {
    const std::string command = "'" + self + "' " + name;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return figures;
    char key[128];
    double value = 0;
    while (std::fscanf(output, "%127s %lf", key, &value) == 2) figures[key] = value;
    if (pclose(output) != 0) std::fprintf(stderr, "case %s failed\n", name.c_str());
    return figures;
}

void PrintAll(const std::string& self) {
    std::map<std::string, double> small;
    std::map<std::string, double> large;
    for (const auto& [name, run] : Cases()) {
        if (name == "single-10000") {
            small = RunFresh(self, name, small);
        } else {
            large = RunFresh(self, name, large);
        }
    }
    std::printf("the live tree in a shown control, fully expanded; each case in a fresh process\n");
    std::printf("%-52s %16s %16s  %s\n", "", "10,000 nodes", "1,000,000 nodes", "target");
    std::printf("single changes, each with visibleRowCount and rowOfNode: median / worst of %d, us\n",
                Changes);
    for (const char* change : {"insert", "delete"}) {
        for (const char* place : {"top", "middle", "end"}) {
            const std::string key = std::string(change) + "_" + place;
            char smallText[40];
            char largeText[40];
            std::snprintf(smallText, sizeof smallText, "%.1f / %.0f", small[key + "_median"],
                          small[key + "_worst"]);
            std::snprintf(largeText, sizeof largeText, "%.1f / %.0f", large[key + "_median"],
                          large[key + "_worst"]);
            std::printf("  %-50s %16s %16s  50 us, within 2x (%.1fx)\n",
                        (std::string(change) + "Node at the " + place).c_str(), smallText, largeText,
                        large[key + "_median"] / small[key + "_median"]);
        }
    }
    std::printf("%-52s %16s %13.1f ms  50 ms\n", "delete 100,000 scattered nodes in one batch", "",
                large["batch_delete_ms"]);
    std::printf("%-52s %16s %13.1f ms\n", "  the same in the tree's order", "",
                large["batch_delete_in_order_ms"]);
    std::printf("%-52s %16s %13.1f ms\n", "  the same with OnNodeDeleting set", "",
                large["batch_delete_listened_ms"]);
    std::printf("%-52s %16s %13.1f ms  20 ms\n", "clearNodes", "", large["clear_ms"]);
    std::printf("%-52s %16s %13.1f ms\n", "  the same with OnNodeDeleting set", "",
                large["clear_listened_ms"]);
    std::printf("%-52s %16s %14.3f s  0.5 s\n", "sortChildren(NoNode, 0, Ascending, true)", "",
                large["sort_column0_ascending_s"]);
    std::printf("%-52s %16s %14.3f s\n", "  Descending", "", large["sort_column0_descending_s"]);
    std::printf("%-52s %16s %14.3f s\n", "  by the bold column, Ascending", "",
                large["sort_column1_ascending_s"]);
    const double memory = large["memory_store"] + large["memory_states"] + large["memory_rows"];
    std::printf("%-52s %16s %11.1f bytes  48 bytes\n", "memory a node besides its text", "", memory);
    std::printf("%-52s %16s %11.1f bytes\n", "  of it the node store", "", large["memory_store"]);
    std::printf("%-52s %16s %11.1f bytes\n", "  the view's states", "", large["memory_states"]);
    std::printf("%-52s %16s %11.1f bytes\n", "  the view's rows", "", large["memory_rows"]);
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    if (argc > 1) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        if (corvane::RunCase(argv[1])) return 0;
        std::fprintf(stderr, "no case %s\n", argv[1]);
        return 2;
    }
    corvane::PrintAll(argv[0]);
    return 0;
}
