#include "framework/core/Report.h"

#include <errno.h>

#include <cstdio>

namespace fw {

void Report(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    std::fflush(stderr);
}

} // namespace fw
