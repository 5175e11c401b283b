#include "framework/backend/gtk/DesktopBackend.h"

#include "framework/backend/gtk/DesktopMedia.h"
#include "framework/backend/gtk/DesktopWindow.h"
#include "framework/backend/gtk/DestroyedWindows.h"
#include "framework/backend/gtk/DisplayLoss.h"
#include "framework/backend/gtk/IconWords.h"
#include "framework/backend/gtk/MenuLabel.h"
#include "framework/backend/gtk/SendBuffer.h"
#include "framework/backend/gtk/TerminationSignals.h"
#include "framework/core/Clock.h"
#include "framework/core/Invoke.h"
#include "framework/gfx/Picture.h"
#include "framework/io/Bundle.h"
#include "framework/ui/Application.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/Screen.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <glib-unix.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace fw {

namespace {

DesktopBackend* g_backend = nullptr;

// Timers run after input and after GTK has drawn the frames already asked for: a timer that is always due
// (a 2 ms animation whose paint takes longer) would otherwise keep the screen from ever being updated.
constexpr int kTimerPriority = GDK_PRIORITY_REDRAW + 10;

GSourceFuncs g_timerFuncs = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

bool EndsWithDark(const char* name)
{
    if (!name)
        return false;
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto ends = [&](const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("-dark") || ends(":dark") || ends("_dark");
}

// The menu popup in progress: the entries by position of their GtkMenuItem, the answer and whether it
// has been given.
struct PopUpState {
    std::vector<Ref<MenuItem>> entries;
    std::function<void(Ref<MenuItem>)> done;
    Ref<MenuItem> chosen;
    bool answered = false;
    bool closing = false;
    bool shown = false;
    GtkWidget* menu = nullptr;

    void Answer()
    {
        if (answered)
            return;
        answered = true;
        auto call = std::move(done);
        done = nullptr;
        if (call)
            call(chosen);
    }
};

void OnEntryActivate(GtkMenuItem* widget, gpointer data)
{
    auto* state = static_cast<PopUpState*>(data);
    auto index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "fw-entry"));
    if (index >= 0 && static_cast<size_t>(index) < state->entries.size())
        state->chosen = state->entries[static_cast<size_t>(index)];
    state->Answer();
}

void BuildMenu(GtkWidget* menu, const MenuItem& items, PopUpState& state)
{
    for (int i = 0; i < items.Count(); ++i) {
        Ref<MenuItem> item = items.Item(i);
        if (!item->Visible())
            continue;
        GtkWidget* entry = nullptr;
        if (item->IsSeparator()) {
            entry = gtk_separator_menu_item_new();
        } else {
            std::string label = MnemonicLabel(item->Text());
            if (item->Checked()) {
                entry = gtk_check_menu_item_new_with_mnemonic(label.c_str());
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), TRUE);
            } else {
                entry = gtk_menu_item_new_with_mnemonic(label.c_str());
            }
            gtk_widget_set_sensitive(entry, item->Enabled());
            const std::string& shortcut = item->KeyboardShortcut();
            const std::string prefix = "Cmd+";
            if (shortcut.rfind(prefix, 0) == 0 && shortcut.size() > prefix.size()) {
                guint keyval = gdk_unicode_to_keyval(g_utf8_get_char(shortcut.c_str() + prefix.size()));
                GtkWidget* child = gtk_bin_get_child(GTK_BIN(entry));
                if (GTK_IS_ACCEL_LABEL(child))
                    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), gdk_keyval_to_lower(keyval), GDK_CONTROL_MASK);
            }
            if (item->Count() > 0) {
                GtkWidget* submenu = gtk_menu_new();
                BuildMenu(submenu, *item, state);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), submenu);
            } else {
                g_object_set_data(G_OBJECT(entry), "fw-entry", GINT_TO_POINTER(state.entries.size()));
                state.entries.push_back(item);
                g_signal_connect(entry, "activate", G_CALLBACK(OnEntryActivate), &state);
            }
        }
        gtk_widget_show(entry);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
}

gboolean FinishPopUp(gpointer data)
{
    auto* state = static_cast<PopUpState*>(data);
    // Deactivation comes before the chosen entry's activation; by now both have run.
    if (g_backend && state->shown)
        g_backend->PopUpClosed();
    state->Answer();
    gtk_widget_destroy(state->menu);
    delete state;
    DesktopBackend::FinishBatch();
    return G_SOURCE_REMOVE;
}

void OnMenuDeactivate(GtkMenuShell* shell, gpointer data)
{
    (void)shell;
    auto* state = static_cast<PopUpState*>(data);
    if (state->closing)
        return;
    state->closing = true;
    g_idle_add_full(G_PRIORITY_DEFAULT, FinishPopUp, state, nullptr);
}

} // namespace

DesktopBackend::DesktopBackend()
{
    g_backend = this;
    // The deadline is asked for in prepare rather than set as the source's ready time: setting a ready time
    // writes the loop's wake-up descriptor, twice per tick.
    g_timerFuncs.prepare = PrepareTimers;
    g_timerFuncs.check = CheckTimers;
    g_timerFuncs.dispatch = DispatchTimers;
    m_timerSource = g_source_new(&g_timerFuncs, sizeof(GSource));
    g_source_set_priority(m_timerSource, kTimerPriority);
    // A timer action may run a nested loop (a modal window): timers must go on firing inside it.
    g_source_set_can_recurse(m_timerSource, TRUE);
    g_source_set_name(m_timerSource, "framework timers");
    g_source_attach(m_timerSource, nullptr);

    gdk_event_handler_set(HandleGdkEvent, this, nullptr);

    GdkDisplay* display = gdk_display_get_default();
    m_arrow = gdk_cursor_new_from_name(display, "default");
    m_hand = gdk_cursor_new_from_name(display, "pointer");
    if (!m_hand)
        m_hand = gdk_cursor_new_for_display(display, GDK_HAND2);

    GtkSettings* settings = gtk_settings_get_default();
    for (const char* name : {"notify::gtk-application-prefer-dark-theme", "notify::gtk-theme-name"})
        m_settingHandlers.push_back(g_signal_connect(settings, name, G_CALLBACK(OnSettingChanged), this));
    m_compositedHandler
        = g_signal_connect(gdk_screen_get_default(), "composited-changed", G_CALLBACK(OnCompositedChanged), this);
    m_dark = IsDarkMode();

    // A session that ends, a `kill` or Ctrl+C in a terminal quits as the Quit item does, so the settings are
    // written. The handlers run in the main loop, also inside a modal window's or a menu's nested loop. A
    // signal ignored by whoever started the program (`nohup`, a script's background job) stays ignored.
    for (int signalNumber : SignalsToHandle({SIGTERM, SIGINT, SIGHUP}))
        m_signalSources.push_back(g_unix_signal_add(signalNumber, OnTerminationSignal, this));
    QuitWhenDisplayIsLost(display);
    ForgiveErrorsOfDestroyedWindows(display, IsOwnNativeWindow);
    MakeRoomForIcons(display);
    // Until the program draws its tile, its windows show the application's own picture from their first
    // appearance, in the sizes taskbars and window switchers choose from.
    m_icon = IconSetWords(ApplicationIcon(), {16, 32, 48, 64, 128});

    InstallPlatform(this);
}

DesktopBackend::~DesktopBackend()
{
    if (HasPlatform() && &CurrentPlatform() == this)
        InstallPlatform(nullptr);
    GtkSettings* settings = gtk_settings_get_default();
    for (gulong id : m_settingHandlers)
        g_signal_handler_disconnect(settings, id);
    g_signal_handler_disconnect(gdk_screen_get_default(), m_compositedHandler);
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
    if (m_focusCheck)
        g_source_remove(m_focusCheck);
    for (guint source : m_signalSources)
        g_source_remove(source);
    g_source_destroy(m_timerSource);
    g_source_unref(m_timerSource);
    if (m_arrow)
        g_object_unref(m_arrow);
    if (m_hand)
        g_object_unref(m_hand);
    if (g_backend == this)
        g_backend = nullptr;
}

DesktopBackend* DesktopBackend::Instance()
{
    return g_backend;
}

SoundPlayer& DesktopBackend::Sounds()
{
    return DesktopMedia::Instance().Sounds();
}

UrlOpener& DesktopBackend::Links()
{
    return DesktopMedia::Instance().Links();
}

ScriptRunner& DesktopBackend::Scripts()
{
    return DesktopMedia::Instance().Scripts();
}

// ---- The loop ----

void DesktopBackend::RunUntil(const std::function<bool()>& done)
{
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

void DesktopBackend::TimersChanged()
{
    // Nothing to do: the loop asks PrepareTimers for the next deadline before every wait, and a timer can
    // only change on this thread, between two waits.
}

namespace {

// Milliseconds until the next framework timer is due, rounded up so that the wait never ends just short
// of it; -1 when no timer is armed.
int TimerTimeout()
{
    std::optional<int64_t> due = EventLoop::Instance().NextDueMicros();
    if (!due)
        return -1;
    int64_t wait = std::max<int64_t>(*due - CurrentClock().MonotonicMicros(), 0);
    return static_cast<int>(std::min<int64_t>((wait + 999) / 1000, G_MAXINT));
}

} // namespace

gboolean DesktopBackend::PrepareTimers(GSource* source, gint* timeout)
{
    (void)source;
    *timeout = TimerTimeout();
    return *timeout == 0;
}

gboolean DesktopBackend::CheckTimers(GSource* source)
{
    (void)source;
    return TimerTimeout() == 0;
}

gboolean DesktopBackend::DispatchTimers(GSource* source, GSourceFunc callback, gpointer data)
{
    (void)source, (void)callback, (void)data;
    EventLoop& loop = EventLoop::Instance();
    loop.FireAllDue(CurrentClock().MonotonicMicros());
    FinishBatch();
    return G_SOURCE_CONTINUE;
}

void DesktopBackend::HandleGdkEvent(GdkEvent* event, gpointer data)
{
    (void)data;
    gtk_main_do_event(event);
    // The coalesced repaint of what the event changed.
    FinishBatch();
}

// ---- Ending from outside ----

gboolean DesktopBackend::OnTerminationSignal(gpointer data)
{
    (void)data;
    Invoke(QuitApplication);
    FinishBatch();
    return G_SOURCE_CONTINUE;
}

void DesktopBackend::AbandonDisplay()
{
    m_displayLost = true;
    WindowRegistry::ForgetPlatformWindows();
    m_windows.clear();
}

// ---- Windows ----

std::unique_ptr<PlatformWindow> DesktopBackend::CreatePlatformWindow(Window& owner)
{
    if (m_displayLost)
        return nullptr;
    return std::make_unique<DesktopWindow>(*this, owner);
}

void DesktopBackend::Register(DesktopWindow* window)
{
    m_windows.push_back(window);
}

void DesktopBackend::Unregister(DesktopWindow* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

void DesktopBackend::NoteNativeWindow(unsigned long xid)
{
    m_nativeIds.push_back(xid);
}

bool DesktopBackend::IsOwnNativeWindow(unsigned long xid)
{
    // Called from Xlib's error handler: nothing may be asked of the X server here.
    if (!g_backend || xid == 0)
        return false;
    const std::vector<unsigned long>& ids = g_backend->m_nativeIds;
    return std::find(ids.begin(), ids.end(), xid) != ids.end();
}

bool DesktopBackend::CanBlend() const
{
    return gdk_screen_is_composited(gdk_screen_get_default());
}

void DesktopBackend::OnCompositedChanged(GdkScreen* screen, gpointer data)
{
    (void)screen;
    auto* self = static_cast<DesktopBackend*>(data);
    self->m_compositorChange.Apply(std::vector<DesktopWindow*>(self->m_windows));
}

// ---- Screens ----

std::vector<ScreenArea> DesktopBackend::Screens() const
{
    if (m_displayLost || m_screensRead)
        return m_screens;
    std::vector<ScreenArea> screens;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    int count = gdk_display_get_n_monitors(display);
    std::vector<GdkMonitor*> order;
    if (primary)
        order.push_back(primary);
    for (int i = 0; i < count; ++i)
        if (GdkMonitor* m = gdk_display_get_monitor(display, i); m && m != primary)
            order.push_back(m);
    for (GdkMonitor* m : order) {
        GdkRectangle bounds;
        GdkRectangle work;
        gdk_monitor_get_geometry(m, &bounds);
        gdk_monitor_get_workarea(m, &work);
        screens.push_back({bounds.x, bounds.y, bounds.width, bounds.height, work.x, work.y, work.width, work.height});
    }
    if (screens.empty()) {
        GdkWindow* root = gdk_get_default_root_window();
        int w = gdk_window_get_width(root);
        int h = gdk_window_get_height(root);
        screens.push_back({0, 0, w, h, 0, 0, w, h});
    }
    m_screens = screens;
    m_screensRead = true;
    return screens;
}

// ---- Appearance ----

bool DesktopBackend::IsDarkMode() const
{
    if (m_displayLost)
        return m_dark;
    gboolean preferDark = FALSE;
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name", &theme,
        nullptr);
    bool dark = preferDark || EndsWithDark(theme) || EndsWithDark(std::getenv("GTK_THEME"));
    g_free(theme);
    return dark;
}

void DesktopBackend::OnSettingChanged(GObject* settings, GParamSpec* spec, gpointer data)
{
    (void)settings, (void)spec;
    auto* self = static_cast<DesktopBackend*>(data);
    bool dark = self->IsDarkMode();
    if (dark == self->m_dark)
        return;
    self->m_dark = dark;
    NotifyAppearanceChanged();
    FinishBatch();
}

// ---- Pointer and keyboard ----

GdkCursor* DesktopBackend::CurrentCursor() const
{
    return m_cursorShape == CursorShape::PointingHand ? m_hand : m_arrow;
}

void DesktopBackend::SetCursor(CursorShape shape)
{
    if (shape == m_cursorShape)
        return;
    m_cursorShape = shape;
    if (m_displayLost)
        return;
    for (DesktopWindow* w : m_windows)
        w->ApplyCursor();
}

Modifiers DesktopBackend::AsyncModifiers() const
{
    if (m_displayLost)
        return {};
    guint state = gdk_keymap_get_modifier_state(gdk_keymap_get_for_display(gdk_display_get_default()));
    Modifiers m;
    m.command = (state & GDK_CONTROL_MASK) != 0;
    m.shift = (state & GDK_SHIFT_MASK) != 0;
    return m;
}

// ---- Icon ----

void DesktopBackend::SetIcon(std::vector<uint32_t> icon)
{
    // A tile drawn again unchanged would only make the window manager and the taskbars read it again.
    if (icon == m_icon)
        return;
    m_icon = std::move(icon);
    m_iconPending = true;
}

void DesktopBackend::FinishBatch()
{
    EventLoop::Instance().AfterDispatch();
    if (!g_backend || g_backend->m_displayLost)
        return;
    g_backend->m_screensRead = false;
    // The icon goes out after the repaint the same work asked for, in the same write: the X server, and
    // with it the program, is woken once a second, not twice every other second.
    if (std::exchange(g_backend->m_iconPending, false))
        for (DesktopWindow* w : g_backend->m_windows)
            w->ApplyIcon();
    gdk_display_flush(gdk_display_get_default());
}

void DesktopBackend::PresentDockTile(const Picture& tile, const std::vector<std::string>& texts)
{
    (void)texts;
    if (m_displayLost)
        return;
    std::vector<uint32_t> icon = IconWords(tile);
    if (!icon.empty())
        SetIcon(std::move(icon));
}

// ---- Menus ----

void DesktopBackend::PopUpMenu(
    const Ref<MenuItem>& menu, int screenX, int screenY, std::function<void(Ref<MenuItem> chosen)> done)
{
    if (m_displayLost) {
        done(nullptr);
        return;
    }
    auto* state = new PopUpState;
    state->done = std::move(done);
    state->menu = gtk_menu_new();
    BuildMenu(state->menu, *menu, *state);
    g_signal_connect(state->menu, "deactivate", G_CALLBACK(OnMenuDeactivate), state);

    // Anchor the menu in the window under the point, the active one first.
    DesktopWindow* anchor = nullptr;
    Window* active = WindowRegistry::Active();
    for (DesktopWindow* w : m_windows) {
        if (!w->IsShown())
            continue;
        int left = w->FrameLeft();
        int top = w->FrameTop();
        int width = gtk_widget_get_allocated_width(GTK_WIDGET(w->Native()));
        int height = gtk_widget_get_allocated_height(GTK_WIDGET(w->Native()));
        bool inside = screenX >= left && screenY >= top && screenX < left + width && screenY < top + height;
        if (inside && (!anchor || &w->Owner() == active))
            anchor = w;
    }
    GdkWindow* gdkWindow = anchor ? gtk_widget_get_window(GTK_WIDGET(anchor->Native())) : nullptr;
    if (gdkWindow) {
        gtk_menu_attach_to_widget(GTK_MENU(state->menu), GTK_WIDGET(anchor->Native()), nullptr);
        GdkRectangle at {screenX - anchor->FrameLeft(), screenY - anchor->FrameTop(), 1, 1};
        gtk_menu_popup_at_rect(
            GTK_MENU(state->menu), gdkWindow, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    } else {
        gtk_menu_popup_at_pointer(GTK_MENU(state->menu), nullptr);
    }
    // A menu that could not take the pointer and keyboard is not shown and never deactivates.
    if (gtk_widget_get_visible(state->menu)) {
        state->shown = true;
        ++m_popUpsOpen;
    } else if (!state->closing) {
        state->closing = true;
        g_idle_add_full(G_PRIORITY_DEFAULT, FinishPopUp, state, nullptr);
    }
}

void DesktopBackend::PopUpClosed()
{
    --m_popUpsOpen;
    // The focus comes back when the menu lets the keyboard go, unless the user went to another application
    // meanwhile; only the window system knows which, a little later.
    if (m_popUpsOpen == 0 && m_focusCheck == 0)
        m_focusCheck = g_timeout_add(250, CheckFocusAfterPopUp, this);
}

gboolean DesktopBackend::CheckFocusAfterPopUp(gpointer data)
{
    auto* self = static_cast<DesktopBackend*>(data);
    self->m_focusCheck = 0;
    if (self->PopUpOpen())
        return G_SOURCE_REMOVE;
    for (DesktopWindow* w : std::vector<DesktopWindow*>(self->m_windows))
        if (w->Owner().IsActive() && !gtk_window_is_active(w->Native()))
            Internal(w->Owner()).HandleActivation(false);
    FinishBatch();
    return G_SOURCE_REMOVE;
}

} // namespace fw
