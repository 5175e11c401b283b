#include "framework/ui/Window.h"

#include "framework/core/Assert.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Invoke.h"
#include "framework/core/Timer.h"
#include "framework/gfx/Graphics.h"
#include "framework/ui/Application.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/MouseCursor.h"
#include "framework/ui/NativeHandles.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Screen.h"

#include <cairo.h>
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fw {

namespace {

constexpr int kStripHeight = 22;
// The strip's buttons: circles of this diameter, their left edges at these x, centred on the strip.
constexpr int kStripButtonSize = 12;
constexpr int kCloseButtonX = 8;
constexpr int kMinimizeButtonX = 28;
constexpr Integer kStyleClosable = 2;
constexpr Integer kStyleMiniaturizable = 4;

std::vector<std::unique_ptr<Window>>& Owned()
{
    static std::vector<std::unique_ptr<Window>> owned;
    return owned;
}

// Open windows in creation order, and the same windows front to back.
std::vector<Window*>& OpenList()
{
    static std::vector<Window*> list;
    return list;
}

std::vector<Window*>& ZOrder()
{
    static std::vector<Window*> list;
    return list;
}

std::vector<std::unique_ptr<Window>>& Graveyard()
{
    static std::vector<std::unique_ptr<Window>> list;
    return list;
}

Window* g_active = nullptr;

// Windows running a modal loop, innermost last. While one runs, the other windows take no input.
std::vector<Window*> g_modal;

// Counts framework frames that may have window objects below them on the stack: event dispatch, modal
// loops and popups. Closed windows are destroyed only when it is zero.
int g_busy = 0;

struct Busy {
    Busy() { ++g_busy; }
    ~Busy() { --g_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void Remove(std::vector<Window*>& list, Window* w)
{
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

template <class F> bool CallProgram(F&& f)
{
    return Invoke(std::function<void()>(std::forward<F>(f)));
}

std::vector<RectControl*> Chain(RectControl* control)
{
    std::vector<RectControl*> chain;
    for (Control* c = control; c; c = c->Parent())
        if (auto* rc = dynamic_cast<RectControl*>(c))
            chain.push_back(rc);
    return chain; // deepest first
}

bool IsIn(const std::vector<RectControl*>& list, RectControl* c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The key of a shortcut such as "Cmd+S": "s". Empty for no shortcut.
std::string ShortcutKey(const std::string& shortcut)
{
    const std::string prefix = "Cmd+";
    if (shortcut.rfind(prefix, 0) != 0 || shortcut.size() == prefix.size())
        return "";
    return Lowercase(shortcut.substr(prefix.size()));
}

Ref<MenuItem> FindShortcut(const MenuItem& menu, const std::string& key)
{
    for (int i = 0; i < menu.Count(); ++i) {
        Ref<MenuItem> item = menu.Item(i);
        if (!item->Visible())
            continue;
        if (!item->IsSeparator() && ShortcutKey(item->KeyboardShortcut()) == key)
            return item;
        if (Ref<MenuItem> found = FindShortcut(*item, key))
            return found;
    }
    return nullptr;
}

void AutoEnable(MenuItem& menu)
{
    for (int i = 0; i < menu.Count(); ++i) {
        Ref<MenuItem> item = menu.Item(i);
        if (item->AutoEnable())
            item->SetEnabled(true);
        AutoEnable(*item);
    }
}

} // namespace

Window::Window()
    : m_backColor(RGB(255, 255, 255))
{
}

Window::~Window()
{
    if (!m_handle.IsNil())
        DetachHandle(m_handle);
    if (m_frameSurface)
        cairo_surface_destroy(m_frameSurface);
    // Owned controls go first; member controls of the subclass are already gone.
    m_ownedControls.clear();
    Remove(OpenList(), this);
    Remove(ZOrder(), this);
    if (g_active == this)
        g_active = nullptr;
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

Window& Window::Adopt(std::unique_ptr<Window> window)
{
    Window& w = *window;
    Owned().push_back(std::move(window));
    OpenList().push_back(&w);
    return w;
}

void Window::OpenWindow()
{
    FW_ASSERT(!m_opened, "window opened twice");
    if (std::find(OpenList().begin(), OpenList().end(), this) == OpenList().end())
        OpenList().push_back(this);
    Busy busy;
    m_platform = CurrentWindowSystem().CreatePlatformWindow(*this);
    try {
        Layout();
        if (!m_positionSet) {
            // Until the program places it, a window sits in the middle of the main screen's free area.
            if (Ref<ScreenInfo> s = Screen(0)) {
                m_left = s->AvailableLeft() + (s->AvailableWidth() - m_width) / 2;
                m_top = s->AvailableTop() + (s->AvailableHeight() - m_height) / 2;
            }
        }
        CreateControls();
        AddMenuHandlers();
    } catch (...) {
        m_closed = true;
        Remove(OpenList(), this);
        Remove(ZOrder(), this);
        auto& owned = Owned();
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() == this) {
                Graveyard().push_back(std::move(*it));
                owned.erase(it);
                break;
            }
        }
        throw;
    }
    m_opened = true;
    if (m_platform) {
        m_platform->SetTitle(m_title);
        m_platform->SetSkipTaskbar(m_frame == 2);
        UpdatePlatformDecoration();
        UpdatePlatformRect();
    }
    for (fw::Control* c : std::vector<fw::Control*>(m_controls)) {
        if (m_closed)
            break;
        CallProgram([c] { c->Event_Open(); });
    }
    if (!m_closed)
        CallProgram([this] { Event_Open(); });
    if (!m_closed && m_visible) {
        m_dirty = true;
        Show();
    }
}

void Window::Show()
{
    if (m_closed)
        return;
    m_visible = true;
    if (!m_opened)
        return;
    if (m_platform) {
        UpdatePlatformDecoration();
        m_platform->SetVisible(true);
    }
    bool first = !m_shown;
    m_shown = true;
    BringToFront();
    Invalidate();
    // The first frame belongs to the opening sequence; later ones wait for the end of the dispatch.
    if (first)
        PaintNow();
}

void Window::BringToFront()
{
    Remove(ZOrder(), this);
    ZOrder().insert(ZOrder().begin(), this);
    if (m_platform)
        m_platform->BringToFront();
}

void Window::ShowModal()
{
    if (m_closed)
        return;
    Busy busy;
    ++m_modalDepth;
    g_modal.push_back(this);
    if (m_platform)
        m_platform->SetModal(true);
    Show();
    EventLoop::Instance().RunNested([this] { return m_closed; });
    g_modal.erase(std::find(g_modal.begin(), g_modal.end(), this));
    --m_modalDepth;
    if (m_platform && !m_closed)
        m_platform->SetModal(false);
}

void Window::SetVisible(bool visible)
{
    if (!visible) {
        m_visible = false;
        if (m_platform)
            m_platform->SetVisible(false);
        if (g_active == this)
            HandleActivation(false);
        return;
    }
    Show();
}

void Window::Close()
{
    if (m_closed || m_closing)
        return;
    m_closing = true;
    Busy busy;
    CallProgram([this] { Event_Close(); });
    m_closed = true;
    // A closed window's timers stop with it, as if it had been destroyed at once.
    for (auto& entry : m_timers)
        entry.second->SetMode(0);
    m_captured = nullptr;
    m_hover = nullptr;
    m_windowCaptured = false;
    m_moving = false;
    if (m_platform)
        m_platform->SetVisible(false);
    bool wasActive = g_active == this;
    if (wasActive)
        g_active = nullptr;
    Remove(OpenList(), this);
    Remove(ZOrder(), this);
    auto& owned = Owned();
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == this) {
            Graveyard().push_back(std::move(*it));
            owned.erase(it);
            break;
        }
    }
    // The desktop hands the focus to the next window of the application.
    if (wasActive) {
        for (Window* w : ZOrder()) {
            if (w->IsOpen() && w->m_visible && w->m_shown) {
                if (w->m_platform)
                    w->m_platform->BringToFront();
                break;
            }
        }
    }
    UpdateCursor();
    Application* app = Application::Instance();
    if (app && app->AutoQuit() && OpenList().empty())
        app->Quit();
}

void Window::HandleCloseRequest()
{
    Close();
}

bool Window::IsActive() const
{
    return g_active == this;
}

std::vector<Window*> Window::OpenWindows()
{
    std::vector<Window*> result;
    for (Window* w : OpenList())
        if (!w->m_closed)
            result.push_back(w);
    return result;
}

std::vector<Window*> Window::WindowsFrontToBack()
{
    std::vector<Window*> result;
    for (Window* w : ZOrder())
        if (!w->m_closed)
            result.push_back(w);
    for (Window* w : OpenList())
        if (!w->m_closed && std::find(result.begin(), result.end(), w) == result.end())
            result.push_back(w);
    return result;
}

Window* Window::ActiveWindow()
{
    return g_active;
}

Window* Window::FindByClassName(const std::string& className)
{
    for (Window* w : OpenWindows())
        if (w->ClassName() == className)
            return w;
    return nullptr;
}

void Window::DestroyClosedWindows()
{
    if (g_busy > 0)
        return;
    // Take the list first, so that nothing a destructor does can reach a half-destroyed window through it.
    auto dead = std::move(Graveyard());
    Graveyard().clear();
    dead.clear();
}

void Window::ForgetPlatformWindows()
{
    for (const auto& list : {OpenList(), ZOrder()})
        for (Window* w : list)
            (void)w->m_platform.release();
    for (const auto& w : Graveyard())
        (void)w->m_platform.release();
}

void Window::CloseAll()
{
    // A window's Close may open another (a window that brings up the main window when it closes), so go
    // on until none is left, with a bound against windows that keep reopening each other.
    for (int round = 0; round < 64; ++round) {
        Window* next = nullptr;
        for (Window* w : WindowsFrontToBack()) {
            if (!w->m_closing) {
                next = w;
                break;
            }
        }
        if (!next)
            break;
        next->Close();
    }
}

std::string Window::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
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
    SetVisible(layout.visible);
    SetLiveResize(layout.liveResize);
    SetFullScreen(layout.fullScreen);
    SetHasBackColor(layout.hasBackColor);
    SetBackColor(layout.backColor);
    SetMenuBarVisible(layout.menuBarVisible);
}

void Window::SetLeft(int left)
{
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
    if (width < 0)
        width = 0;
    if (width == m_width)
        return;
    int old = m_width;
    m_width = width;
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
    for (fw::Control* c : m_controls)
        if (auto* rc = dynamic_cast<RectControl*>(c))
            rc->ApplyLocks(m_width - oldWidth, m_height - oldHeight);
    UpdatePlatformRect();
    Invalidate();
}

void Window::HandleMovedByUser(int left, int top)
{
    m_left = left;
    m_top = top;
}

void Window::UpdatePlatformRect()
{
    if (m_platform && m_opened)
        m_platform->SetContentRect(m_left, m_top, m_width, m_height);
}

void Window::UpdatePlatformDecoration()
{
    if (!m_platform)
        return;
    if (m_frame == 2)
        m_platform->SetDecoration(WindowDecoration::None, 0);
    else if (m_titleControl)
        m_platform->SetDecoration(WindowDecoration::FrameworkStrip, kStripHeight);
    else
        m_platform->SetDecoration(WindowDecoration::System, 0);
    m_platform->SetButtons((m_styleMask & kStyleClosable) != 0 && m_closeButton,
        (m_styleMask & kStyleMiniaturizable) != 0 && m_minimizeButton, m_resizeable);
}

int Window::StripHeight() const
{
    return m_titleControl && m_frame != 2 ? kStripHeight : 0;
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
    if (changed == m_contentsChanged)
        return;
    m_contentsChanged = changed;
    CallProgram([this] { Event_ContentsChanged(); });
}

void Window::SetMenuBar(Ref<fw::MenuBar> menuBar)
{
    m_menuBar = std::move(menuBar);
}

NativeObject Window::Handle()
{
    if (m_handle.IsNil())
        m_handle = MakeWindowHandle(*this);
    return m_handle;
}

void Window::Invalidate(bool erase)
{
    (void)erase;
    m_dirty = true;
}

// ---- Controls ----

void Window::AddControl(fw::Control& control, std::string name, fw::Control* parent)
{
    FW_ASSERT(!parent || &parent->Window() == this, "a parent control of another window");
    control.Attach(*this, std::move(name), parent);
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
    m_timers[std::move(name)] = &timer;
}

Timer* Window::FindTimer(const std::string& name) const
{
    auto it = m_timers.find(name);
    return it == m_timers.end() ? nullptr : it->second;
}

void Window::ForgetControlState(fw::Control* control)
{
    if (m_focus == control)
        m_focus = nullptr;
    if (m_hover == control)
        m_hover = nullptr;
    if (m_captured == control)
        m_captured = nullptr;
    if (m_titleControl == control)
        m_titleControl = nullptr;
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    m_lastTexts.erase(control);
}

RectControl* Window::ControlAt(int x, int y) const
{
    return TopmostAt(x, y, HitTest::Input);
}

RectControl* Window::PointedControlAt(int x, int y) const
{
    return TopmostAt(x, y, HitTest::Pointer);
}

RectControl* Window::HelpTagControlAt(int x, int y) const
{
    for (RectControl* c : Chain(PointedControlAt(x, y)))
        if (!c->HelpTag().empty())
            return c;
    return nullptr;
}

RectControl* Window::TopmostAt(int x, int y, HitTest test) const
{
    // Paint order is a depth-first walk in creation order, so the topmost control is the last one in that
    // walk that contains the point.
    RectControl* found = nullptr;
    std::function<void(fw::Control*)> visit = [&](fw::Control* parent) {
        for (fw::Control* c : m_controls) {
            if (c->Parent() != parent)
                continue;
            auto* rc = dynamic_cast<RectControl*>(c);
            if (rc && (!rc->Visible() || (test == HitTest::Input && !rc->Enabled())))
                continue;
            if (rc && rc->Contains(x, y))
                found = rc;
            visit(c);
        }
    };
    visit(nullptr);
    return found;
}

void Window::NoteFrameViewSubview(fw::Control* control)
{
    m_titleControl = control;
    UpdatePlatformDecoration();
    Invalidate();
}

// ---- Native messages ----

void Window::ReceiveNativeMessage(const std::string& selector, const std::vector<NativeArg>& args)
{
    static const char* const known[] = {"setAnimationBehavior:", "setOpaque:", "setLevel:", "setStyleMask:",
        "setMovable:", "setMovableByWindowBackground:"};
    if (std::find(std::begin(known), std::end(known), selector) == std::end(known))
        throw RuntimeException("unrecognized selector sent to a window: " + selector);
    if (args.size() != 1 || args[0].ArgKind() != NativeArg::Kind::Number)
        throw RuntimeException(selector + " needs one number");
    Integer value = args[0].Number();
    m_nativeLog.push_back(selector + std::to_string(value));
    if (selector == "setOpaque:") {
        m_opaque = value != 0;
        if (m_platform)
            m_platform->SetOpaque(m_opaque);
    } else if (selector == "setLevel:") {
        m_level = static_cast<int>(value);
        if (m_platform)
            m_platform->SetKeepAbove(m_level > 0);
    } else if (selector == "setStyleMask:") {
        m_styleMask = value;
        UpdatePlatformDecoration();
    } else if (selector == "setMovable:") {
        m_movable = value != 0;
        if (m_platform)
            m_platform->SetMovable(m_movable);
    } else if (selector == "setMovableByWindowBackground:") {
        m_movableByBackground = value != 0;
    }
    Invalidate();
}

std::vector<std::string> Window::TakeNativeMessages()
{
    auto taken = std::move(m_nativeLog);
    m_nativeLog.clear();
    return taken;
}

// ---- Painting ----

void Window::PaintDirtyWindows()
{
    for (Window* w : OpenWindows())
        if (w->m_dirty)
            w->PaintNow();
}

void Window::PaintNow(bool force)
{
    if (!m_opened || m_closed || !m_visible || !m_shown)
        return;
    if (!m_dirty && !force)
        return;
    m_dirty = false;
    Busy busy;
    int strip = StripHeight();
    int width = std::max(m_width, 1);
    int height = std::max(m_height + strip, 1);
    if (!m_frameSurface || cairo_image_surface_get_width(m_frameSurface) != width
        || cairo_image_surface_get_height(m_frameSurface) != height) {
        if (m_frameSurface)
            cairo_surface_destroy(m_frameSurface);
        m_frameSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    m_lastTexts.clear();
    {
        Graphics root(m_frameSurface, width, height);
        root.ClearRect(0, 0, width, height);
        if (strip > 0) {
            // The strip's own band, under the title canvas the program places there.
            root.SetForeColor(RGB(32, 32, 32));
            root.FillRect(0, 0, width, strip);
        }
        Graphics content = root.Clip(0, strip, width, m_height);
        if (m_hasBackColor) {
            content.SetForeColor(m_backColor);
            content.FillRect(0, 0, width, m_height);
        }
        content.ResetState();
        content.SetTextRecorder(&m_lastTexts[nullptr]);
        CallProgram([&] { Event_Paint(content); });
        content.SetTextRecorder(nullptr);
        m_frameTexts = m_lastTexts[nullptr];
        PaintControls(root);
        if (strip > 0)
            PaintStripButtons(root);
    }
    cairo_surface_flush(m_frameSurface);
    if (m_platform)
        m_platform->Present(PaintedFrame {m_frameSurface, strip});
}

void Window::PaintControls(Graphics& root)
{
    int strip = StripHeight();
    std::function<void(fw::Control*)> visit = [&](fw::Control* parent) {
        for (fw::Control* c : std::vector<fw::Control*>(m_controls)) {
            if (c->Parent() != parent)
                continue;
            auto* rc = dynamic_cast<RectControl*>(c);
            if (rc && !rc->Visible())
                continue; // neither it nor its children
            if (rc && rc->Width() > 0 && rc->Height() > 0) {
                Graphics g = root.Clip(rc->Left(), rc->Top() + strip, rc->Width(), rc->Height());
                g.ResetState();
                g.SetTextRecorder(&m_lastTexts[rc]);
                CallProgram([&] { rc->PaintControl(g); });
                g.SetTextRecorder(nullptr);
                const auto& drawn = m_lastTexts[rc];
                m_frameTexts.insert(m_frameTexts.end(), drawn.begin(), drawn.end());
            }
            visit(c);
        }
    };
    visit(nullptr);
}

void Window::PaintStripButtons(Graphics& root)
{
    int top = (kStripHeight - kStripButtonSize) / 2;
    bool closable = (m_styleMask & kStyleClosable) != 0 && m_closeButton;
    bool minimizable = (m_styleMask & kStyleMiniaturizable) != 0 && m_minimizeButton;
    root.ResetState();
    if (closable) {
        root.SetForeColor(RGB(255, 95, 87));
        root.FillOval(kCloseButtonX, top, kStripButtonSize, kStripButtonSize);
    }
    if (minimizable) {
        root.SetForeColor(RGB(254, 188, 46));
        root.FillOval(kMinimizeButtonX, top, kStripButtonSize, kStripButtonSize);
    }
}

int Window::StripButtonAt(int x, int y) const
{
    if (StripHeight() == 0 || y >= 0 || y < -kStripHeight)
        return -1;
    int top = (kStripHeight - kStripButtonSize) / 2 - kStripHeight;
    if (y < top - 2 || y > top + kStripButtonSize + 2)
        return -1;
    if ((m_styleMask & kStyleClosable) && m_closeButton && x >= kCloseButtonX - 2
        && x <= kCloseButtonX + kStripButtonSize + 2)
        return 0;
    if ((m_styleMask & kStyleMiniaturizable) && m_minimizeButton && x >= kMinimizeButtonX - 2
        && x <= kMinimizeButtonX + kStripButtonSize + 2)
        return 1;
    return -1;
}

std::vector<std::string> Window::LastTexts(const fw::Control* control) const
{
    auto it = m_lastTexts.find(control);
    return it == m_lastTexts.end() ? std::vector<std::string> {} : it->second;
}

// ---- Input ----

void Window::SetHover(RectControl* control)
{
    if (control == m_hover)
        return;
    std::vector<RectControl*> before = Chain(m_hover);
    std::vector<RectControl*> after = Chain(control);
    m_hover = control;
    for (RectControl* c : before)
        if (!IsIn(after, c))
            CallProgram([c] { c->Event_MouseExit(); });
    for (auto it = after.rbegin(); it != after.rend(); ++it) {
        RectControl* c = *it;
        if (!IsIn(before, c))
            CallProgram([c] { c->Event_MouseEnter(); });
    }
    UpdateCursor();
}

bool Window::IsBlockedByModal() const
{
    return !g_modal.empty() && g_modal.back() != this;
}

void Window::HandleMouse(const MouseEvent& event)
{
    if (!IsOpen())
        return;
    if (IsBlockedByModal() && event.kind != MouseEvent::Kind::Leave)
        return;
    Busy busy;
    CurrentEventInfo info;
    info.isScroll = event.kind == MouseEvent::Kind::Wheel;
    info.precise = event.precise;
    info.modifiers = event.modifiers;
    CurrentEventScope scope(info);
    auto local = [](RectControl* c, int& x, int& y, const MouseEvent& e) {
        x = e.x - c->Left();
        y = e.y - c->Top();
    };
    int x = 0;
    int y = 0;
    switch (event.kind) {
    case MouseEvent::Kind::Move: {
        if (m_captured || m_windowCaptured || m_moving)
            break;
        SetHover(PointedControlAt(event.x, event.y));
        if (RectControl* c = m_hover; c && c->IsEnabledInTree() && !m_closed) {
            local(c, x, y, event);
            CallProgram([&] { c->Event_MouseMove(x, y); });
        }
        break;
    }
    case MouseEvent::Kind::Leave:
        if (!m_captured && !m_windowCaptured)
            SetHover(nullptr);
        break;
    case MouseEvent::Kind::Down: {
        if (event.button == MouseButton::Right) {
            PopUpMenuBar(event.x, event.y);
            break;
        }
        if (int button = StripButtonAt(event.x, event.y); button >= 0) {
            m_pressedStripButton = button;
            break;
        }
        SetHover(PointedControlAt(event.x, event.y));
        if (m_closed)
            break;
        if (RectControl* c = ControlAt(event.x, event.y)) {
            local(c, x, y, event);
            bool taken = false;
            CallProgram([&] { taken = c->Event_MouseDown(x, y); });
            if (m_closed)
                break;
            if (taken) {
                m_captured = c;
                break;
            }
        }
        bool taken = false;
        CallProgram([&] { taken = Event_MouseDown(event.x, event.y); });
        if (taken) {
            m_windowCaptured = true;
            break;
        }
        bool inStrip = StripHeight() > 0 && event.y < 0;
        if (!m_closed && m_movable && (inStrip || m_movableByBackground)) {
            bool platformMoves = m_platform && m_platform->BeginMove(m_left + event.x, m_top + event.y);
            if (!platformMoves) {
                m_moving = true;
                m_moveAnchorX = event.x;
                m_moveAnchorY = event.y;
                m_moveStartLeft = m_left;
                m_moveStartTop = m_top;
            }
        }
        break;
    }
    case MouseEvent::Kind::Drag: {
        if (m_captured) {
            RectControl* c = m_captured;
            local(c, x, y, event);
            CallProgram([&] { c->Event_MouseDrag(x, y); });
        } else if (m_windowCaptured) {
            CallProgram([&] { Event_MouseDrag(event.x, event.y); });
        } else if (m_moving) {
            // Drag points are read in the window's coordinates as they were at the press.
            SetLeft(m_moveStartLeft + event.x - m_moveAnchorX);
            SetTop(m_moveStartTop + event.y - m_moveAnchorY);
        } else if (m_pressedStripButton < 0) {
            SetHover(PointedControlAt(event.x, event.y));
        }
        break;
    }
    case MouseEvent::Kind::Up: {
        if (m_pressedStripButton >= 0) {
            int pressed = m_pressedStripButton;
            m_pressedStripButton = -1;
            if (StripButtonAt(event.x, event.y) == pressed) {
                if (pressed == 0)
                    HandleCloseRequest();
                else if (m_platform)
                    m_platform->Minimize();
            }
            break;
        }
        if (m_captured) {
            RectControl* c = m_captured;
            m_captured = nullptr;
            local(c, x, y, event);
            CallProgram([&] { c->Event_MouseUp(x, y); });
        } else if (m_windowCaptured) {
            m_windowCaptured = false;
            CallProgram([&] { Event_MouseUp(event.x, event.y); });
        }
        m_moving = false;
        if (!m_closed)
            SetHover(PointedControlAt(event.x, event.y));
        break;
    }
    case MouseEvent::Kind::Wheel: {
        RectControl* c = ControlAt(event.x, event.y);
        if (!m_captured)
            SetHover(PointedControlAt(event.x, event.y));
        // An unhandled turn goes on to the enclosing controls.
        for (RectControl* target : Chain(c)) {
            if (m_closed)
                break;
            local(target, x, y, event);
            bool handled = false;
            CallProgram([&] { handled = target->Event_MouseWheel(x, y, event.deltaX, event.deltaY); });
            if (handled)
                break;
        }
        break;
    }
    }
}

void Window::HandleKey(const KeyEvent& event)
{
    if (!IsOpen() || IsBlockedByModal())
        return;
    Busy busy;
    CurrentEventInfo info;
    info.modifiers = event.modifiers;
    CurrentEventScope scope(info);
    if (event.special == KeyEvent::Special::F10) {
        PopUpMenuBar(0, 0);
        return;
    }
    if (event.modifiers.command && m_menuBar && !event.text.empty()) {
        Ref<MenuItem> item = FindShortcut(*m_menuBar, Lowercase(event.text));
        if (item) {
            UpdateMenuItems();
            if (item->Enabled())
                RunMenuItem(item);
            return;
        }
    }
    CallProgram([&] { Event_KeyDown(event.text); });
}

void Window::HandleActivation(bool active)
{
    if (m_closed)
        return;
    Busy busy;
    if (active) {
        if (g_active == this)
            return;
        if (Window* previous = g_active)
            previous->HandleActivation(false);
        g_active = this;
        Remove(ZOrder(), this);
        ZOrder().insert(ZOrder().begin(), this);
        CallProgram([this] { Event_Activate(); });
        for (fw::Control* c : std::vector<fw::Control*>(m_controls))
            if (auto* rc = dynamic_cast<RectControl*>(c); rc && !m_closed)
                CallProgram([rc] { rc->Event_Activate(); });
    } else {
        if (g_active != this)
            return;
        g_active = nullptr;
        CallProgram([this] { Event_Deactivate(); });
        for (fw::Control* c : std::vector<fw::Control*>(m_controls))
            if (auto* rc = dynamic_cast<RectControl*>(c); rc && !m_closed)
                CallProgram([rc] { rc->Event_Deactivate(); });
    }
    UpdateCursor();
}

// ---- Menus ----

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    m_menuHandlers[itemName] = MenuHandler {std::move(handler), nullptr};
}

void Window::AddIndexedMenuHandler(const std::string& itemName, std::function<bool(int index)> handler)
{
    m_menuHandlers[itemName] = MenuHandler {nullptr, std::move(handler)};
}

bool Window::HasMenuHandler(const std::string& itemName) const
{
    return m_menuHandlers.count(itemName) > 0;
}

void Window::UpdateMenuItems()
{
    if (!m_menuBar)
        return;
    Busy busy;
    AutoEnable(*m_menuBar);
    // Every window showing this menu bar brings it up to date, this one last so that its state wins.
    auto windows = WindowsFrontToBack();
    std::reverse(windows.begin(), windows.end());
    std::vector<Window*> order;
    for (Window* w : windows)
        if (w != this && w->m_menuBar == m_menuBar)
            order.push_back(w);
    order.push_back(this);
    for (Window* w : order)
        if (!w->m_closed)
            CallProgram([w] { w->Event_EnableMenuItems(); });
}

bool Window::ChooseMenuItem(const Ref<fw::MenuItem>& item)
{
    if (!item || m_closed)
        return false;
    Busy busy;
    UpdateMenuItems();
    if (!item->Enabled() || item->IsSeparator())
        return false;
    return RunMenuItem(item);
}

bool Window::RunMenuItem(const Ref<fw::MenuItem>& item)
{
    // This window's handler, else that of another open window (the menu bar is shared, and the window
    // that gives it its commands may not be the frontmost).
    std::vector<Window*> candidates {this};
    for (Window* w : WindowsFrontToBack())
        if (w != this)
            candidates.push_back(w);
    for (Window* w : candidates) {
        auto it = w->m_menuHandlers.find(item->Name());
        if (it == w->m_menuHandlers.end() || w->m_closed)
            continue;
        MenuHandler handler = it->second;
        int index = item->Index();
        CallProgram([&] {
            if (handler.indexed)
                handler.indexed(index);
            else if (handler.plain)
                handler.plain();
        });
        return true;
    }
    bool done = false;
    CallProgram([&] { done = item->DefaultAction(); });
    return done;
}

void Window::PopUpMenuBar(int x, int y)
{
    if (!m_menuBar || m_closed)
        return;
    Busy busy;
    UpdateMenuItems();
    Ref<MenuItem> menu = m_menuBar;
    Ref<MenuItem> chosen = menu->PopUp(m_left + x, m_top + y);
    if (chosen && chosen->Enabled() && !chosen->IsSeparator() && !m_closed)
        RunMenuItem(chosen);
}

} // namespace fw
