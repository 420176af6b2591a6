// The --screenshot option of the programs: a picture of the whole window,
// saved once it is painted, after which the program ends.
#pragma once

#include <QObject>
#include <QString>

class QCommandLineParser;
class QWidget;

namespace corvane {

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
