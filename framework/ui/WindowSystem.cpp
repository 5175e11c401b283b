#include "framework/ui/WindowSystem.h"

#include "framework/core/Assert.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Window.h"

namespace fw {

namespace {
WindowSystem* g_system = nullptr;
bool g_afterDispatchInstalled = false;
} // namespace

void InstallWindowSystem(WindowSystem* system)
{
    g_system = system;
    if (system && !g_afterDispatchInstalled) {
        g_afterDispatchInstalled = true;
        EventLoop::Instance().AddAfterDispatch([] {
            Window::PaintDirtyWindows();
            Window::DestroyClosedWindows();
        });
    }
}

WindowSystem& CurrentWindowSystem()
{
    FW_ASSERT(g_system, "no window system installed");
    return *g_system;
}

bool HasWindowSystem()
{
    return g_system != nullptr;
}

} // namespace fw
