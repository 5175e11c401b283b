#include "framework/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// What each way of moving virtual time does to the three readings: a machine that slept moves the wall clock
// and boot time, a clock that was set moves only the wall clock, and neither moves the monotonic counter that
// timers run on.
TEST(VirtualClock, SleepMovesBootTimeAndASetClockDoesNot)
{
    struct Case {
        const char* name;
        void (*move)(fw::VirtualClock&);
        double wall;
        double boot;
        int64_t micros;
    };
    const Case cases[] = {
        {"advance", [](fw::VirtualClock& c) { c.AdvanceTo(2500000); }, 1002.5, 1002.5, 2500000},
        {"sleep", [](fw::VirtualClock& c) { c.JumpWall(60); }, 1060, 1060, 0},
        {"set forward", [](fw::VirtualClock& c) { c.StepWall(3600); }, 4600, 1000, 0},
        {"set back", [](fw::VirtualClock& c) { c.StepWall(-5); }, 995, 1000, 0},
        {"set, then slept", [](fw::VirtualClock& c) { c.StepWall(-5), c.JumpWall(0.25); }, 995.25, 1000.25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::VirtualClock clock(1000);
        c.move(clock);
        EXPECT_DOUBLE_EQ(c.wall, clock.WallSeconds());
        EXPECT_DOUBLE_EQ(c.boot, clock.BootSeconds());
        EXPECT_EQ(c.micros, clock.MonotonicMicros());
    }
}

} // namespace
