/*
 * Keeps the installed platform in one file-level pointer; installing replaces it and deletes
 * nothing.
 */
#include "framework/core/Platform.h"

#include "framework/core/Assert.h"

namespace fw {

namespace {
Platform* g_platform = nullptr;
}

void InstallPlatform(Platform* platform)
{
    g_platform = platform;
}

Platform& CurrentPlatform()
{
    FW_ASSERT(g_platform, "no platform installed: the entry point must install a backend first");
    return *g_platform;
}

bool HasPlatform()
{
    return g_platform != nullptr;
}

} // namespace fw
