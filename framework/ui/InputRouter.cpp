/*
 * Routes a window's mouse, key and activation input to the window and its controls. HandleMouse
 * and HandleKey turn input away while a modal window blocks this one, then set the current event
 * for the dispatch and branch by kind. Press, drag, release and wheel helpers share the capture,
 * hover, move and strip-button state. Control calls go through Dispatch and window calls through
 * Invoke, and the code rechecks the window after steps that run handlers, because any handler may
 * close it.
 */
#include "framework/ui/InputRouter.h"

#include "framework/core/Invoke.h"
#include "framework/ui/Input.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/MouseCursor.h"
#include "framework/ui/NativeWindowState.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/ui/WindowSystem.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// Lists a control and its RectControl ancestors, deepest first; ancestors of other kinds are
// walked through but left out, and a null start gives an empty list.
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

} // namespace

InputRouter::InputRouter(Window& window)
    : m_window(window)
{
}

template <class F> bool InputRouter::Dispatch(RectControl* control, Gate gate, F&& call)
{
    if (m_window.IsClosed())
        return false;
    // A control that took the press keeps the pointer until the release, whatever happens to it meanwhile.
    if (gate == Gate::Fresh && (!control->IsShown() || !control->IsEnabledInTree()))
        return false;
    Invoke(std::function<void()>(std::forward<F>(call)));
    return true;
}

// Hover and capture are the only control pointers kept, so clearing them keeps later input from
// reaching a destroyed control.
void InputRouter::Forget(const Control* control)
{
    if (m_hover == control)
        m_hover = nullptr;
    if (m_captured == control)
        m_captured = nullptr;
}

void InputRouter::LeaveControls()
{
    SetHover(nullptr);
}

void InputRouter::Reset()
{
    m_captured = nullptr;
    m_hover = nullptr;
    m_windowCaptured = false;
    m_moving = false;
}

void InputRouter::SetHover(RectControl* control)
{
    if (control == m_hover)
        return;
    // Exits run deepest first, for controls in the old chain but not the new; enters run outermost
    // first, for controls new to the chain. Moving from button B to label L, both inside group G,
    // exits B, enters L and leaves G alone.
    std::vector<RectControl*> before = Chain(m_hover);
    std::vector<RectControl*> after = Chain(control);
    // Set before any handler runs, so a handler reading Hover sees the new control.
    m_hover = control;
    for (RectControl* c : before)
        if (!IsIn(after, c))
            Invoke([c] { c->Event_MouseExit(); });
    // Entered from the outermost control in.
    std::reverse(after.begin(), after.end());
    for (RectControl* c : after)
        if (!IsIn(before, c))
            Invoke([c] { c->Event_MouseEnter(); });
    UpdateCursor();
}

void InputRouter::HandleMouse(const MouseEvent& event)
{
    if (!m_window.IsOpen())
        return;
    // Leave still passes while blocked, so hover can be cleared; only a press brings the modal
    // window forward.
    if (WindowRegistry::IsBlockedByModal(m_window) && event.kind != MouseEvent::Kind::Leave) {
        if (event.kind == MouseEvent::Kind::Down)
            ShowBlockingWindow();
        return;
    }
    WindowRegistry::Busy busy;
    CurrentEventInfo info;
    info.isScroll = event.kind == MouseEvent::Kind::Wheel;
    info.precise = event.precise;
    info.modifiers = event.modifiers;
    // For every handler called below, CurrentEvent describes this input; the previous info comes
    // back on return.
    CurrentEventScope scope(info);
    switch (event.kind) {
    case MouseEvent::Kind::Move:
        // While a control, the window or a window move holds the press, motion leaves hover as it
        // is.
        if (m_captured || m_windowCaptured || m_moving)
            break;
        SetHover(Internal(m_window).PointedControlAt(event.x, event.y));
        // Control handlers get coordinates relative to the control: a point at 50,30 over a
        // control at 40,20 arrives as 10,10.
        if (RectControl* c = m_hover)
            Dispatch(c, Gate::Fresh, [&] { c->Event_MouseMove(event.x - c->Left(), event.y - c->Top()); });
        break;
    case MouseEvent::Kind::Leave:
        if (!m_captured && !m_windowCaptured)
            SetHover(nullptr);
        break;
    case MouseEvent::Kind::Down:
        MouseDown(event);
        break;
    case MouseEvent::Kind::Drag:
        // A drag goes to one owner, in this order: the captured control, the window, a window
        // move; with none of these and no strip button held, it only updates hover.
        if (RectControl* c = m_captured) {
            Dispatch(c, Gate::Captured, [&] { c->Event_MouseDrag(event.x - c->Left(), event.y - c->Top()); });
        } else if (m_windowCaptured) {
            Invoke([&] { m_window.Event_MouseDrag(event.x, event.y); });
        } else if (m_moving) {
            // Drag points are read in the window's coordinates as they were at the press.
            m_window.SetLeft(m_moveStartLeft + event.x - m_moveAnchorX);
            // Pressed at 10,5 with the window at 100,200, a drag to 30,8 puts the window at
            // 120,203.
            m_window.SetTop(m_moveStartTop + event.y - m_moveAnchorY);
        } else if (m_pressedStripButton == TitleStrip::Button::None) {
            SetHover(Internal(m_window).PointedControlAt(event.x, event.y));
        }
        break;
    case MouseEvent::Kind::Up:
        MouseUp(event);
        break;
    case MouseEvent::Kind::Wheel:
        Wheel(event);
        break;
    }
}

void InputRouter::MouseDown(const MouseEvent& event)
{
    WindowInternal internal(m_window);
    if (event.button == MouseButton::Right) {
        internal.Menus().PopUp(event.x, event.y);
        return;
    }
    // A strip button only records the press here; it acts on release, in MouseUp.
    if (auto button = internal.Strip().ButtonAt(event.x, event.y); button != TitleStrip::Button::None) {
        m_pressedStripButton = button;
        return;
    }
    // Hover is updated before the press so enter and exit handlers run first; they may close the
    // window, hence the check.
    SetHover(internal.PointedControlAt(event.x, event.y));
    if (m_window.IsClosed())
        return;
    // A control whose MouseDown returns true captures the pointer; otherwise the press falls
    // through to the window.
    if (RectControl* c = internal.ControlAt(event.x, event.y)) {
        bool taken = false;
        Dispatch(c, Gate::Fresh, [&] { taken = c->Event_MouseDown(event.x - c->Left(), event.y - c->Top()); });
        if (m_window.IsClosed())
            return;
        if (taken) {
            m_captured = c;
            return;
        }
    }
    bool taken = false;
    Invoke([&] { taken = m_window.Event_MouseDown(event.x, event.y); });
    if (taken) {
        m_windowCaptured = true;
        return;
    }
    const NativeWindowState& native = internal.Native();
    // The strip counts only when it is drawn and the press lies above the content, at negative y.
    bool inStrip = internal.Strip().Height() > 0 && event.y < 0;
    if (!m_window.IsClosed() && native.IsMovable() && (inStrip || native.IsMovableByBackground())) {
        PlatformWindow* platform = internal.Platform();
        // The platform's own move is tried first, in screen coordinates; only when it declines
        // does the router move the window itself from the drags.
        bool platformMoves = platform && platform->BeginMove(m_window.Left() + event.x, m_window.Top() + event.y);
        if (!platformMoves) {
            m_moving = true;
            m_moveAnchorX = event.x;
            m_moveAnchorY = event.y;
            m_moveStartLeft = m_window.Left();
            m_moveStartTop = m_window.Top();
        }
    }
}

void InputRouter::MouseUp(const MouseEvent& event)
{
    WindowInternal internal(m_window);
    // A strip button acts only when the release lands on the button that was pressed; anything but
    // Close minimises.
    if (m_pressedStripButton != TitleStrip::Button::None) {
        TitleStrip::Button pressed = m_pressedStripButton;
        m_pressedStripButton = TitleStrip::Button::None;
        if (internal.Strip().ButtonAt(event.x, event.y) == pressed) {
            if (pressed == TitleStrip::Button::Close)
                internal.HandleCloseRequest();
            else if (PlatformWindow* platform = internal.Platform())
                platform->Minimize();
        }
        return;
    }
    // Through Gate::Captured the release reaches the captured control even if it was hidden or
    // disabled during the press.
    if (RectControl* c = m_captured) {
        m_captured = nullptr;
        Dispatch(c, Gate::Captured, [&] { c->Event_MouseUp(event.x - c->Left(), event.y - c->Top()); });
    } else if (m_windowCaptured) {
        m_windowCaptured = false;
        Invoke([&] { m_window.Event_MouseUp(event.x, event.y); });
    }
    // The release ends any window move; hover is recomputed because the pointer may have left the
    // pressed control.
    m_moving = false;
    if (!m_window.IsClosed())
        SetHover(internal.PointedControlAt(event.x, event.y));
}

void InputRouter::Wheel(const MouseEvent& event)
{
    RectControl* c = Internal(m_window).ControlAt(event.x, event.y);
    if (!m_captured)
        SetHover(Internal(m_window).PointedControlAt(event.x, event.y));
    // An unhandled turn goes on to the enclosing controls.
    for (RectControl* target : Chain(c)) {
        bool handled = false;
        // A false Dispatch (window closed, control hidden or disabled) stops the walk, so no
        // ancestor of that control gets the turn.
        if (!Dispatch(target, Gate::Fresh, [&] {
                handled = target->Event_MouseWheel(
                    event.x - target->Left(), event.y - target->Top(), event.deltaX, event.deltaY);
            }))
            break;
        if (handled)
            break;
    }
}

void InputRouter::ShowBlockingWindow()
{
    if (Window* modal = WindowRegistry::Modal(); modal && !modal->IsClosed())
        Internal(*modal).BringToFront();
}

void InputRouter::HandleKey(const KeyEvent& event)
{
    if (!m_window.IsOpen())
        return;
    if (WindowRegistry::IsBlockedByModal(m_window)) {
        ShowBlockingWindow();
        return;
    }
    WindowRegistry::Busy busy;
    CurrentEventInfo info;
    info.modifiers = event.modifiers;
    CurrentEventScope scope(info);
    // F10 opens the menu at the window's origin instead of reaching KeyDown.
    if (event.special == KeyEvent::Special::F10) {
        Internal(m_window).Menus().PopUp(0, 0);
        return;
    }
    // A Command key that no menu shortcut takes still goes on to KeyDown.
    if (event.modifiers.command && Internal(m_window).Menus().HandleShortcut(event.text))
        return;
    Invoke([&] { m_window.Event_KeyDown(event.text); });
}

void InputRouter::HandleActivation(bool active)
{
    if (m_window.IsClosed())
        return;
    WindowRegistry::Busy busy;
    const auto& controls = m_window.Controls();
    if (active) {
        // Activating the active window, or deactivating an inactive one, does nothing.
        if (WindowRegistry::Active() == &m_window)
            return;
        // The previous window is deactivated first, so its Deactivate events come before this
        // window's Activate.
        if (Window* previous = WindowRegistry::Active())
            Internal(*previous).HandleActivation(false);
        WindowRegistry::SetActive(&m_window);
        WindowRegistry::BringToFront(m_window);
        Invoke([this] { m_window.Event_Activate(); });
        // The control list is copied so handlers that change it cannot disturb the loop, and each
        // step checks the window is still open.
        for (fw::Control* c : std::vector<fw::Control*>(controls))
            if (auto* rc = dynamic_cast<RectControl*>(c); rc && !m_window.IsClosed())
                Invoke([rc] { rc->Event_Activate(); });
    } else {
        if (WindowRegistry::Active() != &m_window)
            return;
        WindowRegistry::SetActive(nullptr);
        Invoke([this] { m_window.Event_Deactivate(); });
        for (fw::Control* c : std::vector<fw::Control*>(controls))
            if (auto* rc = dynamic_cast<RectControl*>(c); rc && !m_window.IsClosed())
                Invoke([rc] { rc->Event_Deactivate(); });
    }
    UpdateCursor();
}

} // namespace fw
