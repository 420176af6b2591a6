// A live tree's rows changed one node at a time: a million rows (1,000
// expanded roots of 999 children each) beside ten thousand (10 of 999), a
// node inserted at a row and looked up, then a row erased and the node now
// there looked up, at the top, in the middle and at the end. Each place takes
// a run of single changes at rows spread over a few thousand rows around it,
// so that chunks split and merge as they would; the figures are the median
// the 99th percentile and the slowest of each run, in microseconds. A flat array would cost the
// middle of a million rows a few hundred microseconds a change; the rows
// should cost the same anywhere, and about the same at both sizes. The
// memory the rows take is printed too, and the same for other chunk sizes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "corvane/core/control/node_states.h"
#include "corvane/core/control/visible_rows.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

constexpr int ChildrenPerRoot = 999;
constexpr int Changes = 4000;
constexpr std::size_t Spread = 2000;  // rows on either side of a place

// Where the rows looked up go, so that no lookup is left out.
volatile std::size_t Found = 0;

struct Tree {
    explicit Tree(int roots) {
        for (int root = 0; root < roots; ++root) {
            const NodeId parent = nodes.addRoot("Volkswagen");
            for (int child = 0; child < ChildrenPerRoot; ++child) nodes.addChild(parent, "Golf GTI");
        }
        states.growTo(nodes.size());
        for (NodeId node = 0; node < nodes.size(); ++node) states.setExpanded(node, nodes.hasChildren(node));
    }
    TreeNodes nodes;
    NodeStates states;
};

// The slowest of a run is often a change the machine interrupted; the
// 99th percentile includes the chunks split and merged.
struct Timing {
    double median = 0;
    double percentile99 = 0;
    double slowest = 0;
};

Timing Summary(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back()};
}

template <class Work>
double Micros(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct PlaceFigures {
    Timing insert;
    Timing erase;
};

// Rows around place: from it downwards at the top, upwards at the end.
std::size_t RowNear(std::size_t place, std::size_t count, std::mt19937& random) {
    const std::size_t offset = random() % Spread;
    if (place == 0) return offset;
    if (place >= count) return count - offset;
    return place - Spread / 2 + offset;
}

PlaceFigures ChangeAt(VisibleRows& rows, std::size_t place, NodeId& fresh) {
    std::mt19937 random(5);
    std::vector<double> inserts;
    std::vector<double> erases;
    for (int change = 0; change < Changes; ++change) {
        const std::size_t row = RowNear(place, rows.count(), random);
        const NodeId node = fresh++;
        inserts.push_back(Micros([&] {
            rows.insert(row, node);
            Found = rows.rowOf(node).value_or(0);
        }));
    }
    for (int change = 0; change < Changes; ++change) {
        const std::size_t row = std::min(RowNear(place, rows.count(), random), rows.count() - 2);
        erases.push_back(Micros([&] {
            rows.erase(row, 1);
            Found = rows.rowOf(rows.node(row)).value_or(0);
        }));
    }
    return {Summary(inserts), Summary(erases)};
}

void PrintTree(int roots) {
    const Tree tree(roots);
    VisibleRows rows;
    const double built = Micros([&] { rows.rebuild(tree.nodes, tree.states); });
    const double bytesPerRow = static_cast<double>(rows.memoryUsage()) / static_cast<double>(rows.count());
    NodeId fresh = static_cast<NodeId>(tree.nodes.size());
    for (const auto& [name, place] : {std::pair{"top", std::size_t{0}}, std::pair{"middle", rows.count() / 2},
                                      std::pair{"end", rows.count()}}) {
        const PlaceFigures figures = ChangeAt(rows, place, fresh);
        std::printf("%9zu %-7s %7.2f %7.2f %7.1f   %7.2f %7.2f %7.1f\n", rows.count(), name,
                    figures.insert.median, figures.insert.percentile99, figures.insert.slowest,
                    figures.erase.median, figures.erase.percentile99, figures.erase.slowest);
    }
    std::printf("          built in %.1f ms, %.2f bytes a row (%zu chunks); after the changes %.2f\n",
                built / 1000, bytesPerRow, rows.chunkCount(),
                static_cast<double>(rows.memoryUsage()) / static_cast<double>(rows.count()));
}

// The middle of a million rows with each chunk size: the scan of a chunk
// grows with it, the starts to update shrink.
void PrintChunkSizes() {
    const Tree tree(1000);
    std::printf(
        "\nchunk size: middle of a million rows, median us (insert+rowOf, erase+rowOf), bytes a row\n");
    for (const std::size_t size :
         {std::size_t{256}, std::size_t{512}, std::size_t{1024}, std::size_t{2048}, std::size_t{4096}}) {
        VisibleRows rows(size);
        rows.rebuild(tree.nodes, tree.states);
        NodeId fresh = static_cast<NodeId>(tree.nodes.size());
        const PlaceFigures figures = ChangeAt(rows, rows.count() / 2, fresh);
        std::printf("%6zu %8.2f %8.2f %8.2f\n", size, figures.insert.median, figures.erase.median,
                    static_cast<double>(rows.memoryUsage()) / static_cast<double>(rows.count()));
    }
}

}  // namespace
}  // namespace corvane

int main() {
    std::printf("single changes to the visible rows, us (median, 99th percentile, slowest of %d)\n",
                corvane::Changes);
    std::printf("%9s %-7s %23s   %23s\n", "rows", "place", "insert + rowOf", "erase + rowOf");
    corvane::PrintTree(1000);
    corvane::PrintTree(10);
    corvane::PrintChunkSizes();
    return 0;
}
