#include "framework/backend/gtk/DestroyedWindows.h"

// Xlib's macros clash with framework names: these come last.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace fw {

namespace {

XErrorHandler g_gdkHandler = nullptr;
bool (*g_isOwn)(unsigned long) = nullptr;

int OnError(Display* display, XErrorEvent* error)
{
    bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gone && g_isOwn && g_isOwn(error->resourceid))
        return 0;
    return g_gdkHandler ? g_gdkHandler(display, error) : 0;
}

} // namespace

void ForgiveErrorsOfDestroyedWindows(GdkDisplay* display, bool (*isOwn)(unsigned long xid))
{
    if (!GDK_IS_X11_DISPLAY(display))
        return;
    g_isOwn = isOwn;
    // GDK's own handler, which its error traps put back while they last, and which takes what is not ours.
    XErrorHandler previous = XSetErrorHandler(OnError);
    if (previous != OnError)
        g_gdkHandler = previous;
}

} // namespace fw
