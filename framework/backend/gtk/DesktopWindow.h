#pragma once

#include "framework/backend/gtk/ScrollAccumulator.h"
#include "framework/ui/Input.h"
#include "framework/ui/WindowSystem.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace fw {

class DesktopBackend;

// One framework window on the desktop: a GtkWindow holding a drawing area that shows the frame the
// framework painted. The drawing area covers the whole window, framework-drawn strip included, and
// reports the pointer and the keys to the framework window in its own coordinates.
class DesktopWindow final : public PlatformWindow {
public:
    DesktopWindow(DesktopBackend& backend, Window& owner);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void SetContentRect(int left, int top, int width, int height) override;
    void SetTitle(const std::string& title) override;
    void SetDecoration(WindowDecoration decoration, int stripHeight) override;
    void SetButtons(bool closable, bool minimizable, bool resizable) override;
    void SetVisible(bool visible) override;
    void SetModal(bool modal, PlatformWindow* owner) override;
    void BringToFront() override;
    void Minimize() override;
    void SetKeepAbove(bool keepAbove) override;
    void SetOpaque(bool opaque) override;
    void SetMovable(bool movable) override;
    void SetSkipTaskbar(bool skip) override;
    int DeviceScale() const override;
    void Present(const PaintedFrame& frame) override;
    bool BeginMove(int screenX, int screenY) override;

    Window& Owner() const { return m_owner; }
    GtkWindow* Native() const { return GTK_WINDOW(m_window); }
    bool IsShown() const { return m_shown; }
    // The screen point of the drawing area's top-left corner, as last reported by the X server.
    int FrameLeft() const { return m_left; }
    int FrameTop() const { return m_top - m_strip; }
    void ApplyCursor();
    void ApplyIcon();
    // The visual depends on opacity and on whether a compositor runs: re-made when either changes.
    void UpdateVisual();
    // Whether the visual the window needs now takes a new native window.
    bool NeedsNewNativeWindow() const;
    // Makes the native window again for the visual it needs now. A shown window, once mapped again, goes below
    // `above` (a window of the screen's; none: on top), and takes the focus only when `focused`.
    void MakeNativeAgain(GdkWindow* above, bool focused);

private:
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data);
    static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data);
    static gboolean OnButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer data);
    static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data);
    static gboolean OnCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer data);
    static gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer data);
    static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static gboolean OnFocus(GtkWidget* widget, GdkEventFocus* event, gpointer data);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnDestroyedOutside(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data);
    static void OnRealize(GtkWidget* widget, gpointer data);
    static gboolean OnMap(GtkWidget* widget, GdkEvent* event, gpointer data);
    static gboolean OnUnmap(GtkWidget* widget, GdkEvent* event, gpointer data);
    static void OnScaleChanged(GObject* object, GParamSpec* spec, gpointer data);

    void StartArmedMove(guint32 time);
    // Another client destroyed the native window: the widget lets go of it, unmapped and unrealized, and
    // nothing made for it is kept.
    void ForgetNativeWindow();
    // The bounding box of what changed since the frame last shown, which becomes the frame shown; false
    // when nothing changed. In device pixels, as are the areas below.
    bool TakeChangedArea(const FrameArea& painted, GdkRectangle& changed);
    // Shows the changed area by copying it on the X server, when that shows what a GTK paint would.
    bool ShowDirectly(const GdkRectangle& changed);
    // The copy of the frame on the X server, for the native window it was made for.
    void Upload(const GdkRectangle& area);
    void DropServerFrame();
    // Without a compositor a translucent window shows an opaque copy of its frame.
    bool ShowsOpaqueCopy() const { return !m_opaque && !m_alphaVisual; }
    void SendMouse(MouseEvent::Kind kind, double x, double y, guint state, MouseButton button = MouseButton::Left);
    void ApplyGeometry();
    void ApplyFunctions();
    bool WantsAlpha() const;

    DesktopBackend& m_backend;
    Window& m_owner;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_area = nullptr;
    cairo_surface_t* m_frame = nullptr;
    // The frame's size in device pixels, and the device pixels to a window pixel it was painted with.
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_scale = 1;
    // A copy of the frame with every pixel made opaque, shown where translucency cannot be.
    cairo_surface_t* m_opaqueFrame = nullptr;
    // The pixels of the frame last handed to the window, to find what the next one changes.
    std::vector<unsigned char> m_presented;
    cairo_surface_t* m_serverFrame = nullptr;
    GdkWindow* m_serverFrameWindow = nullptr;
    bool m_serverFrameOpaqueCopy = false;
    // What changed in the frame since the copy on the X server was last brought up to date.
    GdkRectangle m_pendingUpload {0, 0, 0, 0};
    bool m_uploadPending = false;
    // The native window the icon was last set on, and what it asks the X server to report, as GDK last
    // asked for it (the events; none while not yet asked) and as the server has it (the mask).
    unsigned long m_iconWindow = 0;
    std::optional<GdkEventMask> m_iconWindowEvents;
    long m_iconWindowMask = 0;

    WindowDecoration m_decoration = WindowDecoration::System;
    int m_strip = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 1;
    int m_height = 1;
    bool m_geometrySet = false;
    // Where the X server last put the window (frame top-left), and a move asked for but not yet seen.
    bool m_placed = false;
    int m_placedX = 0;
    int m_placedY = 0;
    bool m_movePending = false;
    int m_moveTargetX = 0;
    int m_moveTargetY = 0;
    int64_t m_moveRequestedAt = 0;
    bool m_closable = true;
    bool m_minimizable = true;
    bool m_resizable = false;
    bool m_movable = true;
    bool m_opaque = true;
    bool m_alphaVisual = false;
    GdkWindow* m_mapBelow = nullptr;
    bool m_shown = false;
    // Whether the window manager has mapped the window: only then can the user have moved it.
    bool m_mapped = false;
    bool m_leftDown = false;
    // Touchpad deltas below one pixel add up until they make one; fractions of a wheel notch, until they
    // make a notch. Kept apart so that a touchpad's leftover never changes a wheel's notch.
    ScrollAccumulator m_preciseScroll;
    ScrollAccumulator m_notchScroll;
    // A press that may become a window-manager move once the pointer travels past the drag threshold with
    // the button held. Starting the move on the press itself leaves some window managers moving the
    // window after a quick click whose release they never see.
    bool m_moveArmed = false;
    int m_moveButton = 1;
    double m_movePressX = 0;
    double m_movePressY = 0;
    int m_movePressRootX = 0;
    int m_movePressRootY = 0;
};

} // namespace fw
