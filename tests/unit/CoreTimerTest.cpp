/*
 * Checks the timer rules on the headless backend's virtual clock. VirtualTime moves the clock one
 * due timer at a time, so each firing sees its own due instant. It can also stall, firing
 * everything due at once, late. Each table case builds a fresh backend and a 100 ms timer, records
 * firing times relative to the start, and compares them and the mode left afterwards. Further
 * tests cover a timer resetting itself from its own action, a late repeating timer, and the order
 * of simultaneous firings.
 */
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/core/Clock.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the loop on the headless platform's virtual clock, one timer at a time: every due timer fires at
// its own instant, in due order.
class VirtualTime {
public:
    void Advance(int64_t ms)
    {
        // The target is fixed before anything fires, so timers armed by actions fire within this
        // advance only if they fall due by it.
        int64_t target = clock.MonotonicMicros() + ms * 1000;
        auto& loop = fw::EventLoop::Instance();
        while (auto due = loop.NextDueMicros()) {
            if (*due > target)
                break;
            // The max keeps the clock from going back when a due time already lies in the past.
            clock.AdvanceTo(std::max(*due, clock.MonotonicMicros()));
            loop.FireNextDue(clock.MonotonicMicros());
        }
        // After the last due timer the clock still lands on the target, so the next call starts
        // from there.
        clock.AdvanceTo(target);
    }
    // The loop was busy: the clock moves on without firing, then what is due fires, late.
    void Stall(int64_t ms)
    {
        // The clock moves first; FireAllDue then fires everything due at that single later
        // instant.
        clock.AdvanceTo(clock.MonotonicMicros() + ms * 1000);
        fw::EventLoop::Instance().FireAllDue(clock.MonotonicMicros());
    }
    int64_t NowMs() const { return clock.MonotonicMicros() / 1000; }

    fw::HeadlessBackend backend;
    fw::VirtualClock& clock = backend.Clock();
};

struct Firing {
    std::string name;
    int64_t atMs;
    bool operator==(const Firing&) const = default;
};

TEST(Timer, RulesTable)
{
    struct Case {
        const char* what;
        std::function<void(fw::Timer&, VirtualTime&)> act;
        std::vector<int64_t> firesAt;
        int modeAfter;
    };
    // In these cases mode 1 fires once and falls back to 0, while mode 2 stays 2.
    const std::vector<Case> cases = {
        {"arming with mode 1 fires once a period later",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(1);
                v.Advance(1000);
            },
            {100}, 0},
        {"mode 2 repeats every period",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(2);
                v.Advance(350);
            },
            {100, 200, 300}, 2},
        {"a repeating timer fired late keeps its schedule",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(2);
                // Fired late at 130, the timer still fires next at 200, not 230.
                v.Stall(130);
                v.Advance(220);
            },
            {130, 200, 300}, 2},
        {"setting the same mode keeps the count",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(1);
                v.Advance(60);
                // Setting mode 1 again at 60 leaves the countdown alone, so it still fires at 100.
                t.SetMode(1);
                v.Advance(1000);
            },
            {100}, 0},
        {"reset while armed restarts the period",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(1);
                v.Advance(60);
                // Reset at 60 starts a full period, so it fires at 60 + 100 = 160.
                t.Reset();
                v.Advance(1000);
            },
            {160}, 0},
        {"reset after firing arms once more",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(1);
                v.Advance(150);
                t.Reset();
                v.Advance(1000);
            },
            {100, 250}, 0},
        {"reset on a timer that was never armed",
            [](fw::Timer& t, VirtualTime& v) {
                // Reset alone arms a timer that was never armed, for one firing.
                t.Reset();
                v.Advance(1000);
            },
            {100}, 0},
        {"reset on a repeating timer keeps it repeating",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(2);
                v.Advance(50);
                // Reset at 50 shifts the repeating schedule to 150 and 250, and the mode stays 2.
                t.Reset();
                v.Advance(260);
            },
            {150, 250}, 2},
        {"mode 0 stops it",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(2);
                v.Advance(150);
                t.SetMode(0);
                v.Advance(500);
            },
            {100}, 0},
        {"a new period restarts an armed count",
            [](fw::Timer& t, VirtualTime& v) {
                t.SetMode(1);
                v.Advance(50);
                // The new 30 ms period counts from the change at 50, so it fires at 80.
                t.SetPeriod(30);
                v.Advance(500);
            },
            {80}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualTime v;
        fw::Timer t;
        t.SetPeriod(100);
        int64_t origin = v.NowMs();
        std::vector<int64_t> fired;
        t.Action = [&] { fired.push_back(v.NowMs() - origin); };
        c.act(t, v);
        EXPECT_EQ(fired, c.firesAt);
        EXPECT_EQ(t.Mode(), c.modeAfter);
    }
}

TEST(Timer, ResetFromItsOwnActionAfterSettingModeZero)
{
    VirtualTime v;
    fw::Timer t;
    t.SetPeriod(100);
    int count = 0;
    // The first firing sets mode 0 and then resets, which arms one more firing. The second firing
    // sets mode 0 without a reset, so the count stops at 2.
    t.Action = [&] {
        ++count;
        t.SetMode(0);
        if (count == 1)
            t.Reset();
    };
    t.SetMode(2);
    v.Advance(1000);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(t.Mode(), 0);
}

TEST(Timer, LateRepeatingTimerDoesNotBurst)
{
    VirtualTime v;
    fw::Timer t;
    t.SetPeriod(100);
    std::vector<int64_t> fired;
    t.Action = [&] { fired.push_back(v.NowMs()); };
    int64_t origin = v.NowMs();
    t.SetMode(2);
    // The loop was busy for 450 ms: the timer fires once, late, and then one period after that.
    v.clock.AdvanceTo(v.clock.MonotonicMicros() + int64_t {450} * 1000);
    fw::EventLoop::Instance().FireAllDue(v.clock.MonotonicMicros());
    v.Advance(100);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0] - origin, 450);
    // After the late firing at 450 the next comes a full period later, at 550, with no burst of
    // the missed firings.
    EXPECT_EQ(fired[1] - origin, 550);
}

TEST(Timer, TiesFireInCreationOrder)
{
    VirtualTime v;
    std::vector<std::string> order;
    fw::Timer first, second, third;
    for (auto* t : {&third, &first, &second})
        t->SetPeriod(50);
    first.Action = [&] { order.emplace_back("first"); };
    second.Action = [&] { order.emplace_back("second"); };
    third.Action = [&] { order.emplace_back("third"); };
    // Armed in another order, due at the same instant.
    third.SetMode(1);
    second.SetMode(1);
    first.SetMode(1);
    v.Advance(50);
    // Though armed third, second, first, the timers all due at 50 fire in the order they were
    // created.
    EXPECT_EQ(order, (std::vector<std::string> {"first", "second", "third"}));
}

} // namespace
