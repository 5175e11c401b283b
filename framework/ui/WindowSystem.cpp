#include "framework/ui/WindowSystem.h"

#include "framework/core/EventLoop.h"
#include "framework/core/Platform.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowRegistry.h"

namespace fw {

WindowSystem& CurrentWindowSystem()
{
    // Painting is the framework's, not the platform's: whichever backend drives the loop, dirty windows are
    // painted and closed ones retired after each dispatched batch. Windows reach their native side through
    // here before there is anything to paint, so this is early enough to add that work, once per process.
    static bool afterDispatchAdded = false;
    WindowSystem& system = CurrentPlatform().Windows();
    if (!afterDispatchAdded) {
        afterDispatchAdded = true;
        EventLoop::Instance().AddAfterDispatch([] {
            WindowRegistry::PaintDirtyWindows();
            WindowRegistry::DestroyClosedWindows();
        });
    }
    return system;
}

} // namespace fw
