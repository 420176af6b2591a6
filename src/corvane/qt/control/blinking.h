// The blink of text after BLINK tags in a widget: the clock of core/ on a
// QTimer, at the desktop's cursor flash rate, repainting the widget's
// blinking parts at each tick.
#pragma once

#include <QRect>
#include <QTimer>

#include "corvane/core/control/blink_clock.h"

class QWidget;

namespace corvane {

class BlinkPhase {
public:
    // Repaints parts of the target, in its own coordinates.
    explicit BlinkPhase(QWidget& target);

    bool visible() const { return clock_.visible(); }
    const QTimer& timer() const { return timer_; }

    // Around every paint of the target (BlinkClock).
    void beginPaint() { clock_.beginPaint(); }
    void addBlinking(const QRect& part);
    void endPaint();
    // The target was hidden: nothing blinks until its next paint.
    void stop();
    // Turns the phase over and repaints the blinking parts; the timer's work.
    void tick();

private:
    void repaintParts();

    QWidget& target_;
    QTimer timer_;
    BlinkClock clock_;
};

}  // namespace corvane
