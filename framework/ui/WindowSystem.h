#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/FrameArea.h"
#include "framework/ui/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Frames are cairo image surfaces; only the backends that present them need cairo itself.
using cairo_surface_t = struct _cairo_surface;

namespace fw {

class MenuItem;
class Window;

// One screen: its bounds and the area left for windows (without panels and docks), in screen pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int availableLeft = 0;
    int availableTop = 0;
    int availableWidth = 0;
    int availableHeight = 0;
};

enum class CursorShape { Arrow, PointingHand };

// How the native window is framed. FrameworkStrip: no decorations from the desktop; the framework draws a
// title strip with close and minimise buttons above the content area (the frame's top rows).
enum class WindowDecoration { System, FrameworkStrip, None };

// A frame painted by the framework: the window's content plus, for FrameworkStrip windows, the strip above
// it. The surface is ARGB32; row `stripHeight` is content row 0. Only `painted` was drawn since the
// previous frame of the same surface; the rest of the surface is unchanged.
struct PaintedFrame {
    cairo_surface_t* surface = nullptr;
    int stripHeight = 0;
    FrameArea painted;
};

// The native side of one framework window, made by the window system. The framework calls these; the
// native side reports input back through the Window's Handle* methods.
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    // The content area's place on the screen; a strip lies above `top`.
    virtual void SetContentRect(int left, int top, int width, int height) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDecoration(WindowDecoration decoration, int stripHeight) = 0;
    // Close, minimise and resize controls of System decorations.
    virtual void SetButtons(bool closable, bool minimizable, bool resizable) = 0;
    virtual void SetVisible(bool visible) = 0;
    // A modal window is tied to the window it was opened over (its owner, when there is one): the desktop
    // keeps it above that window, also when the owner floats above others, and minimises and restores the two
    // together. Not modal: tied to none.
    virtual void SetModal(bool modal, PlatformWindow* owner) = 0;
    // Raise and give the keyboard focus.
    virtual void BringToFront() = 0;
    virtual void Minimize() = 0;
    virtual void SetKeepAbove(bool keepAbove) = 0;
    // Non-opaque windows let the desktop show through transparent pixels (an RGBA window).
    virtual void SetOpaque(bool opaque) = 0;
    // A window that cannot be moved by the user (also not by its strip).
    virtual void SetMovable(bool movable) = 0;
    virtual void SetSkipTaskbar(bool skip) = 0;
    // Shows a newly painted frame.
    virtual void Present(const PaintedFrame& frame) = 0;
    // The user pressed on the background or strip of a movable window: an interactive move starts at that
    // screen point. Returns false when the platform leaves the move to the framework (which then follows
    // the drags of the press and sets the window's position).
    virtual bool BeginMove(int screenX, int screenY) = 0;
};

// The window system of the platform (its Windows).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual std::unique_ptr<PlatformWindow> CreatePlatformWindow(Window& owner) = 0;
    // At least one screen; the first is the main screen.
    virtual std::vector<ScreenArea> Screens() const = 0;
    virtual bool IsDarkMode() const = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    // The modifier keys held right now, not during the current event.
    virtual Modifiers AsyncModifiers() const = 0;
    // Shows a popup menu at a screen point and calls `done` once, with the chosen item (an entry of `menu`
    // or of one of its submenus) or Nil when the menu was dismissed. May call `done` before returning.
    virtual void PopUpMenu(
        const Ref<MenuItem>& menu, int screenX, int screenY, std::function<void(Ref<MenuItem> chosen)> done)
        = 0;
};

// The installed platform's window system; FW_ASSERTs that a platform is installed.
WindowSystem& CurrentWindowSystem();

} // namespace fw
