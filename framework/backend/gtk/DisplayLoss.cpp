#include "framework/backend/gtk/DisplayLoss.h"

#include "framework/backend/gtk/DesktopBackend.h"
#include "framework/core/Invoke.h"
#include "framework/core/Report.h"
#include "framework/ui/Application.h"

#include <unistd.h>

#include <cstdio>

// Xlib's macros clash with framework names: these come last.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace fw {

namespace {

// Xlib calls this first; the exit handler that follows does the work.
int OnDisplayError(Display* display)
{
    (void)display;
    return 0;
}

// Xlib cannot go on with a broken connection (it would retry the failed request for ever), so the program
// quits from here and never returns: the windows close without their native side, the timer window writes
// its settings as it closes, and the process ends.
void OnDisplayLost(Display* display, void* data)
{
    (void)display, (void)data;
    Report("the connection to the X display was lost; quitting");
    if (DesktopBackend* backend = DesktopBackend::Instance())
        backend->AbandonDisplay();
    Invoke(QuitApplication);
    std::fflush(nullptr);
    _exit(1);
}

} // namespace

void QuitWhenDisplayIsLost(GdkDisplay* display)
{
    if (!GDK_IS_X11_DISPLAY(display))
        return;
    XSetIOErrorHandler(OnDisplayError);
    XSetIOErrorExitHandler(GDK_DISPLAY_XDISPLAY(display), OnDisplayLost, nullptr);
}

} // namespace fw
