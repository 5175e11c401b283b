#pragma once

#include "framework/ui/NativeObject.h"

namespace fw {

class Control;
class Window;

// The native objects behind Window::Handle and Control::Handle. They refer to their window or control
// until it is destroyed; a message to a destroyed one raises RuntimeException.
NativeObject MakeWindowHandle(Window& window);
NativeObject MakeControlHandle(Control& control);
void DetachHandle(const NativeObject& handle);

} // namespace fw
