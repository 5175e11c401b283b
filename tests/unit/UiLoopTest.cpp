/*
 * Exercises the run loop under the headless harness: nested modal loops fed from scripted input,
 * quitting when a modal loop has no input left, stopping a closed window's timers and destroying
 * it later, routing exceptions from handlers to the application, and recording native window
 * messages. OwnerWindow arms a 1000 ms timer whose action opens ModalWindow modally, and
 * ModalWindow arms its own 200 ms close timer when clicked. The shared g_log records activation,
 * deactivation, close and ShowModal order across the two windows, so each test clears it first.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/core/Timer.h"
#include "framework/ui/Application.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
Log g_log;

// A band that closes itself 200 ms after a click, like the time-is-up band.
class ModalWindow : public fw::Window {
public:
    fw::Timer TimerClose;
    void Layout() override
    {
        SetWidth(100);
        SetHeight(50);
        SetFrame(2);
    }
    void CreateControls() override
    {
        // Registered by name, which is how FindTimer finds it later.
        AddTimer(TimerClose, "TimerClose");
        TimerClose.SetPeriod(200);
        TimerClose.Action = [this] { Close(); };
    }
    bool Event_MouseDown(int, int) override
    {
        // A click arms the close 200 ms later; before that the timer sits idle.
        TimerClose.SetMode(1);
        return true;
    }
    void Event_Close() override { g_log.push_back("Modal.Close"); }
    void Event_Activate() override { g_log.push_back("Modal.Activate"); }
};

class OwnerWindow : public fw::Window {
public:
    fw::Timer TimerTime;
    void CreateControls() override
    {
        TimerTime.SetPeriod(1000);
        TimerTime.Action = [] {
            g_log.push_back("ShowModal");
            // ShowModal runs a nested loop inside this timer action and returns only once the
            // modal band has closed, so "ShowModal returned" is logged after Owner.Activate.
            fw::ImplicitInstance<ModalWindow>().ShowModal();
            g_log.push_back("ShowModal returned");
        };
        TimerTime.SetMode(1);
    }
    bool Event_MouseDown(int, int) override
    {
        g_log.push_back("Owner.MouseDown");
        return false;
    }
    void Event_Deactivate() override { g_log.push_back("Owner.Deactivate"); }
    void Event_Activate() override { g_log.push_back("Owner.Activate"); }
};

TEST(UiLoopTest, ModalLoopPumpsScriptedInputAndReturnsWhenTheWindowCloses)
{
    g_log.clear();
    fw::Harness h;
    fw::ImplicitInstance<OwnerWindow>();
    g_log.clear();
    auto* owner = fw::WindowRegistry::Find<OwnerWindow>();
    // The nested modal loop takes these steps as its input: a 100 ms wait, a press on the owner
    // that the modal band blocks, a check of that block, a click on the band, then a 1000 ms wait.
    std::vector<std::function<void()>> script {
        [&] { h.Advance(100); },
        [&] { h.Press(h.Find(owner->ClassName()), 10, 10); }, // blocked by the modal band
        [&] { EXPECT_TRUE(fw::Internal(*owner).IsBlockedByModal()); },
        [&] { h.Click(h.Find("(anonymous namespace)::ModalWindow"), 10, 10); },
        [&] { h.Advance(1000); },
    };
    h.ScriptNestedInput(std::move(script));
    fw::Timer other; // proves the outer advance goes on to its own target after the modal loop
    int otherFired = 0;
    other.SetPeriod(1500);
    // Due at 1500 ms, which falls within the modal loop's time, and fires once before the outer
    // advance ends.
    other.Action = [&] { ++otherFired; };
    other.SetMode(1);

    h.Advance(1200);
    EXPECT_EQ(g_log,
        (Log {
            "ShowModal", "Owner.Deactivate", "Modal.Activate", "Modal.Close", "Owner.Activate", "ShowModal returned"}));
    // The modal loop first runs on to the outer target (1200), then pumps: a wait to 1300, the click (the
    // band closes at 1500), a wait that raises the target to 2300, which the outer advance then reaches.
    EXPECT_EQ(h.Clock().MonotonicMicros(), 2300000);
    EXPECT_EQ(otherFired, 1);
    EXPECT_FALSE(h.Exited());
    EXPECT_EQ(0u, h.ScriptedStepsLeft());
}

TEST(UiLoopTest, ModalLoopWithoutInputLeftQuitsTheApplication)
{
    g_log.clear();
    fw::Harness h;
    fw::Application app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<OwnerWindow>(); }));
    // With a pump that reports no more input, the modal loop opened at 1000 ms quits the
    // application and closes every window, yet ShowModal still returns to its caller.
    h.Backend().SetPump([] { return false; });
    h.Advance(1000);
    EXPECT_TRUE(h.Exited());
    EXPECT_TRUE(fw::WindowRegistry::OpenWindows().empty());
    EXPECT_EQ(g_log.back(), "ShowModal returned");
}

TEST(UiLoopTest, AClosedWindowsTimersStopAndItIsDestroyedAfterTheBatch)
{
    g_log.clear();
    fw::Harness h;
    auto& modal = fw::ImplicitInstance<ModalWindow>();
    fw::Target t = h.Find(modal.ClassName());
    h.Click(t, 5, 5); // arms the 200 ms close
    fw::Timer* close = modal.FindTimer("TimerClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Mode(), 1);
    modal.Close();
    // Closing stops the armed timer at once, though the window object stays until the current
    // batch ends.
    EXPECT_EQ(close->Mode(), 0);
    h.Advance(500);
    // Only one Modal.Close is logged: the stopped timer never runs its own Close.
    EXPECT_EQ(g_log, (Log {"Modal.Activate", "Modal.Close"}));
    EXPECT_EQ(fw::WindowRegistry::Find<ModalWindow>(), nullptr);
}

class ThrowingApp : public fw::Application {
public:
    int swallowed = 0;
    bool Event_UnhandledException(const fw::RuntimeException&) override
    {
        ++swallowed;
        return true;
    }
};

class FaultyWindow : public fw::Window {
public:
    fw::Timer Tick;
    fw::Canvas Area;
    int ticks = 0;
    void CreateControls() override
    {
        AddControl(Area, "Area");
        Area.SetBounds(0, 0, 50, 50);
        // Each kind of handler throws: a mouse press, painting and the timer action.
        Area.MouseDown = [](int, int) -> bool { throw fw::NilObjectException(); };
        Area.Paint = [](fw::Graphics&) { throw fw::OutOfBoundsException(); };
        Tick.SetPeriod(100);
        Tick.Action = [this] {
            ++ticks;
            throw fw::IOException();
        };
        Tick.SetMode(2);
    }
};

TEST(UiLoopTest, ExceptionsFromHandlersGoToTheApplicationAndTheLoopGoesOn)
{
    fw::Harness h;
    ThrowingApp app;
    ASSERT_TRUE(h.Start(app, [] { fw::ImplicitInstance<FaultyWindow>(); }));
    auto* w = fw::WindowRegistry::Find<FaultyWindow>();
    // Painting already threw once during the start.
    int afterStart = app.swallowed; // the first paint's failure
    EXPECT_GE(afterStart, 1);
    h.Click({w, &w->Area}, 5, 5);
    h.Advance(350);
    // Mode 2 keeps firing: ticks at 100, 200 and 300 ms within the 350 ms advance, each of which
    // throws, and with the click that makes at least four more; painting may add further failures,
    // hence the lower bound.
    EXPECT_EQ(w->ticks, 3);
    EXPECT_GE(app.swallowed, afterStart + 4);
    EXPECT_FALSE(h.Exited());
}

class NativeWindow : public fw::Window {
public:
    void Event_Open() override
    {
        Handle().Send("setAnimationBehavior:", 3);
        Handle().Send("setOpaque:", false);
        Handle().Send("contentView"); // view-tree messages are not recorded
    }
};

TEST(UiLoopTest, NativeMessagesAreRecordedInOrderAndTakeEffect)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<NativeWindow>();
    w.Handle().Send("setStyleMask:", 259);
    w.Handle().Send("setLevel:", 3);
    // NativeMessages returns the messages recorded since its last call, in order, and then forgets
    // them, so the second call comes back empty.
    EXPECT_EQ(h.NativeMessages(w), (Log {"setAnimationBehavior:3", "setOpaque:0", "setStyleMask:259", "setLevel:3"}));
    EXPECT_TRUE(h.NativeMessages(w).empty());
    EXPECT_FALSE(fw::Internal(w).Native().IsOpaque());
    EXPECT_EQ(fw::Internal(w).Native().Level(), 3);
    // The recorded messages also change state on the native window and on the headless platform
    // window beneath it.
    auto* platform = dynamic_cast<fw::HeadlessWindow*>(fw::Internal(w).Platform());
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->KeepsAbove());
    EXPECT_FALSE(platform->IsOpaque());
    EXPECT_FALSE(platform->IsMinimizable());
    // An unknown message throws instead of being recorded.
    EXPECT_THROW(w.Handle().Send("setFoo:", 1), fw::RuntimeException);
}

TEST(UiLoopTest, PreciseScrollingQueryOutsideAScrollFails)
{
    fw::Harness h;
    // No event being dispatched: the current event is Nil, and so is everything sent to it.
    fw::NativeObject event = fw::objc_getClass("NSApplication").Send("sharedApplication").Send("currentEvent");
    EXPECT_TRUE(event.IsNil());
    EXPECT_TRUE(event.Send("hasPreciseScrollingDeltas").IsNil());
    // An unknown class name also gives Nil.
    EXPECT_TRUE(fw::objc_getClass("NSNothing").IsNil());
}

} // namespace
