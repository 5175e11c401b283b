/*
 * Builds a window's controls from a table of ControlRow entries rather than from separate
 * AddControl calls. Each row gives the control's name, the control, its parent, bounds, locks,
 * font settings, initial values and a list of bindings, which either connect a control event to a
 * window member function or set a field when the row is applied. The first test checks that
 * AddControls applied every column and that a click, a custom event, an exit and a timer tick each
 * reach the window's handlers, in that order. The second shows that binding one control type's
 * event onto a control of another type throws std::bad_cast.
 */
#include "framework/backend/headless/Harness.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ControlTable.h"
#include "framework/ui/Label.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A custom control with an event of its own and one that hides the canvas's MouseExit, as the program's
// buttons have.
class Knob : public fw::Canvas {
public:
    std::function<void(int turns)> Turned;
    // Hides the Canvas member of the same name; the Event_MouseExit override below forwards to
    // this one, so a row that binds &Knob::MouseExit is what runs when the pointer leaves.
    std::function<void()> MouseExit;
    std::string Caption;
    void Event_MouseExit() override
    {
        if (MouseExit)
            MouseExit();
    }
};

class TableWindow : public fw::Window {
public:
    fw::Canvas Area;
    Knob Dial;
    fw::Label Note;
    fw::Timer Tick;
    std::vector<std::string> log;
    bool mismatched = false;

    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
    }
    void CreateControls() override
    {
        using fw::On;
        // Dial names &Area as its parent, which makes Area its Parent(), and nullptr places a
        // control directly in the window; the Tick row has empty bounds and sets the timer's
        // period and mode instead.
        const fw::ControlRow<TableWindow> rows[] = {
            {"Area", &Area, nullptr, {0, 0, 200, 100}, fw::Locks::LeftAndRight, {}, {},
                {On(&fw::Canvas::MouseDown, &TableWindow::Area_MouseDown)}},
            {"Dial", &Dial, &Area, {10, 10, 20, 20}, fw::Locks::Right, {}, {},
                {On(&Knob::Turned, &TableWindow::Dial_Turned), On(&Knob::MouseExit, &TableWindow::Dial_MouseExit),
                    fw::Set(&Knob::Caption, [] { return std::string("made when applied"); })}},
            {"Note", &Note, nullptr, {0, 150, 100, 20}, fw::Locks::Left, {.font = "SmallSystem", .bold = true},
                {.text = "note"}},
            {"Tick", &Tick, nullptr, {}, {}, {}, {.period = 250, .mode = 2},
                {On(&fw::Timer::Action, &TableWindow::Tick_Action)}},
        };
        fw::AddControls(*this, rows);
        if (mismatched) {
            // The row names a Knob event on a plain canvas.
            const fw::ControlRow<TableWindow> wrong[] = {
                {"Other", &Other, nullptr, {}, fw::Locks::Left, {}, {}, {On(&Knob::Turned, &TableWindow::Dial_Turned)}},
            };
            // Binding Knob::Turned onto Other, a plain Canvas, throws std::bad_cast when the row
            // is applied.
            fw::AddControls(*this, wrong);
        }
    }
    fw::Canvas Other;

    bool Area_MouseDown(int x, int y)
    {
        log.push_back("Area down " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    // The sender comes as a Knob, and its Name() is the row's name, "Dial".
    void Dial_Turned(Knob& sender, int turns) { log.push_back(sender.Name() + " turned " + std::to_string(turns)); }
    void Dial_MouseExit(fw::RectControl& sender) { log.push_back(sender.Name() + " exit"); }
    void Tick_Action(fw::Timer& sender) { log.push_back("tick " + std::to_string(sender.Period())); }
};

TEST(UiControlTable, RowsMakeTheControlsAndReachTheWindowsHandlers)
{
    fw::Harness h;
    auto& w = fw::ImplicitInstance<TableWindow>();
    EXPECT_EQ(&w.Area, w.Dial.Parent());
    EXPECT_TRUE(w.Dial.LockRight());
    EXPECT_FALSE(w.Dial.LockLeft());
    EXPECT_EQ("note", w.Note.Text());
    EXPECT_TRUE(w.Note.Bold());
    EXPECT_EQ("made when applied", w.Dial.Caption);

    // A control target is found by the window's qualified class name, a dot and the control's
    // name; Area sits at (0,0), so the click reaches its handler as (100,50).
    h.Click(h.Find("(anonymous namespace)::TableWindow.Area"), 100, 50);
    w.Dial.Turned(3);
    h.Move(h.Find("(anonymous namespace)::TableWindow.Dial"), 5, 5);
    // Moving the pointer to (250,150) in the window leaves Dial, which fires the Knob's MouseExit
    // binding.
    h.Move(h.Find("(anonymous namespace)::TableWindow"), 250, 150);
    // 250 ms is exactly one period of Tick, so it fires once.
    h.Advance(250);
    EXPECT_EQ((std::vector<std::string> {"Area down 100,50", "Dial turned 3", "Dial exit", "tick 250"}), w.log);
}

TEST(UiControlTable, ARowWhoseControlLacksTheEventIsABug)
{
    fw::Harness h;
    TableWindow w;
    w.mismatched = true;
    // The window is built directly and CreateControls is called by hand, so the throw from the
    // mismatched row reaches EXPECT_THROW.
    EXPECT_THROW(w.CreateControls(), std::bad_cast);
}

} // namespace
