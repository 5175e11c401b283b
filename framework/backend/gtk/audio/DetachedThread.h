#pragma once

#include <functional>
#include <string>

namespace fw {

// Runs `run` on a thread of its own that nobody waits for. False, with the system's reason, when no thread can
// be had (the user's process limit reached): the caller says so, rather than a failure nobody hears.
bool StartDetached(std::function<void()> run, std::string& why);

} // namespace fw
