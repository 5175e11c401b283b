/*
 * Holds the application object in a file-local unique_ptr and runs start-up in order. Early
 * start-up creates and registers the object, then RunApplication drives the loop with the late
 * step that makes the timer window.
 */
#include "shell/Startup.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Invoke.h"
#include "framework/io/FolderItem.h"
#include "framework/io/Version.h"
#include "framework/ui/Window.h"
#include "shell/App.h"
#include "timer/Main.h"

#include <memory>

namespace {

std::unique_ptr<class App> g_app;

} // namespace

class App& App()
{
    // Null before _NewAppInstance and again after _ReleaseAppInstance.
    if (!g_app)
        throw fw::NilObjectException("no application object");
    return *g_app;
}

void _InitFileTypes() { }

void _ApplicationAddMenuHandlers() { }

void _NewAppInstance()
{
    g_app = std::make_unique<class App>();
    g_app->SetVersionData({4, 2, 0, 12, 3, {"", "", ""}});
    fw::RegisterApplication(g_app.get());
}

void _EarlyStartup()
{
    // The XML plug-in of the configuration file is linked in; nothing needs registering at run time.
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _MakeDefaultView()
{
    fw::ImplicitInstance<Main>();
}

void _LateStartup()
{
    _MakeDefaultView();
}

int _Main()
{
    bool started = fw::Invoke([] { _EarlyStartup(); });
    // Checking g_app as well returns 1 when early start-up ended without an application object.
    if (!started || !g_app)
        return 1;
    int status = fw::RunApplication(*g_app, _LateStartup);
    return status;
}

void _ReleaseAppInstance()
{
    g_app.reset();
}
