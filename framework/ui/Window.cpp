/*
 * Runs a window's life and its drawing. OpenInstance and OpenWindow register the window, create
 * its platform counterpart, lay it out, make its controls, then send the Open events and show it.
 * Close hides and retires it, and may quit the application. Geometry setters keep the platform
 * rectangle in step and apply every rectangle control's locks when the size changes. Invalidate
 * only marks the window dirty; PaintNow later renders the window, strip and controls into one
 * cairo image surface and hands it to the platform.
 */
#include "framework/ui/Window.h"

#include "framework/core/Assert.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Invoke.h"
#include "framework/core/Timer.h"
#include "framework/gfx/Graphics.h"
#include "framework/ui/Application.h"
#include "framework/ui/InputRouter.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/MouseCursor.h"
#include "framework/ui/NativeHandles.h"
#include "framework/ui/NativeWindowState.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Screen.h"
#include "framework/ui/TitleStrip.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/ui/WindowSystem.h"

#include <cairo.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace fw {

namespace {

// A class's name as written in the source ("Main", "WinHelp").
std::string Demangled(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer or null with a nonzero status; on failure the
    // mangled name is used instead.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // free on a null pointer does nothing, so the failure path needs no check of its own.
    std::free(demangled);
    return name;
}

} // namespace

Window::Window()
    : m_input(std::make_unique<InputRouter>(*this))
    , m_strip(std::make_unique<TitleStrip>(*this))
    , m_menus(std::make_unique<MenuDispatch>(*this))
    , m_native(std::make_unique<NativeWindowState>(*this))
    , m_backColor(RGB(255, 255, 255))
{
}

Window::~Window()
{
    // A handle exists only if Handle() was ever called, and only then is it detached.
    if (!m_handle.IsNil())
        DetachHandle(m_handle);
    if (m_frameSurface)
        cairo_surface_destroy(m_frameSurface);
    // Owned controls go first; member controls of the subclass are already gone.
    m_ownedControls.clear();
    WindowRegistry::Forget(*this);
}

// ---- Events with defaults ----

void Window::Event_Paint(Graphics& g)
{
    (void)g;
}

bool Window::Event_KeyDown(const std::string& key)
{
    (void)key;
    return false;
}

bool Window::Event_MouseDown(int x, int y)
{
    (void)x, (void)y;
    return false;
}

void Window::Event_MouseDrag(int x, int y)
{
    (void)x, (void)y;
}

void Window::Event_MouseUp(int x, int y)
{
    (void)x, (void)y;
}

// ---- Construction and lifetime ----

Window& Window::OpenInstance(const std::type_info& type, const std::function<std::unique_ptr<Window>()>& make)
{
    // This path opens at most one window of each dynamic type: an open one is returned rather than
    // made again.
    if (Window* open = WindowRegistry::Find(type))
        return *open;
    // Quitting closes every window; one made now (a window that reaches the timer window as it closes) would
    // live on after its like was closed and saved, and close again with a state the user never saw.
    if (Application* app = Application::Instance(); app && app->IsQuitting())
        throw NilObjectException("no " + Demangled(type) + " is open, and none is made while the application quits");
    // The registry takes the new window before it opens, so lookups during opening already find
    // it.
    Window& window = WindowRegistry::Adopt(make());
    window.OpenWindow();
    return window;
}

void Window::OpenWindow()
{
    FW_ASSERT(!m_opened, "window opened twice");
    WindowRegistry::Register(*this);
    WindowRegistry::Busy busy;
    // m_platform may come back null; every later use of it checks for that.
    m_platform = CurrentWindowSystem().CreatePlatformWindow(*this);
    try {
        // Layout runs first so that m_width and m_height hold the laid-out size the centring uses.
        Layout();
        if (!m_positionSet) {
            // Until the program places it, a window sits in the middle of the main screen's free area.
            if (Ref<ScreenInfo> s = Screen(0)) {
                // A free area 1440 wide starting at 0, with a window 400 wide, gives left 0 +
                // (1440 - 400) / 2 = 520.
                m_left = s->AvailableLeft() + (s->AvailableWidth() - m_width) / 2;
                m_top = s->AvailableTop() + (s->AvailableHeight() - m_height) / 2;
            }
        }
        CreateControls();
        AddMenuHandlers();
    } catch (...) {
        m_closed = true;
        WindowRegistry::Retire(*this);
        throw;
    }
    m_opened = true;
    // UpdatePlatformRect does nothing until m_opened is set, so the first content rectangle
    // reaches the platform here.
    if (m_platform) {
        m_platform->SetTitle(m_title);
        m_platform->SetSkipTaskbar(m_frame == 2);
        m_strip->UpdateDecoration();
        UpdatePlatformRect();
    }
    // The loop walks a copy, because an Open event may add controls; it stops as soon as one of
    // them closes the window.
    for (fw::Control* c : std::vector<fw::Control*>(m_controls)) {
        if (m_closed)
            break;
        Invoke([c] { c->Event_Open(); });
    }
    if (!m_closed)
        Invoke([this] { Event_Open(); });
    // A window laid out hidden is not shown until Show or SetVisible(true) is called.
    if (!m_closed && m_visible) {
        m_dirtyWhole = true;
        Show();
    }
}

void Window::Show()
{
    if (m_closed)
        return;
    m_visible = true;
    // Before opening, Show only records the wish; OpenWindow shows the window once it is ready.
    if (!m_opened)
        return;
    if (m_platform) {
        m_strip->UpdateDecoration();
        m_platform->SetVisible(true);
    }
    bool first = !m_shown;
    m_shown = true;
    BringToFront();
    Invalidate();
    // The first frame belongs to the opening sequence; later ones wait for the end of the dispatch.
    if (first)
        PaintNow(false);
}

void Window::BringToFront()
{
    WindowRegistry::BringToFront(*this);
    if (m_platform)
        m_platform->BringToFront();
}

void Window::ShowModal()
{
    if (m_closed)
        return;
    WindowRegistry::Busy busy;
    ++m_modalDepth;
    // The window it is opened over: the active one, else the frontmost one shown (an alarm may come up while
    // another application is active).
    Window* owner = WindowRegistry::Active();
    // The active window is not used as owner when it is this window itself, has never been shown,
    // or is hidden.
    if (!owner || owner == this || !owner->m_shown || !owner->m_visible) {
        owner = nullptr;
        for (Window* w : WindowRegistry::FrontToBack())
            if (w != this && w->m_shown && w->m_visible && !w->m_closed) {
                owner = w;
                break;
            }
    }
    WindowRegistry::BeginModal(*this);
    if (m_platform)
        m_platform->SetModal(true, owner ? owner->m_platform.get() : nullptr);
    Show();
    // RunNested keeps handling events until the condition holds, so ShowModal returns only after
    // this window has closed.
    EventLoop::Instance().RunNested([this] { return m_closed; });
    WindowRegistry::EndModal(*this);
    --m_modalDepth;
    if (m_platform && !m_closed)
        m_platform->SetModal(false, nullptr);
}

void Window::SetVisible(bool visible)
{
    if (!visible) {
        // Hiding deactivates the window's input if it was active, but the window stays open with
        // its controls.
        m_visible = false;
        if (m_platform)
            m_platform->SetVisible(false);
        if (WindowRegistry::Active() == this)
            m_input->HandleActivation(false);
        return;
    }
    Show();
}

void Window::Close()
{
    // m_closing stops a second Close reached from inside Event_Close.
    if (m_closed || m_closing)
        return;
    m_closing = true;
    WindowRegistry::Busy busy;
    m_input->LeaveControls();
    Invoke([this] { Event_Close(); });
    // The window counts as closed only after Event_Close has run, so the handler still sees an
    // open window.
    m_closed = true;
    // A closed window's timers stop with it, as if it had been destroyed at once.
    for (auto& entry : m_timers)
        entry.second->SetMode(0);
    m_input->Reset();
    if (m_platform)
        m_platform->SetVisible(false);
    bool wasActive = WindowRegistry::Active() == this;
    if (wasActive)
        WindowRegistry::SetActive(nullptr);
    WindowRegistry::Retire(*this);
    // The desktop hands the focus to the next window of the application.
    if (wasActive) {
        // The first window, front to back, that is open, visible and shown is brought forward; the
        // others are left alone.
        for (Window* w : WindowRegistry::FrontToBack()) {
            if (w->IsOpen() && w->m_visible && w->m_shown) {
                if (w->m_platform)
                    w->m_platform->BringToFront();
                break;
            }
        }
    }
    UpdateCursor();
    Application* app = Application::Instance();
    // With AutoQuit set, closing the last open window quits the application.
    if (app && app->AutoQuit() && WindowRegistry::OpenWindows().empty())
        app->Quit();
}

bool Window::IsActive() const
{
    return WindowRegistry::Active() == this;
}

std::string Window::ClassName() const
{
    return Demangled(typeid(*this));
}

// ---- Geometry ----

void Window::ApplyLayout(const WindowLayout& layout)
{
    SetWidth(layout.width);
    SetHeight(layout.height);
    SetMinWidth(layout.minWidth);
    SetMinHeight(layout.minHeight);
    SetMaxWidth(layout.maxWidth);
    SetMaxHeight(layout.maxHeight);
    SetFrame(layout.frame);
    if (layout.title)
        SetTitle(*layout.title);
    SetCloseButton(layout.closeButton);
    SetResizeable(layout.resizeable);
    SetMaximizeButton(layout.maximizeButton);
    SetMinimizeButton(layout.minimizeButton);
    SetFullScreenButton(layout.fullScreenButton);
    SetComposite(layout.composite);
    SetMacProcID(layout.macProcID);
    SetPlacement(layout.placement);
    // SetVisible(true) goes through Show, which before opening only records the flag.
    SetVisible(layout.visible);
    SetLiveResize(layout.liveResize);
    SetFullScreen(layout.fullScreen);
    SetHasBackColor(layout.hasBackColor);
    SetBackColor(layout.backColor);
    SetMenuBarVisible(layout.menuBarVisible);
}

void Window::SetLeft(int left)
{
    // Setting even the current value counts as placing the window, so OpenWindow will not centre
    // it.
    m_positionSet = true;
    if (left == m_left)
        return;
    m_left = left;
    UpdatePlatformRect();
}

void Window::SetTop(int top)
{
    m_positionSet = true;
    if (top == m_top)
        return;
    m_top = top;
    UpdatePlatformRect();
}

void Window::SetWidth(int width)
{
    // Negative sizes clamp to 0.
    if (width < 0)
        width = 0;
    if (width == m_width)
        return;
    int old = m_width;
    m_width = width;
    // The old size is passed on so that each control sees the difference.
    ApplySizeChange(old, m_height);
}

void Window::SetHeight(int height)
{
    if (height < 0)
        height = 0;
    if (height == m_height)
        return;
    int old = m_height;
    m_height = height;
    ApplySizeChange(m_width, old);
}

void Window::ApplySizeChange(int oldWidth, int oldHeight)
{
    // m_controls holds every control, nested ones included, so each rectangle control applies its
    // own locks: a width change from 300 to 350 gives every one a deltaWidth of 50.
    for (fw::Control* c : m_controls)
        if (auto* rc = dynamic_cast<RectControl*>(c))
            rc->ApplyLocks(m_width - oldWidth, m_height - oldHeight);
    UpdatePlatformRect();
    Invalidate();
}

void Window::UpdatePlatformRect()
{
    // Before opening, the geometry only sits in the fields; OpenWindow sends it once the window is
    // open.
    if (m_platform && m_opened)
        m_platform->SetContentRect(m_left, m_top, m_width, m_height);
}

// ---- Properties ----

void Window::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (m_platform && m_opened)
        m_platform->SetTitle(m_title);
}

void Window::SetBackColor(Color color)
{
    m_backColor = color;
    Invalidate();
}

void Window::SetHasBackColor(bool has)
{
    m_hasBackColor = has;
    Invalidate();
}

void Window::SetContentsChanged(bool changed)
{
    // Event_ContentsChanged fires only on an actual change, not on each call.
    if (changed == m_contentsChanged)
        return;
    m_contentsChanged = changed;
    Invoke([this] { Event_ContentsChanged(); });
}

Ref<fw::MenuBar> Window::MenuBar() const
{
    return m_menus->Bar();
}

void Window::SetMenuBar(Ref<fw::MenuBar> menuBar)
{
    m_menus->SetBar(std::move(menuBar));
}

NativeObject Window::Handle()
{
    // Made on first request and kept, so later calls answer the same handle, which compares equal
    // by operator==.
    if (m_handle.IsNil())
        m_handle = MakeWindowHandle(*this);
    return m_handle;
}

void Window::Invalidate(bool erase)
{
    (void)erase;
    // Any invalidation marks the whole window, and m_dirtyArea is left as it is.
    m_dirtyWhole = true;
}

// ---- Controls ----

void Window::AddControl(fw::Control& control, std::string name, fw::Control* parent)
{
    // A parent must belong to this window.
    FW_ASSERT(!parent || &parent->Window() == this, "a parent control of another window");
    control.Attach(*this, std::move(name), parent);
    // All controls go into one flat list in creation order; the parent links form the tree, and
    // this order is also the paint order.
    m_controls.push_back(&control);
    Invalidate();
}

fw::Control* Window::Control(const std::string& name) const
{
    for (fw::Control* c : m_controls)
        if (c->Name() == name)
            return c;
    return nullptr;
}

void Window::AddTimer(Timer& timer, std::string name)
{
    // A timer added under a name already in use replaces the earlier one.
    m_timers[std::move(name)] = &timer;
}

Timer* Window::FindTimer(const std::string& name) const
{
    auto it = m_timers.find(name);
    return it == m_timers.end() ? nullptr : it->second;
}

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    m_menus->AddHandler(itemName, std::move(handler));
}

void Window::AddIndexedMenuHandler(const std::string& itemName, std::function<bool(int index)> handler)
{
    m_menus->AddIndexedHandler(itemName, std::move(handler));
}

bool Window::HasMenuHandler(const std::string& itemName) const
{
    return m_menus->HasHandler(itemName);
}

void Window::ForEachInPaintOrder(const std::function<bool(RectControl&)>& enter) const
{
    // Each level walks a copy: a paint may add or remove controls.
    std::function<void(fw::Control*)> visit = [&](fw::Control* parent) {
        // Each level scans the whole list for the children of parent, so siblings are visited in
        // creation order.
        for (fw::Control* c : std::vector<fw::Control*>(m_controls)) {
            if (c->Parent() != parent)
                continue;
            auto* rc = dynamic_cast<RectControl*>(c);
            // A hidden control, or one the callback declines, is skipped with its whole subtree;
            // controls that are not rectangle controls are always entered.
            if (rc && (!rc->Visible() || !enter(*rc)))
                continue;
            visit(c);
        }
    };
    visit(nullptr);
}

RectControl* Window::TopmostAt(int x, int y, HitTest test) const
{
    // The topmost control is the last one in painting order that contains the point.
    RectControl* found = nullptr;
    ForEachInPaintOrder([&](RectControl& rc) {
        // For input, a disabled control and everything under it are skipped, so the point goes to
        // whatever lies below.
        if (test == HitTest::Input && !rc.Enabled())
            return false;
        // Later controls overwrite earlier ones, so a child painted over its parent wins.
        if (rc.Contains(x, y))
            found = &rc;
        return true;
    });
    return found;
}

// ---- Painting ----

void Window::PaintNow(bool force)
{
    if (!m_opened || m_closed || !m_visible || !m_shown)
        return;
    // When nothing is dirty and no repaint is forced, there is nothing to do.
    if (!Internal(*this).NeedsPaint() && !force)
        return;
    WindowRegistry::Busy busy;
    int strip = m_strip->Height();
    // The frame is never smaller than 1 by 1, even for a window sized 0.
    int width = std::max(m_width, 1);
    int height = std::max(m_height + strip, 1);
    bool whole = force || m_dirtyWhole;
    // A 400 by 300 window with a 22-row strip on a scale-2 device gets an 800 by 644 surface.
    int scale = m_platform ? std::max(m_platform->DeviceScale(), 1) : 1;
    if (!m_frameSurface || cairo_image_surface_get_width(m_frameSurface) != width * scale
        || cairo_image_surface_get_height(m_frameSurface) != height * scale) {
        if (m_frameSurface)
            cairo_surface_destroy(m_frameSurface);
        // Drawn in window pixels, with every shape and text laid out at the device's resolution.
        m_frameSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
        cairo_surface_set_device_scale(m_frameSurface, scale, scale);
        // A new surface holds no earlier frame, so all of it must be painted.
        whole = true;
    }
    // A countdown changes one control a second: only the rectangle invalidated since the last paint is
    // painted again, by the window and by every control that overlaps it.
    const FrameArea frame {0, 0, width, height};
    const FrameArea area = whole
        ? frame
        : FrameArea {m_dirtyArea.x, m_dirtyArea.y + strip, m_dirtyArea.width, m_dirtyArea.height}.Intersected(frame);
    m_dirtyWhole = false;
    m_dirtyArea = {};
    if (area.Empty())
        return;
    // A full repaint forgets every control's texts; a partial one keeps those of the controls it
    // does not touch.
    if (whole)
        m_lastTexts.clear();
    {
        Graphics root(m_frameSurface, width, height);
        // The same origin as the root, drawing only inside the area.
        Graphics within = root.Clip(area.x, area.y, area.width, area.height).Clip(-area.x, -area.y, width, height);
        if (strip > 0 && area.y < strip) {
            within.ClearRect(0, 0, width, strip);
            m_strip->PaintBand(within, width);
        }
        Graphics content = within.Clip(0, strip, width, m_height);
        // Laid over a cleared area the back colour is only copied: one pass over the pixels, not two.
        if (m_hasBackColor) {
            content.SetForeColor(m_backColor);
            content.ReplaceRect(0, 0, width, m_height);
        } else {
            content.ClearRect(0, 0, width, m_height);
        }
        content.ResetState();
        auto& windowTexts = m_lastTexts[nullptr];
        windowTexts.clear();
        content.SetTextRecorder(&windowTexts);
        Invoke([&] { Event_Paint(content); });
        content.SetTextRecorder(nullptr);
        // The controls go over the window's own paint, and the strip buttons last so that nothing
        // covers them.
        PaintControls(within, area);
        if (strip > 0 && area.y < strip)
            m_strip->PaintButtons(within);
    }
    cairo_surface_flush(m_frameSurface);
    if (m_platform)
        m_platform->Present(PaintedFrame {m_frameSurface, strip, area});
}

void Window::PaintControls(Graphics& root, const FrameArea& area)
{
    int strip = m_strip->Height();
    // The frame's text list starts with the window's own texts and gains each control's texts in
    // paint order.
    m_frameTexts = m_lastTexts[nullptr];
    ForEachInPaintOrder([&](RectControl& rc) {
        // A control sized 0 in either direction neither paints nor adds any texts.
        if (rc.Width() > 0 && rc.Height() > 0) {
            auto& drawn = m_lastTexts[&rc];
            // A control outside the area keeps its pixels, and the texts they show.
            if (!FrameArea {rc.Left(), rc.Top() + strip, rc.Width(), rc.Height()}.Intersected(area).Empty()) {
                drawn.clear();
                Graphics g = root.Clip(rc.Left(), rc.Top() + strip, rc.Width(), rc.Height());
                g.ResetState();
                g.SetTextRecorder(&drawn);
                Invoke([&] { rc.PaintControl(g); });
                g.SetTextRecorder(nullptr);
            }
            // Texts kept from an earlier paint still count for controls that lie outside the area.
            m_frameTexts.insert(m_frameTexts.end(), drawn.begin(), drawn.end());
        }
        return true;
    });
}

} // namespace fw
