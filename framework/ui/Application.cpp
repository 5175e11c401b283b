/*
 * Ties one registered Application to the event loop. Registering it sets a global instance and an
 * unhandled-exception handler that forwards to it. Starting runs its Open and then a late startup
 * step; finishing closes every window and unregisters it. RunApplication does these steps in order
 * around the loop's Run.
 */
#include "framework/ui/Application.h"

#include "framework/core/EventLoop.h"
#include "framework/core/Invoke.h"
#include "framework/io/Bundle.h"
#include "framework/io/Version.h"
#include "framework/media/DockItem.h"
#include "framework/ui/MouseCursor.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

namespace fw {

namespace {
Application* g_application = nullptr;
}

Application::Application()
    : m_dockItem(Ref<fw::DockItem>::Make())
{
}

Application::~Application()
{
    // Only the registered instance clears the global and the handler, so destroying any other
    // Application leaves them alone.
    if (g_application == this) {
        g_application = nullptr;
        SetUnhandledExceptionHandler(nullptr);
    }
}

Application* Application::Instance()
{
    return g_application;
}

Ref<FolderItem> Application::ExecutableFile() const
{
    return fw::ExecutableFile();
}

void Application::SetVersionData(const VersionData& version)
{
    fw::SetVersionData(version);
}

std::string Application::LongVersion() const
{
    return fw::LongVersion();
}

void Application::SetMouseCursor(Ref<fw::MouseCursor> cursor)
{
    m_cursor = std::move(cursor);
    UpdateCursor();
}

bool Application::Event_UnhandledException(const RuntimeException& error)
{
    (void)error;
    return false;
}

void Application::Quit()
{
    // The quitting flag is set before windows close, and the loop is told to quit only after every
    // window was asked to close.
    m_quitting = true;
    WindowRegistry::CloseAll();
    EventLoop::Instance().Quit();
}

void QuitApplication()
{
    if (Application* app = Application::Instance()) {
        app->Quit();
    } else {
        // Without a registered application, the same shutdown steps run directly.
        WindowRegistry::CloseAll();
        EventLoop::Instance().Quit();
    }
}

void RegisterApplication(Application* application)
{
    g_application = application;
    if (!application) {
        SetUnhandledExceptionHandler(nullptr);
        return;
    }
    SetUnhandledExceptionHandler([](const RuntimeException& error) {
        Application* app = Application::Instance();
        if (!app)
            return true;
        // The handler is program code too; an exception escaping it quits.
        try {
            return app->Event_UnhandledException(error);
        } catch (...) {
            // A handler that throws gives false, the same answer as the default
            // Event_UnhandledException.
            return false;
        }
    });
}

bool StartApplication(Application& application, const std::function<void()>& lateStartup)
{
    RegisterApplication(&application);
    // Clears a quit left over from an earlier run, so the check after Open sees only a quit asked
    // for during Open.
    EventLoop::Instance().ResetQuit();
    // The application's Open runs before the default window is made: the window relies on what it sets up.
    Invoke([&] { application.Event_Open(); });
    if (EventLoop::Instance().QuitRequested())
        return false;
    // Startup also stops when Invoke reports false for lateStartup.
    if (!Invoke(lateStartup))
        return false;
    EventLoop::Instance().AfterDispatch();
    return true;
}

void FinishApplication()
{
    WindowRegistry::CloseAll();
    WindowRegistry::DestroyClosedWindows();
    RegisterApplication(nullptr);
}

int RunApplication(Application& application, const std::function<void()>& lateStartup)
{
    if (!StartApplication(application, lateStartup)) {
        FinishApplication();
        // A startup that stopped still closes windows and unregisters, and gives 1 instead of 0.
        return 1;
    }
    EventLoop::Instance().Run();
    FinishApplication();
    return 0;
}

int RunApplication(std::unique_ptr<Application> application, const std::function<void()>& lateStartup)
{
    // The application is destroyed when this returns, after FinishApplication has already
    // unregistered it.
    return RunApplication(*application, lateStartup);
}

} // namespace fw
