/*
 * Handles the messages sent to a window's native handle. Each known setter is checked and recorded
 * as its selector followed by the number. The value is then kept in the fields the getters read
 * and, where the platform window exists, passed on to it at once. TakeMessages hands the record
 * over and empties it.
 */
#include "framework/ui/NativeWindowState.h"

#include "framework/core/Exceptions.h"
#include "framework/ui/TitleStrip.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowInternal.h"
#include "framework/ui/WindowSystem.h"

#include <algorithm>
#include <iterator>

namespace fw {

NativeWindowState::NativeWindowState(Window& window)
    : m_window(window)
{
}

void NativeWindowState::Receive(const std::string& selector, const std::vector<NativeArg>& args)
{
    // Only these six setters are answered; any other selector raises before the record or any
    // state changes.
    static const char* const known[] = {"setAnimationBehavior:", "setOpaque:", "setLevel:", "setStyleMask:",
        "setMovable:", "setMovableByWindowBackground:"};
    if (std::find(std::begin(known), std::end(known), selector) == std::end(known))
        throw RuntimeException("unrecognized selector sent to a window: " + selector);
    if (args.size() != 1 || args[0].ArgKind() != NativeArg::Kind::Number)
        throw RuntimeException(selector + " needs one number");
    Integer value = args[0].Number();
    // The message is recorded before it is applied: "setLevel:" with 3 is recorded as
    // "setLevel:3".
    m_log.push_back(selector + std::to_string(value));
    PlatformWindow* platform = Internal(m_window).Platform();
    if (selector == "setOpaque:") {
        m_opaque = value != 0;
        if (platform)
            platform->SetOpaque(m_opaque);
    } else if (selector == "setLevel:") {
        m_level = static_cast<int>(value);
        // Any positive level keeps the window above others; 0 or a negative level does not.
        if (platform)
            platform->SetKeepAbove(m_level > 0);
    } else if (selector == "setStyleMask:") {
        m_styleMask = value;
        // The mask is stored first because UpdateDecoration reads StyleMask() back to decide the
        // close and minimise buttons.
        Internal(m_window).Strip().UpdateDecoration();
    } else if (selector == "setMovable:") {
        m_movable = value != 0;
        if (platform)
            platform->SetMovable(m_movable);
    } else if (selector == "setMovableByWindowBackground:") {
        m_movableByBackground = value != 0;
    }
    m_window.Invalidate();
}

std::vector<std::string> NativeWindowState::TakeMessages()
{
    auto taken = std::move(m_log);
    // A moved-from vector is valid but not guaranteed empty, so it is cleared for the next batch.
    m_log.clear();
    return taken;
}

} // namespace fw
