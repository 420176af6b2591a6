// Nodes added one at a time, outside a batch, to a control that shows: what
// a program that fills its tree as its data arrives pays. Every tenth node is
// a root, the rest its children; every other root is expanded before its
// children come, so that they take rows as they are added, after every row
// there is. The control is painted at the end. Each size runs in a fresh
// control; the figure is the median of five. Twice as many nodes should cost
// twice the time: the ratio of the two sizes, ten times apart, is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "corvane/qt.h"

namespace corvane {
namespace {

constexpr const char* BrandText = "<B>Volkswagen</B>;;;;;;Germany";
constexpr const char* ModelText = "Golf GTI;1984;169;4;230;31000;;<IMG src=\"idx:0\">";

double AddOneAtATime(int nodes) {
    TCorvane tree;
    tree.resize(513, 337);
    for (int width : {120, 60, 60, 60, 60, 60, 60}) tree.columns().Add().setWidth(width);
    tree.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    NodeId brand = NoNode;
    for (int node = 0; node < nodes; ++node) {
        if (node % 10 == 0) {
            brand = tree.addRoot(BrandText);
            if (node % 20 == 0) tree.setExpanded(brand, true);
        } else {
            tree.addChild(brand, ModelText);
        }
    }
    tree.viewport()->repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MedianOfFive(int nodes) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(AddOneAtATime(nodes));
    return Median(times);
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("single adds to a shown control, outside a batch (median of five fresh controls)\n");
    std::printf("%10s %12s %10s\n", "nodes", "ms", "us/add");
    const int sizes[] = {20000, 200000};
    double times[2] = {};
    for (int i = 0; i < 2; ++i) {
        times[i] = corvane::MedianOfFive(sizes[i]);
        std::printf("%10d %12.1f %10.2f\n", sizes[i], times[i], 1000 * times[i] / sizes[i]);
    }
    std::printf("ratio for ten times the nodes: %.1f (linear cost gives 10)\n", times[1] / times[0]);
    return 0;
}
