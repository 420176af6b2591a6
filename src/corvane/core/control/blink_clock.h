// The blink of text after BLINK tags, apart from any window system: shown and
// hidden in turn, each half of the desktop's cursor blink time. Each paint
// reports where it drew text that blinks; the clock runs only while the last
// paint of the shown target drew some, and each tick repaints only there.
#pragma once

#include <vector>

#include "corvane/renderer/rect.h"

namespace corvane {

class BlinkClock {
public:
    // Whether blinking text is drawn now; it is at first and whenever nothing
    // blinks.
    bool visible() const { return visible_; }
    // Where the last paint drew blinking text.
    const std::vector<TRect>& parts() const { return parts_; }

    // Around every paint of the target: the parts it draws with blinking
    // text, then how often the clock must tick: every `halfBlinkTime`
    // milliseconds, or never (0) when nothing blinks, the desktop does not
    // blink or the target is not shown (a paint into a picture).
    void beginPaint() { parts_.clear(); }
    void addBlinking(const TRect& part);
    int endPaint(int halfBlinkTime, bool targetShown) const;
    // The clock stopped: text caught hidden is shown again, and true says
    // its parts need a repaint.
    bool stop();
    // Turns the phase over; the parts need a repaint.
    void tick() { visible_ = !visible_; }

private:
    std::vector<TRect> parts_;
    bool visible_ = true;
};

}  // namespace corvane
