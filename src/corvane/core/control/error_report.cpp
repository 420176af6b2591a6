#include "corvane/core/control/error_report.h"

namespace corvane {
namespace {

ErrorReporter& InstalledReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

bool ReportToInstalledReporter(const std::string& reported) {
    const ErrorReporter& reporter = InstalledReporter();
    if (!reporter) return false;
    reporter(reported);
    return true;
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(InstalledReporter());
    InstalledReporter() = std::move(reporter);
    return previous;
}

std::string WithReportPeriod(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace corvane
