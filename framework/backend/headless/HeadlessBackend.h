#pragma once

#include "framework/core/Clock.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Platform.h"
#include "framework/ui/WindowSystem.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Window;

// Windows, screens and time without a display: every framework window is a surface, time is a virtual
// clock that moves only when told, and input comes from a test or the scenario driver. Constructing it
// installs it as the platform of the process (the media services are HeadlessMedia's recordings);
// destroying it closes every window and uninstalls it. Tests, the driver and the benchmarks make one before
// anything reads the time or opens a window; the program itself never links it.
//
// The loop: Advance(ms) sets a target instant and fires every timer at its due instant, in order (the
// clock moves to each due instant), painting after each batch as the real loop does, then moves the clock
// to the target. A nested loop (a modal window, a popup menu) first goes on advancing towards the current
// target; when the target is reached and the nested loop is not done, it calls the pump, which performs
// the next scripted input (and may raise the target); when the pump has nothing more, the application
// quits. Without a pump a nested loop with nothing left to do returns.
class HeadlessBackend final : public Platform, public WindowSystem, public LoopDriver {
public:
    struct Options {
        // The first is the main screen. Empty: one screen 0,0,1440,900 with the available area 0,25,1440,875.
        std::vector<ScreenArea> screens;
        bool dark = false;
        double wallStart = 1800000000.25;
    };

    explicit HeadlessBackend(Options options);
    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    VirtualClock& Clock() { return m_clock; }

    // ---- Time ----
    // Raises the target by `ms` from now; at the outermost level also runs the loop up to it.
    void Advance(int64_t ms);
    int64_t TargetMicros() const { return m_target; }
    // The pump performs one scripted input and returns false when there is none left.
    void SetPump(std::function<bool()> pump) { m_pump = std::move(pump); }
    bool HasPump() const { return static_cast<bool>(m_pump); }
    // After an input has been dispatched: the coalesced paint and the other after-dispatch work.
    void AfterInput();

    // ---- Platform ----
    fw::Clock& Time() override { return m_clock; }
    LoopDriver& Loop() override { return *this; }
    WindowSystem& Windows() override { return *this; }
    SoundPlayer& Sounds() override;
    UrlOpener& Links() override;
    ScriptRunner& Scripts() override;
    DockPresenter& Dock() override;

    // ---- LoopDriver ----
    void RunUntil(const std::function<bool()>& done) override;

    // ---- WindowSystem ----
    std::unique_ptr<PlatformWindow> CreatePlatformWindow(Window& owner) override;
    std::vector<ScreenArea> Screens() const override { return m_screens; }
    bool IsDarkMode() const override { return m_dark; }
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    Modifiers AsyncModifiers() const override { return m_asyncModifiers; }
    void PopUpMenu(
        const Ref<MenuItem>& menu, int screenX, int screenY, std::function<void(Ref<MenuItem> chosen)> done) override;

    // ---- What tests set and read ----
    void SetScreens(std::vector<ScreenArea> screens) { m_screens = std::move(screens); }
    // Changes the appearance and tells the application (no event when it does not change).
    void SetDarkMode(bool dark);
    CursorShape Cursor() const { return m_cursor; }
    void SetAsyncModifiers(Modifiers modifiers) { m_asyncModifiers = modifiers; }
    // Puts a presenter of the test's in front of the recording (it may pass the tile on); nullptr: the
    // recording alone.
    void SetDockPresenter(DockPresenter* presenter) { m_dock = presenter; }
    // Runs the bundle script with a runner of the test's (a real process runner, say) instead of recording
    // it; nullptr: the recording.
    void SetScriptRunner(ScriptRunner* runner) { m_scripts = runner; }

    // Popup menus. An answer is a position in the menu (0-based, separators counted) or a dismissal; when
    // the chosen entry is a submenu, the next answer chooses inside it. A popup with no answer queued stays
    // open (the pump may queue one) until the nested loop gives up; then it is dismissed.
    void QueuePopUpAnswer(std::optional<int> position);
    bool PopUpPending() const { return static_cast<bool>(m_pendingPopUp.done); }
    struct PopUpRecord {
        std::vector<std::string> texts;
        // The check mark of each entry.
        std::vector<bool> checked;
        int screenX = 0;
        int screenY = 0;
    };
    // The popups shown so far, oldest first.
    const std::vector<PopUpRecord>& PopUps() const { return m_popUps; }

private:
    struct PendingPopUp {
        Ref<MenuItem> menu;
        std::function<void(Ref<MenuItem>)> done;
    };
    // Moves towards the target: fires the next due batch or moves the clock. False when at the target
    // with nothing due.
    bool StepTowardsTarget();
    void AnswerPendingPopUp();

    VirtualClock m_clock;
    std::vector<ScreenArea> m_screens;
    bool m_dark = false;
    CursorShape m_cursor = CursorShape::Arrow;
    Modifiers m_asyncModifiers;
    int64_t m_target = 0;
    int m_running = 0;
    std::function<bool()> m_pump;
    std::deque<std::optional<int>> m_popUpAnswers;
    PendingPopUp m_pendingPopUp;
    std::vector<PopUpRecord> m_popUps;
    DockPresenter* m_dock = nullptr;
    ScriptRunner* m_scripts = nullptr;
};

// The platform window of the headless backend: it keeps what the framework told it.
class HeadlessWindow final : public PlatformWindow {
public:
    explicit HeadlessWindow(Window& owner)
        : m_owner(owner)
    {
    }

    void SetContentRect(int left, int top, int width, int height) override;
    void SetTitle(const std::string& title) override { m_title = title; }
    void SetDecoration(WindowDecoration decoration, int stripHeight) override;
    void SetButtons(bool closable, bool minimizable, bool resizable) override;
    void SetVisible(bool visible) override { m_visible = visible; }
    void SetModal(bool modal, PlatformWindow* owner) override
    {
        m_modal = modal;
        m_modalOwner = owner;
    }
    void BringToFront() override;
    void Minimize() override { m_minimized = true; }
    void SetKeepAbove(bool keepAbove) override { m_keepAbove = keepAbove; }
    void SetOpaque(bool opaque) override { m_opaque = opaque; }
    void SetMovable(bool movable) override { m_movable = movable; }
    void SetSkipTaskbar(bool skip) override { m_skipTaskbar = skip; }
    void Present(const PaintedFrame& frame) override;
    bool BeginMove(int screenX, int screenY) override
    {
        (void)screenX, (void)screenY;
        return false;
    }

    bool IsVisible() const { return m_visible; }
    bool IsModal() const { return m_modal; }
    // The platform window a modal window is tied to.
    PlatformWindow* ModalOwner() const { return m_modalOwner; }
    bool IsMinimized() const { return m_minimized; }
    bool KeepsAbove() const { return m_keepAbove; }
    bool IsOpaque() const { return m_opaque; }
    bool IsMovable() const { return m_movable; }
    bool SkipsTaskbar() const { return m_skipTaskbar; }
    bool IsMinimizable() const { return m_minimizable; }
    WindowDecoration Decoration() const { return m_decoration; }
    int PresentCount() const { return m_presents; }

private:
    Window& m_owner;
    std::string m_title;
    WindowDecoration m_decoration = WindowDecoration::System;
    bool m_visible = false;
    bool m_modal = false;
    PlatformWindow* m_modalOwner = nullptr;
    bool m_minimized = false;
    bool m_keepAbove = false;
    bool m_opaque = true;
    bool m_movable = true;
    bool m_skipTaskbar = false;
    bool m_minimizable = true;
    int m_presents = 0;
};

} // namespace fw
