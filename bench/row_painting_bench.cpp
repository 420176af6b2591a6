// One frame of the control: a 513 x 337 viewport of rows in eight columns of
// typical markup, painted into an image. The same frame of a tree of 1,000
// nodes and of one of 1,000,000 nodes should cost the same; with readable
// colours (the default) and without them; with the cells laid out before
// (the cell cache warm, as at every repaint of an unchanged view) and with
// every cell laid out anew (the cache emptied before each frame); at the top
// of the tree and at its end.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <string>

#include "bench/frame_rows.h"
#include "corvane/core/control/cell_cache.h"
#include "corvane/qt/control/corvane.h"
#include "demo/form_description.h"

namespace corvane {
namespace {

void FillTree(TCorvane& tree, int nodes) {
    tree.beginUpdate();
    const int brands = nodes / 100;
    for (int brand = 0; brand < brands; ++brand) {
        const NodeId parent = tree.addRoot(FrameBrand);
        for (int model = 0; model < 99; ++model) tree.addChild(parent, FrameModels[model % 3]);
    }
    tree.endUpdate();
    tree.expandAll();
}

void PaintFrame(benchmark::State& state) {
    QWidget form;
    form.resize(528, 389);
    TCorvane tree(&form);
    tree.SetBounds(8, 24, 513, 337);
    tree.setIndent(19);
    tree.setReadableColors(state.range(1) != 0);
    for (const FormColumn& stored : Corvane1Columns) {
        TColumnItem& column = tree.columns().Add();
        column.setHeader(stored.header);
        column.setWidth(stored.width);
    }
    FillTree(tree, static_cast<int>(state.range(0)));
    // At the top of the tree, in its middle or at its end.
    QScrollBar* scroll = tree.verticalScrollBar();
    scroll->setValue(static_cast<int>(static_cast<long long>(scroll->maximum()) * state.range(3) / 2));
    QImage frame(tree.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const bool warm = state.range(2) != 0;
    for (auto _ : state) {
        if (!warm) tree.cellCache().clear();
        tree.viewport()->render(&frame);
    }
    state.counters["rows_in_view"] = tree.viewport()->height() / tree.itemHeight();
    const CellCache& cache = tree.cellCache();
    state.counters["cached_cells"] = static_cast<double>(cache.cells());
    if (cache.cells() > 0)
        state.counters["bytes_a_cell"] = static_cast<double>(cache.bytes() / cache.cells());
}

BENCHMARK(PaintFrame)
    ->ArgsProduct({{1000, 1000000}, {1, 0}, {1, 0}, {0, 2}})
    ->ArgNames({"nodes", "readable", "warm", "position"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
