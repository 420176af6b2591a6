// The hit test of a link under the pointer, as one mouse move over it costs
// (the node under the point, then the link in its cell), at rows near the
// top, the middle and the end of an expanded tree of 10,000 and of 1,000,000
// nodes. The figures must not grow with the tree or the row. And the hint
// over a link, as a hover with AnchorHint shows it, for a short target and
// for one of a megabyte.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWidget>
#include <memory>
#include <string>

#include "bench/qt_bench_end.h"
#include "corvane/qt/control/corvane.h"

namespace corvane {
namespace {

const char* const Brand = "<B>Volkswagen</B>;;;;;;Germany;<A href=\"https://www.vw.com\">vw.com</A>";
const char* const Model = "Golf GTI;1984;169;4;230;31000;;<A href=\"https://www.vw.com/golf\">golf</A>";

// The demo's form and columns around a tree of brands of 99 models each,
// all expanded; made once for each size and kept for every position.
struct Scene {
    explicit Scene(int nodes) {
        form.resize(528, 389);
        tree = new TCorvane(&form);
        tree->SetBounds(8, 24, 513, 337);
        tree->setIndent(19);
        for (int width : {100, 50, 50, 50, 50, 50, 50, 50}) tree->columns().Add().setWidth(width);
        tree->beginUpdate();
        for (int brand = 0; brand < nodes / 100; ++brand) {
            const NodeId parent = tree->addRoot(Brand);
            for (int model = 0; model < 99; ++model) tree->addChild(parent, Model);
        }
        tree->endUpdate();
        tree->expandAll();
        form.show();
    }

    QWidget form;
    TCorvane* tree = nullptr;
};

Scene& SceneOf(int nodes) {
    static std::unique_ptr<Scene> scenes[2];
    std::unique_ptr<Scene>& scene = scenes[nodes > 10000 ? 1 : 0];
    if (!scene) {
        scene = std::make_unique<Scene>(nodes);
        AtBenchmarksEnd([&scene] { scene.reset(); });
    }
    return *scene;
}

// Position 0 is the top, 1 the middle, 2 the end of the tree; the point is
// on the link of the row in the middle of the view.
void HitTestALink(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)));
    QScrollBar* scroll = scene.tree->verticalScrollBar();
    scroll->setValue(static_cast<int>(static_cast<long long>(scroll->maximum()) * state.range(1) / 2));
    const QPoint point(410, 10 * 16 + 8);
    std::string anchor;
    for (auto _ : state) {
        const NodeId node = scene.tree->nodeAt(point);
        anchor = scene.tree->AnchorAtPoint(node, point.x(), point.y());
    }
    if (anchor.empty()) state.SkipWithError("no link under the point");
    state.counters["row"] = scroll->value() + 10;
}

BENCHMARK(HitTestALink)
    ->ArgsProduct({{10000, 1000000}, {0, 1, 2}})
    ->ArgNames({"nodes", "position"})
    ->Unit(benchmark::kMicrosecond);

// The link's hit test and the tooltip it shows, hidden again between
// iterations so that each shows it anew.
void HintOverALink(benchmark::State& state) {
    QWidget form;
    form.resize(528, 389);
    auto* tree = new TCorvane(&form);
    tree->SetBounds(8, 24, 513, 337);
    for (int width : {100, 50}) tree->columns().Add().setWidth(width);
    tree->setAnchorHint(true);
    const std::string target = "https://x.org/" + std::string(static_cast<std::size_t>(state.range(0)), 'a');
    tree->addRoot("x;<A href=\"" + target + "\">link</A>");
    form.show();
    const QPoint point(104, 8);
    for (auto _ : state) {
        QHelpEvent help(QEvent::ToolTip, point, tree->viewport()->mapToGlobal(point));
        QApplication::sendEvent(tree->viewport(), &help);
        QToolTip::hideText();
    }
}

BENCHMARK(HintOverALink)->Arg(16)->Arg(1 << 20)->ArgNames({"target"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
