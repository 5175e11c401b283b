/*
 * Checks how a window routes mouse input among overlapping canvases under the headless harness.
 * Hook attaches logging handlers to every mouse event of a canvas, and DispatchWindow lays out
 * seven canvases whose bounds, creation order and enabled or visible state set up each case, plus
 * window-level down and up handlers. The fixture clears the shared log, makes the window and aims
 * the target at the window as a whole, while Take returns the log and clears it, so each check
 * compares one batch. The tests cover capture by a taken press, enter and exit order, disabled and
 * hidden controls, presses no control takes, wheel precision and subclass overrides.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// Logs every mouse event of a canvas as "name:Event(x,y)"; whether a press is taken is configurable.
void Hook(fw::Canvas& c, const std::string& name, bool takesPress)
{
    // The returned flag decides whether the canvas takes the press; Back returns false, so its
    // press falls through to the window.
    c.MouseDown = [name, takesPress](int x, int y) {
        g_log.push_back(name + ":Down(" + std::to_string(x) + "," + std::to_string(y) + ")");
        return takesPress;
    };
    c.MouseDrag = [name](int x, int y) {
        g_log.push_back(name + ":Drag(" + std::to_string(x) + "," + std::to_string(y) + ")");
    };
    c.MouseUp
        = [name](int x, int y) { g_log.push_back(name + ":Up(" + std::to_string(x) + "," + std::to_string(y) + ")"); };
    c.MouseEnter = [name] { g_log.push_back(name + ":Enter"); };
    c.MouseExit = [name] { g_log.push_back(name + ":Exit"); };
    // Only the vertical delta is logged; the horizontal one is dropped.
    c.MouseWheel = [name](int x, int y, int, int dy) {
        g_log.push_back(
            name + ":Wheel(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(dy) + ")");
        return true;
    };
}

// Back (0,0 100x100) with a child (10,10 20x20); Over (50,50 100x100) created later, so above Back;
// Off (200,0) disabled over Under (200,0) enabled; Hidden (300,0) hidden over Shown (300,0).
class DispatchWindow : public fw::Window {
public:
    fw::Canvas Back, Child, Over, Under, Off, Shown, Hidden;
    // When false, a press no control takes goes on to window-background handling; when true, the
    // window keeps the press and gets the release.
    bool takeWindowPress = false;

    void Layout() override
    {
        SetWidth(400);
        SetHeight(200);
    }
    void CreateControls() override
    {
        AddControl(Back, "Back");
        Back.SetBounds(0, 0, 100, 100);
        AddControl(Child, "Child", &Back);
        Child.SetBounds(10, 10, 20, 20);
        // Added after Back, so where the two overlap (from 50 to 100 on both axes) Over is the
        // topmost.
        AddControl(Over, "Over");
        Over.SetBounds(50, 50, 100, 100);
        AddControl(Under, "Under");
        Under.SetBounds(200, 0, 50, 50);
        // Same bounds as Under but added later, so Off lies on top; being disabled, it passes
        // input to Under.
        AddControl(Off, "Off");
        Off.SetBounds(200, 0, 50, 50);
        Off.SetEnabled(false);
        AddControl(Shown, "Shown");
        Shown.SetBounds(300, 0, 50, 50);
        // Covers Shown but is invisible, so Shown receives everything at (300,0).
        AddControl(Hidden, "Hidden");
        Hidden.SetBounds(300, 0, 50, 50);
        Hidden.SetVisible(false);
        Hook(Back, "Back", false);
        Hook(Child, "Child", true);
        Hook(Over, "Over", true);
        Hook(Under, "Under", true);
        Hook(Off, "Off", true);
        Hook(Shown, "Shown", true);
        Hook(Hidden, "Hidden", true);
    }
    bool Event_MouseDown(int x, int y) override
    {
        g_log.push_back("Window:Down(" + std::to_string(x) + "," + std::to_string(y) + ")");
        return takeWindowPress;
    }
    void Event_MouseUp(int x, int y) override
    {
        g_log.push_back("Window:Up(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
};

class UiDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        win = &fw::ImplicitInstance<DispatchWindow>();
        // Only the window is set, so the harness's coordinates are window coordinates and the
        // window does the hit-testing.
        target.window = win;
    }
    std::vector<std::string> Take()
    {
        auto log = g_log;
        g_log.clear();
        return log;
    }

    fw::Harness h;
    DispatchWindow* win = nullptr;
    fw::Target target;
};

using Log = std::vector<std::string>;

TEST_F(UiDispatchTest, TakenPressCapturesDragAndReleaseOutsideTheControl)
{
    h.Press(target, 60, 60);
    h.Drag(target, 300, 150);
    h.Release(target, 390, 190);
    // (60,60) is (10,10) inside Over, which takes the press; the drag to (300,150) and the release
    // at (390,190) still go to Over, as (250,100) and (340,140), though both lie outside it; Exit
    // comes last because the pointer ends outside.
    EXPECT_EQ(Take(), (Log {"Over:Enter", "Over:Down(10,10)", "Over:Drag(250,100)", "Over:Up(340,140)", "Over:Exit"}));
}

TEST_F(UiDispatchTest, EnterAndExitFollowTheTopmostControlAndItsAncestors)
{
    h.Move(target, 5, 5); // Back only
    h.Move(target, 15, 15); // Child inside Back
    h.Move(target, 60, 60); // Over lies above Back
    h.Move(target, 395, 195); // background
    // At (60,60) Over is topmost and Back is not its ancestor, so both Child and Back get Exit
    // before Over gets Enter.
    EXPECT_EQ(Take(), (Log {"Back:Enter", "Child:Enter", "Child:Exit", "Back:Exit", "Over:Enter", "Over:Exit"}));
}

TEST_F(UiDispatchTest, DisabledControlsPassInputBelowYetCountAsPointedAtHiddenOnesAreAbsent)
{
    // The press and the wheel reach the enabled control below; the pointer is over the disabled one.
    h.Click(target, 210, 10);
    h.Wheel(target, 210, 10, 1);
    h.Click(target, 310, 10);
    // The pointer counts as over Off, which gets Enter and Exit, while the press and wheel go to
    // Under in its local coordinates (10,10); Hidden never appears.
    EXPECT_EQ(Take(),
        (Log {"Off:Enter", "Under:Down(10,10)", "Under:Up(10,10)", "Under:Wheel(10,10,1)", "Off:Exit", "Shown:Enter",
            "Shown:Down(10,10)", "Shown:Up(10,10)"}));
    // ControlAt skips disabled controls, whereas PointedControlAt still returns them.
    EXPECT_EQ(fw::Internal(*win).ControlAt(210, 10), &win->Under);
    EXPECT_EQ(fw::Internal(*win).PointedControlAt(210, 10), &win->Off);

    // A hidden ancestor hides its children too.
    win->Back.SetVisible(false);
    h.Click(target, 15, 15);
    // With Back hidden, nothing takes (15,15), so the window gets the press; it does not take it,
    // so no Window:Up is logged.
    EXPECT_EQ(Take(), (Log {"Shown:Exit", "Window:Down(15,15)"}));
}

TEST_F(UiDispatchTest, PressNoControlTakesGoesToTheWindowAndMovesAMovableWindow)
{
    int left = win->Left();
    int top = win->Top();
    h.Press(target, 20, 80); // on Back, which does not take it
    h.Drag(target, 40, 90);
    h.Release(target, 40, 90);
    // Neither Back nor the window takes the press, so nobody receives the drag or the release.
    EXPECT_EQ(Take(), (Log {"Back:Enter", "Back:Down(20,80)", "Window:Down(20,80)"}));
    EXPECT_EQ(win->Left(), left);

    // From now on, a press that nothing takes drags the window: from (20,80) to (50,100) moves it
    // by 30 across and 20 down.
    win->Handle().Send("setMovableByWindowBackground:", true);
    h.Press(target, 20, 80);
    h.Drag(target, 50, 100);
    h.Release(target, 50, 100);
    EXPECT_EQ(win->Left(), left + 30);
    EXPECT_EQ(win->Top(), top + 20);

    // A window that takes the press gets the release and does not move.
    Take();
    win->takeWindowPress = true;
    h.Press(target, 380, 180);
    h.Drag(target, 390, 190);
    h.Release(target, 390, 190);
    // The last release, at (50,100), left the pointer over Over, so the press at (380,180) on the
    // background first exits Over.
    EXPECT_EQ(Take(), (Log {"Over:Exit", "Window:Down(380,180)", "Window:Up(390,190)"}));
    EXPECT_EQ(win->Left(), left + 30);
}

TEST_F(UiDispatchTest, WheelGoesToTheControlUnderThePointerWithItsPrecision)
{
    bool precise = false;
    // Asks the native application for the event being dispatched while the wheel handler runs; it
    // is precise only when the harness is told so.
    win->Over.MouseWheel = [&](int, int, int, int) {
        precise = fw::objc_getClass("NSApplication")
                      .Send("sharedApplication")
                      .Send("currentEvent")
                      .Send("hasPreciseScrollingDeltas")
                      .AsBool();
        return true;
    };
    h.Wheel(target, 60, 60, -3, {.precise = true});
    EXPECT_TRUE(precise);
    h.Wheel(target, 60, 60, -3);
    EXPECT_FALSE(precise);
    h.Wheel(target, 15, 15, 2);
    // (15,15) falls in Child, which sits at (10,10) in Back, so it gets the wheel in its own
    // coordinates (5,5).
    EXPECT_EQ(Take().back(), "Child:Wheel(5,5,2)");
}

// A canvas subclass that handles MouseDown itself consumes it; its other events still reach the hooks.
class Consumer : public fw::Canvas {
public:
    int downs = 0;
    // The override takes the press, so Hook's MouseDown is never called: the log shows Enter and
    // Up but no Button:Down.
    bool Event_MouseDown(int, int) override
    {
        ++downs;
        return true;
    }
};

class ConsumerWindow : public fw::Window {
public:
    Consumer Button;
    void CreateControls() override
    {
        AddControl(Button, "Button");
        Button.SetBounds(0, 0, 50, 50);
        Hook(Button, "Button", true);
    }
};

TEST_F(UiDispatchTest, SubclassOverrideConsumesTheEventTheWindowHooked)
{
    auto& w = fw::ImplicitInstance<ConsumerWindow>();
    // The target names the control itself, not just the window.
    fw::Target t {&w, &w.Button};
    h.Click(t, 10, 10);
    EXPECT_EQ(w.Button.downs, 1);
    EXPECT_EQ(Take(), (Log {"Button:Enter", "Button:Up(10,10)"}));
}

} // namespace
