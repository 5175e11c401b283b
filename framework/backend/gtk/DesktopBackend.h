#pragma once

#include "framework/backend/gtk/CompositorChange.h"
#include "framework/core/Clock.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Platform.h"
#include "framework/media/DockItem.h"
#include "framework/ui/WindowSystem.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class DesktopWindow;

// The desktop: GTK 3 on X11. The GLib main loop drives the framework's timers and input; every framework
// window is a GtkWindow showing the frame the framework painted. Constructing it (after gtk_init) installs
// it as the platform of the process, with the system clock and the DesktopMedia services; destroying it
// uninstalls it.
class DesktopBackend final : public Platform, public WindowSystem, public LoopDriver, public DockPresenter {
public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    static DesktopBackend* Instance();

    // ---- Platform ----
    fw::Clock& Time() override { return m_clock; }
    LoopDriver& Loop() override { return *this; }
    WindowSystem& Windows() override { return *this; }
    SoundPlayer& Sounds() override;
    UrlOpener& Links() override;
    ScriptRunner& Scripts() override;
    DockPresenter& Dock() override { return *this; }

    // ---- LoopDriver ----
    void RunUntil(const std::function<bool()>& done) override;
    void TimersChanged() override;

    // ---- WindowSystem ----
    std::unique_ptr<PlatformWindow> CreatePlatformWindow(Window& owner) override;
    std::vector<ScreenArea> Screens() const override;
    bool IsDarkMode() const override;
    void SetCursor(CursorShape shape) override;
    Modifiers AsyncModifiers() const override;
    void PopUpMenu(
        const Ref<MenuItem>& menu, int screenX, int screenY, std::function<void(Ref<MenuItem> chosen)> done) override;

    // ---- DockPresenter: the tile becomes the icon of every window ----
    void PresentDockTile(const Picture& tile, const std::vector<std::string>& texts) override;

    // ---- For DesktopWindow ----
    void Register(DesktopWindow* window);
    void Unregister(DesktopWindow* window);
    const std::vector<DesktopWindow*>& Windows() const { return m_windows; }
    // The pointer shape all windows show now.
    GdkCursor* CurrentCursor() const;
    // Whether translucent windows can be shown (a compositing manager runs).
    bool CanBlend() const;
    // The windows made again when a compositing manager starts or stops.
    CompositorChange& CompositorChanges() { return m_compositorChange; }
    // The icon every window shows (the Dock tile) as the window manager reads it: width, height, then one
    // non-premultiplied ARGB pixel a word, row by row. Empty for the desktop's default.
    const std::vector<uint32_t>& Icon() const { return m_icon; }
    // Windows take a new icon at the end of the batch of work that set it.
    void SetIcon(std::vector<uint32_t> icon);
    // A window has a new native window. Its id stays known after the window is gone: another client may have
    // destroyed it, and the errors about it may still come in.
    void NoteNativeWindow(unsigned long xid);
    // Whether the id is that of a native window the program's windows have had.
    static bool IsOwnNativeWindow(unsigned long xid);
    // The X display is gone: from now on nothing is asked of it. The windows drop their native side, new ones
    // get none, the screens and the appearance stay as they were last seen, and popups answer nothing.
    void AbandonDisplay();

    // Ends a batch of dispatched work: what the framework does after it (repaints), then a changed icon.
    static void FinishBatch();

    // A popup menu of ours holds the keyboard: the focus its window loses meanwhile is not a deactivation.
    bool PopUpOpen() const { return m_popUpsOpen > 0; }
    void PopUpClosed();

private:
    static void HandleGdkEvent(GdkEvent* event, gpointer data);
    static gboolean PrepareTimers(GSource* source, gint* timeout);
    static gboolean CheckTimers(GSource* source);
    static gboolean DispatchTimers(GSource* source, GSourceFunc callback, gpointer data);
    static void OnSettingChanged(GObject* settings, GParamSpec* spec, gpointer data);
    static void OnCompositedChanged(GdkScreen* screen, gpointer data);
    static gboolean CheckFocusAfterPopUp(gpointer data);
    static gboolean OnTerminationSignal(gpointer data);

    SystemClock m_clock;
    GSource* m_timerSource = nullptr;
    std::vector<DesktopWindow*> m_windows;
    CursorShape m_cursorShape = CursorShape::Arrow;
    GdkCursor* m_arrow = nullptr;
    GdkCursor* m_hand = nullptr;
    std::vector<uint32_t> m_icon;
    bool m_iconPending = false;
    bool m_dark = false;
    int m_popUpsOpen = 0;
    guint m_focusCheck = 0;
    std::vector<gulong> m_settingHandlers;
    gulong m_compositedHandler = 0;
    CompositorChange m_compositorChange;
    std::vector<guint> m_signalSources;
    bool m_displayLost = false;
    // A few a window, made as it opens or changes its visual.
    std::vector<unsigned long> m_nativeIds;
    mutable std::vector<ScreenArea> m_screens;
    // The screens as read within the current batch of work: each reading asks the X server for the work
    // areas, a round trip or three, and laying out a window asks for the screens many times.
    mutable bool m_screensRead = false;
};

} // namespace fw
