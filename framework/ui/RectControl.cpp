/*
 * Keeps a control's rectangle in window coordinates and passes mouse and activation events on to
 * the hooks the window sets. The public setters go through SetBounds, which also moves every
 * rectangle descendant by the same offset. The private Place changes one rectangle and invalidates
 * both its old and new areas. ApplyLocks calls Place directly, so each control answers to the
 * window's edges on its own. IsShown and IsEnabledInTree combine the per-control flags along the
 * parent chain.
 */
#include "framework/ui/RectControl.h"

#include "framework/ui/MouseCursor.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"

namespace fw {

RectControl::RectControl() = default;

RectControl::~RectControl()
{
    // Lets the window drop whatever state it keeps for this control, so nothing there refers to it
    // after destruction.
    if (HasWindow())
        Internal(Window()).ForgetControlState(this);
}

void RectControl::SetLeft(int left)
{
    SetBounds(left, m_top, m_width, m_height);
}

void RectControl::SetTop(int top)
{
    SetBounds(m_left, top, m_width, m_height);
}

void RectControl::SetWidth(int width)
{
    SetBounds(m_left, m_top, width, m_height);
}

void RectControl::SetHeight(int height)
{
    SetBounds(m_left, m_top, m_width, height);
}

void RectControl::SetBounds(int left, int top, int width, int height)
{
    // The offset is taken before Place overwrites m_left and m_top: moving from 10,20 to 15,20
    // gives dx 5 and dy 0, so every descendant moves 5 to the right.
    int dx = left - m_left;
    int dy = top - m_top;
    Place(left, top, width, height);
    // A pure resize leaves the children where they are.
    if (dx != 0 || dy != 0)
        MoveChildrenBy(dx, dy);
}

void RectControl::MoveChildrenBy(int dx, int dy)
{
    for (Control* child : Children()) {
        // Only rectangle controls move; a child of another kind is skipped together with
        // everything below it.
        if (auto* rect = dynamic_cast<RectControl*>(child)) {
            rect->Place(rect->m_left + dx, rect->m_top + dy, rect->m_width, rect->m_height);
            // The same offset goes to every level, because all positions are window coordinates
            // rather than offsets from the parent.
            rect->MoveChildrenBy(dx, dy);
        }
    }
}

void RectControl::Place(int left, int top, int width, int height)
{
    // An unchanged rectangle causes no repaint.
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    // Where it was must be painted again too.
    Invalidate();
    m_left = left;
    m_top = top;
    // Negative sizes clamp to 0, so Contains never matches and the window skips the control when
    // painting.
    m_width = width < 0 ? 0 : width;
    m_height = height < 0 ? 0 : height;
    // The area the control now covers.
    Invalidate();
}

void RectControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Its children, which may lie outside it, appear or vanish with it.
    if (HasWindow())
        Window().Invalidate();
}

bool RectControl::IsShown() const
{
    // Walks up from this control through Parent(). Ancestors that are not rectangle controls are
    // ignored, so the result is false only when a rectangle control on the chain is hidden.
    for (const Control* c = this; c; c = c->Parent()) {
        auto* rc = dynamic_cast<const RectControl*>(c);
        if (rc && !rc->m_visible)
            return false;
    }
    return true;
}

void RectControl::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Its children are drawn disabled with it.
    if (HasWindow())
        Window().Invalidate();
}

bool RectControl::IsEnabledInTree() const
{
    for (const Control* c = this; c; c = c->Parent()) {
        auto* rc = dynamic_cast<const RectControl*>(c);
        if (rc && !rc->m_enabled)
            return false;
    }
    return true;
}

void RectControl::Invalidate(bool erase)
{
    (void)erase;
    // Without a window there is nowhere to record the area, so the call does nothing.
    if (HasWindow())
        Internal(Window()).InvalidateArea(m_left, m_top, m_width, m_height);
}

void RectControl::SetFocus()
{
    if (HasWindow())
        Internal(Window()).NoteFocus(this);
}

bool RectControl::HasFocus() const
{
    return HasWindow() && Window().FocusControl() == this;
}

void RectControl::SetMouseCursor(Ref<fw::MouseCursor> cursor)
{
    m_cursor = std::move(cursor);
    UpdateCursor();
}

bool RectControl::Contains(int windowX, int windowY) const
{
    // The rectangle is half-open: a control at left 5 with width 10 contains x 5 to 14, but not
    // 15.
    return windowX >= m_left && windowX < m_left + m_width && windowY >= m_top && windowY < m_top + m_height;
}

bool RectControl::Event_MouseDown(int x, int y)
{
    // With no hook set, the press is not taken, so no drag or release follows for it.
    return MouseDown ? MouseDown(x, y) : false;
}

void RectControl::Event_MouseDrag(int x, int y)
{
    if (MouseDrag)
        MouseDrag(x, y);
}

void RectControl::Event_MouseUp(int x, int y)
{
    if (MouseUp)
        MouseUp(x, y);
}

void RectControl::Event_MouseMove(int x, int y)
{
    if (MouseMove)
        MouseMove(x, y);
}

void RectControl::Event_MouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void RectControl::Event_MouseExit()
{
    if (MouseExit)
        MouseExit();
}

bool RectControl::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    return MouseWheel ? MouseWheel(x, y, deltaX, deltaY) : false;
}

void RectControl::Event_Activate()
{
    if (Activate)
        Activate();
}

void RectControl::Event_Deactivate()
{
    if (Deactivate)
        Deactivate();
}

void RectControl::PaintControl(Graphics& g)
{
    (void)g;
}

void RectControl::ApplyLocks(int deltaWidth, int deltaHeight)
{
    int left = m_left;
    int top = m_top;
    int width = m_width;
    int height = m_height;
    // With a window 100 wider: a control locked left and right grows from width 80 to 180; one
    // locked right alone moves from left 20 to 120; one locked left alone keeps its place.
    if (m_lockRight) {
        if (m_lockLeft)
            width += deltaWidth;
        else
            left += deltaWidth;
    }
    if (m_lockBottom) {
        if (m_lockTop)
            height += deltaHeight;
        else
            top += deltaHeight;
    }
    // Each control keeps its own distance to the window's edges, so children are not taken along here.
    Place(left, top, width, height);
}

} // namespace fw
