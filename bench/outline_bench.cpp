// Loading a generated outline of 1,000,000 lines in the demo's format into
// the control, and one hit test of a link, as a mouse move over it costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <string>

#include "corvane/control/corvane.h"

namespace corvane {
namespace {

// Brands with models and variants, eight cells a line, about 85 bytes.
std::string WriteMillionLineOutline(const QTemporaryDir& folder) {
    const std::string path = folder.filePath("million.cv").toStdString();
    std::ofstream file(path, std::ios::binary);
    int lines = 0;
    for (int brand = 0; lines < 1000000; ++brand) {
        file << "<B>Brand " << brand << "</B>;;;;;;Germany;<A href=\"https://www.example.com\">site</A>\n";
        ++lines;
        for (int model = 0; model < 9 && lines < 1000000; ++model, ++lines) {
            file << "\tModel " << model
                 << " GTI;1984;169;4;230;<FONT color=\"clred\">31000</FONT>;;<IMG src=\"idx:0\">\n";
        }
    }
    return path;
}

long PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void LoadMillionLines(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = WriteMillionLineOutline(folder);
    QWidget form;
    TCorvane tree(&form);
    for (auto _ : state) tree.LoadFromFile(path);
    const TreeNodes& nodes = tree.nodes();
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["bytes_per_node"] =
        static_cast<double>(nodes.memoryUsage()) / static_cast<double>(nodes.size());
    state.counters["peak_process_MiB"] = static_cast<double>(PeakMebibytes());
}

void HitTestALink(benchmark::State& state) {
    QWidget form;
    form.resize(600, 420);
    TCorvane tree(&form);
    tree.SetBounds(8, 24, 513, 337);
    tree.setIndent(19);
    for (int width : {100, 50, 50, 50, 50, 50, 50, 50}) tree.columns().Add().setWidth(width);
    const NodeId node =
        tree.addRoot("<B>Volkswagen</B>;;;;;;Germany;<A href=\"https://www.vw.com\">vw.com</A>");
    form.show();
    std::string anchor;
    for (auto _ : state) anchor = tree.AnchorAtPoint(node, 410, 8);
    if (anchor.empty()) state.SkipWithError("no link under the point");
}

BENCHMARK(LoadMillionLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(HitTestALink);

}  // namespace
}  // namespace corvane
