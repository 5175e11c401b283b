#pragma once

#include "framework/core/Text.h"

#include <optional>
#include <string>

// The fields of the bracketed list on a command line, as read; a field the list does not give is empty.
struct CommandLinePreset {
    std::optional<fw::Integer> SetHours;
    std::optional<fw::Integer> SetMinutes;
    std::optional<fw::Integer> SetSeconds;
    bool Start = false;
};

// The first bracketed list of the whole command line: the text after the first "[" up to the next "[" or
// "]" or the end. Nil (nullopt) when the text lacks "[" or lacks "]", in either order. Fields are split at
// ",", trimmed, and named by their text before the first "="; the value is the text up to a second "=".
// A later field overrides an earlier one of the same name; any "Start" field asks for a start.
std::optional<CommandLinePreset> ReadCommandLinePreset(const std::string& commandLine);

// The drum offset for a value of the list: 24 pixels per step, 12 short of the grid, never below 0.
// Saturates instead of overflowing for values no drum can show.
fw::Integer PresetDrumOffset(fw::Integer value);
