#include "corvane/core/control/errors_once.h"

#include "corvane/core/control/error_report.h"

namespace corvane {

void ErrorsOnce::met(const std::string& message) {
    if (reported_.insert(message).second) metAgain(message);
}

void ErrorsOnce::metAgain(const std::string& message) {
    pending_.push_back(message);
    if (pending_.size() == 1) schedule_();
}

// A report may run an event loop (a message box), in which new errors are
// met: they wait for a report of their own.
void ErrorsOnce::reportPending() {
    const std::vector<std::string> messages = std::move(pending_);
    pending_.clear();
    for (const std::string& message : messages) ReportError(message);
}

}  // namespace corvane
