// The tree view with a million nodes: adding them in one batch update, the
// memory a node takes besides its text (in the model and in the view's own
// table), expanding all, and painting a frame
// afterwards; and a chain of 100,000 levels.
#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <memory>
#include <string>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/tree_view_base.h"

namespace corvane {
namespace {

constexpr int Brands = 1000;
constexpr int ModelsPerBrand = 999;  // 1,000,000 nodes in all

const std::string BrandText = "<B>Volkswagen</B>;;;;;;Germany";
const std::string ModelText = "Golf GTI;1984;169;4;230;31000;;<IMG src=\"idx:0\">";

void FillMillion(TreeViewBase& tree) {
    tree.model().beginUpdate();
    for (int brand = 0; brand < Brands; ++brand) {
        NodeId parent = tree.model().addRoot(BrandText);
        for (int model = 0; model < ModelsPerBrand; ++model) tree.model().addChild(parent, ModelText);
    }
    tree.model().endUpdate();
}

void AddMillionNodes(benchmark::State& state) {
    double modelBytes = 0;
    double viewBytes = 0;
    for (auto _ : state) {
        auto tree = std::make_unique<TreeViewBase>();
        tree->resize(513, 337);
        FillMillion(*tree);
        state.PauseTiming();
        // The view's states cover every node once it has expanded them all.
        tree->expandAll();
        const TreeNodes& nodes = tree->nodes();
        std::size_t textBytes = 0;
        for (NodeId node = 0; node < nodes.size(); ++node) textBytes += nodes.text(node).size();
        const auto count = static_cast<double>(nodes.size());
        modelBytes = static_cast<double>(nodes.memoryUsage() - textBytes) / count;
        viewBytes = static_cast<double>(tree->stateMemoryUsage()) / count;
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_node_besides_text"] = modelBytes + viewBytes;
    state.counters["of_them_the_views"] = viewBytes;
}

void ExpandMillionNodes(benchmark::State& state) {
    TreeViewBase tree;
    tree.resize(513, 337);
    FillMillion(tree);
    for (auto _ : state) {
        tree.expandAll();
        state.PauseTiming();
        tree.collapseAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Brands * (ModelsPerBrand + 1));
}

void PaintFrameOfMillionNodes(benchmark::State& state) {
    TreeViewBase tree;
    tree.resize(513, 337);
    FillMillion(tree);
    tree.expandAll();
    tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum() / 2);
    // Grabbing paints the viewport into a pixmap, whether or not a screen shows it.
    for (auto _ : state) benchmark::DoNotOptimize(tree.viewport()->grab());
}

void DeepChain(benchmark::State& state) {
    for (auto _ : state) {
        auto tree = std::make_unique<TreeViewBase>();
        tree->resize(513, 337);
        tree->model().beginUpdate();
        NodeId node = tree->model().addRoot("0");
        for (int level = 1; level < 100000; ++level) node = tree->model().addChild(node, "deeper");
        tree->model().endUpdate();
        tree->expandAll();
        tree->selectNode(node);
        benchmark::DoNotOptimize(tree->viewport()->grab());
        tree.reset();
    }
}

BENCHMARK(AddMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExpandMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaintFrameOfMillionNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepChain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvane
