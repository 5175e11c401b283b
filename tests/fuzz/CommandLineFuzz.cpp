// Any text as the whole command line: the list is read or found absent, and every offset it gives is a
// whole number of at least 0, however large the values.
#include "timer/CommandLineList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string commandLine(reinterpret_cast<const char*>(data), size);
    const std::optional<CommandLinePreset> preset = ReadCommandLinePreset(commandLine);
    if (!preset)
        return 0;
    for (const std::optional<fw::Integer>& value : {preset->SetHours, preset->SetMinutes, preset->SetSeconds}) {
        if (value && PresetDrumOffset(*value) < 0)
            std::abort();
    }
    return 0;
}
