// The blink of text after BLINK tags in a widget: shown and hidden in turn at
// the desktop's cursor blink rate. Each paint reports where it drew text that
// blinks; the timer runs only while the last paint of the shown widget drew
// some, and each tick repaints only there.
#pragma once

#include <QRegion>
#include <QTimer>

class QWidget;

namespace corvane {

class BlinkPhase {
public:
    // Repaints parts of the target, in its own coordinates.
    explicit BlinkPhase(QWidget& target);

    // Whether blinking text is drawn now; it is at first and whenever nothing
    // blinks.
    bool visible() const { return visible_; }
    const QTimer& timer() const { return timer_; }

    // Around every paint of the target: the parts it draws with blinking
    // text, then whether the timer must run.
    void beginPaint() { blinking_ = QRegion(); }
    void addBlinking(const QRect& part) { blinking_ += part; }
    void endPaint();
    // The target was hidden: nothing blinks until its next paint.
    void stop();
    // Turns the phase over and repaints the blinking parts; the timer's work.
    void tick();

private:
    QWidget& target_;
    QTimer timer_;
    QRegion blinking_;
    bool visible_ = true;
};

}  // namespace corvane
