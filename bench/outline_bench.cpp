// Loading a generated outline in the demo's format into the control (the hit
// test of a link is measured in hit_test_bench.cpp, in trees of every size).
//
// A user loads a file once, in a process that has not touched the memory
// the load needs: each new page costs a page fault. The fresh-process
// benchmarks run corvane_load_probe (load_probe.cpp) once a load and take
// its figures; LoadMillionLinesAgain loads again and again in this process,
// into memory touched before, and so shows the load without the faults.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"
#include "demo_outline.h"

namespace corvane {
namespace {

struct ProbeRun {
    double seconds = 0;
    std::size_t nodes = 0;
    long peakMebibytes = 0;
};

// One load in a process of its own; false when the probe failed.
bool RunProbe(const std::string& path, ProbeRun& run) {
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + "/corvane_load_probe",
                {QString::fromStdString(path)});
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0) return false;
    std::istringstream figures(probe.readAllStandardOutput().toStdString());
    figures >> run.seconds >> run.nodes >> run.peakMebibytes;
    return static_cast<bool>(figures);
}

// Each iteration's time is the probe's time for LoadFromFile alone, without
// starting the process and Qt.
void LoadInFreshProcesses(benchmark::State& state, std::size_t lines) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("outline.cv").toStdString();
    if (!WriteDemoOutline(path, lines)) return state.SkipWithError("cannot write the outline");
    std::vector<double> seconds;
    ProbeRun run;
    long peak = 0;
    for (auto _ : state) {
        if (!RunProbe(path, run)) return state.SkipWithError("corvane_load_probe failed");
        state.SetIterationTime(run.seconds);
        seconds.push_back(run.seconds);
        peak = std::max(peak, run.peakMebibytes);
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["nodes"] = static_cast<double>(run.nodes);
    state.counters["min_s"] = seconds.front();
    state.counters["median_s"] = seconds[seconds.size() / 2];
    state.counters["peak_process_MiB"] = static_cast<double>(peak);
}

void LoadMillionLinesFreshProcess(benchmark::State& state) {
    LoadInFreshProcesses(state, 1000000);
}

void LoadTenMillionLinesFreshProcess(benchmark::State& state) {
    LoadInFreshProcesses(state, 10000000);
}

void LoadMillionLinesAgain(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("million.cv").toStdString();
    if (!WriteDemoOutline(path, 1000000)) return state.SkipWithError("cannot write the outline");
    QWidget form;
    TCorvane tree(&form);
    for (auto _ : state) tree.LoadFromFile(path);
    const TreeNodes& nodes = tree.nodes();
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["bytes_per_node"] =
        static_cast<double>(nodes.memoryUsage()) / static_cast<double>(nodes.size());
}

BENCHMARK(LoadMillionLinesFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(LoadTenMillionLinesFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(LoadMillionLinesAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvane
