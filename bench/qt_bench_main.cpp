// Google Benchmark main for benchmarks that need Qt's widgets, fonts and
// painters; they run on the offscreen platform unless the environment names
// another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <vector>

#include "qt_bench_end.h"

namespace corvane {
namespace {

std::vector<std::function<void()>>& CleanUps() {
    static std::vector<std::function<void()>> cleanUps;
    return cleanUps;
}

}  // namespace

void AtBenchmarksEnd(std::function<void()> cleanUp) {
    CleanUps().push_back(std::move(cleanUp));
}

}  // namespace corvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& cleanUp : corvane::CleanUps()) cleanUp();
    benchmark::Shutdown();
    return 0;
}
