#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace fw {

class Window;

// The process-wide list of windows: which are open (in creation order and front to back), which is active,
// which run a modal loop, and which have closed but may still be on the stack. It owns the windows made by
// ImplicitInstance; a closed one is destroyed only when no framework frame that may reach it is running.
class WindowRegistry {
public:
    // Marks a framework frame that may have window objects below it on the stack: event dispatch, modal
    // loops, popups, paints. Closed windows are destroyed only outside every such frame.
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    // Takes ownership of a new window and lists it as open.
    static Window& Adopt(std::unique_ptr<Window> window);
    // Lists a window as open if it is not yet (a window made by hand).
    static void Register(Window& window);
    // Unlists a closed (or failed) window and moves it, when owned, to the closed ones awaiting destruction.
    static void Retire(Window& window);
    // Unlists a window that is being destroyed.
    static void Forget(Window& window);

    static std::vector<Window*> OpenWindows();
    static std::vector<Window*> FrontToBack();
    // The window of that exact class, or nullptr.
    static Window* Find(const std::type_info& type);
    template <class W> static W* Find() { return static_cast<W*>(Find(typeid(W))); }
    static Window* FindByClassName(const std::string& className);
    static void BringToFront(Window& window);

    static Window* Active();
    static void SetActive(Window* window);

    static void BeginModal(Window& window);
    static void EndModal(Window& window);
    // Another window runs a modal loop: this one takes no mouse or key input meanwhile.
    static bool IsBlockedByModal(const Window& window);
    // The window running the innermost modal loop, or none.
    static Window* Modal();

    // Destroys closed windows once nothing of them can be on the stack any more.
    static void DestroyClosedWindows();
    // Paints every dirty window (the loop's after-dispatch step).
    static void PaintDirtyWindows();
    // Closes every window, front to back (quitting).
    static void CloseAll();
    // The window system has lost its display: every window lets go of its native side without calling it
    // again (it cannot answer any more) and goes on without one, as under a headless run.
    static void ForgetPlatformWindows();
};

} // namespace fw
