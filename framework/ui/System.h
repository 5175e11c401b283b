#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/MouseCursor.h"

#include <string>
#include <vector>

namespace fw::System {

// The program's path followed by its arguments, joined by single blanks.
const std::string& CommandLine();
// Set by the runtime before the program starts.
void SetCommandLine(const std::string& programPath, const std::vector<std::string>& arguments);

namespace Cursors {
// The arrow.
Ref<MouseCursor> StandardPointer();
// The pointing hand shown over links.
Ref<MouseCursor> FingerPointer();
} // namespace Cursors

} // namespace fw::System
