// The blink clock: when it runs, what a tick and a stop do to the phase.
#include "corvane/core/control/blink_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(BlinkClock, RunsOnlyWhileAShownTargetDrewBlinkingText) {
    const struct {
        bool blinking;
        int halfBlinkTime;
        bool shown;
        int period;
    } cases[] = {
        {true, 265, true, 265}, {false, 265, true, 0},  // nothing blinks
        {true, 0, true, 0},                             // the desktop does not blink
        {true, -1, true, 0},    {true, 265, false, 0},  // a paint into a picture
    };
    for (const auto& c : cases) {
        BlinkClock clock;
        clock.beginPaint();
        if (c.blinking) clock.addBlinking({0, 0, 10, 10});
        EXPECT_EQ(clock.endPaint(c.halfBlinkTime, c.shown), c.period)
            << c.blinking << " " << c.halfBlinkTime << " " << c.shown;
    }
}

TEST(BlinkClock, EachPaintReportsItsOwnParts) {
    BlinkClock clock;
    clock.beginPaint();
    clock.addBlinking({0, 0, 10, 10});
    clock.addBlinking({5, 5, 5, 9});  // empty: nothing to repaint
    EXPECT_EQ(clock.parts(), (std::vector<TRect>{{0, 0, 10, 10}}));
    clock.beginPaint();
    clock.addBlinking({0, 20, 10, 30});
    EXPECT_EQ(clock.parts(), (std::vector<TRect>{{0, 20, 10, 30}}));
}

TEST(BlinkClock, TicksTurnThePhaseAndStoppingShowsHiddenText) {
    BlinkClock clock;
    EXPECT_TRUE(clock.visible());
    EXPECT_FALSE(clock.stop()) << "shown text needs no repaint";
    clock.tick();
    EXPECT_FALSE(clock.visible());
    EXPECT_TRUE(clock.stop()) << "text caught hidden is drawn again";
    EXPECT_TRUE(clock.visible());
    clock.tick();
    clock.tick();
    EXPECT_TRUE(clock.visible());
}

}  // namespace
}  // namespace corvane
