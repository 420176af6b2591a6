// The demo's --screenshot option: a picture of the whole window,
// saved once it is painted, after which the program ends.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QCoreApplication;
class QWidget;

namespace corvane {

// An optional file argument of a program, besides its options.
struct FileArgument {
    QString name;     // as --help shows it, e.g. "OUTLINE"
    QString help;     // one line for --help
    QString value;    // the argument, or the default when none is given
};

// Reads the program's command line: --help, --screenshot FILE and, when the
// program takes one, the file argument, whose value it fills in. More
// arguments than that end the program with a message and status 2. Gives
// the --screenshot file, or an empty text when none was asked for.
QString ParseScreenshotOption(const QCoreApplication& application, FileArgument* file = nullptr);

class ScreenshotOnPaint : public QObject {
public:
    // Watches the window; the program exits with 1 when the file cannot be
    // written, with a line on standard error naming the program.
    ScreenshotOnPaint(QWidget& window, QString file, QString program);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QWidget& window_;
    QString file_;
    QString program_;
};

}  // namespace corvane
