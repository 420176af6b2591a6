// Sorting a million nodes by a column: making their keys and sorting by
// them; and saving and restoring the state of a view of a million nodes
// with a thousand roots open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/control/sort_keys.h"
#include "corvane/core/control/view_state.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

constexpr int Million = 1000000;

// A million short cells of a numbered name, in random order.
const TreeNodes& MillionCars() {
    static const TreeNodes nodes = [] {
        TreeNodes cars;
        std::mt19937 random(1);
        std::uniform_int_distribution<int> number(0, 99999);
        for (int n = 0; n < Million; ++n)
            cars.addRoot("Car " + std::to_string(number(random)) + ";<B>x</B>;17");
        return cars;
    }();
    return nodes;
}

std::vector<std::string> ColumnKeys(const TreeNodes& nodes, int column) {
    std::vector<std::string> keys(nodes.size());
    for (NodeId node = 0; node < nodes.size(); ++node)
        keys[node] = CellSortKey(nodes.text(node), ";", column);
    return keys;
}

// Cells of ASCII without tags or entities, which make their keys straight
// from the text, and cells with tags, which are read first.
void MakeKeys(benchmark::State& state) {
    const TreeNodes& nodes = MillionCars();
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ColumnKeys(nodes, column));
    state.counters["ns_per_key"] =
        benchmark::Counter(static_cast<double>(nodes.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Keys with their nodes, sorted by key and then by node, which is the
// order of a stable sort: the pairs are moved in order, not looked up.
void SortByColumn(benchmark::State& state) {
    const TreeNodes& nodes = MillionCars();
    for (auto _ : state) {
        std::vector<std::pair<std::string, NodeId>> keyed(nodes.size());
        for (NodeId node = 0; node < nodes.size(); ++node)
            keyed[node] = {CellSortKey(nodes.text(node), ";", 0), node};
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            const int order = a.first.compare(b.first);
            return order < 0 || (order == 0 && a.second < b.second);
        });
        benchmark::DoNotOptimize(keyed.data());
    }
}

// 1,000 brands of 999 models each.
const TreeNodes& Brands() {
    static const TreeNodes nodes = [] {
        TreeNodes brands;
        for (int brand = 0; brand < 1000; ++brand) {
            const NodeId parent = brands.addRoot("<B>Brand " + std::to_string(brand) + "</B>;;;;;;Germany");
            for (int model = 0; model < 999; ++model) {
                brands.addChild(parent, "Model " + std::to_string(model % 500) + ";1984;169;4;230;31000");
            }
        }
        return brands;
    }();
    return nodes;
}

NodeKey FirstCell(const TreeNodes& nodes) {
    return [&nodes](NodeId node) { return CellReadText(nodes.text(node), ";", 0); };
}

ViewState ThousandOpen(const TreeNodes& nodes) {
    ViewState state;
    state.columnWidths = {200, 60, 60, 40, 60, 80, 100};
    state.sortColumn = 1;
    for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root))
        state.openNodes.push_back(root);
    const NodeId lastBrand = nodes.lastRoot();
    state.selectedNode = nodes.lastChild(lastBrand);
    state.topNode = nodes.firstChild(lastBrand);
    return state;
}

void EncodeState(benchmark::State& state) {
    const TreeNodes& nodes = Brands();
    const ViewState view = ThousandOpen(nodes);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = EncodeViewState(nodes, view, FirstCell(nodes)).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void DecodeState(benchmark::State& state) {
    const TreeNodes& nodes = Brands();
    const std::string bytes = EncodeViewState(nodes, ThousandOpen(nodes), FirstCell(nodes));
    std::size_t open = 0;
    for (auto _ : state) open = DecodeViewState(nodes, bytes, FirstCell(nodes))->openNodes.size();
    state.counters["open_found"] = static_cast<double>(open);
}

BENCHMARK(MakeKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeState)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeState)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
