/*
 * Gathers a paint's blinking parts and derives from them the blink interval, 0 for none.
 */
#include "corvane/core/control/blink_clock.h"

namespace corvane {

void BlinkClock::addBlinking(const TRect& part) {
    // Empty rectangles are dropped, so they alone never yield an interval.
    if (part.left < part.right && part.top < part.bottom) parts_.push_back(part);
}

int BlinkClock::endPaint(int halfBlinkTime, bool targetShown) const {
    return parts_.empty() || halfBlinkTime <= 0 || !targetShown ? 0 : halfBlinkTime;
}

bool BlinkClock::stop() {
    if (visible_) return false;
    visible_ = true;
    return true;
}

}  // namespace corvane
