// Any bytes as the bundle's Info.plist: the version scan finds its texts or none, never a crash or a hang.
#include "shell/ZRBundleVersion.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)ZRBundleVersion::FromText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
