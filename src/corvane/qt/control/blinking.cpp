/*
 * Painting and timing feed each other: a paint reports its blinking parts to the clock, its end
 * starts, keeps or stops the timer, and ticks request the next paint.
 */
#include "corvane/qt/control/blinking.h"

#include <QApplication>
#include <QRegion>
#include <QWidget>

namespace corvane {

BlinkPhase::BlinkPhase(QWidget& target) : target_(target) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

void BlinkPhase::addBlinking(const QRect& part) {
    // QRect's right edge is the last pixel inside, TRect's one past it: left 10 and width 5 give
    // right 14, passed as 15.
    clock_.addBlinking({part.left(), part.top(), part.right() + 1, part.bottom() + 1});
}

void BlinkPhase::endPaint() {
    // The flash time covers a full on and off cycle, so a phase lasts half.
    const int period = clock_.endPaint(QApplication::cursorFlashTime() / 2, target_.isVisible());
    if (period == 0) {
        stop();
        return;
    }
    // Restarting at every paint would hold the blink back while the widget
    // repaints often.
    if (!timer_.isActive() || timer_.interval() != period) timer_.start(period);
}

void BlinkPhase::stop() {
    timer_.stop();
    if (clock_.stop()) repaintParts();
}

void BlinkPhase::tick() {
    clock_.tick();
    repaintParts();
}

void BlinkPhase::repaintParts() {
    QRegion parts;
    for (const TRect& part : clock_.parts()) parts += QRect(part.left, part.top, part.width(), part.height());
    target_.update(parts);
}

}  // namespace corvane
