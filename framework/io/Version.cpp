/*
 * Keeps the program's declared version in one global, and formats it with a letter or full stop
 * chosen by the release stage.
 */
#include "framework/io/Version.h"

namespace fw {

namespace {
VersionData g_version;
}

void SetVersionData(const VersionData& version)
{
    g_version = version;
}

const VersionData& CurrentVersionData()
{
    return g_version;
}

std::string LongVersion()
{
    const VersionData& v = g_version;
    const char* separator = ".";
    // Stage 3, and any value outside 0 to 3, keeps the full stop. For example, 4.2.0 at stage 2,
    // build 12, gives "4.2.0b12".
    switch (v.stage) {
    case 0:
        separator = "d";
        break;
    case 1:
        separator = "a";
        break;
    case 2:
        separator = "b";
        break;
    default:
        break;
    }
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.bug) + separator
        + std::to_string(v.nonRelease);
}

} // namespace fw
