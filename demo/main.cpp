// corvane: the demo program. Shows the form, loads "cars.cv" from the current
// directory, or the outline file named on the command line, and runs until
// the form is closed. With --screenshot FILE it saves a picture of the window
// once it is painted and quits; errors are then written to standard error
// instead of being shown in a box.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "corvane/core/control/error_report.h"
#include "demo/ucorvane.h"
#include "demo/window_screenshot.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    corvane::FileArgument outline{"OUTLINE", "The outline file to show (default cars.cv).", "cars.cv"};
    const QString screenshotFile = corvane::ParseScreenshotOption(application, &outline);

    const bool screenshotMode = !screenshotFile.isEmpty();
    if (screenshotMode) {
        // Nobody is there to close a message box.
        corvane::SetErrorReporter(
            [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
    }
    corvane::TForm1 form(nullptr, outline.value.toStdString());
    std::unique_ptr<corvane::ScreenshotOnPaint> shooter;
    if (screenshotMode) {
        shooter = std::make_unique<corvane::ScreenshotOnPaint>(form, screenshotFile, "corvane");
    }
    form.show();
    return QApplication::exec();
}
