#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Color.h"
#include "framework/ui/Control.h"
#include "framework/ui/Input.h"
#include "framework/ui/NativeObject.h"
#include "framework/ui/WindowSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace fw {

class Graphics;
class MenuBar;
class MenuItem;
class RectControl;
class Timer;

// A top-level window. A program window subclasses it and supplies Layout (window values), CreateControls
// (adds its controls, sets their values and hooks their events) and, when it handles menu commands,
// AddMenuHandlers; it handles its own events by overriding the Event_ virtuals.
//
// Windows are made and reached through ImplicitInstance<W>(), which opens a new window in this order:
// Layout, CreateControls, AddMenuHandlers, each control's Open in creation order, the window's Open; then,
// when Visible, the window is shown and painted. After Close the object stays alive until the event being
// dispatched has finished (handlers may still be running on it); the next ImplicitInstance<W>() makes a
// new window.
//
// A window the program does not place (Left, Top) opens in the middle of the main screen's free area.
// While a window runs a modal loop (ShowModal), the other windows take no mouse or key input.
//
// Coordinates: Left and Top are the screen position of the content area, Width and Height its size. A
// window whose control has been made a subview of the frame view (the view-tree messages of Handle) gets a
// framework-drawn title strip of 22 px ABOVE its content: controls with a negative Top lie there.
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

    // Showing and closing. Show brings the window to the front, where it becomes the active window.
    void Show();
    // Shows the window and runs a nested event loop until it has closed.
    void ShowModal();
    // Raises Close, hides and forgets the window; with AutoQuit, the application quits when it was the last.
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
    Ref<fw::MenuBar> MenuBar() const { return m_menuBar; }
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
    template <class T> T& NewControl(std::string name, fw::Control* parent = nullptr)
    {
        auto owned = std::make_unique<T>();
        T& control = *owned;
        m_ownedControls.push_back(std::move(owned));
        AddControl(control, std::move(name), parent);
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

    // ---- For the framework, the backends and the test harness ----

    // Runs the construction steps and opens the window (see the class comment). Raises what Layout or
    // CreateControls raise.
    void OpenWindow();
    // Another window runs a modal loop: this one takes no mouse or key input meanwhile.
    bool IsBlockedByModal() const;
    // Input from the platform, in window coordinates.
    void HandleMouse(const MouseEvent& event);
    void HandleKey(const KeyEvent& event);
    void HandleActivation(bool active);
    // The user asked to close (close button of the desktop or of the title strip).
    void HandleCloseRequest();
    // The platform moved the window (the user dragged it).
    void HandleMovedByUser(int left, int top);
    // Runs the item's handler as if the user had chosen it: EnableMenuItems first; disabled items and
    // items without a handler do nothing. Returns whether a handler ran.
    bool ChooseMenuItem(const Ref<fw::MenuItem>& item);
    // Raises EnableMenuItems on every open window showing this window's menu bar, this one last.
    void UpdateMenuItems();
    // Opens the menu bar as a popup menu at a window point (right click, F10).
    void PopUpMenuBar(int x, int y);

    // Paints now if dirty (or `force`), and presents the frame.
    void PaintNow(bool force = false);
    bool NeedsPaint() const { return m_dirty; }
    // The last painted frame, or nullptr before the first paint; see PaintedFrame for its rows.
    cairo_surface_t* LastFrame() const { return m_frameSurface; }
    int StripHeight() const;
    // The texts drawn by the last paint: by the window's own Paint (control nullptr) or by a control.
    std::vector<std::string> LastTexts(const fw::Control* control = nullptr) const;
    // Everything the last paint drew, in drawing order.
    const std::vector<std::string>& LastFrameTexts() const { return m_frameTexts; }
    // The recorded native messages ("setLevel:3") since the last call.
    std::vector<std::string> TakeNativeMessages();
    // The native settings as the messages left them.
    bool IsMovableByBackground() const { return m_movableByBackground; }
    bool IsMovable() const { return m_movable; }
    bool IsOpaque() const { return m_opaque; }
    int Level() const { return m_level; }
    Integer StyleMask() const { return m_styleMask; }
    PlatformWindow* Platform() const { return m_platform.get(); }
    // The control that takes a press at that point (topmost shown and enabled), or nullptr.
    RectControl* ControlAt(int x, int y) const;
    // The control the pointer is over at that point (topmost shown, enabled or not), or nullptr: the one
    // that gets MouseEnter and MouseExit.
    RectControl* PointedControlAt(int x, int y) const;
    // The control whose help tag shows at that point: the pointed control, else the nearest enclosing
    // control with a tag; nullptr when none has one.
    RectControl* HelpTagControlAt(int x, int y) const;
    RectControl* HoverControl() const { return m_hover; }

    // Open windows, in creation order; and front to back.
    static std::vector<Window*> OpenWindows();
    static std::vector<Window*> WindowsFrontToBack();
    static Window* ActiveWindow();
    // Every open window of that exact class.
    template <class W> static W* Find()
    {
        for (Window* w : OpenWindows())
            if (typeid(*w) == typeid(W))
                return static_cast<W*>(w);
        return nullptr;
    }
    static Window* FindByClassName(const std::string& className);
    // Takes ownership of a new window (ImplicitInstance).
    static Window& Adopt(std::unique_ptr<Window> window);
    // Destroys closed windows once nothing of them can be on the stack any more.
    static void DestroyClosedWindows();
    // Paints every dirty window (the loop's after-dispatch step).
    static void PaintDirtyWindows();
    // Closes every window, front to back (quitting).
    static void CloseAll();
    // The window system has lost its display: every window lets go of its native side without calling it
    // again (it cannot answer any more) and goes on without one, as under a headless run.
    static void ForgetPlatformWindows();

    // For NativeObject.
    void ReceiveNativeMessage(const std::string& selector, const std::vector<NativeArg>& args);
    void NoteFrameViewSubview(fw::Control* control);
    // The control placed in the frame view (the title strip's canvas), or nullptr.
    fw::Control* TitleControl() const { return m_titleControl; }
    // For RectControl.
    void NoteFocus(RectControl* control) { m_focus = control; }
    void ForgetControlState(fw::Control* control);

private:
    struct MenuHandler {
        std::function<bool()> plain;
        std::function<bool(int)> indexed;
    };

    void ApplySizeChange(int oldWidth, int oldHeight);
    void UpdatePlatformRect();
    void UpdatePlatformDecoration();
    enum class HitTest { Input, Pointer };
    RectControl* TopmostAt(int x, int y, HitTest test) const;
    void SetHover(RectControl* control);
    void PaintControls(Graphics& root);
    void PaintStripButtons(Graphics& root);
    bool RunMenuItem(const Ref<fw::MenuItem>& item);
    int StripButtonAt(int x, int y) const;
    void BringToFront();

    std::unique_ptr<PlatformWindow> m_platform;
    NativeObject m_handle;
    bool m_opened = false;
    bool m_closed = false;
    bool m_closing = false;
    bool m_positionSet = false;
    bool m_visible = true;
    bool m_shown = false;
    bool m_dirty = true;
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
    Ref<fw::MenuBar> m_menuBar;

    std::vector<fw::Control*> m_controls;
    std::vector<std::unique_ptr<fw::Control>> m_ownedControls;
    std::map<std::string, Timer*> m_timers;
    std::map<std::string, MenuHandler> m_menuHandlers;
    RectControl* m_focus = nullptr;
    RectControl* m_hover = nullptr;
    RectControl* m_captured = nullptr;
    bool m_windowCaptured = false;
    bool m_moving = false;
    int m_moveAnchorX = 0;
    int m_moveAnchorY = 0;
    int m_moveStartLeft = 0;
    int m_moveStartTop = 0;
    int m_pressedStripButton = -1;

    // Native settings and the message record.
    std::vector<std::string> m_nativeLog;
    bool m_movableByBackground = false;
    bool m_movable = true;
    bool m_opaque = true;
    int m_level = 0;
    Integer m_styleMask = 263;
    fw::Control* m_titleControl = nullptr;

    cairo_surface_t* m_frameSurface = nullptr;
    std::map<const fw::Control*, std::vector<std::string>> m_lastTexts;
    std::vector<std::string> m_frameTexts;
};

// The open window of class W, or a new one (opened as the class comment of Window says).
template <class W> W& ImplicitInstance()
{
    if (W* open = Window::Find<W>())
        return *open;
    auto owned = std::make_unique<W>();
    W& window = *owned;
    Window::Adopt(std::move(owned));
    window.OpenWindow();
    return window;
}

} // namespace fw
