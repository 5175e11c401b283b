#pragma once

namespace fw::Keyboard {

// Whether the key that plays Command (Ctrl) was down during the event being handled.
bool CommandKey();
// Whether it is down right now.
bool AsyncCommandKey();
bool ShiftKey();
bool AsyncShiftKey();

} // namespace fw::Keyboard
