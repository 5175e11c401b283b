/*
 * Implements the headless platform. The constructor installs it as the process platform, and the
 * destructor closes every window and uninstalls it. Advance and nested RunUntil loops move time
 * only through StepTowardsTarget, sharing m_target and the m_running depth: while a nested loop
 * runs, Advance only raises the target and leaves the stepping to that loop. Popup menus are
 * answered from a queue that tests or the pump fill. HeadlessWindow stores what the framework
 * tells it, except BringToFront, which activates its owner at once.
 */
#include "framework/backend/headless/HeadlessBackend.h"

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/gfx/Graphics.h"
#include "framework/ui/Application.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/Screen.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <algorithm>

namespace fw {

namespace {

std::vector<ScreenArea> DefaultScreens()
{
    return {ScreenArea {0, 0, 1440, 900, 0, 25, 1440, 875}};
}

} // namespace

HeadlessBackend::HeadlessBackend()
    : HeadlessBackend(Options {})
{
}

HeadlessBackend::HeadlessBackend(Options options)
    : m_clock(options.wallStart)
    , m_screens(options.screens.empty() ? DefaultScreens() : std::move(options.screens))
    , m_dark(options.dark)
{
    // The platform is installed before anything reads the time or opens a window, so both go
    // through this backend. The quit flag is cleared so that a quit left from an earlier backend
    // does not stop this one's loop at once.
    InstallPlatform(this);
    EventLoop::Instance().ResetQuit();
    // The same metrics on every machine.
    SetInterfaceFontFamily("Liberation Sans");
}

HeadlessBackend::~HeadlessBackend()
{
    // Windows close while this backend is still the platform that created their platform windows;
    // only then is it removed and the quit flag cleared for the next backend.
    WindowRegistry::CloseAll();
    WindowRegistry::DestroyClosedWindows();
    InstallPlatform(nullptr);
    EventLoop::Instance().ResetQuit();
}

SoundPlayer& HeadlessBackend::Sounds()
{
    return HeadlessMedia::Instance();
}

UrlOpener& HeadlessBackend::Links()
{
    return HeadlessMedia::Instance();
}

ScriptRunner& HeadlessBackend::Scripts()
{
    // A runner set by the test takes over; otherwise the shared recording counts the run.
    return m_scripts ? *m_scripts : HeadlessMedia::Instance();
}

DockPresenter& HeadlessBackend::Dock()
{
    return m_dock ? *m_dock : HeadlessMedia::Instance();
}

void HeadlessBackend::Advance(int64_t ms)
{
    // The target counts from the clock's current instant, not from the previous target, and a
    // negative ms counts as zero, so the target never lies behind now. Example: now 2000000 µs,
    // Advance(1500) gives a target of 3500000.
    m_target = m_clock.MonotonicMicros() + std::max<int64_t>(ms, 0) * 1000;
    if (m_running > 0)
        return; // the nested loop that called the pump does the advancing
    // A quit request ends the stepping early, leaving the clock short of the target.
    while (!EventLoop::Instance().QuitRequested() && StepTowardsTarget()) { }
}

bool HeadlessBackend::StepTowardsTarget()
{
    EventLoop& loop = EventLoop::Instance();
    int64_t now = m_clock.MonotonicMicros();
    std::optional<int64_t> next = loop.NextDueMicros();
    // A timer due at or before the target fires at its own instant; max keeps the clock from
    // moving back when a timer is already overdue. Everything due at that instant fires as one
    // batch, followed by one after-dispatch pass.
    if (next && *next <= m_target) {
        m_clock.AdvanceTo(std::max(now, *next));
        loop.FireAllDue(m_clock.MonotonicMicros());
        loop.AfterDispatch();
        return true;
    }
    // Nothing is due before the target, so the clock jumps straight to it and the next call
    // returns false.
    if (now < m_target) {
        m_clock.AdvanceTo(m_target);
        return true;
    }
    return false;
}

void HeadlessBackend::AfterInput()
{
    EventLoop::Instance().AfterDispatch();
}

void HeadlessBackend::RunUntil(const std::function<bool()>& done)
{
    // While the depth is above zero, an Advance made during this loop, by the pump for instance,
    // only raises the target.
    ++m_running;
    while (!done() && !EventLoop::Instance().QuitRequested()) {
        if (StepTowardsTarget())
            continue;
        // With no pump, a nested loop that has reached its target returns even though done() is
        // still false.
        if (!m_pump)
            break;
        // A true return means an input ran and may have raised the target, so the loop steps
        // again.
        if (!m_pump()) {
            // The script has ended: quit the way the Quit menu item does.
            if (Application* app = Application::Instance())
                app->Quit();
            else
                EventLoop::Instance().Quit();
        }
    }
    --m_running;
}

std::unique_ptr<PlatformWindow> HeadlessBackend::CreatePlatformWindow(Window& owner)
{
    return std::make_unique<HeadlessWindow>(owner);
}

void HeadlessBackend::SetDarkMode(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    NotifyAppearanceChanged();
}

void HeadlessBackend::PopUpMenu(
    const Ref<MenuItem>& menu, int screenX, int screenY, std::function<void(Ref<MenuItem> chosen)> done)
{
    // Each popup is recorded with every entry's shown text and check mark before any answer is
    // taken, so even dismissed popups can be read back.
    PopUpRecord record;
    record.screenX = screenX;
    record.screenY = screenY;
    for (int i = 0; i < menu->Count(); ++i) {
        record.texts.push_back(menu->Item(i)->DisplayText());
        record.checked.push_back(menu->Item(i)->Checked());
    }
    m_popUps.push_back(std::move(record));
    m_pendingPopUp = PendingPopUp {menu, std::move(done)};
    // An answer that is already queued is used at once; otherwise the popup stays pending until
    // QueuePopUpAnswer supplies one.
    AnswerPendingPopUp();
}

void HeadlessBackend::QueuePopUpAnswer(std::optional<int> position)
{
    m_popUpAnswers.push_back(position);
    AnswerPendingPopUp();
}

void HeadlessBackend::AnswerPendingPopUp()
{
    // Example: answers 2 then 0, where entry 2 is a submenu. The first answer moves into the
    // submenu, and the second picks its entry 0 and passes it to done.
    while (m_pendingPopUp.done && !m_popUpAnswers.empty()) {
        std::optional<int> answer = m_popUpAnswers.front();
        m_popUpAnswers.pop_front();
        Ref<MenuItem> menu = m_pendingPopUp.menu;
        Ref<MenuItem> chosen;
        // A dismissal or an out-of-range position leaves chosen Nil, so done receives Nil.
        if (answer && *answer >= 0 && *answer < menu->Count()) {
            chosen = menu->Item(*answer);
            if (chosen->Count() > 0) {
                // A submenu: the next answer chooses inside it.
                m_pendingPopUp.menu = chosen;
                continue;
            }
        }
        // done is moved out and the pending state cleared before the call, so done may open a new
        // popup without it being overwritten here.
        auto done = std::move(m_pendingPopUp.done);
        m_pendingPopUp = PendingPopUp {};
        done(chosen);
    }
}

void HeadlessWindow::SetContentRect(int left, int top, int width, int height)
{
    (void)left, (void)top, (void)width, (void)height;
}

void HeadlessWindow::SetDecoration(WindowDecoration decoration, int stripHeight)
{
    (void)stripHeight;
    m_decoration = decoration;
}

void HeadlessWindow::SetButtons(bool closable, bool minimizable, bool resizable)
{
    (void)closable, (void)resizable;
    m_minimizable = minimizable;
}

void HeadlessWindow::BringToFront()
{
    // Without a window manager the window that comes to the front gets the focus at once, and a minimised
    // one is restored.
    if (!m_visible)
        return;
    m_minimized = false;
    // Activation goes straight to the owner's handler, with no event queued.
    Internal(m_owner).HandleActivation(true);
}

void HeadlessWindow::Present(const PaintedFrame& frame)
{
    (void)frame;
    // Only the number of presents is kept, for PresentCount.
    ++m_presents;
}

} // namespace fw
