/*
 * Drives an application on the headless backend as a test would. It finds windows and controls by
 * name and turns positions relative to a control into window positions. It sends mouse, key, menu
 * and window events straight to the window's internals, then calls AfterInput on the backend. An
 * open pop-up takes the next mouse or key input as a dismissal. Help tags are simulated from
 * pointer moves and the backend clock, settled when input arrives or a test asks, and pixels,
 * texts and snapshots read each window's last drawn frame.
 */
#include "framework/backend/headless/Harness.h"

#include "framework/core/EventLoop.h"
#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/System.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

#include <cairo.h>

#include <algorithm>

namespace fw {

namespace {

int ClampedSum(int origin, int offset)
{
    // Widened before adding, so an origin near the int limit plus an offset clamps to
    // kMaxCoordinate instead of overflowing.
    int64_t sum = static_cast<int64_t>(origin) + offset;
    return static_cast<int>(std::clamp<int64_t>(sum, -Target::kMaxCoordinate, Target::kMaxCoordinate));
}

} // namespace

int Target::WindowX(int x) const
{
    // Without a control, positions are already relative to the window.
    return ClampedSum(control ? control->Left() : 0, x);
}

int Target::WindowY(int y) const
{
    return ClampedSum(control ? control->Top() : 0, y);
}

Harness::Harness(HeadlessBackend::Options options)
    : m_backend(std::move(options))
{
}

Harness::~Harness()
{
    if (m_started)
        FinishApplication();
    m_application.reset();
}

bool Harness::Start(Application& application, const std::function<void()>& lateStartup, const std::string& programPath,
    const std::vector<std::string>& arguments)
{
    System::SetCommandLine(programPath, arguments);
    // Set before starting, so the destructor finishes the application even when StartApplication
    // returns false.
    m_started = true;
    return StartApplication(application, lateStartup);
}

bool Harness::Start(std::unique_ptr<Application> application, const std::function<void()>& lateStartup,
    const std::string& programPath, const std::vector<std::string>& arguments)
{
    m_application = std::move(application);
    return Start(*m_application, lateStartup, programPath, arguments);
}

void Harness::Quit()
{
    // With no application instance, the windows are closed and the loop is told to quit directly.
    if (Application* app = Application::Instance()) {
        app->Quit();
    } else {
        WindowRegistry::CloseAll();
        EventLoop::Instance().Quit();
    }
    m_backend.AfterInput();
}

bool Harness::Exited() const
{
    return EventLoop::Instance().QuitRequested();
}

void Harness::ScriptNestedInput(std::vector<std::function<void()>> steps)
{
    // Replaces any steps still queued; each call of the pump runs one step and returns true, and
    // returns false once none remain.
    m_script.assign(steps.begin(), steps.end());
    m_backend.SetPump([this] {
        if (m_script.empty())
            return false;
        // Taken off first: a step may script further input of its own.
        auto step = std::move(m_script.front());
        m_script.pop_front();
        step();
        return true;
    });
}

void Harness::Advance(int64_t milliseconds)
{
    m_backend.Advance(milliseconds);
    m_backend.AfterInput();
}

fw::Window* Harness::FindWindow(const std::string& className) const
{
    return WindowRegistry::FindByClassName(className);
}

Target Harness::Find(const std::string& name) const
{
    Target target;
    auto dot = name.find('.');
    // The part before the first dot names the window class; with no dot the whole name does, and
    // only the window is set.
    target.window = FindWindow(name.substr(0, dot));
    if (!target.window || dot == std::string::npos)
        return target;
    target.control = dynamic_cast<RectControl*>(target.window->Control(name.substr(dot + 1)));
    // A named control that is missing, or is not a RectControl, clears the window too, so a
    // half-found target is never returned.
    if (!target.control)
        target.window = nullptr;
    return target;
}

bool Harness::DismissOpenPopUp()
{
    if (!m_backend.PopUpPending())
        return false;
    m_backend.QueuePopUpAnswer(std::nullopt);
    return true;
}

void Harness::SendMouse(const Target& target, MouseEvent event)
{
    // A missing target is dropped, and input that finds a pop-up open only dismisses it.
    if (!target || DismissOpenPopUp())
        return;
    auto open = WindowRegistry::OpenWindows();
    // The previous window hears Leave only while it is still open.
    if (m_pointerWindow && m_pointerWindow != target.window
        && std::find(open.begin(), open.end(), m_pointerWindow) != open.end()) {
        MouseEvent leave;
        leave.kind = MouseEvent::Kind::Leave;
        Internal(*m_pointerWindow).HandleMouse(leave);
    }
    m_pointerWindow = target.window;
    event.x = target.WindowX(event.x);
    event.y = target.WindowY(event.y);
    // Settled first, so that a tag whose delay passed while the pointer rested is recorded before
    // this event can hide it.
    SettleHelpTag();
    Internal(*target.window).HandleMouse(event);
    TrackHelpTag(*target.window, event);
    m_backend.AfterInput();
}

void Harness::SettleHelpTag()
{
    if (!m_helpTag.control || m_helpTag.shown || !HelpTagStillPointed())
        return;
    // The tag shows once the pointer has rested for the delay, compared in microseconds on the
    // backend clock.
    if (Clock().MonotonicMicros() - m_helpTag.restingSince < kHelpTagDelayMs * 1000)
        return;
    m_helpTag.shown = true;
    // Recorded once per showing, since shown stays true until the tag is reset.
    m_helpTagsShown.push_back(m_helpTag.control->HelpTag());
}

bool Harness::HelpTagStillPointed() const
{
    auto open = WindowRegistry::OpenWindows();
    // A closed window's pointer is only compared here, never dereferenced.
    if (std::find(open.begin(), open.end(), m_helpTag.window) == open.end())
        return false;
    return Internal(*m_helpTag.window).HelpTagControlAt(m_helpTag.x, m_helpTag.y) == m_helpTag.control;
}

void Harness::TrackHelpTag(fw::Window& window, const MouseEvent& event)
{
    auto open = WindowRegistry::OpenWindows();
    bool windowOpen = std::find(open.begin(), open.end(), &window) != open.end();
    RectControl* control = windowOpen ? Internal(window).HelpTagControlAt(event.x, event.y) : nullptr;
    bool hides = event.kind == MouseEvent::Kind::Down || event.kind == MouseEvent::Kind::Wheel;
    // A press or the wheel hides the tag; so does being over no tagged control, and any non-move
    // event over a different control.
    if (hides || !control || (event.kind != MouseEvent::Kind::Move && control != m_helpTag.control)) {
        m_helpTag = {};
        return;
    }
    // Only a move of the free pointer starts the wait; moving on the control whose tag shows keeps it, and
    // until it shows every move starts the wait again.
    if (event.kind != MouseEvent::Kind::Move || (control == m_helpTag.control && m_helpTag.shown))
        return;
    m_helpTag = {&window, control, event.x, event.y, Clock().MonotonicMicros(), false};
}

std::string Harness::ShownHelpTag()
{
    SettleHelpTag();
    // Empty when no tag shows, or when the control at the stored position has changed.
    return m_helpTag.shown && HelpTagStillPointed() ? m_helpTag.control->HelpTag() : "";
}

const std::vector<std::string>& Harness::HelpTagsShown()
{
    SettleHelpTag();
    return m_helpTagsShown;
}

namespace {

MouseEvent Mouse(MouseEvent::Kind kind, int x, int y, MouseButton button = MouseButton::Left)
{
    MouseEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

} // namespace

void Harness::Move(const Target& target, int x, int y)
{
    SendMouse(target, Mouse(MouseEvent::Kind::Move, x, y));
}

void Harness::Press(const Target& target, int x, int y)
{
    SendMouse(target, Mouse(MouseEvent::Kind::Down, x, y));
}

void Harness::Drag(const Target& target, int x, int y)
{
    SendMouse(target, Mouse(MouseEvent::Kind::Drag, x, y));
}

void Harness::Release(const Target& target, int x, int y)
{
    SendMouse(target, Mouse(MouseEvent::Kind::Up, x, y));
}

void Harness::Click(const Target& target, int x, int y)
{
    Press(target, x, y);
    // The press may have closed the window or destroyed the control.
    Target again = target;
    auto open = WindowRegistry::OpenWindows();
    if (std::find(open.begin(), open.end(), target.window) == open.end())
        return;
    Release(again, x, y);
}

void Harness::RightClick(const Target& target, int x, int y)
{
    SendMouse(target, Mouse(MouseEvent::Kind::Down, x, y, MouseButton::Right));
    auto open = WindowRegistry::OpenWindows();
    if (std::find(open.begin(), open.end(), target.window) == open.end())
        return;
    SendMouse(target, Mouse(MouseEvent::Kind::Up, x, y, MouseButton::Right));
}

void Harness::Wheel(const Target& target, int x, int y, int deltaY, WheelOptions options)
{
    MouseEvent event = Mouse(MouseEvent::Kind::Wheel, x, y);
    event.deltaY = deltaY;
    event.precise = options.precise;
    event.modifiers.shift = options.shift;
    // Also set as the backend's asynchronous modifiers while the event is handled, then cleared,
    // so code that polls them sees the shift.
    m_backend.SetAsyncModifiers(event.modifiers);
    SendMouse(target, event);
    m_backend.SetAsyncModifiers({});
}

bool Harness::Key(const std::string& key, Modifiers modifiers)
{
    KeyEvent event;
    event.modifiers = modifiers;
    // Named keys become the text the window expects: Return gives a carriage return, Enter gives
    // 0x03 and Escape gives 0x1b; any other name must be one character, or the key is refused.
    if (key == "Return")
        event.text = "\r";
    else if (key == "Enter")
        event.text = "\x03";
    else if (key == "Escape")
        event.text = "\x1b";
    else if (key == "Space")
        event.text = " ";
    else if (key == "Clear")
        event.text = Chr(0xF739);
    else if (key == "F10")
        event.special = KeyEvent::Special::F10;
    else if (Len(key) == 1)
        event.text = key;
    else
        return false;
    Window* window = WindowRegistry::Active();
    if (!window)
        return false;
    // A pop-up takes the key, and the key still counts as delivered.
    if (DismissOpenPopUp())
        return true;
    // A key hides the help tag, as on the desktop.
    SettleHelpTag();
    m_helpTag = {};
    m_backend.SetAsyncModifiers(modifiers);
    Internal(*window).HandleKey(event);
    m_backend.SetAsyncModifiers({});
    m_backend.AfterInput();
    return true;
}

namespace {

// The window whose menu bar a menu command goes through: the active one, else the frontmost with a bar.
Window* MenuWindow()
{
    if (Window* active = WindowRegistry::Active(); active && active->MenuBar())
        return active;
    for (Window* w : WindowRegistry::FrontToBack())
        if (w->MenuBar())
            return w;
    return nullptr;
}

} // namespace

bool Harness::ChooseMenu(const std::string& name, int index)
{
    Window* window = MenuWindow();
    if (!window)
        return false;
    Ref<MenuItem> item = window->MenuBar()->FindItem(name, index);
    if (!item)
        return false;
    Internal(*window).ChooseMenuItem(item);
    m_backend.AfterInput();
    return true;
}

Ref<MenuItem> Harness::MenuState(const std::string& name, int index)
{
    Window* window = MenuWindow();
    if (!window)
        return nullptr;
    Ref<MenuItem> item = window->MenuBar()->FindItem(name, index);
    // Enabling is refreshed only when the item exists, so the state returned is current.
    if (item)
        Internal(*window).UpdateMenuItems();
    m_backend.AfterInput();
    return item;
}

void Harness::Activate(fw::Window& window)
{
    Internal(window).HandleActivation(true);
    m_backend.AfterInput();
}

void Harness::Deactivate(fw::Window& window)
{
    Internal(window).HandleActivation(false);
    m_backend.AfterInput();
}

void Harness::Close(fw::Window& window)
{
    Internal(window).HandleCloseRequest();
    m_backend.AfterInput();
}

void Harness::SetAppearance(bool dark)
{
    m_backend.SetDarkMode(dark);
    m_backend.AfterInput();
}

std::optional<Color> Harness::Pixel(const Target& target, int x, int y) const
{
    // No target, no drawn frame, or a point outside the frame gives nothing.
    if (!target)
        return std::nullopt;
    cairo_surface_t* frame = Internal(*target.window).LastFrame();
    if (!frame)
        return std::nullopt;
    int px = target.WindowX(x);
    // The frame holds the strip above the window's content, so window rows move down by its
    // height.
    int py = target.WindowY(y) + Internal(*target.window).StripHeight();
    int width = cairo_image_surface_get_width(frame);
    int height = cairo_image_surface_get_height(frame);
    if (px < 0 || py < 0 || px >= width || py >= height)
        return std::nullopt;
    cairo_surface_flush(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    int stride = cairo_image_surface_get_stride(frame);
    // Cairo's ARGB32 pixel is one native 32-bit word, with alpha in the top byte and premultiplied
    // colours.
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + ptrdiff_t {py} * stride + ptrdiff_t {px} * 4);
    uint32_t alpha = pixel >> 24;
    auto unpremultiply = [alpha](uint32_t c) -> uint8_t {
        if (alpha == 0)
            return 0;
        // Rounded and clamped: with alpha 128 and a stored red of 64, (64·255+64)/128 gives 128.
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha));
    };
    // The fourth component is stored as 255 minus alpha, so an opaque pixel gives 0.
    return Color {unpremultiply((pixel >> 16) & 0xff), unpremultiply((pixel >> 8) & 0xff), unpremultiply(pixel & 0xff),
        static_cast<uint8_t>(255 - alpha)};
}

std::vector<std::string> Harness::Texts(const Target& target) const
{
    if (!target)
        return {};
    // One control's texts, or every text of the window's last frame.
    return target.control ? Internal(*target.window).LastTexts(target.control)
                          : Internal(*target.window).LastFrameTexts();
}

std::vector<std::string> Harness::NativeMessages(fw::Window& window)
{
    return Internal(window).TakeNativeMessages();
}

bool Harness::Snapshot(const Target& target, const std::string& path) const
{
    if (!target || !Internal(*target.window).LastFrame())
        return false;
    cairo_surface_t* frame = Internal(*target.window).LastFrame();
    int strip = Internal(*target.window).StripHeight();
    int left = 0;
    int top = 0;
    int width = cairo_image_surface_get_width(frame);
    int height = cairo_image_surface_get_height(frame);
    // A control is cut from the frame at its position below the strip, at least one pixel each way
    // so that the surface can be made.
    if (target.control) {
        left = target.control->Left();
        top = target.control->Top() + strip;
        width = std::max(target.control->Width(), 1);
        height = std::max(target.control->Height(), 1);
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, frame, -left, -top);
    // SOURCE copies pixels with their alpha instead of blending them over the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

std::string Harness::ActiveWindowName() const
{
    Window* w = WindowRegistry::Active();
    return w ? w->ClassName() : "";
}

bool Harness::ClickControl(const std::string& name)
{
    Target target = Find(name);
    if (!target.control)
        return false;
    // Clicked at the centre: a 100 by 21 control is clicked at 50, 10.
    Click(target, target.control->Width() / 2, target.control->Height() / 2);
    return true;
}

bool Harness::ChooseMenuPath(const std::string& path)
{
    Window* window = MenuWindow();
    if (!window)
        return false;
    // The texts are those of the open menu, after its enabling has run.
    Internal(*window).UpdateMenuItems();
    Ref<MenuItem> menu = window->MenuBar();
    size_t start = 0;
    // Each slash-separated step matches an item of the current menu by displayed text, text or
    // name. A step matching nothing ends the search with no item, and start may equal the size so
    // that a trailing empty step is tried.
    while (menu && start <= path.size()) {
        size_t end = path.find('/', start);
        const std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Ref<MenuItem> found;
        for (int i = 0; i < menu->Count() && !found; ++i) {
            Ref<MenuItem> item = menu->Item(i);
            if (item->DisplayText() == step || item->Text() == step || item->Name() == step)
                found = item;
        }
        menu = found;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (!menu)
        return false;
    Internal(*window).ChooseMenuItem(menu);
    m_backend.AfterInput();
    return true;
}

RectControl* Harness::ControlAtCentreOf(const std::string& name) const
{
    Target target = Find(name);
    if (!target.control)
        return nullptr;
    // Hit-tests at the control's centre, which may find another control lying over it.
    return Internal(*target.window)
        .ControlAt(target.WindowX(target.control->Width() / 2), target.WindowY(target.control->Height() / 2));
}

} // namespace fw
