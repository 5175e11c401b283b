/*
 * Runs one set of typed tests on both the start/stop button and the option button. Each trait
 * struct gives the control type, its bounds, a reference to its on/off state, the event it raises
 * for a new state, and how to attach logging handlers. The fixture hosts the control in a window.
 * It logs the declared events in `log` and the base-class canvas hooks in `canvasEvents`, which
 * the tests expect to stay empty. OnToggle can be replaced per test and runs inside the owner's
 * toggle handler, to observe or throw.
 */
#include "ControlsTestFixture.h"

#include "controls/ZRButtonSS.h"
#include "controls/ZROption.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The start/stop button and the option button track a press the same way: a release strictly inside the
// control toggles its state and tells the owner, anything else only clears the pressed state.

namespace {

using controls_test::Bounds;
using controls_test::Host;

// Its message "Boom" is what the application records in its error list.
struct Boom : fw::RuntimeException {
    Boom()
        : fw::RuntimeException("Boom")
    {
    }
};

// Traits for ZRButtonSS: a 64-pixel square, whose state IsStarted raises Start on turning on and
// Stop on turning off.
struct StartStopButton {
    using Control = ZRButtonSS;
    static constexpr Bounds kBounds {20, 20, 64, 64};
    static bool& State(ZRButtonSS& c) { return c.IsStarted; }
    static std::string EventFor(bool state) { return state ? "Start" : "Stop"; }
    // Attaches the owner's handlers to the control's declared events; `onToggle` runs inside Start/Stop.
    static void Attach(ZRButtonSS& c, std::vector<std::string>& log, const std::function<void()>& onToggle)
    {
        c.Start = [&log, onToggle] {
            log.emplace_back("Start");
            if (onToggle)
                onToggle();
        };
        c.Stop = [&log, onToggle] {
            log.emplace_back("Stop");
            if (onToggle)
                onToggle();
        };
        c.MouseEnter = [&log] { log.emplace_back("MouseEnter"); };
        c.MouseExit = [&log] { log.emplace_back("MouseExit"); };
    }
};

// Traits for ZROption: a 24-pixel square that raises Action whichever way IsON turns.
struct OptionButton {
    using Control = ZROption;
    static constexpr Bounds kBounds {20, 20, 24, 24};
    static bool& State(ZROption& c) { return c.IsON; }
    static std::string EventFor(bool) { return "Action"; }
    static void Attach(ZROption& c, std::vector<std::string>& log, const std::function<void()>& onToggle)
    {
        c.Action = [&log, onToggle] {
            log.emplace_back("Action");
            if (onToggle)
                onToggle();
        };
        c.MouseEnter = [&log] { log.emplace_back("MouseEnter"); };
        c.MouseExit = [&log] { log.emplace_back("MouseExit"); };
    }
};

template <class T> class PressTracking : public ::testing::Test {
protected:
    using C = typename T::Control;

    PressTracking()
        : host(T::kBounds, [this](C& c) {
            // The toggle handler calls OnToggle through this, so a test that reassigns OnToggle
            // later still reaches the new function.
            T::Attach(c, log, [this] { OnToggle(); });
            // The window's own hooks of the canvas events: the control consumes these itself.
            fw::RectControl& base = c;
            base.MouseDown = [this](int, int) {
                canvasEvents.emplace_back("MouseDown");
                return false;
            };
            base.MouseDrag = [this](int, int) { canvasEvents.emplace_back("MouseDrag"); };
            base.MouseUp = [this](int, int) { canvasEvents.emplace_back("MouseUp"); };
            base.MouseEnter = [this] { canvasEvents.emplace_back("MouseEnter"); };
            base.MouseExit = [this] { canvasEvents.emplace_back("MouseExit"); };
        })
    {
        // Drops whatever the window set-up logged, so each test starts from an empty log.
        log.clear();
    }

    C& control() { return host.Control(); }
    bool& state() { return T::State(control()); }
    int W() { return T::kBounds.width; }
    int H() { return T::kBounds.height; }

    // These three members are declared before host and so are constructed before host's
    // constructor runs the lambda that captures them.
    std::function<void()> OnToggle = [] {};
    std::vector<std::string> log;
    std::vector<std::string> canvasEvents;
    Host<C> host;
};

using Controls = ::testing::Types<StartStopButton, OptionButton>;
TYPED_TEST_SUITE(PressTracking, Controls);

TYPED_TEST(PressTracking, ReleaseTogglesOnlyStrictlyInside)
{
    struct Case {
        const char* where;
        int x;
        int y;
        bool toggles;
    };
    const int w = this->W();
    const int h = this->H();
    // Only coordinates 1 to w - 1 and 1 to h - 1 are inside; 0 and w or h are on the border and
    // count as outside.
    const Case cases[] = {
        {"centre", w / 2, h / 2, true},
        {"just inside the top-left corner", 1, 1, true},
        {"just inside the bottom-right corner", w - 1, h - 1, true},
        {"left border", 0, h / 2, false},
        {"right border", w, h / 2, false},
        {"top border", w / 2, 0, false},
        {"bottom border", w / 2, h, false},
        {"outside", w + 5, h / 2, false},
    };
    for (const Case& c : cases) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.where) + (before ? ", from on" : ", from off"));
            this->state() = before;
            // Each press is at the centre, so only the release point varies; the log is cleared
            // after it so that only the release's events are compared.
            this->host.harness.Press(this->host.Target(), w / 2, h / 2);
            EXPECT_TRUE(this->control().MouseDown);
            this->log.clear();
            this->host.harness.Release(this->host.Target(), c.x, c.y);
            EXPECT_EQ(this->state(), c.toggles ? !before : before);
            std::vector<std::string> raised;
            // Enter and exit may come with the release; only the toggle events are compared.
            for (const std::string& e : this->log)
                if (e != "MouseEnter" && e != "MouseExit")
                    raised.push_back(e);
            EXPECT_EQ(raised,
                c.toggles ? std::vector<std::string> {TypeParam::EventFor(!before)} : std::vector<std::string> {});
            EXPECT_FALSE(this->control().MouseDown);
        }
    }
    EXPECT_TRUE(this->canvasEvents.empty());
}

TYPED_TEST(PressTracking, DragOutAndBackFollowsThePointer)
{
    auto& h = this->host.harness;
    auto target = this->host.Target();
    h.Move(target, 5, 5);
    EXPECT_TRUE(this->control().MouseOver);
    h.Press(target, 5, 5);
    EXPECT_TRUE(this->control().MouseDown);

    // Dragging out clears both the hover and the press, so the button draws as idle.
    h.Drag(target, this->W() + 10, 5);
    EXPECT_FALSE(this->control().MouseOver);
    EXPECT_FALSE(this->control().MouseDown);
    h.Drag(target, this->W(), 5); // on the border: still outside
    EXPECT_FALSE(this->control().MouseDown);

    h.Drag(target, 6, 6);
    EXPECT_TRUE(this->control().MouseOver);
    EXPECT_TRUE(this->control().MouseDown);
    h.Release(target, 6, 6);
    EXPECT_TRUE(this->state());
    EXPECT_FALSE(this->control().MouseDown);
    EXPECT_TRUE(this->control().MouseOver);
    // Exactly one MouseEnter and the toggle event are logged: dragging out and back tells the
    // owner nothing.
    EXPECT_EQ(this->log, (std::vector<std::string> {"MouseEnter", TypeParam::EventFor(true)}));
    EXPECT_TRUE(this->canvasEvents.empty());
}

TYPED_TEST(PressTracking, DragOutAndReleaseOutsideClearsBothShades)
{
    auto& h = this->host.harness;
    auto target = this->host.Target();
    h.Move(target, 5, 5);
    h.Press(target, 5, 5);
    h.Drag(target, -10, 5);
    h.Release(target, -10, 5);
    EXPECT_FALSE(this->state());
    EXPECT_FALSE(this->control().MouseDown);
    EXPECT_FALSE(this->control().MouseOver);
    // No toggle event is raised, and the owner hears MouseExit even though the drag-out in the
    // test above logs none.
    EXPECT_EQ(this->log, (std::vector<std::string> {"MouseEnter", "MouseExit"}));
}

TYPED_TEST(PressTracking, OwnerHandlerRunsWithTheNewStateWhileStillPressed)
{
    bool stateSeen = false;
    bool pressedSeen = false;
    this->OnToggle = [&] {
        stateSeen = this->state();
        // Taken inside the handler, these show that the state flips before the owner is told and
        // that the press is cleared only afterwards.
        pressedSeen = this->control().MouseDown;
    };
    this->host.harness.Click(this->host.Target(), 3, 3);
    EXPECT_TRUE(stateSeen);
    EXPECT_TRUE(pressedSeen);
    EXPECT_FALSE(this->control().MouseDown);
}

TYPED_TEST(PressTracking, FailingOwnerHandlerLeavesThePressedStateUntilTheNextPress)
{
    this->OnToggle = [] { throw Boom(); };
    auto target = this->host.Target();
    // Through the harness, the exception is caught and recorded by the application, while the
    // toggle has already happened.
    this->host.harness.Click(target, 3, 3);
    EXPECT_TRUE(this->state());
    EXPECT_TRUE(this->control().MouseDown);
    EXPECT_EQ(this->host.app.errors, std::vector<std::string> {"Boom"});

    // Straight from the control, the exception leaves the release before its repaint request.
    this->control().MouseDown = true;
    // PaintNow(true) clears any pending request, so NeedsPaint afterwards answers for the MouseUp
    // alone.
    fw::Internal(*this->host.window).PaintNow(true);
    EXPECT_THROW(this->control().Event_MouseUp(3, 3), Boom);
    EXPECT_TRUE(this->control().MouseDown);
    EXPECT_FALSE(fw::Internal(*this->host.window).NeedsPaint());

    this->OnToggle = [] {};
    this->host.harness.Press(target, 3, 3);
    // The next press and a release outside clear the stale pressed state.
    this->host.harness.Release(target, -3, 3);
    EXPECT_FALSE(this->control().MouseDown);
}

TYPED_TEST(PressTracking, OwnerSettingTheStateRaisesNothing)
{
    this->state() = true;
    // The owner sets the state and asks for a repaint; the control raises nothing on seeing the
    // new value.
    this->control().Invalidate(true);
    this->host.harness.Advance(10);
    EXPECT_TRUE(this->log.empty());
    // The next release toggles from the owner's value.
    this->host.harness.Click(this->host.Target(), 3, 3);
    EXPECT_FALSE(this->state());
    EXPECT_EQ(this->log.back(), TypeParam::EventFor(false));
}

TYPED_TEST(PressTracking, EnterAndExitSetTheHoverAndTellTheOwner)
{
    auto& h = this->host.harness;
    h.Move(this->host.Target(), 4, 4);
    EXPECT_TRUE(this->control().MouseOver);
    h.Move(this->host.Target(), -15, -15);
    EXPECT_FALSE(this->control().MouseOver);
    EXPECT_EQ(this->log, (std::vector<std::string> {"MouseEnter", "MouseExit"}));
    EXPECT_TRUE(this->canvasEvents.empty());
}

TYPED_TEST(PressTracking, EveryStepRequestsARepaint)
{
    auto& c = this->control();
    auto* window = this->host.window;
    // Clears any pending repaint, runs one step and reports whether that step asked for a repaint.
    auto requested = [&](auto step) {
        fw::Internal(*window).PaintNow(true);
        step();
        return fw::Internal(*window).NeedsPaint();
    };
    EXPECT_TRUE(requested([&] { c.Event_MouseEnter(); }));
    EXPECT_TRUE(requested([&] { c.Event_MouseDown(3, 3); }));
    EXPECT_TRUE(requested([&] { c.Event_MouseDrag(-3, 3); }));
    EXPECT_FALSE(requested([&] { c.Event_MouseDrag(-4, 3); })); // nothing changed
    EXPECT_TRUE(requested([&] { c.Event_MouseDrag(3, 3); }));
    EXPECT_TRUE(requested([&] { c.Event_MouseUp(-3, 3); }));
    EXPECT_TRUE(requested([&] { c.Event_MouseExit(); }));
}

TYPED_TEST(PressTracking, WithoutAttachedHandlersTheControlStillToggles)
{
    // A control outside any window, with no handlers attached.
    typename TypeParam::Control bare;
    bare.SetBounds(0, 0, this->W(), this->H());
    bare.Event_MouseEnter();
    EXPECT_TRUE(bare.Event_MouseDown(2, 2));
    bare.Event_MouseUp(2, 2);
    bare.Event_MouseExit();
    EXPECT_TRUE(TypeParam::State(bare));
    EXPECT_FALSE(bare.MouseDown);
    EXPECT_FALSE(bare.MouseOver);
}

} // namespace
