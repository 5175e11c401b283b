/*
 * Answers modifier-key queries in two ways: from the event currently being dispatched, or from the
 * window system's live modifier state at the moment of the call.
 */
#include "framework/ui/Keyboard.h"

#include "framework/ui/Input.h"
#include "framework/ui/WindowSystem.h"

namespace fw::Keyboard {

bool CommandKey()
{
    return CurrentEvent().modifiers.command;
}

bool AsyncCommandKey()
{
    return CurrentWindowSystem().AsyncModifiers().command;
}

bool ShiftKey()
{
    return CurrentEvent().modifiers.shift;
}

bool AsyncShiftKey()
{
    return CurrentWindowSystem().AsyncModifiers().shift;
}

} // namespace fw::Keyboard
