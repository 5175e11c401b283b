#pragma once

#include "framework/core/Text.h"
#include "framework/ui/NativeObject.h"

#include <string>
#include <vector>

namespace fw {

class Window;

// What the messages sent to a window's native handle have set, and their record. The program reaches the
// native window only through these messages; each one takes effect on the platform window at once.
class NativeWindowState {
public:
    explicit NativeWindowState(Window& window);

    // Applies one message. Raises for a selector a window does not answer and for a wrong argument.
    void Receive(const std::string& selector, const std::vector<NativeArg>& args);
    // The recorded messages ("setLevel:3") since the last call.
    std::vector<std::string> TakeMessages();

    bool IsMovableByBackground() const { return m_movableByBackground; }
    bool IsMovable() const { return m_movable; }
    bool IsOpaque() const { return m_opaque; }
    int Level() const { return m_level; }
    Integer StyleMask() const { return m_styleMask; }

private:
    Window& m_window;
    std::vector<std::string> m_log;
    bool m_movableByBackground = false;
    bool m_movable = true;
    bool m_opaque = true;
    int m_level = 0;
    Integer m_styleMask = 263;
};

} // namespace fw
