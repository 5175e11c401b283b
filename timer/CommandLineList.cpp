/*
 * Reads the bracketed name=value list of a command line into a preset, and turns a preset value
 * into a drum offset that saturates instead of overflowing.
 */
#include "timer/CommandLineList.h"

#include <limits>

std::optional<CommandLinePreset> ReadCommandLinePreset(const std::string& commandLine)
{
    if (commandLine.find('[') == std::string::npos || commandLine.find(']') == std::string::npos)
        return std::nullopt;
    // Example: "x [SetHours=2, Start] y" gives "SetHours=2, Start".
    const std::string list = fw::NthField(fw::NthField(commandLine, "[", 2), "]", 1);

    CommandLinePreset preset;
    // One pass over the fields rather than NthField for each of them, so that a list of many fields is
    // still read in linear time.
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        // The last field has no comma after it, so it runs to the end of the list.
        const std::string field
            = fw::Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const std::string name = fw::NthField(field, "=", 1);
        if (name == "SetHours")
            preset.SetHours = fw::ToInteger(fw::Val(fw::NthField(field, "=", 2)));
        else if (name == "SetMinutes")
            preset.SetMinutes = fw::ToInteger(fw::Val(fw::NthField(field, "=", 2)));
        else if (name == "SetSeconds")
            preset.SetSeconds = fw::ToInteger(fw::Val(fw::NthField(field, "=", 2)));
        else if (name == "Start")
            preset.Start = true;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return preset;
}

fw::Integer PresetDrumOffset(fw::Integer value)
{
    fw::Integer offset;
    // Examples: 3 gives 3*24 - 12 = 60, and 0 gives -12, which is clamped to 0. On overflow, a
    // negative value saturates at 0 and any other value at the largest Integer.
    if (__builtin_mul_overflow(value, 24, &offset) || __builtin_sub_overflow(offset, 12, &offset))
        return value < 0 ? 0 : std::numeric_limits<fw::Integer>::max();
    return fw::Max<fw::Integer>(offset, 0);
}
