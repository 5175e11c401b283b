/*
 * Answers screen and appearance questions by asking the current window system each time, copying
 * the screen it reports into a ScreenInfo. It also passes an appearance change to the application
 * and to every open window.
 */
#include "framework/ui/Screen.h"

#include "framework/core/Invoke.h"
#include "framework/ui/Application.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowSystem.h"

namespace fw {

ScreenInfo::ScreenInfo(int left, int top, int width, int height, int availableLeft, int availableTop,
    int availableWidth, int availableHeight)
    : m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_availableLeft(availableLeft)
    , m_availableTop(availableTop)
    , m_availableWidth(availableWidth)
    , m_availableHeight(availableHeight)
{
}

int ScreenCount()
{
    return static_cast<int>(CurrentWindowSystem().Screens().size());
}

Ref<ScreenInfo> Screen(int index)
{
    // The list is fetched afresh on each call, so an index that was valid at an earlier
    // ScreenCount may now give Nil.
    auto screens = CurrentWindowSystem().Screens();
    if (index < 0 || index >= static_cast<int>(screens.size()))
        return nullptr;
    const ScreenArea& s = screens[static_cast<size_t>(index)];
    return Ref<ScreenInfo>::Make(
        s.left, s.top, s.width, s.height, s.availableLeft, s.availableTop, s.availableWidth, s.availableHeight);
}

bool IsDarkMode()
{
    return CurrentWindowSystem().IsDarkMode();
}

void NotifyAppearanceChanged()
{
    // The application hears of the change before any window does.
    if (Application* app = Application::Instance())
        Invoke([app] { app->Event_AppearanceChanged(); });
    WindowRegistry::Busy busy;
    for (Window* w : WindowRegistry::OpenWindows()) {
        // Windows still listed but already closed are skipped; each open one gets its event
        // through Invoke and is marked for a full repaint.
        if (w->IsClosed())
            continue;
        Invoke([w] { w->Event_AppearanceChanged(); });
        w->Invalidate();
    }
}

} // namespace fw
