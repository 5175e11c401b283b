/*
 * Passes the calls of the framework, the backends and the test harness through to a Window's
 * private state and to its parts (input router, title strip, menu dispatch, native state), using
 * WindowInternal's friend access. Most methods forward to a single part. The dirty-area
 * bookkeeping, the hit tests and the forgetting of a control work on the window's own fields. A
 * WindowInternal holds only a reference, so each call reads the window's current state.
 */
#include "framework/ui/WindowInternal.h"

#include "framework/ui/InputRouter.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/NativeWindowState.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/TitleStrip.h"
#include "framework/ui/WindowSystem.h"

namespace fw {

void WindowInternal::OpenWindow()
{
    m_window.OpenWindow();
}

bool WindowInternal::IsClosing() const
{
    return m_window.m_closing;
}

void WindowInternal::HandleMouse(const MouseEvent& event)
{
    m_window.m_input->HandleMouse(event);
}

void WindowInternal::HandleKey(const KeyEvent& event)
{
    m_window.m_input->HandleKey(event);
}

void WindowInternal::HandleActivation(bool active)
{
    m_window.m_input->HandleActivation(active);
}

void WindowInternal::HandleCloseRequest()
{
    m_window.Close();
}

// Only the stored position changes; the platform window has already moved, so nothing is sent back
// to it.
void WindowInternal::HandleMovedByUser(int left, int top)
{
    m_window.m_left = left;
    m_window.m_top = top;
}

void WindowInternal::BringToFront()
{
    m_window.BringToFront();
}

bool WindowInternal::IsBlockedByModal() const
{
    return WindowRegistry::IsBlockedByModal(m_window);
}

bool WindowInternal::ChooseMenuItem(const Ref<MenuItem>& item)
{
    return m_window.m_menus->Choose(item);
}

void WindowInternal::UpdateMenuItems()
{
    m_window.m_menus->Update();
}

void WindowInternal::PaintNow(bool force)
{
    m_window.PaintNow(force);
}

void WindowInternal::InvalidateArea(int left, int top, int width, int height)
{
    // A rectangle with zero or negative width or height adds nothing.
    if (width <= 0 || height <= 0)
        return;
    Window& w = m_window;
    // While a whole-frame paint is pending, the rectangle is already covered, so m_dirtyArea is
    // not grown; otherwise the rectangle is united into the accumulated area.
    if (!w.m_dirtyWhole)
        w.m_dirtyArea = w.m_dirtyArea.United({left, top, width, height});
}

bool WindowInternal::NeedsPaint() const
{
    // True when a whole-frame paint is pending or the accumulated area is not empty.
    return m_window.m_dirtyWhole || !m_window.m_dirtyArea.Empty();
}

cairo_surface_t* WindowInternal::LastFrame() const
{
    return m_window.m_frameSurface;
}

int WindowInternal::StripHeight() const
{
    return m_window.m_strip->Height();
}

std::vector<std::string> WindowInternal::LastTexts(const Control* control) const
{
    auto it = m_window.m_lastTexts.find(control);
    // Returns a copy. A control with no entry from the last paint gives an empty list.
    return it == m_window.m_lastTexts.end() ? std::vector<std::string> {} : it->second;
}

const std::vector<std::string>& WindowInternal::LastFrameTexts() const
{
    return m_window.m_frameTexts;
}

RectControl* WindowInternal::ControlAt(int x, int y) const
{
    return m_window.TopmostAt(x, y, Window::HitTest::Input);
}

RectControl* WindowInternal::PointedControlAt(int x, int y) const
{
    return m_window.TopmostAt(x, y, Window::HitTest::Pointer);
}

RectControl* WindowInternal::HelpTagControlAt(int x, int y) const
{
    // Climbs the parent chain from the pointed control, skipping parents that are not
    // RectControls; the first one with a non-empty help tag wins.
    for (Control* c = PointedControlAt(x, y); c; c = c->Parent())
        if (auto* rc = dynamic_cast<RectControl*>(c); rc && !rc->HelpTag().empty())
            return rc;
    return nullptr;
}

RectControl* WindowInternal::HoverControl() const
{
    return m_window.m_input->Hover();
}

PlatformWindow* WindowInternal::Platform() const
{
    return m_window.m_platform.get();
}

// release() gives up ownership without destroying the PlatformWindow, so no destructor reaches the
// vanished display; Platform() returns nullptr afterwards.
void WindowInternal::ReleasePlatform()
{
    (void)m_window.m_platform.release();
}

NativeWindowState& WindowInternal::Native() const
{
    return *m_window.m_native;
}

std::vector<std::string> WindowInternal::TakeNativeMessages()
{
    return m_window.m_native->TakeMessages();
}

Control* WindowInternal::TitleControl() const
{
    return m_window.m_strip->Control();
}

void WindowInternal::ReceiveNativeMessage(const std::string& selector, const std::vector<NativeArg>& args)
{
    m_window.m_native->Receive(selector, args);
}

void WindowInternal::NoteFrameViewSubview(Control* control)
{
    m_window.m_strip->SetControl(control);
}

void WindowInternal::NoteFocus(RectControl* control)
{
    m_window.m_focus = control;
}

void WindowInternal::ForgetControlState(Control* control)
{
    // Clears each reference the window and its parts keep to the control: the focus, the input
    // router, the title strip, the creation-order list and the last-paint texts; then asks for a
    // repaint, since the control's pixels are still in the frame.
    Window& w = m_window;
    if (w.m_focus == control)
        w.m_focus = nullptr;
    w.m_input->Forget(control);
    w.m_strip->Forget(control);
    // The erase-remove idiom drops every occurrence of the pointer, keeping the order of the rest.
    w.m_controls.erase(std::remove(w.m_controls.begin(), w.m_controls.end(), control), w.m_controls.end());
    w.m_lastTexts.erase(control);
    w.Invalidate();
}

InputRouter& WindowInternal::Input() const
{
    return *m_window.m_input;
}

TitleStrip& WindowInternal::Strip() const
{
    return *m_window.m_strip;
}

MenuDispatch& WindowInternal::Menus() const
{
    return *m_window.m_menus;
}

} // namespace fw
