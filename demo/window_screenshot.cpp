/*
 * Reads the command line and, for a given window, saves a picture after its first paint and ends
 * the event loop. The filter only queues save(), so the ScreenshotOnPaint object and the window
 * must both live until the loop runs it.
 */
#include "demo/window_screenshot.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace corvane {

QString ParseScreenshotOption(const QCoreApplication& application, FileArgument* file) {
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Save a picture of the window to FILE and quit.",
                                        "FILE");
    parser.addOption(screenshot);
    if (file != nullptr) parser.addPositionalArgument(file->name, file->help, "[" + file->name + "]");
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    // One argument is allowed with a file and none without: "a b" fails in both cases, "a" only
    // when file is null.
    if (arguments.size() > (file != nullptr ? 1 : 0)) {
        std::fprintf(stderr, "%s: too many arguments\n", qPrintable(QCoreApplication::applicationName()));
        std::exit(2);
    }
    if (file != nullptr && !arguments.isEmpty()) file->value = arguments.front();
    return parser.isSet(screenshot) ? parser.value(screenshot) : QString();
}

ScreenshotOnPaint::ScreenshotOnPaint(QWidget& window, QString file, QString program)
    : window_(window), file_(std::move(file)), program_(std::move(program)) {
    window_.installEventFilter(this);
}

bool ScreenshotOnPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint) {
        // Removed first, because grab() in save() paints the window again and would queue another
        // save.
        window_.removeEventFilter(this);
        // Queued, so that the children paint in this round as well.
        QTimer::singleShot(0, this, [this] { save(); });
    }
    // False lets the paint reach the window.
    return false;
}

void ScreenshotOnPaint::save() {
    if (!window_.grab().save(file_)) {
        std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(program_), qPrintable(file_));
        QApplication::exit(1);
        return;
    }
    QApplication::quit();
}

}  // namespace corvane
