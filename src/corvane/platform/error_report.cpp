/*
 * Passes each error message, its closing period added if needed, to the one installed reporter, or
 * shows it in a critical message box when none is set. Setting a reporter returns the previous
 * one, so a caller can put it back.
 */
#include "corvane/platform/error_report.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "corvane/platform/font_cache.h"

namespace corvane {
namespace {

ErrorReporter& InstalledReporter() {
    static ErrorReporter reporter;
    return reporter;
}

void ShowMessageBox(const std::string& message) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), ToQString(message), QMessageBox::Ok);
}

}  // namespace

void ReportError(const std::string& message) {
    const std::string reported = WithReportPeriod(message);
    const ErrorReporter& reporter = InstalledReporter();
    if (reporter) {
        reporter(reported);
    } else {
        ShowMessageBox(reported);
    }
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(InstalledReporter());
    InstalledReporter() = std::move(reporter);
    return previous;
}

std::string WithReportPeriod(std::string message) {
    // Compares character codes: "Failed" gains a period, "Failed!" does not. The cast makes bytes
    // from 128 up count as above '.' even where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace corvane
