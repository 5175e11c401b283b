#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace fw {

// Replaces a window's _NET_WM_ICON with the given words (width, height, then ARGB pixels) in one write to the
// X server. XChangeProperty converts the data through its 16 KiB buffer and writes each part as it fills it;
// every write wakes the X server, which then often takes the processor from the program.
void ReplaceIconProperty(Display* display, XID window, Atom property, const std::vector<uint32_t>& icon);

} // namespace fw
