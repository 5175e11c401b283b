#pragma once

#include <string>

namespace fw {

// Modifier keys held during an event. Ctrl plays the role of the Command key.
struct Modifiers {
    bool command = false;
    bool shift = false;
};

enum class MouseButton { Left, Right };

// Pointer input, in window coordinates: the content area's top-left corner is 0, 0 and a framework-drawn
// title strip has negative y.
struct MouseEvent {
    enum class Kind {
        Move, // motion without a button held
        Down,
        Drag, // motion with the button held
        Up,
        Wheel,
        Leave, // the pointer left the window
    };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    int deltaX = 0;
    int deltaY = 0;
    // Touchpad deltas (fine-grained) rather than wheel notches.
    bool precise = false;
    Modifiers modifiers;
};

// One key typed, already translated to the text the window's KeyDown receives: Return Chr(13), keypad
// Enter Chr(3), Escape Chr(27), " ", Clear U+F739, or the typed character. F10 comes as Special::F10.
struct KeyEvent {
    enum class Special { None, F10 };
    std::string text;
    Special special = Special::None;
    Modifiers modifiers;
};

// What the event being dispatched looks like; the native current-event object and Keyboard read it.
struct CurrentEventInfo {
    bool active = false;
    bool isScroll = false;
    bool precise = false;
    Modifiers modifiers;
};

const CurrentEventInfo& CurrentEvent();

// Sets the current event for the lifetime of the scope; nests.
class CurrentEventScope {
public:
    explicit CurrentEventScope(const CurrentEventInfo& info);
    ~CurrentEventScope();
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;

private:
    CurrentEventInfo m_saved;
};

} // namespace fw
