#pragma once

#include <array>
#include <string>

namespace fw {

// The version the program declares for itself when it starts.
struct VersionData {
    int major = 0;
    int minor = 0;
    int bug = 0;
    int nonRelease = 0;
    // 0 development, 1 alpha, 2 beta, 3 final.
    int stage = 0;
    std::array<std::string, 3> texts;
};

void SetVersionData(const VersionData& version);
const VersionData& CurrentVersionData();

// The version as one text: major.minor.bug, then the build number after a full stop for a final release,
// or after "d", "a" or "b" for a development, alpha or beta build ("4.2.0.12", "4.2.0b12").
std::string LongVersion();

} // namespace fw
