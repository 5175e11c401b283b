#pragma once

#include "framework/ui/Input.h"
#include "framework/ui/NativeObject.h"
#include "framework/ui/NativeWindowState.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowRegistry.h"

#include <string>
#include <vector>

// Frames are cairo image surfaces; only the backends that present them need cairo itself.
using cairo_surface_t = struct _cairo_surface;

namespace fw {

class InputRouter;
class MenuDispatch;
class PlatformWindow;
class RectControl;
class TitleStrip;

// The side of a window that only the framework, the backends and the test harness reach; program code
// never includes this header. A light handle: make one where it is needed, `Internal(window).PaintNow()`.
class WindowInternal {
public:
    explicit WindowInternal(Window& window)
        : m_window(window)
    {
    }

    // Runs the construction steps and opens the window (see Window). Raises what Layout or CreateControls
    // raise.
    void OpenWindow();
    bool IsClosing() const;

    // Input from the platform, in window coordinates.
    void HandleMouse(const MouseEvent& event);
    void HandleKey(const KeyEvent& event);
    void HandleActivation(bool active);
    // The user asked to close (close button of the desktop or of the title strip).
    void HandleCloseRequest();
    // The platform moved the window (the user dragged it).
    void HandleMovedByUser(int left, int top);
    bool IsBlockedByModal() const;
    // Raises the window and gives it the focus, restoring it if it was minimised.
    void BringToFront();

    // Runs the item's handler as if the user had chosen it: EnableMenuItems first; disabled items and
    // items without a handler do nothing. Returns whether a handler ran.
    bool ChooseMenuItem(const Ref<MenuItem>& item);
    // Raises EnableMenuItems on every open window showing this window's menu bar, this one last.
    void UpdateMenuItems();

    // Paints now if dirty (or `force`: all of it), and presents the frame.
    void PaintNow(bool force = false);
    // Only this rectangle of the content (window coordinates) needs painting again; what overlaps it,
    // the window's own Paint included, is painted again within it at the next paint.
    void InvalidateArea(int left, int top, int width, int height);
    bool NeedsPaint() const;
    // The last painted frame, or nullptr before the first paint; see PaintedFrame for its rows.
    cairo_surface_t* LastFrame() const;
    int StripHeight() const;
    // The texts drawn by the last paint: by the window's own Paint (control nullptr) or by a control.
    std::vector<std::string> LastTexts(const Control* control = nullptr) const;
    // Everything the last paint drew, in drawing order.
    const std::vector<std::string>& LastFrameTexts() const;

    // The control that takes a press at that point (topmost shown and enabled), or nullptr.
    RectControl* ControlAt(int x, int y) const;
    // The control the pointer is over at that point (topmost shown, enabled or not), or nullptr: the one
    // that gets MouseEnter and MouseExit.
    RectControl* PointedControlAt(int x, int y) const;
    // The control whose help tag shows at that point: the pointed control, else the nearest enclosing
    // control with a tag; nullptr when none has one.
    RectControl* HelpTagControlAt(int x, int y) const;
    RectControl* HoverControl() const;

    // The native window, and the native settings the handle's messages left.
    PlatformWindow* Platform() const;
    // Lets go of the native window without calling it again (the display is gone).
    void ReleasePlatform();
    NativeWindowState& Native() const;
    // The recorded native messages ("setLevel:3") since the last call.
    std::vector<std::string> TakeNativeMessages();
    // The control placed in the frame view (the title strip's canvas), or nullptr.
    Control* TitleControl() const;

    // For NativeObject.
    void ReceiveNativeMessage(const std::string& selector, const std::vector<NativeArg>& args);
    void NoteFrameViewSubview(Control* control);
    // For RectControl.
    void NoteFocus(RectControl* control);
    void ForgetControlState(Control* control);

    // The parts of the window, for one another.
    InputRouter& Input() const;
    TitleStrip& Strip() const;
    MenuDispatch& Menus() const;

private:
    Window& m_window;
};

inline WindowInternal Internal(Window& window)
{
    return WindowInternal(window);
}

} // namespace fw
