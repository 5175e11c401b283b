#include "framework/core/Report.h"

#include <unistd.h>

#include <cerrno>

namespace fw {

void Report(const std::string& line)
{
    std::string text = std::string(program_invocation_short_name) + ": " + line + "\n";
    // One write, so that a line is never cut by another thread's.
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

} // namespace fw
