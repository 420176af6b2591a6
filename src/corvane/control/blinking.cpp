#include "corvane/control/blinking.h"

#include <QApplication>
#include <QWidget>

namespace corvane {

BlinkPhase::BlinkPhase(QWidget& target) : target_(target) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

// Half the cursor's flash time is the time text stays shown or hidden; a
// desktop without a flash time blinks nothing. A paint of a hidden target
// (a grab) starts nothing.
void BlinkPhase::endPaint() {
    const int period = QApplication::cursorFlashTime() / 2;
    if (blinking_.isEmpty() || period <= 0 || !target_.isVisible()) {
        stop();
        return;
    }
    // Restarting at every paint would hold the blink back while the widget
    // repaints often.
    if (!timer_.isActive() || timer_.interval() != period) timer_.start(period);
}

// Text caught hidden is drawn again, so that it never stays out of sight.
void BlinkPhase::stop() {
    timer_.stop();
    if (visible_) return;
    visible_ = true;
    target_.update(blinking_);
}

void BlinkPhase::tick() {
    visible_ = !visible_;
    target_.update(blinking_);
}

}  // namespace corvane
