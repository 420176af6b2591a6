// The --screenshot option of the programs: a picture of the whole window,
// saved once it is painted, after which the program ends.
#pragma once

#include <QObject>
#include <QString>

class QCoreApplication;
class QWidget;

namespace corvane {

// Reads the program's command line (--help and --screenshot FILE); the file,
// or an empty text when none was asked for.
QString ParseScreenshotOption(const QCoreApplication& application);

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
