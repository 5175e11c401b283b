#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/Control.h"

#include <functional>
#include <string>

namespace fw {

class Graphics;
class MouseCursor;

// A control with a rectangle: position and size in WINDOW coordinates (also for children of other
// controls; a negative Top lies in a framework-drawn title strip), locks, visibility, enabled state and the
// mouse events. Each event reaches program code in one of two ways: the default Event_X virtual calls the
// hook X that the window sets (canvas.MouseDown = [this](int x, int y) { ... }); a subclass that overrides
// Event_X handles the event itself and so consumes it (the window's hook is not called). Coordinates given
// to the events are relative to the control's top-left corner.
class RectControl : public Control {
public:
    RectControl();
    ~RectControl() override;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Sets all four at once (layout code). A control that moves takes its child controls along, as a
    // panel does with what lies on it.
    void SetBounds(int left, int top, int width, int height);

    // The window edges the control keeps its distance to when the window's size changes: left and right
    // together stretch it, right alone moves it (top and bottom likewise for the height).
    bool LockLeft() const { return m_lockLeft; }
    bool LockTop() const { return m_lockTop; }
    bool LockRight() const { return m_lockRight; }
    bool LockBottom() const { return m_lockBottom; }
    void SetLockLeft(bool lock) { m_lockLeft = lock; }
    void SetLockTop(bool lock) { m_lockTop = lock; }
    void SetLockRight(bool lock) { m_lockRight = lock; }
    void SetLockBottom(bool lock) { m_lockBottom = lock; }

    // A control that is hidden, or whose ancestor is, neither paints nor takes input.
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // Visible and every ancestor visible.
    bool IsShown() const;
    // A disabled control (or one with a disabled ancestor) takes no clicks, wheel turns or keys: they reach
    // what lies below. The pointer still counts as over it (MouseEnter and MouseExit, the cursor, the help
    // tag), so a window's rule about the pointer being over its controls holds for disabled ones too. It
    // still paints (it may paint itself differently).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsEnabledInTree() const;

    // Asks for a repaint of the window area of this control. `erase`: paint the window background under it
    // first; the framework always repaints the whole window, so both forms have the same effect.
    void Invalidate(bool erase = true);
    // Makes this control the window's focus control.
    void SetFocus();
    bool HasFocus() const;

    // The pointer shown while over this control; Nil for the window's (the application's) cursor.
    Ref<fw::MouseCursor> MouseCursor() const { return m_cursor; }
    void SetMouseCursor(Ref<fw::MouseCursor> cursor);

    // The tooltip text the desktop shows when the pointer rests on the control; empty for none.
    const std::string& HelpTag() const { return m_helpTag; }
    void SetHelpTag(std::string text) { m_helpTag = std::move(text); }

    // Whether the point (window coordinates) lies in the control's rectangle.
    bool Contains(int windowX, int windowY) const;

    // Hooks the window sets; an unset hook is simply not called.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<void()> Activate;
    std::function<void()> Deactivate;

    // The events. True from MouseDown takes the press: MouseDrag and MouseUp follow until release.
    // True from MouseWheel means handled.
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // The control's window became or stopped being the active window.
    virtual void Event_Activate();
    virtual void Event_Deactivate();

    // Paints the control into g, whose origin is the control's top-left corner and which is clipped to its
    // rectangle. Called by the window's paint, in creation order, for shown controls only.
    virtual void PaintControl(Graphics& g);

    // For the window: applies the locks to a change of the window's size.
    void ApplyLocks(int deltaWidth, int deltaHeight);

private:
    // Sets the rectangle of this control alone.
    void Place(int left, int top, int width, int height);
    void MoveChildrenBy(int dx, int dy);

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_lockLeft = true;
    bool m_lockTop = true;
    bool m_lockRight = false;
    bool m_lockBottom = false;
    bool m_visible = true;
    bool m_enabled = true;
    Ref<fw::MouseCursor> m_cursor;
    std::string m_helpTag;
};

} // namespace fw
