#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Color.h"
#include "framework/ui/Control.h"
#include "framework/ui/FrameArea.h"
#include "framework/ui/NativeObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

// Frames are cairo image surfaces, held here only by pointer.
using cairo_surface_t = struct _cairo_surface;

namespace fw {

class Graphics;
class InputRouter;
class MenuBar;
class MenuDispatch;
class MenuItem;
class NativeWindowState;
class PlatformWindow;
class RectControl;
class Timer;
class TitleStrip;

// A window's layout values, as its Layout applies them in one go, in this order. A title that is not given
// leaves the window's title alone (a window may set it before its menu bar).
struct WindowLayout {
    int width = 0;
    int height = 0;
    int minWidth = 64;
    int minHeight = 64;
    int maxWidth = 32000;
    int maxHeight = 32000;
    int frame = 0;
    std::optional<std::string> title = std::nullopt;
    bool closeButton = true;
    bool resizeable = false;
    bool maximizeButton = false;
    bool minimizeButton = false;
    bool fullScreenButton = false;
    bool composite = false;
    int macProcID = 0;
    int placement = 0;
    bool visible = true;
    bool liveResize = false;
    bool fullScreen = false;
    bool hasBackColor = false;
    Color backColor = RGB(255, 255, 255);
    bool menuBarVisible = true;
};

// A top-level window. A program window subclasses it and supplies Layout (window values), CreateControls
// (adds its controls, sets their values and hooks their events) and, when it handles menu commands,
// AddMenuHandlers; it handles its own events by overriding the Event_ virtuals.
//
// Windows are made and reached through ImplicitInstance<W>(), which opens a new window in this order:
// Layout, CreateControls, AddMenuHandlers, each control's Open in creation order, the window's Open; then,
// when Visible, the window is shown and painted. After Close the object stays alive until the event being
// dispatched has finished (handlers may still be running on it); the next ImplicitInstance<W>() makes a
// new window, except once the application quits: then a reference to a window that is not open raises
// NilObjectException, so that no window comes back while the others are being closed.
//
// A window the program does not place (Left, Top) opens in the middle of the main screen's free area.
// While a window runs a modal loop (ShowModal), the other windows take no mouse or key input.
//
// Coordinates: Left and Top are the screen position of the content area, Width and Height its size. A
// window whose control has been made a subview of the frame view (the view-tree messages of Handle) gets a
// framework-drawn title strip of 22 px ABOVE its content: controls with a negative Top lie there.
//
// The window's parts live in files of their own: the registry of windows (WindowRegistry), input routing
// (InputRouter), the title strip (TitleStrip), menu dispatch (MenuDispatch) and the native settings
// (NativeWindowState). What only the framework, the backends and the test harness reach is in
// WindowInternal.h.
class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Construction steps (see the class comment).
    virtual void Layout() { }
    virtual void CreateControls() { }
    virtual void AddMenuHandlers() { }

    // The window's events. True from KeyDown consumes the key; True from MouseDown takes the press (the
    // window's MouseDrag and MouseUp follow).
    virtual void Event_Open() { }
    virtual void Event_Close() { }
    virtual void Event_Paint(Graphics& g);
    virtual bool Event_KeyDown(const std::string& key);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_Activate() { }
    virtual void Event_Deactivate() { }
    // Raised before a menu opens or a shortcut is matched: the window brings its menu items up to date.
    virtual void Event_EnableMenuItems() { }
    // Raised when the ContentsChanged flag changes.
    virtual void Event_ContentsChanged() { }
    // The desktop switched between light and dark appearance (after the application's own event); the
    // window repaints next. Painting asks for the appearance anyway: this is for values the window keeps.
    virtual void Event_AppearanceChanged() { }

    // Showing and closing. Show brings the window to the front, where it becomes the active window.
    void Show();
    // Shows the window and runs a nested event loop until it has closed.
    void ShowModal();
    // Raises MouseExit on the controls under the pointer (it leaves them as the window goes), then Close;
    // hides and forgets the window; with AutoQuit, the application quits when it was the last.
    void Close();
    bool IsClosed() const { return m_closed; }
    bool IsOpen() const { return m_opened && !m_closed; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // The window has the keyboard focus (is the frontmost window of the application).
    bool IsActive() const;

    // Position and size of the content area. Setting the size moves and stretches the controls by their
    // locks; the Min/Max limits keep only the user from resizing, the program may set any size.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    int MinWidth() const { return m_minWidth; }
    int MinHeight() const { return m_minHeight; }
    int MaxWidth() const { return m_maxWidth; }
    int MaxHeight() const { return m_maxHeight; }
    void SetMinWidth(int value) { m_minWidth = value; }
    void SetMinHeight(int value) { m_minHeight = value; }
    void SetMaxWidth(int value) { m_maxWidth = value; }
    void SetMaxHeight(int value) { m_maxHeight = value; }

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title);

    // Sets every layout value of the table (Layout code).
    void ApplyLayout(const WindowLayout& layout);

    // The background: filled before the window's Paint when HasBackColor. A colour's transparency stays in
    // the painted frame (a non-opaque window shows the desktop through it).
    Color BackColor() const { return m_backColor; }
    void SetBackColor(Color color);
    bool HasBackColor() const { return m_hasBackColor; }
    void SetHasBackColor(bool has);

    // Window kind values of the layout. Frame 2 is an undecorated box; the other kinds are titled windows.
    int Frame() const { return m_frame; }
    void SetFrame(int frame) { m_frame = frame; }
    int Placement() const { return m_placement; }
    void SetPlacement(int placement) { m_placement = placement; }
    bool CloseButton() const { return m_closeButton; }
    void SetCloseButton(bool value) { m_closeButton = value; }
    bool MinimizeButton() const { return m_minimizeButton; }
    void SetMinimizeButton(bool value) { m_minimizeButton = value; }
    bool MaximizeButton() const { return m_maximizeButton; }
    void SetMaximizeButton(bool value) { m_maximizeButton = value; }
    bool FullScreenButton() const { return m_fullScreenButton; }
    void SetFullScreenButton(bool value) { m_fullScreenButton = value; }
    bool Resizeable() const { return m_resizeable; }
    void SetResizeable(bool value) { m_resizeable = value; }
    bool Composite() const { return m_composite; }
    void SetComposite(bool value) { m_composite = value; }
    int MacProcID() const { return m_macProcID; }
    void SetMacProcID(int value) { m_macProcID = value; }
    bool LiveResize() const { return m_liveResize; }
    void SetLiveResize(bool value) { m_liveResize = value; }
    bool FullScreen() const { return m_fullScreen; }
    void SetFullScreen(bool value) { m_fullScreen = value; }
    // The document-modified flag; setting a new value raises ContentsChanged.
    bool ContentsChanged() const { return m_contentsChanged; }
    void SetContentsChanged(bool changed);
    bool MenuBarVisible() const { return m_menuBarVisible; }
    void SetMenuBarVisible(bool value) { m_menuBarVisible = value; }

    // The menu bar shown for this window (Nil for none).
    Ref<fw::MenuBar> MenuBar() const;
    void SetMenuBar(Ref<fw::MenuBar> menuBar);

    // The native window: takes setAnimationBehavior:, setOpaque:, setLevel:, setStyleMask:, setMovable:,
    // setMovableByWindowBackground: and contentView. Every message except the view-tree ones is recorded.
    NativeObject Handle();

    // Asks for a repaint; the loop paints after the current event or timer batch.
    void Invalidate(bool erase = true);

    // Controls. AddControl registers a control the window holds as a member; NewControl makes one the
    // window owns. Either way the creation order is the order of these calls, a parent must have been added
    // before its children, and a later control lies above an earlier one.
    void AddControl(fw::Control& control, std::string name, fw::Control* parent = nullptr);
    template <class T> T& NewControl(const std::string& name, fw::Control* parent = nullptr)
    {
        auto owned = std::make_unique<T>();
        T& control = *owned;
        m_ownedControls.push_back(std::move(owned));
        AddControl(control, name, parent);
        return control;
    }
    // The control of that name, or nullptr.
    fw::Control* Control(const std::string& name) const;
    // Every control in creation order.
    const std::vector<fw::Control*>& Controls() const { return m_controls; }
    // Registers a timer the window owns (every one should be): it stops when the window closes, and tools
    // find it by name.
    void AddTimer(Timer& timer, std::string name);
    Timer* FindTimer(const std::string& name) const;
    RectControl* FocusControl() const { return m_focus; }

    // Menu commands: the handler bound to an item name runs when that item is chosen; an indexed item set
    // (items sharing one name) passes the chosen item's Index. True means handled.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
    void AddIndexedMenuHandler(const std::string& itemName, std::function<bool(int index)> handler);
    bool HasMenuHandler(const std::string& itemName) const;

    // The class name of the window ("Main"), by which tools find it.
    std::string ClassName() const;

private:
    friend class WindowInternal;
    template <class W> friend W& ImplicitInstance();

    // The open window of that exact class, or a new one from `make`, adopted and opened.
    static Window& OpenInstance(const std::type_info& type, const std::function<std::unique_ptr<Window>()>& make);
    void OpenWindow();
    void ApplySizeChange(int oldWidth, int oldHeight);
    void UpdatePlatformRect();
    void BringToFront();
    void PaintNow(bool force);
    void PaintControls(Graphics& root, const FrameArea& area);
    // Painting order: a depth-first walk in creation order, a parent before its children and a later
    // control above an earlier one. A hidden control is left out with everything inside it; `enter`
    // decides for each shown one whether the walk takes it and goes inside it.
    void ForEachInPaintOrder(const std::function<bool(RectControl&)>& enter) const;
    enum class HitTest { Input, Pointer };
    RectControl* TopmostAt(int x, int y, HitTest test) const;

    std::unique_ptr<PlatformWindow> m_platform;
    std::unique_ptr<InputRouter> m_input;
    std::unique_ptr<TitleStrip> m_strip;
    std::unique_ptr<MenuDispatch> m_menus;
    std::unique_ptr<NativeWindowState> m_native;
    NativeObject m_handle;
    bool m_opened = false;
    bool m_closed = false;
    bool m_closing = false;
    bool m_positionSet = false;
    bool m_visible = true;
    bool m_shown = false;
    // What to paint at the next paint: the whole frame, or m_dirtyArea (content coordinates); nothing when
    // neither is set.
    bool m_dirtyWhole = true;
    FrameArea m_dirtyArea;
    int m_modalDepth = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 300;
    int m_height = 200;
    int m_minWidth = 64;
    int m_minHeight = 64;
    int m_maxWidth = 32000;
    int m_maxHeight = 32000;
    std::string m_title;
    Color m_backColor;
    bool m_hasBackColor = false;
    int m_frame = 0;
    int m_placement = 0;
    bool m_closeButton = true;
    bool m_minimizeButton = true;
    bool m_maximizeButton = false;
    bool m_fullScreenButton = false;
    bool m_resizeable = false;
    bool m_composite = false;
    int m_macProcID = 0;
    bool m_liveResize = false;
    bool m_fullScreen = false;
    bool m_menuBarVisible = true;
    bool m_contentsChanged = false;

    std::vector<fw::Control*> m_controls;
    std::vector<std::unique_ptr<fw::Control>> m_ownedControls;
    std::map<std::string, Timer*> m_timers;
    RectControl* m_focus = nullptr;

    cairo_surface_t* m_frameSurface = nullptr;
    std::map<const fw::Control*, std::vector<std::string>> m_lastTexts;
    std::vector<std::string> m_frameTexts;
};

// The open window of class W, or a new one (opened as the class comment of Window says).
template <class W> W& ImplicitInstance()
{
    return static_cast<W&>(
        Window::OpenInstance(typeid(W), [] { return std::unique_ptr<Window>(std::make_unique<W>()); }));
}

} // namespace fw
