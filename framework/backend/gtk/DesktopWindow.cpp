#include "framework/backend/gtk/DesktopWindow.h"

#include "framework/backend/gtk/CompositorChange.h"
#include "framework/backend/gtk/DesktopBackend.h"
#include "framework/backend/gtk/DesktopHelpTags.h"
#include "framework/backend/gtk/DevicePixels.h"
#include "framework/backend/gtk/FrameDifference.h"
#include "framework/backend/gtk/IconProperty.h"
#include "framework/backend/gtk/Keys.h"
#include "framework/backend/gtk/Unpremultiply.h"
#include "framework/core/Clock.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <X11/Xlib.h>
#include <cairo-xlib-xrender.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Touchpad deltas come in wheel-notch units; the framework reports precise deltas in pixels.
constexpr double kPixelsPerScrollUnit = 10.0;
// A configure event that disagrees with a move the program asked for this recently is one the server sent
// before it carried the move out.
constexpr int64_t kMoveSettleMicros = 500000;

Modifiers ModifiersOf(guint state)
{
    Modifiers m;
    m.command = (state & GDK_CONTROL_MASK) != 0;
    m.shift = (state & GDK_SHIFT_MASK) != 0;
    return m;
}

// Device pixels to a window pixel of a frame.
int ScaleOf(cairo_surface_t* frame)
{
    double scaleX = 1;
    double scaleY = 1;
    cairo_surface_get_device_scale(frame, &scaleX, &scaleY);
    return std::max(static_cast<int>(std::lround(scaleX)), 1);
}

// Without a compositor the X server ignores alpha and shows premultiplied colours darkened. Showing each
// pixel's own colour at full opacity keeps a translucent dark band the colour it was painted with. Only the
// area that changed is copied.
void CopyOpaque(cairo_surface_t* from, cairo_surface_t*& to, GdkRectangle area)
{
    int w = cairo_image_surface_get_width(from);
    int h = cairo_image_surface_get_height(from);
    GdkRectangle all {0, 0, w, h};
    if (!to || cairo_image_surface_get_width(to) != w || cairo_image_surface_get_height(to) != h) {
        if (to)
            cairo_surface_destroy(to);
        to = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        area = all;
    }
    const int scale = ScaleOf(from);
    cairo_surface_set_device_scale(to, scale, scale);
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    const unsigned char* src = cairo_image_surface_get_data(from);
    unsigned char* dst = cairo_image_surface_get_data(to);
    int srcStride = cairo_image_surface_get_stride(from);
    int dstStride = cairo_image_surface_get_stride(to);
    int x0 = std::max(area.x, 0);
    int x1 = std::min(area.x + area.width, w);
    int y1 = std::min(area.y + area.height, h);
    for (int y = std::max(area.y, 0); y < y1; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcStride);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = x0; x < x1; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            if (a == 255 || a == 0) {
                out[x] = a == 0 ? 0 : p;
                continue;
            }
            out[x] = UnpremultipliedRgb(p);
        }
    }
    cairo_surface_mark_dirty_rectangle(to, area.x, area.y, area.width, area.height);
}

// Whether every pixel of the area is opaque, so that copying it shows what laying it over the window's
// background would.
bool AreaOpaque(cairo_surface_t* image, const GdkRectangle& area)
{
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    uint32_t all = 0xff000000u;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = area.x; x < area.x + area.width; ++x)
            all &= row[x];
    }
    return (all & 0xff000000u) == 0xff000000u;
}

// Sends the pixels of an area of an image to the X pixmap of the same format with a plain PutImage. cairo
// would send any image of more than 8 KiB through shared memory, and then have the X server tell it when the
// memory is free again: a wait, or an extra wakeup, at every repaint. False when the formats differ.
bool PutPixels(cairo_surface_t* image, cairo_surface_t* pixmap, const GdkRectangle& area)
{
    if (cairo_surface_get_type(pixmap) != CAIRO_SURFACE_TYPE_XLIB)
        return false;
    XRenderPictFormat* format = cairo_xlib_surface_get_xrender_format(pixmap);
    bool alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
    if (!format || format->type != PictTypeDirect || format->depth != (alpha ? 32 : 24) || format->direct.red != 16
        || format->direct.green != 8 || format->direct.blue != 0 || (alpha && format->direct.alpha != 24))
        return false;
    Display* display = cairo_xlib_surface_get_display(pixmap);
    Drawable drawable = cairo_xlib_surface_get_drawable(pixmap);
    XImage ximage {};
    ximage.width = cairo_image_surface_get_width(image);
    ximage.height = cairo_image_surface_get_height(image);
    ximage.format = ZPixmap;
    ximage.data = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
    ximage.byte_order = G_BYTE_ORDER == G_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
    ximage.bitmap_unit = 32;
    ximage.bitmap_bit_order = ximage.byte_order;
    ximage.bitmap_pad = 32;
    ximage.depth = format->depth;
    ximage.bytes_per_line = cairo_image_surface_get_stride(image);
    ximage.bits_per_pixel = 32;
    ximage.red_mask = 0xff0000;
    ximage.green_mask = 0xff00;
    ximage.blue_mask = 0xff;
    if (!ximage.data || !XInitImage(&ximage))
        return false;
    cairo_surface_flush(pixmap);
    GC gc = XCreateGC(display, drawable, 0, nullptr);
    XPutImage(display, drawable, gc, &ximage, area.x, area.y, area.x, area.y, static_cast<unsigned>(area.width),
        static_cast<unsigned>(area.height));
    XFreeGC(display, gc);
    cairo_surface_mark_dirty_rectangle(pixmap, area.x, area.y, area.width, area.height);
    return true;
}

// Another client may destroy a window at any moment (`xdotool windowclose`). Until the notice of it has come
// in, what the program sends to the window meets errors; ForgiveErrorsOfDestroyedWindows drops those about
// the window, and this those about what was to be made on it and used after (a graphics context).
class IgnoringErrorsOfGoneWindow {
public:
    explicit IgnoringErrorsOfGoneWindow(GdkWindow* window)
        : m_display(gdk_window_get_display(window))
    {
        gdk_x11_display_error_trap_push(m_display);
    }
    ~IgnoringErrorsOfGoneWindow() { gdk_x11_display_error_trap_pop_ignored(m_display); }
    IgnoringErrorsOfGoneWindow(const IgnoringErrorsOfGoneWindow&) = delete;
    IgnoringErrorsOfGoneWindow& operator=(const IgnoringErrorsOfGoneWindow&) = delete;

private:
    GdkDisplay* m_display;
};

} // namespace

DesktopWindow::DesktopWindow(DesktopBackend& backend, Window& owner)
    : m_backend(backend)
    , m_owner(owner)
{
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Positions are those of the window itself, not of the frame the window manager puts around it.
    gtk_window_set_gravity(GTK_WINDOW(m_window), GDK_GRAVITY_STATIC);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    m_area = gtk_drawing_area_new();
    gtk_widget_add_events(m_area,
        GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK
            | GDK_SMOOTH_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    gtk_container_add(GTK_CONTAINER(m_window), m_area);

    g_signal_connect(m_area, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_area, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(m_area, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    g_signal_connect(m_area, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(m_area, "enter-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(m_area, "leave-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(m_area, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(m_window, "focus-in-event", G_CALLBACK(OnFocus), this);
    g_signal_connect(m_window, "focus-out-event", G_CALLBACK(OnFocus), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(m_window, "destroy-event", G_CALLBACK(OnDestroyedOutside), this);
    g_signal_connect(m_window, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(m_window, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(m_window, "notify::scale-factor", G_CALLBACK(OnScaleChanged), this);
    g_signal_connect(m_window, "map-event", G_CALLBACK(OnMap), this);
    g_signal_connect(m_window, "unmap-event", G_CALLBACK(OnUnmap), this);
    g_signal_connect(m_area, "realize", G_CALLBACK(OnRealize), this);
    DesktopHelpTags::Attach(m_area, *this);

    ApplyIcon();
    m_backend.Register(this);
}

DesktopWindow::~DesktopWindow()
{
    m_backend.Unregister(this);
    // The framework window is going away: nothing the widget still emits may reach it.
    g_signal_handlers_disconnect_by_data(m_area, this);
    g_signal_handlers_disconnect_by_data(m_window, this);
    gtk_widget_destroy(m_window);
    if (m_frame)
        cairo_surface_destroy(m_frame);
    if (m_opaqueFrame)
        cairo_surface_destroy(m_opaqueFrame);
    DropServerFrame();
    if (m_mapBelow)
        g_object_unref(m_mapBelow);
}

// ---- Geometry and kind ----

void DesktopWindow::SetContentRect(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 1);
    m_height = std::max(height, 0);
    m_geometrySet = true;
    ApplyGeometry();
}

void DesktopWindow::ApplyGeometry()
{
    if (!m_geometrySet)
        return;
    int frameHeight = std::max(m_height + m_strip, 1);
    if (m_resizable) {
        gtk_widget_set_size_request(m_area, 1, 1);
        gtk_window_resize(GTK_WINDOW(m_window), m_width, frameHeight);
    } else {
        // A window the user cannot resize takes exactly the size its content asks for.
        gtk_widget_set_size_request(m_area, m_width, frameHeight);
    }
    int x = m_left;
    int y = m_top - m_strip;
    if (!m_placed || m_placedX != x || m_placedY != y) {
        m_moveTargetX = x;
        m_moveTargetY = y;
        m_moveRequestedAt = CurrentClock().MonotonicMicros();
        m_movePending = true;
        gtk_window_move(GTK_WINDOW(m_window), x, y);
    }
}

void DesktopWindow::SetTitle(const std::string& title)
{
    // Task switchers list an untitled window as "Unnamed Window" or not at all: such a window goes by the
    // application's name.
    const char* name = title.empty() ? g_get_application_name() : title.c_str();
    gtk_window_set_title(GTK_WINDOW(m_window), name ? name : "");
}

void DesktopWindow::SetDecoration(WindowDecoration decoration, int stripHeight)
{
    int strip = decoration == WindowDecoration::FrameworkStrip ? stripHeight : 0;
    if (decoration == m_decoration && strip == m_strip)
        return;
    m_decoration = decoration;
    m_strip = strip;
    gtk_window_set_decorated(GTK_WINDOW(m_window), decoration == WindowDecoration::System);
    ApplyGeometry();
}

void DesktopWindow::SetButtons(bool closable, bool minimizable, bool resizable)
{
    bool resize = resizable != m_resizable;
    m_closable = closable;
    m_minimizable = minimizable;
    m_resizable = resizable;
    gtk_window_set_deletable(GTK_WINDOW(m_window), closable);
    if (resize) {
        gtk_window_set_resizable(GTK_WINDOW(m_window), resizable);
        ApplyGeometry();
    }
    ApplyFunctions();
}

void DesktopWindow::ApplyFunctions()
{
    GdkWindow* gdkWindow = gtk_widget_get_window(m_window);
    if (!gdkWindow)
        return;
    // The window manager's buttons and menu follow these; the framework-drawn strip has its own.
    int functions = 0;
    if (m_movable)
        functions |= GDK_FUNC_MOVE;
    if (m_resizable)
        functions |= GDK_FUNC_RESIZE | GDK_FUNC_MAXIMIZE;
    if (m_minimizable)
        functions |= GDK_FUNC_MINIMIZE;
    if (m_closable)
        functions |= GDK_FUNC_CLOSE;
    gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
}

void DesktopWindow::SetVisible(bool visible)
{
    if (!visible) {
        if (m_shown)
            gtk_widget_hide(m_window);
        m_shown = false;
        m_mapped = false;
        m_leftDown = false;
        m_moveArmed = false;
        return;
    }
    if (m_shown)
        return;
    UpdateVisual();
    ApplyGeometry();
    gtk_widget_show_all(m_window);
    m_shown = true;
    // The request to map would otherwise wait in the connection's buffer until the program next goes back
    // to its loop, behind whatever it does first (at start-up: painting the first frame, which reads the
    // font configuration). Sent now, the window manager frames and maps the window meanwhile; the frame is
    // shown at the first expose either way.
    gdk_display_flush(gtk_widget_get_display(m_window));
}

void DesktopWindow::SetModal(bool modal, PlatformWindow* owner)
{
    auto* parent = modal ? dynamic_cast<DesktopWindow*>(owner) : nullptr;
    // Transient for its owner, window managers stack it above that window in the owner's layer (a floating
    // owner's too) and minimise and restore the two together; a decorated modal window is also a dialog.
    if (modal && m_decoration == WindowDecoration::System)
        gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_transient_for(GTK_WINDOW(m_window), parent ? parent->Native() : nullptr);
    gtk_window_set_modal(GTK_WINDOW(m_window), modal);
}

void DesktopWindow::BringToFront()
{
    if (m_shown)
        gtk_window_present_with_time(GTK_WINDOW(m_window), gtk_get_current_event_time());
}

void DesktopWindow::Minimize()
{
    gtk_window_iconify(GTK_WINDOW(m_window));
}

void DesktopWindow::SetKeepAbove(bool keepAbove)
{
    gtk_window_set_keep_above(GTK_WINDOW(m_window), keepAbove);
}

void DesktopWindow::SetOpaque(bool opaque)
{
    if (opaque == m_opaque)
        return;
    m_opaque = opaque;
    UpdateVisual();
    gtk_widget_queue_draw(m_area);
}

bool DesktopWindow::NeedsNewNativeWindow() const
{
    return gtk_widget_get_realized(m_window) && WantsAlpha() != m_alphaVisual;
}

void DesktopWindow::MakeNativeAgain(GdkWindow* above, bool focused)
{
    // A hidden window is mapped later as any other.
    if (m_shown) {
        if (m_mapBelow)
            g_object_unref(m_mapBelow);
        m_mapBelow = above ? GDK_WINDOW(g_object_ref(above)) : nullptr;
        gtk_window_set_focus_on_map(GTK_WINDOW(m_window), focused);
    }
    UpdateVisual();
}

gboolean DesktopWindow::OnUnmap(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    (void)widget, (void)event;
    static_cast<DesktopWindow*>(data)->m_mapped = false;
    return FALSE;
}

gboolean DesktopWindow::OnMap(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    (void)event;
    auto* self = static_cast<DesktopWindow*>(data);
    self->m_mapped = true;
    // The window manager places a window as it maps it: a move asked for before is given its time from now.
    if (self->m_movePending)
        self->m_moveRequestedAt = CurrentClock().MonotonicMicros();
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), TRUE);
    if (GdkWindow* sibling = std::exchange(self->m_mapBelow, nullptr)) {
        // The sibling, another program's window, may be gone by now.
        GdkDisplay* display = gtk_widget_get_display(widget);
        gdk_x11_display_error_trap_push(display);
        gdk_window_restack(gtk_widget_get_window(widget), sibling, FALSE);
        gdk_x11_display_error_trap_pop_ignored(display);
        g_object_unref(sibling);
    }
    return FALSE;
}

bool DesktopWindow::WantsAlpha() const
{
    return !m_opaque && m_backend.CanBlend() && gdk_screen_get_rgba_visual(gtk_widget_get_screen(m_window)) != nullptr;
}

void DesktopWindow::UpdateVisual()
{
    bool alpha = WantsAlpha();
    bool realized = gtk_widget_get_realized(m_window);
    gtk_widget_set_app_paintable(m_window, !m_opaque);
    // A translucent window is painted by one copy of the frame, which needs no buffer in between; GTK's
    // buffer is an X shared-memory pixmap, made and waited for anew at every repaint.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(m_window, m_opaque);
    gtk_widget_set_double_buffered(m_area, m_opaque);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (realized && alpha == m_alphaVisual)
        return;
    GdkScreen* screen = gtk_widget_get_screen(m_window);
    bool wasShown = m_shown;
    // The visual of an X window is fixed when it is made: a change needs a new native window.
    if (realized) {
        gtk_widget_hide(m_window);
        gtk_widget_unrealize(m_window);
        m_mapped = false;
    }
    gtk_widget_set_visual(m_window, alpha ? gdk_screen_get_rgba_visual(screen) : gdk_screen_get_system_visual(screen));
    m_alphaVisual = alpha;
    if (realized && wasShown) {
        // The new window goes where the old one was, not where the window manager would place a new one.
        m_placed = false;
        ApplyGeometry();
        gtk_widget_show_all(m_window);
    }
}

void DesktopWindow::SetMovable(bool movable)
{
    m_movable = movable;
    ApplyFunctions();
}

void DesktopWindow::SetSkipTaskbar(bool skip)
{
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_window), skip);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(m_window), skip);
}

bool DesktopWindow::BeginMove(int screenX, int screenY)
{
    if (!m_shown)
        return false;
    int button = 1;
    double pressX = screenX - m_left;
    double pressY = screenY - m_top + m_strip;
    if (GdkEvent* current = gtk_get_current_event()) {
        gdouble rootX = 0;
        gdouble rootY = 0;
        if (gdk_event_get_root_coords(current, &rootX, &rootY)) {
            screenX = static_cast<int>(std::floor(rootX));
            screenY = static_cast<int>(std::floor(rootY));
        }
        gdouble x = 0;
        gdouble y = 0;
        if (gdk_event_get_coords(current, &x, &y)) {
            pressX = x;
            pressY = y;
        }
        guint pressed = 0;
        if (gdk_event_get_button(current, &pressed))
            button = static_cast<int>(pressed);
        gdk_event_free(current);
    }
    m_moveArmed = true;
    m_moveButton = button;
    m_movePressX = pressX;
    m_movePressY = pressY;
    m_movePressRootX = screenX;
    m_movePressRootY = screenY;
    return true;
}

void DesktopWindow::StartArmedMove(guint32 time)
{
    m_moveArmed = false;
    // The window manager (or GDK's own emulation without one) takes the pointer until the button is
    // released; the release never reaches the window. The move starts from the press, so the window
    // catches up with the distance the pointer has already travelled.
    m_leftDown = false;
    m_movePending = false;
    gtk_window_begin_move_drag(GTK_WINDOW(m_window), m_moveButton, m_movePressRootX, m_movePressRootY, time);
}

// ---- Painting ----

int DesktopWindow::DeviceScale() const
{
    return std::max(gtk_widget_get_scale_factor(m_window), 1);
}

void DesktopWindow::Present(const PaintedFrame& frame)
{
    // A frame of another size may come in the memory of the one it replaces.
    int width = frame.surface ? cairo_image_surface_get_width(frame.surface) : 0;
    int height = frame.surface ? cairo_image_surface_get_height(frame.surface) : 0;
    if (frame.surface != m_frame || width != m_frameWidth || height != m_frameHeight) {
        if (frame.surface != m_frame) {
            if (m_frame)
                cairo_surface_destroy(m_frame);
            m_frame = frame.surface ? cairo_surface_reference(frame.surface) : nullptr;
        }
        m_frameWidth = width;
        m_frameHeight = height;
        m_scale = m_frame ? ScaleOf(m_frame) : 1;
        m_presented.clear();
        DropServerFrame();
    }
    // From here on, in the frame's device pixels.
    GdkRectangle changed;
    if (!TakeChangedArea(ToDevicePixels(frame.painted, m_scale), changed))
        return;
    if (ShowDirectly(changed))
        return;
    // Sent with the repaint that shows it, in the same write to the X server: each write wakes the server,
    // which then often takes the processor from the program before it has finished.
    if (m_uploadPending)
        gdk_rectangle_union(&m_pendingUpload, &changed, &m_pendingUpload);
    else
        m_pendingUpload = changed;
    m_uploadPending = true;
    const FrameArea redraw = CoveringWindowPixels({changed.x, changed.y, changed.width, changed.height}, m_scale);
    gtk_widget_queue_draw_area(m_area, redraw.x, redraw.y, redraw.width, redraw.height);
}

void DesktopWindow::OnScaleChanged(GObject* object, GParamSpec* spec, gpointer data)
{
    (void)object, (void)spec;
    // Painted again, at the new scale, at the end of the batch.
    static_cast<DesktopWindow*>(data)->m_owner.Invalidate();
}

bool DesktopWindow::TakeChangedArea(const FrameArea& painted, GdkRectangle& changed)
{
    // The framework paints the rectangles it was asked to; a countdown changes a few digits of them. Only
    // the rectangle that differs from the frame shown last goes to the X server. All in device pixels.
    int w = m_frame ? cairo_image_surface_get_width(m_frame) : 0;
    int h = m_frame ? cairo_image_surface_get_height(m_frame) : 0;
    if (w <= 0 || h <= 0) {
        changed = {0, 0, std::max(w, 1), std::max(h, 1)};
        return true;
    }
    cairo_surface_flush(m_frame);
    int stride = cairo_image_surface_get_stride(m_frame);
    const unsigned char* data = cairo_image_surface_get_data(m_frame);
    size_t rowBytes = static_cast<size_t>(w) * 4;
    if (m_presented.size() != rowBytes * static_cast<size_t>(h)) {
        // The first frame of this size: all of it is shown.
        m_presented.resize(rowBytes * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(m_presented.data() + static_cast<size_t>(y) * rowBytes,
                data + static_cast<ptrdiff_t>(y) * stride, rowBytes);
        changed = {0, 0, w, h};
        return true;
    }
    const FrameArea area = TakeFrameDifference(
        {data, stride, m_presented.data(), static_cast<int>(rowBytes)}, painted.Intersected({0, 0, w, h}));
    if (area.Empty())
        return false;
    changed = {area.x, area.y, area.width, area.height};
    return true;
}

bool DesktopWindow::ShowDirectly(const GdkRectangle& changed)
{
    // A change of a window whose frame is on the X server already is copied onto the window there, without
    // a GTK paint: GTK would run much more code than the copy, every second of a countdown, and for an
    // opaque window draw its themed background under the frame first. The copy shows the same unless the
    // frame lets that background through, which then waits for GTK's paint.
    if (!m_serverFrame || m_uploadPending || m_serverFrameOpaqueCopy != ShowsOpaqueCopy()
        || (m_opaque && !AreaOpaque(m_frame, changed)))
        return false;
    GdkWindow* areaWindow = gtk_widget_get_window(m_area);
    GdkWindow* toplevel = gtk_widget_get_window(m_window);
    if (!areaWindow || areaWindow != m_serverFrameWindow || !toplevel || !gdk_window_is_viewable(areaWindow)
        || !GDK_IS_X11_WINDOW(toplevel))
        return false;
    int x = 0;
    int y = 0;
    if (areaWindow != toplevel) {
        if (gdk_window_get_parent(areaWindow) != toplevel || gdk_window_has_native(areaWindow))
            return false;
        gdk_window_get_position(areaWindow, &x, &y);
        x *= m_scale;
        y *= m_scale;
    }
    // A plain copy between drawables of one depth, in device pixels; the frame of the other depth (never
    // made for the window's own visual) goes through GTK's paint.
    if (cairo_surface_get_type(m_serverFrame) != CAIRO_SURFACE_TYPE_XLIB
        || cairo_xlib_surface_get_depth(m_serverFrame) != gdk_visual_get_depth(gdk_window_get_visual(toplevel)))
        return false;
    Upload(changed);
    if (!m_serverFrame)
        return false;
    cairo_surface_flush(m_serverFrame);
    Display* display = GDK_WINDOW_XDISPLAY(toplevel);
    XID xid = GDK_WINDOW_XID(toplevel);
    // Sent with the rest of the batch's requests when it ends. Without graphics exposures: the copy's source
    // is never obscured, and the server would otherwise answer every copy with an event.
    XGCValues values {};
    values.graphics_exposures = False;
    IgnoringErrorsOfGoneWindow gone(toplevel);
    GC gc = XCreateGC(display, xid, GCGraphicsExposures, &values);
    XCopyArea(display, cairo_xlib_surface_get_drawable(m_serverFrame), xid, gc, changed.x, changed.y,
        static_cast<unsigned>(changed.width), static_cast<unsigned>(changed.height), x + changed.x, y + changed.y);
    XFreeGC(display, gc);
    return true;
}

void DesktopWindow::DropServerFrame()
{
    m_uploadPending = false;
    if (m_serverFrame)
        cairo_surface_destroy(m_serverFrame);
    m_serverFrame = nullptr;
    m_serverFrameWindow = nullptr;
}

void DesktopWindow::Upload(const GdkRectangle& area)
{
    if (m_serverFrameOpaqueCopy != ShowsOpaqueCopy()) {
        // Made for the other way of showing the frame: made again at the next paint.
        DropServerFrame();
        return;
    }
    cairo_surface_t* source = m_frame;
    if (m_serverFrameOpaqueCopy) {
        CopyOpaque(m_frame, m_opaqueFrame, area);
        source = m_opaqueFrame;
    }
    cairo_surface_flush(source);
    if (!PutPixels(source, m_serverFrame, area)) {
        cairo_t* cr = cairo_create(m_serverFrame);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, source, 0, 0);
        // Both surfaces scale alike: the rectangle is given in window pixels.
        double scale = m_scale;
        cairo_rectangle(cr, area.x / scale, area.y / scale, area.width / scale, area.height / scale);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
}

gboolean DesktopWindow::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    auto* self = static_cast<DesktopWindow*>(data);
    if (!self->m_frame)
        return FALSE;
    // The frame is kept on the X server and brought up to date there as it changes; painting the window
    // from it sends nothing more.
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gdk_window_get_scale_factor(gdkWindow) != self->m_scale) {
        // Painted for another scale than the window's: shown scaled until the frame for this one comes.
        self->DropServerFrame();
        cairo_set_source_surface(cr, self->m_frame, 0, 0);
        cairo_paint(cr);
        return TRUE;
    }
    if (!self->m_serverFrame || self->m_serverFrameWindow != gdkWindow
        || self->m_serverFrameOpaqueCopy != self->ShowsOpaqueCopy()) {
        self->DropServerFrame();
        int w = cairo_image_surface_get_width(self->m_frame);
        int h = cairo_image_surface_get_height(self->m_frame);
        // Of the same format as what is sent to it, so that cairo sends the pixels as they are, and of the
        // same device size and scale.
        bool copy = self->ShowsOpaqueCopy();
        self->m_serverFrame = gdk_window_create_similar_surface(
            gdkWindow, copy ? CAIRO_CONTENT_COLOR : CAIRO_CONTENT_COLOR_ALPHA, w / self->m_scale, h / self->m_scale);
        self->m_serverFrameWindow = gdkWindow;
        self->m_serverFrameOpaqueCopy = copy;
        self->Upload({0, 0, w, h});
    } else if (self->m_uploadPending) {
        self->Upload(self->m_pendingUpload);
    }
    self->m_uploadPending = false;
    // Over the window's own background, which GTK has drawn, unless translucent.
    if (!self->m_opaque)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, self->m_serverFrame, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// ---- Input ----

void DesktopWindow::SendMouse(MouseEvent::Kind kind, double x, double y, guint state, MouseButton button)
{
    MouseEvent event;
    event.kind = kind;
    event.x = static_cast<int>(std::floor(x));
    event.y = static_cast<int>(std::floor(y)) - m_strip;
    event.button = button;
    event.modifiers = ModifiersOf(state);
    Internal(m_owner).HandleMouse(event);
}

gboolean DesktopWindow::OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    // A double click also arrives as a second plain press; the extra event adds nothing.
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;
    if (event->button == GDK_BUTTON_PRIMARY) {
        self->m_leftDown = true;
        self->SendMouse(MouseEvent::Kind::Down, event->x, event->y, event->state, MouseButton::Left);
    } else if (event->button == GDK_BUTTON_SECONDARY) {
        self->SendMouse(MouseEvent::Kind::Down, event->x, event->y, event->state, MouseButton::Right);
    }
    return TRUE;
}

gboolean DesktopWindow::OnButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    self->m_moveArmed = false;
    if (event->button == GDK_BUTTON_PRIMARY && self->m_leftDown) {
        self->m_leftDown = false;
        self->SendMouse(MouseEvent::Kind::Up, event->x, event->y, event->state, MouseButton::Left);
    }
    return TRUE;
}

gboolean DesktopWindow::OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    if (self->m_moveArmed && (event->state & (GDK_BUTTON1_MASK << (self->m_moveButton - 1))) == 0) {
        self->m_moveArmed = false;
    } else if (self->m_moveArmed) {
        if (gtk_drag_check_threshold(self->m_area, static_cast<gint>(self->m_movePressX),
                static_cast<gint>(self->m_movePressY), static_cast<gint>(event->x), static_cast<gint>(event->y))) {
            self->StartArmedMove(event->time);
            return TRUE;
        }
    }
    bool dragging = self->m_leftDown && (event->state & GDK_BUTTON1_MASK) != 0;
    self->SendMouse(dragging ? MouseEvent::Kind::Drag : MouseEvent::Kind::Move, event->x, event->y, event->state);
    return TRUE;
}

gboolean DesktopWindow::OnCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    if (event->type == GDK_ENTER_NOTIFY) {
        bool dragging = self->m_leftDown && (event->state & GDK_BUTTON1_MASK) != 0;
        self->SendMouse(dragging ? MouseEvent::Kind::Drag : MouseEvent::Kind::Move, event->x, event->y, event->state);
    } else {
        self->SendMouse(MouseEvent::Kind::Leave, event->x, event->y, event->state);
    }
    return TRUE;
}

gboolean DesktopWindow::OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    MouseEvent wheel;
    wheel.kind = MouseEvent::Kind::Wheel;
    wheel.x = static_cast<int>(std::floor(event->x));
    wheel.y = static_cast<int>(std::floor(event->y)) - self->m_strip;
    wheel.modifiers = ModifiersOf(event->state);
    switch (event->direction) {
    case GDK_SCROLL_UP:
        wheel.deltaY = -1;
        break;
    case GDK_SCROLL_DOWN:
        wheel.deltaY = 1;
        break;
    case GDK_SCROLL_LEFT:
        wheel.deltaX = -1;
        break;
    case GDK_SCROLL_RIGHT:
        wheel.deltaX = 1;
        break;
    case GDK_SCROLL_SMOOTH: {
        GdkDevice* source = gdk_event_get_source_device(reinterpret_cast<GdkEvent*>(event));
        GdkInputSource kind = source ? gdk_device_get_source(source) : GDK_SOURCE_MOUSE;
        bool precise = kind == GDK_SOURCE_TOUCHPAD || kind == GDK_SOURCE_TRACKPOINT;
        if (precise) {
            // Touchpad movement in pixels; what is below one pixel waits for the next event.
            wheel.deltaY = self->m_preciseScroll.Add(event->delta_y * kPixelsPerScrollUnit);
            wheel.deltaX = static_cast<int>(std::trunc(event->delta_x * kPixelsPerScrollUnit));
            wheel.precise = true;
            if (wheel.deltaX == 0 && wheel.deltaY == 0)
                return TRUE;
        } else {
            // A wheel that reports smooth deltas still turns in notches of one unit (high-resolution
            // wheels in fractions of one): a notch is reported as 1.
            wheel.deltaY = self->m_notchScroll.Add(event->delta_y);
            wheel.deltaX = static_cast<int>(std::lround(event->delta_x));
            if (wheel.deltaX == 0 && wheel.deltaY == 0)
                return TRUE;
        }
        break;
    }
    default:
        return TRUE;
    }
    Internal(self->m_owner).HandleMouse(wheel);
    return TRUE;
}

gboolean DesktopWindow::OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    KeyEvent key;
    if (!TranslateKeyEvent(*event, key))
        return FALSE;
    Internal(self->m_owner).HandleKey(key);
    return TRUE;
}

gboolean DesktopWindow::OnFocus(GtkWidget* widget, GdkEventFocus* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    if (!event->in && self->m_backend.PopUpOpen())
        return FALSE;
    CompositorChange& change = self->m_backend.CompositorChanges();
    if (change.HoldsFocus()) {
        change.NoteFocusChange();
        return FALSE;
    }
    Internal(self->m_owner).HandleActivation(event->in != 0);
    return FALSE;
}

gboolean DesktopWindow::OnDelete(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    (void)widget, (void)event;
    Internal(static_cast<DesktopWindow*>(data)->m_owner).HandleCloseRequest();
    return TRUE;
}

gboolean DesktopWindow::OnDestroyedOutside(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    (void)widget, (void)event;
    auto* self = static_cast<DesktopWindow*>(data);
    // GDK has already marked the native window destroyed. Left to GTK, the widget would be destroyed under
    // the framework window that owns it; kept, it goes with that window as any other, and a window closed
    // from outside is closed as through its close button.
    self->ForgetNativeWindow();
    Internal(self->m_owner).HandleCloseRequest();
    return TRUE;
}

void DesktopWindow::ForgetNativeWindow()
{
    // What GTK does to a widget it destroys, without destroying it: hidden, so that a later show maps it
    // again, and unrealized, so that it then gets a native window of its own.
    gtk_widget_hide(m_window);
    gtk_widget_unrealize(m_window);
    m_shown = false;
    m_mapped = false;
    m_leftDown = false;
    m_moveArmed = false;
    m_movePending = false;
    m_placed = false;
    // The copy of the frame was made for the window that is gone, and the next window of this widget may
    // come at the same address.
    DropServerFrame();
    m_presented.clear();
    m_iconWindow = 0;
    m_iconWindowEvents.reset();
    if (m_mapBelow)
        g_object_unref(std::exchange(m_mapBelow, nullptr));
}

gboolean DesktopWindow::OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data)
{
    (void)widget;
    auto* self = static_cast<DesktopWindow*>(data);
    // While the window manager takes a window into its frame, the window's place read back can be that of
    // a frame not yet placed (the screen's corner): nothing before the map is the user's doing.
    if (!self->m_mapped)
        return FALSE;
    int x = event->x;
    int y = event->y;
    self->m_placed = true;
    self->m_placedX = x;
    self->m_placedY = y;
    if (self->m_movePending) {
        bool settled = x == self->m_moveTargetX && y == self->m_moveTargetY;
        bool stale = CurrentClock().MonotonicMicros() - self->m_moveRequestedAt < kMoveSettleMicros;
        if (!settled && stale)
            return FALSE;
        self->m_movePending = false;
    }
    int left = x;
    int top = y + self->m_strip;
    self->m_left = left;
    self->m_top = top;
    Window& owner = self->m_owner;
    if (owner.IsOpen() && (owner.Left() != left || owner.Top() != top))
        Internal(owner).HandleMovedByUser(left, top);
    return FALSE;
}

void DesktopWindow::OnRealize(GtkWidget* widget, gpointer data)
{
    auto* self = static_cast<DesktopWindow*>(data);
    if (widget == self->m_window)
        self->m_backend.NoteNativeWindow(GDK_WINDOW_XID(gtk_widget_get_window(widget)));
    self->ApplyFunctions();
    self->ApplyCursor();
    // GTK has just set the window's icons from its own (empty) list.
    if (widget == self->m_window)
        self->ApplyIcon();
}

void DesktopWindow::ApplyCursor()
{
    if (GdkWindow* gdkWindow = gtk_widget_get_window(m_area))
        gdk_window_set_cursor(gdkWindow, m_backend.CurrentCursor());
}

void DesktopWindow::ApplyIcon()
{
    // One property change of one size: gtk_window_set_icon also makes an icon pixmap and rewrites the
    // window manager hints, and the window manager reads all of it again at every change.
    GdkWindow* gdkWindow = gtk_widget_get_window(m_window);
    if (!gdkWindow)
        return;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    XID xid = GDK_WINDOW_XID(gdkWindow);
    Atom property = gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(gdkWindow), "_NET_WM_ICON");
    const std::vector<uint32_t>& icon = m_backend.Icon();
    // The first icon of a window goes out plainly: finding out what the window asks the server to report
    // takes a round trip, worth it only for a window whose icon changes again (a live tile, every 2 s).
    bool quiet = m_iconWindow == xid && !icon.empty();
    if (quiet && m_iconWindowEvents != gdk_window_get_events(gdkWindow)) {
        XWindowAttributes attributes;
        quiet = XGetWindowAttributes(display, xid, &attributes) != 0;
        if (quiet) {
            m_iconWindowMask = attributes.your_event_mask;
            m_iconWindowEvents = gdk_window_get_events(gdkWindow);
        }
    }
    if (icon.empty())
        XDeleteProperty(display, xid, property);
    else if (quiet)
        ReplaceIconPropertyQuietly(display, xid, property, icon, m_iconWindowMask);
    else
        ReplaceIconProperty(display, xid, property, icon);
    if (m_iconWindow != xid) {
        m_iconWindow = xid;
        // Not yet known: asked for at the next change.
        m_iconWindowEvents.reset();
    }
}

} // namespace fw
