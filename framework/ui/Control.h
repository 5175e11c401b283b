#pragma once

#include "framework/ui/NativeObject.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class Window;

// A node of a window's control tree. A control belongs to one window from the moment the window adds it
// (Window::AddControl) until the window is destroyed; its parent is the window itself or another control.
class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The name the window gave it; controls are found by it (Window::Control).
    const std::string& Name() const { return m_name; }
    // The enclosing control, or nullptr when the window itself is the parent.
    Control* Parent() const { return m_parent; }
    const std::vector<Control*>& Children() const { return m_children; }
    // The window the control belongs to. Raises NilObjectException before the window has added it.
    fw::Window& Window() const;
    bool HasWindow() const { return m_window != nullptr; }

    // The native view of the control (takes the view messages, and is what a superview's
    // addSubview:positioned:relativeTo: receives).
    NativeObject Handle();

    // Raised once, after all controls of the window exist and before the window's own Open.
    std::function<void()> Open;
    // The default raises Open; a subclass that handles Open itself overrides this.
    virtual void Event_Open();

    // For the framework.
    void Attach(fw::Window& window, std::string name, Control* parent);
    uint64_t CreationIndex() const { return m_creationIndex; }

private:
    fw::Window* m_window = nullptr;
    Control* m_parent = nullptr;
    std::vector<Control*> m_children;
    std::string m_name;
    uint64_t m_creationIndex = 0;
    NativeObject m_handle;
};

} // namespace fw
