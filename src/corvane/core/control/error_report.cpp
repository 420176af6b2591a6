/*
 * Passes error messages to one process-wide reporter, or to the message box while none is set.
 */
#include "corvane/core/control/error_report.h"

namespace corvane {
namespace {

ErrorReporter& InstalledReporter() {
    // Built on first call, so it is ready even during static initialization elsewhere.
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void ReportError(const std::string& message) {
    const std::string reported = WithReportPeriod(message);
    const ErrorReporter& reporter = InstalledReporter();
    if (reporter) {
        reporter(reported);
    } else {
        ShowErrorBox(reported);
    }
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(InstalledReporter());
    InstalledReporter() = std::move(reporter);
    return previous;
}

std::string WithReportPeriod(std::string message) {
    // Compared unsigned, so a final UTF-8 byte above 127 also gets a period; "!" (33) does not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace corvane
