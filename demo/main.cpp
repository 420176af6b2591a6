// corvane: the demo program. Shows the form, loads "cars.cv" from the current
// directory and runs until the form is closed. With --screenshot FILE it
// saves a picture of the window once it is painted and quits; errors are then
// written to standard error instead of being shown in a box.
#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "demo/ucorvane.h"
#include "platform/error_report.h"

namespace {

// Saves the window's picture after its first paint, then ends the program.
class ScreenshotOnPaint : public QObject {
public:
    ScreenshotOnPaint(QWidget& window, QString file) : window_(window), file_(std::move(file)) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // Queued, so that the children paint in this round as well.
            QTimer::singleShot(0, this, [this] { save(); });
        }
        return false;
    }

private:
    void save() {
        if (!window_.grab().save(file_)) {
            std::fprintf(stderr, "corvane: cannot write %s\n", qPrintable(file_));
            QApplication::exit(1);
            return;
        }
        QApplication::quit();
    }

    QWidget& window_;
    QString file_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Save a picture of the window to FILE and quit.",
                                        "FILE");
    parser.addOption(screenshot);
    parser.process(application);

    const bool screenshotMode = parser.isSet(screenshot);
    if (screenshotMode) {
        // Nobody is there to close a message box.
        corvane::SetErrorReporter(
            [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
    }
    corvane::TForm1 form;
    std::unique_ptr<ScreenshotOnPaint> shooter;
    if (screenshotMode) shooter = std::make_unique<ScreenshotOnPaint>(form, parser.value(screenshot));
    form.show();
    return QApplication::exec();
}
