#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace fw {

// Replaces a window's _NET_WM_ICON with the given words (width, height, then ARGB pixels) in one write to the
// X server; XChangeProperty would convert the data through its 16 KiB buffer and write each part as it fills
// it, and every write wakes the X server, which then often takes the processor from the program.
//
// With a quiet mask (the event mask the window has on the server), the program is not told of its own
// change: the window stops asking for property news for the time of it, with the server held so that no
// other client's change falls into the gap. The news would otherwise wake the program once the change is
// done, after it has gone back to sleep.
void ReplaceIconProperty(Display* display, XID window, Atom property, const std::vector<uint32_t>& icon);
void ReplaceIconPropertyQuietly(
    Display* display, XID window, Atom property, const std::vector<uint32_t>& icon, long quietMask);

} // namespace fw
