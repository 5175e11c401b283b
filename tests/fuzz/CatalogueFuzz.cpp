// Any bytes as a translation catalogue: parsed into entries or refused, never a crash or a hang.
#include "framework/io/Localization.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)fw::ParseCatalogue(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
