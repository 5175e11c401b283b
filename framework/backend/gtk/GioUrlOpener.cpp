#include "framework/backend/gtk/GioUrlOpener.h"
#include "framework/backend/gtk/ProcessSurroundings.h"

#include "framework/core/Exceptions.h"

#include <gdk/gdk.h>
#include <gio/gio.h>

namespace fw {

void GioUrlOpener::Open(const std::string& url)
{
    // A launch context lets the desktop show that the browser is starting and give it the focus.
    GAppLaunchContext* context = nullptr;
    if (GdkDisplay* display = gdk_display_get_default())
        context = G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display));
    else
        context = g_app_launch_context_new();
    // GLib starts the browser with a fork whose child makes only calls that are safe in a copy of a process with
    // threads (no allocation, no lock) up to the exec. The browser is the user's and lives on after the program: it
    // gets the session bus the user gave, none when none was given, not the refusal meant for this process's own
    // libraries.
    if (SessionBusAutolaunchRefused())
        g_app_launch_context_unsetenv(context, "DBUS_SESSION_BUS_ADDRESS");
    GError* error = nullptr;
    gboolean opened = g_app_info_launch_default_for_uri(url.c_str(), context, &error);
    g_object_unref(context);
    if (!opened) {
        std::string message = "cannot open " + url + (error ? std::string(": ") + error->message : std::string());
        if (error)
            g_error_free(error);
        throw RuntimeException(message);
    }
}

} // namespace fw
