#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class DockItem;
class FolderItem;
class MouseCursor;
struct VersionData;

// The application object: one per run, registered by the program (App subclasses it). Its events are
// virtuals the subclass overrides.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or nullptr before registration and after the run.
    static Application* Instance();

    // With AutoQuit, the application quits when its last window has closed.
    bool AutoQuit() const { return m_autoQuit; }
    void SetAutoQuit(bool autoQuit) { m_autoQuit = autoQuit; }

    // The pointer for the whole application; Nil lets windows and controls choose (the arrow).
    Ref<fw::MouseCursor> MouseCursor() const { return m_cursor; }
    void SetMouseCursor(Ref<fw::MouseCursor> cursor);

    // The application's tile where the desktop shows the program: drawn by the program, shown by its
    // UpdateNow. One per application object.
    Ref<fw::DockItem> DockItem() const { return m_dockItem; }
    // The running executable file, symbolic links resolved; Nil when the system does not say.
    Ref<FolderItem> ExecutableFile() const;
    // The version the program declares when it starts, and its long text ("4.2.0.12").
    void SetVersionData(const VersionData& version);
    std::string LongVersion() const;

    // Raised once at start, before the default window is made.
    virtual void Event_Open() { }
    // An exception escaped program code; true lets the loop go on, false quits.
    virtual bool Event_UnhandledException(const RuntimeException& error);
    // The desktop switched between light and dark appearance.
    virtual void Event_AppearanceChanged() { }

    // Closes every window, then ends the loop.
    void Quit();
    bool IsQuitting() const { return m_quitting; }

private:
    bool m_autoQuit = false;
    bool m_quitting = false;
    Ref<fw::MouseCursor> m_cursor;
    Ref<fw::DockItem> m_dockItem;
};

// Quits the way the Quit menu item does: the application's Quit, or with no application registered, every
// window closed and the loop ended. The desktop does the same on a termination signal.
void QuitApplication();

// Registers the application object (there is one; registering again replaces it). Wires the framework's
// unhandled-exception handler to its Event_UnhandledException.
void RegisterApplication(Application* application);

// Runs a program: registers the application, raises its Open, calls lateStartup (which makes the default
// window), then runs the event loop until the application quits. The backend (window system, loop driver,
// clock) must already be installed. An exception from the start-up steps goes once to the application's
// handler and ends the run. Returns the exit status.
int RunApplication(Application& application, const std::function<void()>& lateStartup);
// The same, owning the application object until the run has finished (its windows are closed first).
int RunApplication(std::unique_ptr<Application> application, const std::function<void()>& lateStartup);

// The start-up half of RunApplication, for harnesses that drive the loop themselves: returns false when
// start-up failed.
bool StartApplication(Application& application, const std::function<void()>& lateStartup);
// Ends the run: closes remaining windows, destroys them, unregisters the application.
void FinishApplication();

} // namespace fw
