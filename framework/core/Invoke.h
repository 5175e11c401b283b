#pragma once

#include "framework/core/Exceptions.h"

#include <functional>

namespace fw {

// Decides what happens to an exception that escaped program code. Returns true when the loop goes on.
using UnhandledExceptionHandler = std::function<bool(const RuntimeException&)>;

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// The one boundary through which the framework calls program code: events, timer actions, menu
// handlers. Returns true when the call finished without an exception.
bool Invoke(const std::function<void()>& call);

} // namespace fw
