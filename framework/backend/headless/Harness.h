#pragma once

#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/gfx/Color.h"
#include "framework/ui/Input.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Application;
class RectControl;
class Window;

// A window, or a control of a window, named the way tools name them: "Main" or "Main.ZRButtonStart".
// Coordinates given with a window target are window coordinates (the title strip has negative y); with a
// control target they are relative to the control's top-left corner.
struct Target {
    // How far from a window's origin a point may lie. A pointer is never further from a window than a few
    // screens; points given further out are clamped to this, so that no window arithmetic on them can
    // overflow.
    static constexpr int kMaxCoordinate = 1000000;

    fw::Window* window = nullptr;
    RectControl* control = nullptr;
    explicit operator bool() const { return window != nullptr; }
    // Window coordinates of a point given in this target's coordinates, clamped to +-kMaxCoordinate.
    int WindowX(int x) const;
    int WindowY(int y) const;
};

// How a wheel turn is made: touchpad (precise) deltas, and Shift held.
struct WheelOptions {
    bool precise = false;
    bool shift = false;
};

// Drives a program on the headless backend like a user: it owns the backend for its lifetime, starts the
// application, finds windows and controls by name, injects input, moves virtual time and reads what was
// painted. Every input is followed by the after-dispatch work (painting) as in the real loop.
class Harness {
public:
    explicit Harness(HeadlessBackend::Options options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    HeadlessBackend& Backend() { return m_backend; }
    VirtualClock& Clock() { return m_backend.Clock(); }

    // ---- The run ----
    // Sets the command line, starts the application (its Open, then lateStartup, which makes the default
    // window) and paints once. Returns false when start-up failed.
    // The application object must outlive the harness (the windows still open at the end are closed then,
    // and their Close handlers may reach it); the second form keeps it until then.
    bool Start(Application& application, const std::function<void()>& lateStartup,
        const std::string& programPath = "ostrel-timer", const std::vector<std::string>& arguments = {});
    bool Start(std::unique_ptr<Application> application, const std::function<void()>& lateStartup,
        const std::string& programPath = "ostrel-timer", const std::vector<std::string>& arguments = {});
    // Quits the way the Quit menu item does: every window closes, the loop ends.
    void Quit();
    // The application's loop has ended.
    bool Exited() const;

    // ---- Time ----
    void Advance(int64_t milliseconds);
    // A machine that slept: the wall clock and boot time move by that much, no timer fires.
    void JumpWall(double seconds) { m_backend.Clock().JumpWall(seconds); }
    // The wall clock was set: it alone moves.
    void StepWall(double seconds) { m_backend.Clock().StepWall(seconds); }

    // ---- Finding ----
    // The open window of that class, or nullptr.
    fw::Window* FindWindow(const std::string& className) const;
    // "Main" or "Main.ControlName"; an empty target when either is not found.
    Target Find(const std::string& name) const;

    // ---- Input ----
    void Move(const Target& target, int x, int y);
    void Press(const Target& target, int x, int y);
    void Drag(const Target& target, int x, int y);
    void Release(const Target& target, int x, int y);
    void Click(const Target& target, int x, int y);
    // A right click: opens the menu bar as a popup.
    void RightClick(const Target& target, int x, int y);
    void Wheel(const Target& target, int x, int y, int deltaY, WheelOptions options = {});
    // One key to the active window: a character, or "Return", "Enter", "Escape", "Space", "Clear", "F10".
    // Returns false when the key name is unknown or no window is active.
    bool Key(const std::string& key, Modifiers modifiers = {});
    // The user chose a menu item (of the active window's menu bar, else of any open window's): the enabling
    // runs first and a disabled item does nothing. Returns false when no such item exists.
    bool ChooseMenu(const std::string& name, int index = -1);
    // The item after EnableMenuItems, as the menu would show it; Nil when none.
    Ref<MenuItem> MenuState(const std::string& name, int index = -1);
    void Activate(fw::Window& window);
    void Deactivate(fw::Window& window);
    // The window's close button.
    void Close(fw::Window& window);
    void SetAppearance(bool dark);
    void AnswerNextPopUp(int position) { m_backend.QueuePopUpAnswer(position); }
    // Input for nested loops (modal windows, popups): each time a nested loop waits for input, the next of
    // these steps runs; when none is left, the loop ends as a script that has run out does.
    void ScriptNestedInput(std::vector<std::function<void()>> steps);
    size_t ScriptedStepsLeft() const { return m_script.size(); }
    void DismissNextPopUp() { m_backend.QueuePopUpAnswer(std::nullopt); }

    // ---- Acting on things by name, as a user reads them ----
    // Clicks the control ("Window.Control") at its centre. Returns false when no such control is open.
    bool ClickControl(const std::string& name);
    // Chooses a menu item by the texts the menus show once their enabling has run, from the menu bar down,
    // separated by "/": "Fichier/Sons d'alarmes/Banjo". Each step matches the shown text (without mnemonic
    // marks) or the item's name. Returns false when no item has that path; a disabled item does nothing.
    bool ChooseMenuPath(const std::string& path);
    // The topmost control that takes input at the centre of the named control, or nullptr; hit-testing as
    // a click there sees it.
    RectControl* ControlAtCentreOf(const std::string& name) const;

    // ---- Help tags ----
    // The desktop shows a control's help tag once the pointer has rested on it this long (GTK's delay). A
    // press, a wheel turn or a key hides it until the pointer moves again.
    static constexpr int64_t kHelpTagDelayMs = 500;
    // The help tag on screen now, or "" when none is.
    std::string ShownHelpTag();
    // Every help tag shown so far, oldest first (one entry each time one appears).
    const std::vector<std::string>& HelpTagsShown();

    // ---- Reading ----
    // The colour of the last painted frame at a target point (not premultiplied; print it with ToHexRGBA);
    // nullopt outside the frame or before the first paint.
    std::optional<Color> Pixel(const Target& target, int x, int y) const;
    // The strings drawn by the target's last paint, in drawing order: for a window everything its frame
    // drew (its own Paint, then the controls), for a control what that control drew.
    std::vector<std::string> Texts(const Target& target) const;
    // The window's native messages since the last call, as "name:value".
    std::vector<std::string> NativeMessages(fw::Window& window);
    // Writes the target's part of the last frame as PNG.
    bool Snapshot(const Target& target, const std::string& path) const;
    CursorShape Cursor() const { return m_backend.Cursor(); }
    // The name of the active window's class, or "" when none is active.
    std::string ActiveWindowName() const;

private:
    // Input that arrives while a popup menu is open closes the menu and goes no further, as on the desktop.
    bool DismissOpenPopUp();
    void SendMouse(const Target& target, MouseEvent event);
    // Follows the pointer for the help tags after an event at that window point.
    void TrackHelpTag(fw::Window& window, const MouseEvent& event);
    // Records the pending help tag once its delay has passed with the pointer still on its control.
    void SettleHelpTag();
    bool HelpTagStillPointed() const;

    HeadlessBackend m_backend;
    std::unique_ptr<Application> m_application;
    fw::Window* m_pointerWindow = nullptr;
    bool m_started = false;
    std::deque<std::function<void()>> m_script;
    // The help tag under the pointer: its window and control, the pointer's last window point, since when
    // the pointer has rested there, and whether the tag is on screen.
    struct HelpTagState {
        fw::Window* window = nullptr;
        RectControl* control = nullptr;
        int x = 0;
        int y = 0;
        int64_t restingSince = 0;
        bool shown = false;
    } m_helpTag;
    std::vector<std::string> m_helpTagsShown;
};

} // namespace fw
