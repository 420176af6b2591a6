// What a benchmark keeps from one run to the next (widgets, trees) goes
// before the application does: it registers its clean-up here, and the
// benchmark main runs each one once the benchmarks are done.
#pragma once

#include <functional>

namespace corvane {

void AtBenchmarksEnd(std::function<void()> cleanUp);

}  // namespace corvane
