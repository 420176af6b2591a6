// Errors reported on Qt: in a message box titled with the application's name
// unless the program installed its own reporter.
#include <QCoreApplication>
#include <QMessageBox>

#include "corvane/core/control/error_report.h"
#include "corvane/qt/font_cache.h"

namespace corvane {

void ReportError(const std::string& message) {
    const std::string reported = WithReportPeriod(message);
    if (ReportToInstalledReporter(reported)) return;
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), ToQString(reported), QMessageBox::Ok);
}

}  // namespace corvane
