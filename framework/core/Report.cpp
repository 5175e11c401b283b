#include "framework/core/Report.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace fw {

namespace {
std::atomic<int> g_reportDescriptor {-1};
}

void Report(const std::string& line)
{
    std::string text = std::string(program_invocation_short_name) + ": " + line + "\n";
    int fd = g_reportDescriptor.load();
    if (fd >= 0) {
        // One write, so that a line is never cut by another thread's.
        [[maybe_unused]] ssize_t written = write(fd, text.data(), text.size());
        return;
    }
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

void RedirectReports(int fd)
{
    g_reportDescriptor.store(fd);
}

} // namespace fw
