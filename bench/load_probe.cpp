// corvane_load_probe FILE: loads an outline file into the control once, as a
// program does at its start, and prints three figures: the seconds
// LoadFromFile took, the number of nodes, and the peak memory of the whole
// process (Qt included) in MiB. Run it in a fresh process each time: memory
// a process has never touched costs a page fault a page, as it does a user.
//
// corvane_load_probe --write LINES FILE: writes an outline in the demo's
// format (demo_outline.h) to load.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"
#include "demo_outline.h"

namespace {

int Load(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QWidget form;
    corvane::TCorvane tree(&form);
    QElapsedTimer timer;
    timer.start();
    try {
        tree.LoadFromFile(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %zu %ld\n", seconds, tree.nodes().size(), usage.ru_maxrss / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        return corvane::WriteDemoOutline(argv[3], std::stoul(argv[2])) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane_load_probe FILE | corvane_load_probe --write LINES FILE\n");
        return 2;
    }
    return Load(argc, argv);
}
