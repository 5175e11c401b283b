#pragma once

#include "framework/ui/TitleStrip.h"

namespace fw {

class Control;
class RectControl;
class Window;
struct KeyEvent;
struct MouseEvent;

// Takes a window's input from the platform and hands it to the window and its controls, in one place:
// the hit test picks the control (hidden ones never, disabled ones only for the pointer's hover), a
// control that takes a press keeps the pointer until the release, hover changes raise MouseExit and
// MouseEnter along the control chains, a press outside any control may move the window, and the strip's
// buttons close or minimise it. Every call into the program goes through Dispatch, the exception boundary.
class InputRouter {
public:
    explicit InputRouter(Window& window);

    void HandleMouse(const MouseEvent& event);
    void HandleKey(const KeyEvent& event);
    void HandleActivation(bool active);

    // The control the pointer is over (the one that had MouseEnter last), or nullptr.
    RectControl* Hover() const { return m_hover; }
    // Drops every reference to a control that goes away.
    void Forget(const Control* control);
    // The window is closing under the pointer: the controls it was over get their MouseExit, so that what
    // they changed on entering (the application's pointer, a hover look) is put back.
    void LeaveControls();
    // The window has closed: no capture, hover or move survives it.
    void Reset();

private:
    // A press or key that a modal window turns away brings that window back to the front, restored if it was
    // minimised: it is never left out of sight while the window it blocks takes no input.
    static void ShowBlockingWindow();
    void SetHover(RectControl* control);
    void MouseDown(const MouseEvent& event);
    void MouseUp(const MouseEvent& event);
    void Wheel(const MouseEvent& event);
    // Fresh input reaches only a shown and enabled control; a captured control keeps the press to its
    // release whatever happens to it meanwhile.
    enum class Gate { Fresh, Captured };
    // The one door from input to a control: nothing after the window has closed (a handler may close it),
    // nothing fresh to a hidden or disabled control; the call runs inside the exception boundary. Returns
    // whether the call was made.
    template <class F> bool Dispatch(RectControl* control, Gate gate, F&& call);

    Window& m_window;
    RectControl* m_hover = nullptr;
    RectControl* m_captured = nullptr;
    bool m_windowCaptured = false;
    bool m_moving = false;
    int m_moveAnchorX = 0;
    int m_moveAnchorY = 0;
    int m_moveStartLeft = 0;
    int m_moveStartTop = 0;
    TitleStrip::Button m_pressedStripButton = TitleStrip::Button::None;
};

} // namespace fw
