// The error box on Qt: a message box titled with the application's name.
#include <QCoreApplication>
#include <QMessageBox>

#include "corvane/core/control/error_report.h"
#include "corvane/qt/font_cache.h"

namespace corvane {

void ShowErrorBox(const std::string& reported) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), ToQString(reported), QMessageBox::Ok);
}

}  // namespace corvane
